/*
 * Offers a fixed table of ratios and keeps the current one as a float beside the selection. An
 * empty selection is meaningful here: DDX_RatioCombo uses it to tell an untouched mixed ratio from
 * a picked one.
 */
#include "properties/barcode/formats/CRatioCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx_mixed.h"

namespace {
struct RatioItem {
    unsigned textId;
    float ratio;
};
// SetRatio compares with ==, so a ratio is found just when it is exactly one of these floats:
// 2.33f matches, 7.0f / 3 does not.
constexpr RatioItem kRatioItems[] = {{57363, 1.75f}, {57364, 2.0f}, {57365, 2.33f}, {57366, 2.5f},
                                     {57367, 2.67f}, {57368, 3.0f}, {57369, 3.5f},  {57370, 4.0f}};
} // namespace

CRatioCombo::CRatioCombo(QWidget* parent) : QComboBox(parent) {
    for (const RatioItem& item : kRatioItems)
        addItem(fw::Str(item.textId), double(item.ratio));
    SetRatio(ratio_);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The row doubles as the table index, which holds as long as the list is not sorted.
        if (index >= 0 && index < int(std::size(kRatioItems))) ratio_ = kRatioItems[index].ratio;
    });
}

void CRatioCombo::SetRatio(float ratio) {
    ratio_ = ratio;
    int found = -1;
    for (int i = 0; i < int(std::size(kRatioItems)); ++i)
        if (kRatioItems[i].ratio == ratio) found = i;
    const QSignalBlocker quiet(this);
    // Without a match this is -1, which clears the selection.
    setCurrentIndex(found);
}

void DDX_RatioCombo(fw::DataExchange& dx, int id, float& ratio) {
    auto* combo = dynamic_cast<CRatioCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (!dx.IsSaving()) {
        combo->SetRatio(ratio);
        return;
    }
    if (ratio != fw::mixed::kFloat || combo->currentIndex() >= 0) ratio = combo->GetRatio();
}
