/*
 * Edits the font-related values of one or more texts through fields that use marker values where
 * the texts disagree. LoadFromObject merges a text into the fields, DoDataExchange moves them to
 * and from the controls, and ApplyToObject writes back the fields that hold no marker. While one
 * object is edited, control changes go through RefreshPreview, which reads the controls into the
 * fields and lets the sheet update the preview's text. Face, size and the other font details stay
 * in the font dialog object and reach a text once that dialog has been accepted.
 */
#include "properties/text/CTextFontPage.h"

#include "app/controls/CColorCombo.h"
#include "app/helpers/ColorPicking.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/font/CTextPreview.h"
#include "properties/font/TFontDlg.h"
#include "properties/text/CTextSpacingCombo.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// kNoColor marks texts with different colours; ApplyToObject skips a colour field that holds it.
void MergeTextColor(const CPropInterface& page, fw::ColorRef& field, fw::ColorRef value) {
    fw::mixed::Merge<fw::ColorRef>(page.IsLoaded(), field, value, CColorCombo::kNoColor);
}

} // namespace

// The three floats have no initialiser in the class, so they must get the mixed marker here;
// ApplyToObject would otherwise write undefined numbers for a field that was never loaded.
CTextFontPage::CTextFontPage()
    : CPropInterface(IDD), leading(fw::mixed::kFloat), rotation(fw::mixed::kFloat), charSpacing(fw::mixed::kFloat),
      fontDlg_(std::make_unique<TFontDlg>()) {
    pageId_ = kPageFont;
    setWindowTitle(tr("Font"));
}

CTextFontPage::~CTextFontPage() = default;

CTextPreview* CTextFontPage::GetPreview() const {
    return Item<CTextPreview>(IDC_PREVIEW);
}

void CTextFontPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Rotation:"), this), 0, 0);
    top->addWidget(AddControl<QLineEdit>(IDC_ROTATION), 0, 1);
    top->addWidget(new QLabel(tr("Leading:"), this), 1, 0);
    top->addWidget(AddControl<QLineEdit>(IDC_LEADING), 1, 1);
    top->addWidget(new QLabel(tr("points"), this), 1, 2);
    top->addWidget(new QLabel(tr("Spacing:"), this), 2, 0);
    top->addWidget(AddControl<CTextSpacingCombo>(IDC_SPACING), 2, 1);
    top->addWidget(new QLabel(tr("By:"), this), 2, 2);
    top->addWidget(AddControl<QLineEdit>(IDC_CHAR_SPACING), 2, 3);
    top->addWidget(AddControl<QPushButton>(IDC_MORE_FONT, tr("&More ...")), 0, 3);
    layout->addLayout(top);

    auto* alignment = new QGroupBox(tr("Alignment"), this);
    auto* row = new QHBoxLayout(alignment);
    row->addWidget(AddControl<QRadioButton>(IDC_LEFT, tr("Left")));
    row->addWidget(AddControl<QRadioButton>(IDC_CENTER, tr("Center")));
    row->addWidget(AddControl<QRadioButton>(IDC_RIGHT, tr("Right")));
    row->addWidget(AddControl<QRadioButton>(IDC_FULL, tr("Full")));
    // The order of the buttons defines alignment: 0 left, 1 center, 2 right, 3 full. The list in
    // ReadQuietly must keep the same order.
    RegisterRadioGroup(IDC_LEFT, {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL});
    layout->addWidget(alignment);

    auto* colors = new QGroupBox(tr("Colors"), this);
    auto* grid = new QGridLayout(colors);
    struct ColorRow {
        const char* caption;
        int combo;
        int transparent;
        int button;
    };
    // QT_TR_NOOP marks the captions for translation; tr() in the loop below does the translating.
    const ColorRow rows[] = {{QT_TR_NOOP("Foreground:"), IDC_FOREGROUND, 0, IDC_FOREGROUND_MORE},
                             {QT_TR_NOOP("Fill:"), IDC_FILL, 0, IDC_FILL_MORE},
                             {QT_TR_NOOP("Background:"), IDC_BACKGROUND, 1, IDC_BACKGROUND_MORE},
                             {QT_TR_NOOP("Shadow:"), IDC_SHADOW_COLOR, 0, IDC_SHADOW_MORE}};
    int line = 0;
    for (const ColorRow& r : rows) {
        grid->addWidget(new QLabel(tr(r.caption), colors), line, 0);
        grid->addWidget(AddControl<CColorCombo>(r.combo, r.transparent), line, 1);
        grid->addWidget(AddControl<QPushButton>(r.button, tr("&Colors ...")), line, 2);
        ++line;
    }
    layout->addWidget(colors);
    layout->addWidget(AddControl<CTextPreview>(IDC_PREVIEW));

    OnNotify(IDC_SPACING, fw::Notify::SelChange, [this] { OnSpacingChanged(); });
    OnNotify(IDC_SHADOW_COLOR, fw::Notify::SelChange, [this] { OnShadowColorChanged(); });
    for (int id : {IDC_FOREGROUND, IDC_BACKGROUND, IDC_FILL})
        OnNotify(id, fw::Notify::SelChange, [this] { RefreshPreview(); });
    for (int id : {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL})
        OnClicked(id, [this] { RefreshPreview(); });
    for (int id : {IDC_ROTATION, IDC_LEADING, IDC_CHAR_SPACING})
        OnNotify(id, fw::Notify::Change, [this] { RefreshPreview(); });
    OnClicked(IDC_FOREGROUND_MORE, [this] { PickColorOf(foreground); });
    OnClicked(IDC_FILL_MORE, [this] { PickColorOf(fill); });
    OnClicked(IDC_SHADOW_MORE, [this] { PickColorOf(shadowColor); });
    OnClicked(IDC_BACKGROUND_MORE, [this] { PickColorOf(background); });
    OnClicked(IDC_MORE_FONT, [this] { OnMoreFont(); });
}

