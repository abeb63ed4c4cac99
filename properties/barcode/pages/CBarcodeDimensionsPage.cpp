/*
 * Edits the density, height, anchor and bar and space adjustments of bar codes, and shows the
 * resulting CPI, dots and mils for a single one. LoadFromObject merges the bar codes into the
 * fields, DoDataExchange exchanges them with the controls, and ApplyToObject writes back those
 * that are not mixed, leaving out a density or height still as shown. Typing a density updates the
 * figures through OnDensityChanged, while choosing another format converts the density first in
 * OnDensityFormatChanged. Both calculations borrow the first bar code, put trial values into it
 * and restore it. For two-dimensional codes the exchange, the apply and the calculations do
 * nothing.
 */
#include "properties/barcode/pages/CBarcodeDimensionsPage.h"

#include "app/AppAccessors.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "properties/MixedPageExchange.h"
#include "properties/barcode/BarCodePageUnits.h"
#include "properties/barcode/formats/CDensityFormatCombo.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr unsigned kStrDimensionsTitle = 90304;
constexpr double kDensityMarker = fw::mixed::kDouble4122;
// The value is in twips, 1440 to the inch, like the extent it replaces.
constexpr int kFallbackMaxExtentTw = 100 * 1440;

QString TwoDecimals(double value) {
    return QString::asprintf("%.2f", value);
}
} // namespace

// The resolution is kept just to be handed to CBarCode::CalcDensities with each calculation.
CBarcodeDimensionsPage::CBarcodeDimensionsPage(bool twoDimensional, int resolution)
    : CPropInterface(IDD), density(kDensityMarker), height(fw::mixed::kFloat), twoDimensional_(twoDimensional),
      resolution_(resolution) {
    pageId_ = kPageBarCodeDimensions;
    setWindowTitle(fw::Str(kStrDimensionsTitle));
}

void CBarcodeDimensionsPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* size = new QGroupBox(tr("Width and Height"), this);
    auto* grid = new QGridLayout(size);
    grid->addWidget(new QLabel(tr("Density:"), size), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_DENSITY), 0, 1);
    grid->addWidget(AddControl<CDensityFormatCombo>(IDC_DENSITY_FORMAT), 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("Dots:"), size), 1, 0);
    // The three figures start as N/A and keep that text for several bar codes or a two-dimensional
    // one, because both density handlers return early then.
    grid->addWidget(AddControl<QLabel>(IDC_DOTS, tr("N/A")), 1, 1);
    grid->addWidget(new QLabel(tr("CPI:"), size), 1, 2);
    grid->addWidget(AddControl<QLabel>(IDC_CPI, tr("N/A")), 1, 3);
    grid->addWidget(new QLabel(tr("Mil:"), size), 2, 0);
    grid->addWidget(AddControl<QLabel>(IDC_MILS, tr("N/A")), 2, 1);
    grid->addWidget(new QLabel(tr("Height:"), size), 3, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 3, 1);
    grid->addWidget(AddControl<QLabel>(IDC_HEIGHT_UNITS, tr("inches")), 3, 2);
    layout->addWidget(size);

    auto* anchorBox = new QGroupBox(tr("Anchor Point"), this);
    auto* anchorRow = new QHBoxLayout(anchorBox);
    anchorRow->addWidget(AddControl<QRadioButton>(IDC_ANCHOR_LEFT, tr("Left")));
    anchorRow->addWidget(AddControl<QRadioButton>(IDC_ANCHOR_CENTER, tr("Center")));
    anchorRow->addWidget(AddControl<QRadioButton>(IDC_ANCHOR_RIGHT, tr("Right")));
    RegisterRadioGroup(IDC_ANCHOR_LEFT, {IDC_ANCHOR_LEFT, IDC_ANCHOR_CENTER, IDC_ANCHOR_RIGHT});
    layout->addWidget(anchorBox);

    auto* adjustments = new QGroupBox(tr("Adjustments"), this);
    auto* adjustGrid = new QGridLayout(adjustments);
    adjustGrid->addWidget(new QLabel(tr("Bar (+/-) Dots:"), adjustments), 0, 0);
    adjustGrid->addWidget(AddControl<QLineEdit>(IDC_BAR_ADJUST), 0, 1);
    adjustGrid->addWidget(new QLabel(tr("Space (+/-) Dots:"), adjustments), 1, 0);
    adjustGrid->addWidget(AddControl<QLineEdit>(IDC_SPACE_ADJUST), 1, 1);
    layout->addWidget(adjustments);
    layout->addStretch(1);

    OnNotify(IDC_DENSITY, fw::Notify::Change, [this] { OnDensityChanged(); });
    OnNotify(IDC_DENSITY_FORMAT, fw::Notify::SelChange, [this] { OnDensityFormatChanged(); });
}

