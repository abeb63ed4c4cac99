/*
 * Edits how the text of one or more bar codes is printed beside the bars. LoadFromObject merges
 * each bar code into the fields, and a field on which they differ holds a marker (-1, or
 * fw::mixed::kFloat for the spacing) that ApplyToObject skips. DoDataExchange carries the fields
 * to and from the controls, and RefreshPreview runs it on edits so that the fields are current
 * before the sheet is asked to prepare the preview. While disabled_ is set, neither the exchange
 * nor the apply touches the values. Whether printing can be chosen also depends on the shape held
 * by the Shape page, which is reached through the sheet.
 */
#include "properties/barcode/pages/CBarCodeHumanReadPage.h"

#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/barcode/pages/CBarCodeShapePage.h"
#include "properties/data/CDataObjPreview.h"
#include "properties/font/TFontDlg.h"
#include "qvd32/objects/CBarCode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrHumanReadableTitle = 90306;
} // namespace

// The spacing starts at the mixed marker rather than 0, because 0 is a spacing the user may enter.
CBarCodeHumanReadPage::CBarCodeHumanReadPage(bool disabled)
    : CPropInterface(IDD), spacing(fw::mixed::kFloat), disabled_(disabled), fontDialog_(std::make_unique<TFontDlg>()) {
    pageId_ = kPageHumanReadable;
    setWindowTitle(fw::Str(kStrHumanReadableTitle));
}

// The destructor is defined here because TFontDlg is only forward-declared in the header, and
// unique_ptr needs the complete type to delete it.
CBarCodeHumanReadPage::~CBarCodeHumanReadPage() = default;

CDataObjPreview* CBarCodeHumanReadPage::GetPreview() const {
    return Item<CDataObjPreview>(IDC_PREVIEW);
}

void CBarCodeHumanReadPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<fw::CheckBox>(IDC_PRINT, tr("Print Human Readable Text")));
    layout->addWidget(AddControl<fw::CheckBox>(IDC_SIZE_TO_FIT, tr("Size Font To Fit")));

    auto* placement = new QGroupBox(tr("Placement"), this);
    auto* placementGrid = new QGridLayout(placement);
    placementGrid->addWidget(AddControl<QRadioButton>(IDC_ABOVE, tr("Above")), 0, 0);
    placementGrid->addWidget(AddControl<QRadioButton>(IDC_BELOW, tr("Below")), 0, 1);
    // The order of the list gives the index that DDX_Radio exchanges with the field: 0 is Above
    // and 1 is Below, matching the value stored in hrBelow. Reordering the buttons would change
    // the meaning of stored values.
    RegisterRadioGroup(IDC_ABOVE, {IDC_ABOVE, IDC_BELOW});
    placementGrid->addWidget(new QLabel(tr("Spacing:"), placement), 1, 0);
    placementGrid->addWidget(AddControl<QLineEdit>(IDC_SPACING), 1, 1);
    placementGrid->addWidget(new QLabel(tr("inches"), placement), 1, 2);
    layout->addWidget(placement);

    auto* alignmentBox = new QGroupBox(tr("Alignment"), this);
    auto* alignmentRow = new QHBoxLayout(alignmentBox);
    alignmentRow->addWidget(AddControl<QRadioButton>(IDC_LEFT, tr("Left")));
    alignmentRow->addWidget(AddControl<QRadioButton>(IDC_CENTER, tr("Center")));
    alignmentRow->addWidget(AddControl<QRadioButton>(IDC_RIGHT, tr("Right")));
    alignmentRow->addWidget(AddControl<QRadioButton>(IDC_FULL, tr("Full")));
    // Indexes 0 to 3 stand for Left, Center, Right and Full, the same range that ApplyToObject
    // accepts for the alignment.
    RegisterRadioGroup(IDC_LEFT, {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL});
    layout->addWidget(alignmentBox);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(tr("Font:"), this));
    fontRow->addStretch(1);
    fontRow->addWidget(AddControl<QPushButton>(IDC_MORE_FONT, tr("&More ...")));
    layout->addLayout(fontRow);
    auto* preview = AddControl<CDataObjPreview>(IDC_PREVIEW);
    preview->setMinimumHeight(90);
    layout->addWidget(preview, 1);

    for (int id : {IDC_PRINT, IDC_SIZE_TO_FIT, IDC_ABOVE, IDC_BELOW, IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL})
        OnClicked(id, [this] { RefreshPreview(); });
    OnNotify(IDC_SPACING, fw::Notify::Change, [this] { RefreshPreview(); });
    OnClicked(IDC_MORE_FONT, [this] { OnMoreFont(); });
}

