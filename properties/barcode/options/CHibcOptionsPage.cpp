/*
 * Adds to the base options page the rules that HIBC and the check digit bring to Code 39 and Code
 * 128. Loading sets secondary_ if a selected object is a HIBC secondary; from then on the dialog
 * locks the type and related controls, and applying writes no type. Otherwise the controls drive
 * each other through UpdateEnabling, and ApplyToObject settles the print flag last.
 */
#include "properties/barcode/options/CHibcOptionsPage.h"

#include "framework/ui/dialogs/message_box.h"
#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"

#include <QGridLayout>
#include <QRadioButton>

namespace {
constexpr unsigned kMsgHowToMakeSecondary = 57696;
} // namespace

CHibcOptionsPage::CHibcOptionsPage(unsigned templateId, unsigned titleId, std::initializer_list<int> typeIds)
    : CBarCodeOptionsPage(templateId, titleId), typeIds_(typeIds) {}

// A null object or another class fails both casts and counts as not secondary.
bool CHibcOptionsPage::IsSecondaryCode(const CLabelObj* object) {
    if (const auto* code = dynamic_cast<const CCode39*>(object)) return code->secondary != 0;
    if (const auto* code = dynamic_cast<const CCode128*>(object)) return code->secondary != 0;
    return false;
}

void CHibcOptionsPage::ClearSecondary(CLabelObj* object) {
    if (auto* code = dynamic_cast<CCode39*>(object)) code->secondary = 0;
    if (auto* code = dynamic_cast<CCode128*>(object)) code->secondary = 0;
}

void CHibcOptionsPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    CBarCodeOptionsPage::LoadFromObject(object, toDefaults);
    // One secondary is enough to lock the page for the whole selection, and later objects do not
    // reset it.
    if (IsSecondaryCode(object)) secondary_ = true;
    // This follows the base load, which would otherwise leave a real type in the field to be
    // written back.
    if (secondary_) SetMixed(typeIds_.front());
}

void CHibcOptionsPage::CreateExtraControls(QGridLayout& grid) {
    grid.addWidget(AddControl<QRadioButton>(IDC_HIBC_SECONDARY, tr("HIBC (LIC) Secondary")), grid.rowCount(), 0, 1, 3);
    // Qt would otherwise clear the chosen type button when this one is clicked, and the type would
    // be lost after the message.
    Item<QRadioButton>(IDC_HIBC_SECONDARY)->setAutoExclusive(false);
    OnClicked(IDC_HIBC_SECONDARY, [this] { OnHibcSecondary(); });
    OnClickUpdates({IDC_CHECK_DIGIT});
    for (int id : typeIds_)
        OnClickUpdates({id});
}

bool CHibcOptionsPage::OnInitDialog() {
    CBarCodeOptionsPage::OnInitDialog();
    if (secondary_) {
        // No type is written, so the secondaries stay linked to their primary.
        if (auto* button = Item<QRadioButton>(IDC_HIBC_SECONDARY)) button->setChecked(true);
        for (int id : typeIds_)
            EnableItem(id, false);
        for (int id :
             {IDC_HIBC_SECONDARY, IDC_CHECK_DIGIT, IDC_PRINT_CHECK_DIGIT, IDC_PRINT_START_STOP, IDC_START_STOP_CHAR})
            EnableItem(id, false);
    }
    return true;
}

void CHibcOptionsPage::UpdateEnabling() {
    // Returning here keeps the controls that OnInitDialog disabled from being enabled again.
    if (secondary_) return;
    // The print flag is only there while the check digit is on; a mixed check digit leaves it as it is.
    const int checkDigit = IntField(IDC_CHECK_DIGIT);
    if (checkDigit != -1) EnableItem(IDC_PRINT_CHECK_DIGIT, checkDigit == 1);
    const bool hibc = IntField(typeIds_.front()) == kTypeHibc;
    EnableItem(IDC_PRINT_START_STOP, !hibc);
    EnableItem(IDC_START_STOP_CHAR, !hibc);
}

void CHibcOptionsPage::OnHibcSecondary() {
    if (secondary_) return;
    fw::AfxMessageBox(kMsgHowToMakeSecondary, fw::MB_OK | fw::MB_ICONINFORMATION);
    if (auto* button = Item<QRadioButton>(IDC_HIBC_SECONDARY)) button->setChecked(false);
}

void CHibcOptionsPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    // -1 means that no type is to be written, either for a secondary or for a mixed selection; the
    // link to the primary then stays.
    const int type = secondary_ ? -1 : IntField(typeIds_.front());
    CBarCodeOptionsPage::ApplyToObject(object, toDefaults);
    // A type makes the bar code a primary (or plain) one again.
    if (type != -1) ClearSecondary(object);
    // The print flag follows the check digit: off, nothing is printed.
    const int checkDigit = IntField(IDC_CHECK_DIGIT);
    if (checkDigit == 1) ApplyOption(IDC_PRINT_CHECK_DIGIT, *code);
    // A print box left ticked while disabled does not count: check digit 0 stores 0. A mixed check
    // digit skips both branches, so each object keeps its own flag.
    if (checkDigit == 0) {
        if (auto* c39 = dynamic_cast<CCode39*>(object)) c39->printCD = 0;
        if (auto* c128 = dynamic_cast<CCode128*>(object)) c128->printCD = 0;
    }
}