// A change before the controls exist only sets the flag, which OnInitDialog then honours. When the
// page returns to one-dimensional codes it is filled again, as DoDataExchange did nothing in the
// meantime.
void CBarcodeDimensionsPage::SetTwoDimensional(bool on) {
    if (on == twoDimensional_) return;
    twoDimensional_ = on;
    if (!IsCreated()) return;
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(!on);
    if (!on) UpdateData(false);
}

// ---- loading and applying ----

void CBarcodeDimensionsPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    const auto* code = dynamic_cast<const CBarCode*>(object);
    if (!code) return;
    // A second bar code switches off the density calculations, which work on the first one alone.
    if (IsLoaded()) severalObjects_ = true;
    const double codeDensity = toDefaults ? CBarCode::DEFAULT_DENSITY : code->density;
    const double rounded = RoundToDecimals(float(codeDensity), 3);
    fw::mixed::Merge<double>(IsLoaded(), density, rounded, kDensityMarker);
    // The two copies start equal but serve different ends: loadedDensity_ goes into CalcDensities
    // and follows each format conversion, while shownDensity_ is what ApplyToObject compares with
    // to find an untouched density.
    loadedDensity_ = density;
    shownDensity_ = density;
    MergeByteValue(*this, densityFormat, toDefaults ? CBarCode::DEFAULT_DENSITYFORMAT : code->densityFormat);
    shownFormat_ = densityFormat;
    loadedFormat_ = densityFormat;
    const int heightTw = toDefaults ? CBarCode::DEFAULT_HEIGHT : code->height;
    // The height is converted with BarCodePageUnits() here, in the range check and in
    // ApplyToObject; the three have to agree or the height would change scale.
    MergeFloatValue(*this, height, RoundToDecimals(TwipsToUnits(heightTw, BarCodePageUnits()), 3));
    shownHeight_ = height;
    const int anchorCode = toDefaults ? CBarCode::DEFAULT_ANCHOR : code->anchor;
    MergeIntValue(*this, anchor, anchorCode >= 1 && anchorCode <= 3 ? anchorCode : 0);
    MergeIntValue(*this, barAdjust, toDefaults ? CBarCode::DEFAULT_BARADJUST : code->barAdjust);
    MergeIntValue(*this, spaceAdjust, toDefaults ? CBarCode::DEFAULT_SPACEADJUST : code->spaceAdjust);
}

void CBarcodeDimensionsPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code || twoDimensional_) return;
    // A length the page showed rounded and the user left as it was keeps each bar code's exact value, so that
    // OK changes nothing the user did not change.
    const bool densityKept = density == shownDensity_ && densityFormat == shownFormat_;
    if (density != kDensityMarker && !densityKept) (toDefaults ? CBarCode::DEFAULT_DENSITY : code->density) = density;
    if (densityFormat != fw::mixed::kByte)
        (toDefaults ? CBarCode::DEFAULT_DENSITYFORMAT : code->densityFormat) = densityFormat;
    if (height != fw::mixed::kFloat && height != shownHeight_) {
        const int twips = UnitsToTwips(height, BarCodePageUnits());
        // A conversion result of -1 is not stored, so the old height remains.
        if (twips != -1) (toDefaults ? CBarCode::DEFAULT_HEIGHT : code->height) = twips;
    }
    // Index 3 has no button: it stores the left anchor like any index but -1.
    if (anchor != -1)
        (toDefaults ? CBarCode::DEFAULT_ANCHOR : code->anchor) = uint8_t(anchor >= 1 && anchor <= 3 ? anchor : 0);
    if (barAdjust != -1) (toDefaults ? CBarCode::DEFAULT_BARADJUST : code->barAdjust) = barAdjust;
    if (spaceAdjust != -1) (toDefaults ? CBarCode::DEFAULT_SPACEADJUST : code->spaceAdjust) = spaceAdjust;
}

