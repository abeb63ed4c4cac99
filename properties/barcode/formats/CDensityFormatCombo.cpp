/*
 * Fills a combo from a fixed table and keeps a format code beside the selection. A pick sets the
 * code through the activated signal; SetFormat stores it first and then looks for its item.
 */
#include "properties/barcode/formats/CDensityFormatCombo.h"

#include "framework/core/strings.h"

namespace {
struct DensityFormatItem {
    unsigned textId;
    int format;
};
// Array order is list order; lookups go by item data.
constexpr DensityFormatItem kDensityFormatItems[] = {{57352, 0}, {57348, 1}, {57349, 2}, {57350, 3}, {57351, 4}};
} // namespace

CDensityFormatCombo::CDensityFormatCombo(QWidget* parent) : QComboBox(parent) {
    for (const DensityFormatItem& item : kDensityFormatItems)
        addItem(fw::Str(item.textId), item.format);
    SetFormat(value_);
    // Connected before the dialog's own notification, so the page reads the new format.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) value_ = itemData(index).toInt();
    });
}

void CDensityFormatCombo::SetFormat(int format) {
    value_ = format;
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == format) found = i;
    // Format 0xFF ends here: GetFormat gives 255 while the old item stays selected.
    if (found < 0) return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(found);
}