// ---- loading and applying ----

void CBarCodeHumanReadPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    // If a bar code was loaded earlier, this one makes the page a multiple selection, which turns
    // the preview off and gives the print box a third state.
    if (IsLoaded()) severalObjects_ = true;
    MergeIntValue(*this, sizeToFit, toDefaults ? CBarCode::DEFAULT_HRSIZETOFIT : code->hrSizeToFit);
    MergeIntValue(*this, below, toDefaults ? CBarCode::DEFAULT_HRBELOW : code->hrBelow);
    MergeIntValue(*this, printText, toDefaults ? CBarCode::DEFAULT_PRINTHR : code->printHR);
    const int leading = toDefaults ? CBarCode::DEFAULT_HRSPACING : code->GetLeading();
    MergeFloatValue(*this, spacing, RoundToDecimals(TwipsToUnits(leading, kUnitInches), 3));
    // Taken after the merge, so it is what the page will show. For example, 100 twips are 0.0694
    // inches, shown as 0.069, and 0.069 inches are only 99.36 twips; comparing with this value
    // keeps an untouched field from shifting the text.
    loadedSpacing_ = spacing;
    const int justification = toDefaults ? CBarCode::DEFAULT_HRALIGNMENT : code->GetJustification();
    // Justifications 1 to 3 pass unchanged and anything else counts as 0, so a stored 4 is shown
    // as Left.
    MergeIntValue(*this, alignment, justification >= 1 && justification <= 3 ? justification : 0);
    // The font dialog takes the bar code's font as the engine keeps it for every text, so that a font
    // survives any number of OKs unchanged.
    fontDialog_->LoadFromObject(code, toDefaults);
}

// With toDefaults the conditional expressions select the static default as the target of the
// assignment instead of the bar code's own member, so both operands must stay lvalues of the same
// type.
void CBarCodeHumanReadPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code || disabled_) return;
    if (sizeToFit != -1) (toDefaults ? CBarCode::DEFAULT_HRSIZETOFIT : code->hrSizeToFit) = sizeToFit;
    if (below != -1) (toDefaults ? CBarCode::DEFAULT_HRBELOW : code->hrBelow) = below;
    // A spacing shown rounded and left as it was keeps each bar code's exact spacing.
    if (spacing != fw::mixed::kFloat && spacing != loadedSpacing_)
        code->SetLeading(UnitsToTwips(spacing, kUnitInches), toDefaults);
    if (alignment >= 0 && alignment <= 3) code->SetJustification(quint8(alignment), toDefaults);
    if (printText != -1) (toDefaults ? CBarCode::DEFAULT_PRINTHR : code->printHR) = printText;
    // The font is written only after the font dialog was closed with OK at least once; otherwise
    // each bar code keeps its own font.
    if (fontChanged_) fontDialog_->ApplyToObject(code, toDefaults);
}

// ---- the dialog ----

void CBarCodeHumanReadPage::DoDataExchange(fw::DataExchange& dx) {
    // The third state has to be allowed before the exchange below, so that a print setting that
    // differs between bar codes can be displayed.
    if (severalObjects_)
        if (auto* box = Item<fw::CheckBox>(IDC_PRINT)) box->SetAuto3State(true);
    if (disabled_) return;
    fw::DDX_Radio(dx, IDC_ABOVE, below);
    fw::DDX_Radio(dx, IDC_LEFT, alignment);
    DDX_MixedCheck(dx, IDC_SIZE_TO_FIT, sizeToFit);
    DDX_MixedFloat(dx, IDC_SPACING, spacing);
    DDV_MixedMinMaxFloat(dx, spacing, 0.0f, kMaxSpacingInches);
    DDX_MixedCheck(dx, IDC_PRINT, printText);
}