// ---- the dialog ----

void CBarcodeDimensionsPage::DoDataExchange(fw::DataExchange& dx) {
    if (twoDimensional_) return;
    fw::DDX_Radio(dx, IDC_ANCHOR_LEFT, anchor);
    // There are three cases: a known density is shown with two decimals, a known density is read
    // back as a plain number, and a mixed one uses the exchange that understands the marker in
    // both directions.
    if (!dx.IsSaving() && density != kDensityMarker) {
        QString shown = TwoDecimals(density);
        DDX_MixedText(dx, IDC_DENSITY, shown);
        // The first display is what the bar codes hold; later ones show conversions.
        if (!densityShown_) shownDensity_ = shown.toDouble();
        // Set once, so that the displays after a format conversion do not replace shownDensity_;
        // otherwise a converted density would pass for an untouched one and would not be written.
        densityShown_ = true;
    } else if (density != kDensityMarker) {
        fw::DDX_Text(dx, IDC_DENSITY, density);
    } else {
        fw::mixed::DDX_Number<double>(dx, IDC_DENSITY, density, kDensityMarker,
                                      fw::mixed::OnMixedParseError::SilentKeepMarker);
    }
    // The range check takes the density as a float, whose marker is the float one.
    const float densityChecked = density == kDensityMarker ? fw::mixed::kFloat : float(density);
    DDV_MixedMinMaxFloat(dx, densityChecked, 0.0f, float(kMaxDensity));
    if (auto* combo = Item<CDensityFormatCombo>(IDC_DENSITY_FORMAT)) {
        // The combo box has no exchange helper of its own, so its control is announced to the
        // exchange by hand before the format is moved.
        dx.PrepareCtrl(IDC_DENSITY_FORMAT);
        if (dx.IsSaving())
            densityFormat = uint8_t(combo->GetFormat() & 0xFF);
        else
            combo->SetFormat(densityFormat);
    }
    DDX_MixedFloat(dx, IDC_HEIGHT, height);
    // Without a document the largest extent is unknown: a hundred inches.
    const int maxExtent = GetMaxObjectExtent() > 0 ? GetMaxObjectExtent() : kFallbackMaxExtentTw;
    // The extent is in twips and the field in page units, hence the conversion of the upper limit.
    DDV_MixedMinMaxFloat(dx, height, 0.0f, TwipsToUnits(maxExtent, BarCodePageUnits()));
    DDX_MixedInt(dx, IDC_BAR_ADJUST, barAdjust);
    DDX_MixedInt(dx, IDC_SPACE_ADJUST, spaceAdjust);
}

bool CBarcodeDimensionsPage::OnInitDialog() {
    // Without the flag, filling the field would call OnDensityChanged, which would replace the
    // loaded density with its two-decimal text.
    busy_ = true; // showing the loaded density is no edit
    UpdateData(false);
    busy_ = false;
    if (twoDimensional_) {
        for (QWidget* child : findChildren<QWidget*>())
            child->setEnabled(false);
    }
    // Called at the start to fill the figures: it reads the dialog back, converts the density and
    // ends in ShowDensityFigures. With several bar codes or a two-dimensional one it returns at
    // once.
    OnDensityFormatChanged();
    QString units;
    GetUnitsAbbreviation(BarCodePageUnits(), units);
    SetDlgItemText(IDC_HEIGHT_UNITS, units);
    return true;
}

// Gives null for an empty selection and also when the first object is not a bar code, so callers
// test the result.
CBarCode* CBarcodeDimensionsPage::FirstBarCode() const {
    return GetObjects().empty() ? nullptr : dynamic_cast<CBarCode*>(GetObjects().front());
}

