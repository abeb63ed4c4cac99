/*
 * Edits the trimming rules held in the CDataStripper of each CDataObject. Loading merges the
 * strippers into the page's fields, where -1 or the mixed text stands for objects that disagree,
 * and applying skips the fields that still hold such a marker. The check boxes only switch a rule
 * on or off; the characters and counts are stored apart from them, so they are kept while their
 * rule is off.
 */
#include "properties/stripping/CStripPropPage.h"

#include "app/helpers/MixedDataExchange.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CDataStripper.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CStripPropPage::CStripPropPage()
    : CPropInterface(IDD), leadingChar(fw::mixed::Text()), trailingChar(fw::mixed::Text()) {
    pageId_ = kPageStripping;
    setWindowTitle(tr("Stripping"));
}

void CStripPropPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* matching = new QGroupBox(tr("Strip Matching Characters"), this);
    auto* grid = new QGridLayout(matching);
    grid->addWidget(AddControl<fw::CheckBox>(IDC_STRIP_LEADING, tr("Strip Leading")), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_LEADING_CHAR), 0, 1);
    grid->addWidget(AddControl<fw::CheckBox>(IDC_STRIP_TRAILING, tr("Strip Trailing")), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_TRAILING_CHAR), 1, 1);
    layout->addWidget(matching);

    auto* counted = new QGroupBox(tr("Strip Characters"), this);
    auto* countGrid = new QGridLayout(counted);
    countGrid->addWidget(AddControl<fw::CheckBox>(IDC_STRIP_COUNT, tr("Strip")), 0, 0);
    countGrid->addWidget(new QLabel(tr("Leading:"), counted), 1, 0);
    countGrid->addWidget(AddControl<QLineEdit>(IDC_NUM_LEADING), 1, 1);
    countGrid->addWidget(new QLabel(tr("Trailing:"), counted), 2, 0);
    countGrid->addWidget(AddControl<QLineEdit>(IDC_NUM_TRAILING), 2, 1);
    layout->addWidget(counted);
    layout->addWidget(AddControl<fw::CheckBox>(IDC_MATCHING_FIRST, tr("Strip Matching Characters First")));
    layout->addStretch(1);
}

void CStripPropPage::DoDataExchange(fw::DataExchange& dx) {
    // Several objects may disagree, and a box needs a third state to show that, so it is switched
    // on before the exchange below fills the boxes. With a single object the boxes keep two
    // states.
    if (GetObjects().size() > 1)
        for (int id : {IDC_STRIP_LEADING, IDC_STRIP_TRAILING, IDC_MATCHING_FIRST, IDC_STRIP_COUNT})
            if (auto* box = Item<fw::CheckBox>(id)) box->SetAuto3State(true);
    DDX_MixedCheck(dx, IDC_STRIP_LEADING, stripLeading);
    DDX_MixedCheck(dx, IDC_STRIP_TRAILING, stripTrailing);
    DDX_MixedCheck(dx, IDC_MATCHING_FIRST, matchingFirst);
    DDX_MixedCheck(dx, IDC_STRIP_COUNT, stripCount);
    DDX_MixedInt(dx, IDC_NUM_LEADING, numLeading);
    // Each range check directly follows the exchange of its own box, so on saving it tests the
    // number just read. Counts from 0 to 1000 pass.
    DDV_MixedMinMaxInt(dx, numLeading, 0, kMaxStripCount);
    DDX_MixedInt(dx, IDC_NUM_TRAILING, numTrailing);
    DDV_MixedMinMaxInt(dx, numTrailing, 0, kMaxStripCount);
    DDX_MixedText(dx, IDC_LEADING_CHAR, leadingChar);
    // The stripper holds one character for each end, so a longer text could not be stored whole.
    DDV_MixedMaxChars(dx, leadingChar, 1);
    DDX_MixedText(dx, IDC_TRAILING_CHAR, trailingChar);
    DDV_MixedMaxChars(dx, trailingChar, 1);
}

void CStripPropPage::LoadFromObject(CLabelObj* object, bool) {
    auto* data = dynamic_cast<CDataObject*>(object);
    // Objects that carry no data have no stripper and are passed over, here and in ApplyToObject.
    if (!data) return;
    const CDataStripper& stripper = *data->GetStripper();
    // Flags are turned into exactly 0 or 1, which leaves -1 free to mean that the objects
    // disagree.
    MergeIntValue(*this, stripLeading, stripper.GetStripLeadMatching() ? 1 : 0);
    MergeIntValue(*this, stripTrailing, stripper.GetStripTrailMatching() ? 1 : 0);
    // A stored 0 means that no character is set; it becomes an empty box and not a text holding a
    // null character.
    MergeStringValue(IsLoaded(), leadingChar, stripper.leadChar ? QString(QChar(stripper.leadChar)) : QString());
    MergeStringValue(IsLoaded(), trailingChar, stripper.trailChar ? QString(QChar(stripper.trailChar)) : QString());
    MergeIntValue(*this, stripCount, stripper.GetStripLeadTrail() ? 1 : 0);
    MergeIntValue(*this, numLeading, int32_t(stripper.numLeading));
    MergeIntValue(*this, numTrailing, int32_t(stripper.numTrailing));
    MergeIntValue(*this, matchingFirst, stripper.stripMatchingFirst ? 1 : 0);
}

void CStripPropPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* data = dynamic_cast<CDataObject*>(object);
    if (!data) return;
    CDataStripper& stripper = *data->GetStripper();
    if (stripLeading != -1) stripper.SetStripLeadMatching(stripLeading != 0, toDefaults);
    if (stripTrailing != -1) stripper.SetStripTrailMatching(stripTrailing != 0, toDefaults);
    // The empty test must come first, because front() needs at least one character. An empty box
    // thus leaves the stored character as it was, while "A" stores 65.
    if (!leadingChar.isEmpty() && !fw::mixed::IsMixed(leadingChar)) stripper.leadChar = leadingChar.front().unicode();
    if (!trailingChar.isEmpty() && !fw::mixed::IsMixed(trailingChar))
        stripper.trailChar = trailingChar.front().unicode();
    if (stripCount != -1) stripper.SetStripLeadTrail(stripCount != 0, toDefaults);
    // The test for -1 also protects the cast: as a quint32, -1 would become a count of 4294967295.
    if (numLeading != -1) stripper.numLeading = quint32(numLeading);
    if (numTrailing != -1) stripper.numTrailing = quint32(numTrailing);
    if (matchingFirst != -1) stripper.stripMatchingFirst = matchingFirst;
}