// The order matters: ApplyDisabled sets all children alike, and OnSetActive then turns off the
// preview or the print box where the selection or the shape calls for it.
bool CBarCodeHumanReadPage::OnInitDialog() {
    UpdateData(false);
    ApplyDisabled();
    fontDialog_->SetLabel(GetLabel());
    OnSetActive();
    return true;
}

void CBarCodeHumanReadPage::ApplyDisabled() {
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(!disabled_);
}

// Before the controls exist only the flag is kept, and OnInitDialog applies it later. On
// re-enabling, the controls are filled again because DoDataExchange skipped them while the page
// was disabled.
void CBarCodeHumanReadPage::SetDisabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (!IsCreated()) return;
    ApplyDisabled();
    if (!disabled_) UpdateData(false);
}

void CBarCodeHumanReadPage::showEvent(QShowEvent* event) {
    CPropInterface::showEvent(event);
    OnSetActive();
}

void CBarCodeHumanReadPage::OnSetActive() {
    CDataObjPreview* preview = GetPreview();
    if (!preview) return;
    // The preview draws a single bar code, so it is turned off for several. RefreshPreview reads
    // that enabled state as its own condition.
    if (severalObjects_ || disabled_ || GetObjects().empty()) {
        preview->setEnabled(false);
    } else {
        preview->SetObject(GetObjects().front(), GetLabel());
        preview->setEnabled(true);
        if (CObjPropSheet* sheet = GetSheet()) sheet->OnPreviewObject(preview->GetObject(), preview->GetDataSource());
        preview->repaint();
    }
    if (!disabled_) UpdatePrintEnable();
}

void CBarCodeHumanReadPage::UpdatePrintEnable() {
    // Circular and rectangular codes print no text. The shape comes from the Shape page's fields, so
    // nothing is written into the bar codes before OK.
    int shape = -1;
    if (CObjPropSheet* sheet = GetSheet())
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (const auto* page = dynamic_cast<const CBarCodeShapePage*>(sheet->GetPage(i)))
                shape = page->GetShapeField();
    // A known shape on the Shape page decides alone. With -1 (mixed, or no such page found) the
    // bar codes' own shapes are checked: for shapes 0 and 1 the second one clears allLinear and
    // the print box is disabled.
    bool allLinear = shape == 0;
    if (shape == -1) {
        allLinear = true;
        for (const CLabelObj* object : GetObjects())
            if (const auto* code = dynamic_cast<const CBarCode*>(object); code && code->shape != CBarCode::kLinear)
                allLinear = false;
    }
    EnableItem(IDC_PRINT, allLinear);
}

void CBarCodeHumanReadPage::RefreshPreview() {
    CDataObjPreview* preview = GetPreview();
    if (!preview || !preview->isEnabled() || !preview->GetObject()) return;
    // A spacing still being typed (no number yet, or out of range) waits for OK to be checked, instead of a
    // message at every key.
    const QString typed = GetDlgItemText(IDC_SPACING).trimmed();
    bool number = false;
    const float value = typed.toFloat(&number);
    if (!typed.isEmpty() && (!number || value < 0.0f || value > kMaxSpacingInches)) return;
    // The fields must be read from the controls before the sheet is called, or the preview would
    // lag one edit behind.
    UpdateData(true);
    if (CObjPropSheet* sheet = GetSheet()) sheet->OnPreviewObject(preview->GetObject(), preview->GetDataSource());
    preview->repaint();
}

void CBarCodeHumanReadPage::OnMoreFont() {
    // The flag is never cleared, so cancelling a later visit to the font dialog does not drop a
    // font accepted earlier.
    if (fontDialog_->DoModal() == fw::IDOK) fontChanged_ = true;
    RefreshPreview();
}