// Without a label, a bar code or a data source the data is an empty string, and the calculation
// still runs.
QString CBarcodeDimensionsPage::FirstData() const {
    const CDataSource* source = GetLabel() && FirstBarCode() ? GetLabel()->GetDataSource(FirstBarCode()) : nullptr;
    return source ? source->GetCurrentData() : QString();
}

void CBarcodeDimensionsPage::ShowDensityFigures() {
    CBarCode* code = FirstBarCode();
    if (!code || density == kDensityMarker || densityFormat == fw::mixed::kByte) return;
    const double keptDensity = code->density;
    const quint8 keptFormat = code->densityFormat;
    // CalcDensities takes its input from the bar code itself, so the page's values are lent to the
    // real object. No return may be added before they are put back, or the object would keep
    // values that were never applied.
    code->density = density;
    code->densityFormat = densityFormat;
    RefDevice screen;
    double cpi = 0, dots = 0, mils = 0;
    // The last argument is false because only the three output figures are wanted here; the
    // returned density is ignored.
    CBarCode::CalcDensities(screen, code, FirstData(), resolution_, cpi, dots, mils, loadedDensity_, loadedFormat_,
                            false);
    code->density = keptDensity;
    code->densityFormat = keptFormat;
    // Lays the bar code out again with the restored density and format, so that nothing computed
    // from the trial values remains in it.
    code->Layout(nullptr);
    SetDlgItemText(IDC_CPI, TwoDecimals(cpi));
    SetDlgItemText(IDC_DOTS, TwoDecimals(dots));
    SetDlgItemText(IDC_MILS, TwoDecimals(mils));
}

void CBarcodeDimensionsPage::OnDensityChanged() {
    if (severalObjects_ || busy_ || twoDimensional_) return;
    // The figures follow what is typed; a text that is no density yet (or out of range) is checked at OK.
    bool ok = false;
    const double typed = GetDlgItemText(IDC_DENSITY).trimmed().toDouble(&ok);
    // A lone minus sign or a density above kMaxDensity leaves the field and the figures as they
    // were, without a message while the user is typing.
    if (!ok || typed < 0.0 || typed > kMaxDensity) return;
    // The fields are set directly instead of through UpdateData(true), which would also read and
    // check the other controls at every key.
    density = typed;
    if (auto* combo = Item<CDensityFormatCombo>(IDC_DENSITY_FORMAT)) densityFormat = uint8_t(combo->GetFormat());
    ShowDensityFigures();
}

void CBarcodeDimensionsPage::OnDensityFormatChanged() {
    if (severalObjects_ || twoDimensional_) return;
    CBarCode* code = FirstBarCode();
    // UpdateData(true) already puts the newly chosen format into densityFormat, while
    // loadedFormat_ still holds the previous one. A failed check or a read-only page stops before
    // anything is converted.
    if (!code || !UpdateData(true) || IsReadOnly()) return;
    if (density == kDensityMarker || densityFormat == fw::mixed::kByte) return;
    // The density the page shows (in the format it was shown in) is converted into the new format, keeping the
    // narrow width.
    const double keptDensity = code->density;
    const quint8 keptFormat = code->densityFormat;
    code->density = density;
    code->densityFormat = densityFormat;
    RefDevice screen;
    double cpi = 0, dots = 0, mils = 0;
    // The density is passed with loadedFormat_, the format it was shown in, and the bar code
    // carries the new format. The final true asks for the converted density as the return value.
    const double converted =
        CBarCode::CalcDensities(screen, code, FirstData(), resolution_, cpi, dots, mils, density, loadedFormat_, true);
    code->density = keptDensity;
    code->densityFormat = keptFormat;
    code->Layout(nullptr);
    // Rounded to the two decimals the field displays, so that field and text agree: 9.4172 becomes
    // 942 hundredths, which is 9.42.
    density = RoundToInt(converted * 100.0) / 100.0;
    // The pair moves on only after the conversion, since the call above still needed the old
    // format. The next change of format starts from these values.
    loadedDensity_ = density;
    loadedFormat_ = densityFormat;
    // Keeps the converted number from being taken for typing when it is written into the field.
    busy_ = true;
    UpdateData(false);
    busy_ = false;
    // Computed again because the rounded density can give slightly different figures from the
    // exact conversion.
    ShowDensityFigures();
}