// The fields go into the controls first, because ShowPreview can lead to ReadQuietly, which takes
// the controls' contents back into the fields.
bool CTextFontPage::OnInitDialog() {
    UpdateData(false);
    fontDlg_->SetLabel(GetLabel());
    ShowPreview();
    return true;
}

void CTextFontPage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_LEFT, alignment);
    DDX_TextSpacingCombo(dx, IDC_SPACING, spacing);
    DDX_ColorCombo(dx, IDC_SHADOW_COLOR, shadowColor);
    DDX_ColorCombo(dx, IDC_FOREGROUND, foreground);
    DDX_ColorCombo(dx, IDC_FILL, fill);
    DDX_ColorCombo(dx, IDC_BACKGROUND, background);
    DDX_MixedFloat(dx, IDC_LEADING, leading);
    // Checks the leading just exchanged above against 1 to 720 points.
    DDV_MixedMinMaxFloat(dx, leading, kMinLeading, kMaxLeading);
    DDX_MixedFloat(dx, IDC_ROTATION, rotation);
    DDX_MixedFloat(dx, IDC_CHAR_SPACING, charSpacing);
    // The amount is greyed out for Normal (0). Mixed spacing (0xFF) is not 0, so the box stays
    // enabled.
    if (!dx.m_bSaveAndValidate) EnableItem(IDC_CHAR_SPACING, spacing != 0);
}

void CTextFontPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* text = dynamic_cast<CText*>(object);
    if (!text) return;
    MergeFloatValue(*this, rotation, text->GetRotation());
    // Texts keep lengths in twips, 20 to a point, so a leading of 240 is shown as 12.
    MergeFloatValue(*this, leading, TwipsToUnits(text->GetLeading(), kUnitPoints));
    MergeByteValue(*this, spacing, text->GetSpacingMode());
    MergeFloatValue(*this, charSpacing, TwipsToUnits(text->GetCharSpacing(), kUnitPoints));
    const int justification = text->GetJustification();
    // A justification outside 1 to 3 counts as left: 2 stays 2 (right), 7 becomes 0.
    MergeIntValue(*this, alignment, justification >= 1 && justification <= 3 ? justification : 0);
    MergeTextColor(*this, foreground, text->GetColor());
    MergeTextColor(*this, fill, text->GetFillColor());
    MergeTextColor(*this, background, text->GetBkColor());
    MergeTextColor(*this, shadowColor, text->GetShadowColor());
    fontDlg_->LoadFromObject(text, toDefaults);
}

void CTextFontPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* text = dynamic_cast<CText*>(object);
    if (!text) return;
    if (rotation != fw::mixed::kFloat) text->SetRotation(rotation, toDefaults);
    if (leading != fw::mixed::kFloat) text->SetLeading(UnitsToTwips(leading, kUnitPoints), toDefaults);
    // The amount is written only along with a spacing mode. While the texts disagree on the mode,
    // both their modes and their amounts stay as they are.
    if (spacing != fw::mixed::kByte) {
        text->SetSpacing(spacing, toDefaults);
        if (charSpacing != fw::mixed::kFloat) text->SetCharSpacing(UnitsToTwips(charSpacing, kUnitPoints), toDefaults);
    }
    // The range test keeps out -1, the value of alignment before a text is loaded.
    if (alignment >= 0 && alignment <= 3) text->SetJustification(quint8(alignment), toDefaults);
    if (foreground != CColorCombo::kNoColor) text->SetColor(foreground, toDefaults);
    if (fill != CColorCombo::kNoColor) text->SetFillColor(fill, toDefaults);
    if (background != CColorCombo::kNoColor) text->SetBkColor(background, toDefaults);
    if (shadowColor != CColorCombo::kNoColor) text->SetShadowColor(shadowColor, toDefaults);
    // The font only when the user accepted the font dialog, and never into the class's default font.
    if (fontChanged) fontDlg_->ApplyToObject(text, toDefaults);
}

