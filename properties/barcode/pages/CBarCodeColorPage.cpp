/*
 * Edits the five colours of a bar code for one object or a whole selection. LoadFromObject merges
 * each object's colours, or the class defaults, into the page's fields, DoDataExchange moves them
 * between fields and combos, and ApplyToObject writes back those that are not mixed. A mixed
 * colour therefore leaves each object with its own.
 */
#include "properties/barcode/pages/CBarCodeColorPage.h"

#include "app/controls/CColorCombo.h"
#include "app/helpers/ColorPicking.h"
#include "framework/core/strings.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CBarCode.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrColorTitle = 90307;
// The same 32 bits as -1, the mark for a mixed integer.
constexpr fw::ColorRef kMixedColor = 0xFFFFFFFFu;

// The merge works on int32_t, so the colour goes through a signed copy and back without losing
// bits. If one object has 0x0000FF and the next 0xFF0000, the field ends up as kMixedColor.
void MergeColor(const CPropInterface& page, fw::ColorRef& field, Colour value) {
    int32_t merged = int32_t(field);
    MergeIntValue(page, merged, int32_t(value));
    field = fw::ColorRef(merged);
}
} // namespace

CBarCodeColorPage::CBarCodeColorPage() : CPropInterface(IDD) {
    pageId_ = kPageColor;
    setWindowTitle(fw::Str(kStrColorTitle));
}

void CBarCodeColorPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    struct Row {
        const char* label;
        int combo;
        int more;
        int transparent;
        fw::ColorRef CBarCodeColorPage::*color;
    };
    // Each row ties a field to its combo and button; only the space colour passes 1 for
    // transparent.
    const Row rows[] = {
        {QT_TR_NOOP("Bar Color:"), IDC_BAR, IDC_BAR_MORE, 0, &CBarCodeColorPage::barColor},
        {QT_TR_NOOP("Space Color:"), IDC_SPACE, IDC_SPACE_MORE, 1, &CBarCodeColorPage::spaceColor},
        {QT_TR_NOOP("Text Color:"), IDC_TEXT, IDC_TEXT_MORE, 0, &CBarCodeColorPage::textColor},
        {QT_TR_NOOP("Fill Color:"), IDC_FILL, IDC_FILL_MORE, 0, &CBarCodeColorPage::fillColor},
        {QT_TR_NOOP("Shadow:"), IDC_SHADOW, IDC_SHADOW_MORE, 0, &CBarCodeColorPage::shadowColor},
    };
    int row = 0;
    for (const Row& r : rows) {
        grid->addWidget(new QLabel(tr(r.label), this), row, 0);
        grid->addWidget(AddControl<CColorCombo>(r.combo, r.transparent), row, 1);
        grid->addWidget(AddControl<QPushButton>(r.more, tr("&More ...")), row, 2);
        // The click handler outlives the local rows array, so it captures a copy of the member
        // pointer instead of the row.
        fw::ColorRef CBarCodeColorPage::*member = r.color;
        OnClicked(r.more, [this, member] { PickDialogColor(this->*member, *this); });
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
}

void CBarCodeColorPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    const auto* code = dynamic_cast<const CBarCode*>(object);
    if (!code) return;
    // With toDefaults set, the object only proves that it is a bar code; the values come from the
    // class defaults.
    MergeColor(*this, shadowColor, toDefaults ? CText::DEFAULT_SHADOWCOLOR : code->GetShadowColor());
    MergeColor(*this, fillColor, toDefaults ? CText::DEFAULT_FILLCOLOR : code->GetFillColor());
    MergeColor(*this, textColor, toDefaults ? CText::DEFAULT_COLOR : code->GetColor());
    MergeColor(*this, spaceColor, toDefaults ? CBarCode::DEFAULT_SPACECOLOR : code->spaceColor);
    MergeColor(*this, barColor, toDefaults ? CBarCode::DEFAULT_BARCOLOR : code->barColor);
}

void CBarCodeColorPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    // The conditional yields the variable itself, so the assignment changes either the shared
    // default or this object's colour, never both.
    if (barColor != kMixedColor) (toDefaults ? CBarCode::DEFAULT_BARCOLOR : code->barColor) = barColor;
    if (spaceColor != kMixedColor) (toDefaults ? CBarCode::DEFAULT_SPACECOLOR : code->spaceColor) = spaceColor;
    if (textColor != kMixedColor) code->SetColor(textColor, toDefaults);
    if (fillColor != kMixedColor) code->SetFillColor(fillColor, toDefaults);
    if (shadowColor != kMixedColor) code->SetShadowColor(shadowColor, toDefaults);
}

void CBarCodeColorPage::DoDataExchange(fw::DataExchange& dx) {
    // The same calls serve loading and saving; dx decides the direction.
    DDX_ColorCombo(dx, IDC_SHADOW, shadowColor);
    DDX_ColorCombo(dx, IDC_FILL, fillColor);
    DDX_ColorCombo(dx, IDC_TEXT, textColor);
    DDX_ColorCombo(dx, IDC_SPACE, spaceColor);
    DDX_ColorCombo(dx, IDC_BAR, barColor);
}