// The new choice must be in spacing before the amount box is enabled or greyed, hence the read
// first.
void CTextFontPage::OnSpacingChanged() {
    ReadQuietly();
    EnableItem(IDC_CHAR_SPACING, spacing != 0);
    RefreshPreview();
}

// The shadow's direction is kept by the font dialog and not in a field here, so choosing a colour
// passes the direction on to it.
void CTextFontPage::OnShadowColorChanged() {
    if (auto* combo = Item<CColorCombo>(IDC_SHADOW_COLOR); combo && combo->currentIndex() >= 0)
        fontDlg_->SetShadowDirection(kShadowSouthEast);
    RefreshPreview();
}

// The picked colour must be in its combo before RefreshPreview, which reads the combos into the
// fields and would put the old colour back.
void CTextFontPage::PickColorOf(fw::ColorRef& field) {
    PickDialogColor(field, *this);
    RefreshPreview();
}

void CTextFontPage::OnMoreFont() {
    if (fontDlg_->DoModal() != fw::IDOK) return;
    // The leading becomes the chosen font's line height at the screen's resolution.
    const LogFont chosen = fontDlg_->ChosenFont(LogFont{});
    // A height of 0 gives no size to measure, so the leading keeps its value.
    if (chosen.height != 0) {
        QFont font(chosen.faceName);
        // The height is in twips and its sign is dropped: -240 gives 12 points.
        font.setPointSizeF(std::abs(chosen.height) / 20.0);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        const QFontMetricsF metrics(font);
        const double pixels = metrics.height() + metrics.leading();
        // Pixels become points through the screen's resolution: 20 pixels at 96 dpi are 20 * 72 /
        // 96 = 15 points.
        leading = RoundToDecimals(float(pixels * 72.0 / dpi), 2);
    }
    fontChanged = true;
    // The new leading has to reach its box before RefreshPreview, or ReadQuietly would restore the
    // old number from there.
    UpdateData(false);
    RefreshPreview();
}

// The Data page can replace the text's data source while this page is hidden, so the preview is
// set up again on showing.
void CTextFontPage::showEvent(QShowEvent* event) {
    CPropInterface::showEvent(event);
    ShowPreview();
}

void CTextFontPage::ShowPreview() {
    CTextPreview* preview = GetPreview();
    if (!preview) return;
    // Exactly one object enables the preview. The return below therefore also guards front()
    // against an empty list.
    preview->setEnabled(GetObjects().size() == 1);
    if (!preview->isEnabled()) return;
    auto* first = dynamic_cast<const CText*>(GetObjects().front());
    preview->SetObject(first);
    if (GetLabel())
        if (const CDataSource* source = GetLabel()->GetDataSource(first)) preview->SetData(source->GetCurrentData());
    RefreshPreview();
}

// Runs while the user is still typing, so it shows no message and leaves a field alone when its
// control has no usable value.
void CTextFontPage::ReadQuietly() {
    const auto number = [this](int id, float& field) {
        bool ok = false;
        const float value = GetDlgItemText(id).trimmed().toFloat(&ok);
        if (ok) field = value;
    };
    number(IDC_ROTATION, rotation);
    number(IDC_CHAR_SPACING, charSpacing);
    // A copy takes the typed number, so that one out of range never reaches leading. Typing 800
    // passes through 8 and 80, then 800 is refused and leading stays 80.
    float typedLeading = leading;
    number(IDC_LEADING, typedLeading);
    if (typedLeading >= kMinLeading && typedLeading <= kMaxLeading) leading = typedLeading;
    // No selection means the texts still disagree, so the mixed marker is kept.
    if (auto* combo = Item<CTextSpacingCombo>(IDC_SPACING); combo && combo->currentIndex() >= 0)
        spacing = combo->Value();
    for (auto [id, field] : {std::pair{IDC_SHADOW_COLOR, &shadowColor}, std::pair{IDC_FOREGROUND, &foreground},
                             std::pair{IDC_FILL, &fill}, std::pair{IDC_BACKGROUND, &background}})
        if (auto* combo = Item<CColorCombo>(id); combo && combo->currentIndex() >= 0)
            *field = combo->GetSelectedColor();
    const int ids[] = {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL};
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(ids[i]) == 1) alignment = i;
}

// Does nothing before the controls exist or while the preview is disabled. The fields must be read
// before the sheet is called, so that it works with the present values of this page.
void CTextFontPage::RefreshPreview() {
    CTextPreview* preview = GetPreview();
    if (!preview || !preview->isEnabled() || !IsCreated()) return;
    ReadQuietly();
    if (GetSheet()) GetSheet()->OnPreviewObject(&preview->GetText(), nullptr);
    preview->update();
}
