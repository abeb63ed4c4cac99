/*
 * Lists the symbologies by name and keeps the chosen code beside the selection. Picks and
 * SetSymbology both set value_, and DDX_SymbologyCombo carries it to and from a page's field. The
 * selection merely follows the code and may lag behind it.
 */
#include "properties/barcode/formats/CSymbologyCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "qvd32/QvdTypes.h"

namespace {

struct SymbologyItem {
    unsigned textId;
    uint8_t code;
};

constexpr SymbologyItem kSymbologyItems[] = {
    {57429, kUPC},  {57430, kEAN},     {57427, kCode39},   {57436, kPostnet},    {57428, kCode128},
    {57431, k2Of5}, {57432, kCodabar}, {57433, kMSI},      {57434, kCode11},     {57435, kCode93},
    {57437, kFIM},  {57438, kPDF417},  {57439, kMaxiCode}, {61191, kDataMatrix}, {61204, kAztec},
};

} // namespace

CSymbologyCombo::CSymbologyCombo(bool sorted, QWidget* parent) : QComboBox(parent) {
    for (const SymbologyItem& item : kSymbologyItems)
        addItem(fw::Str(item.textId), int(item.code));
    // Positions no longer match the table after sorting, so the code travels as item data.
    if (sorted) model()->sort(0);
    setCurrentIndex(-1);
    // Connected before the dialog's own notification, so the parent reads the new code.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) value_ = uint8_t(itemData(index).toInt() & 0xFF);
    });
}

void CSymbologyCombo::SetSymbology(uint8_t symbology) {
    value_ = symbology;
    // A code without an item, such as 0xFF, is stored above but leaves the selection alone.
    SelectByte(*this, symbology);
}

// Works on any combo with codes as item data. Just the low byte is compared, so data 0x101 matches
// 1, and the last match wins.
void CSymbologyCombo::SelectByte(QComboBox& combo, uint8_t value) {
    int found = -1;
    for (int i = 0; i < combo.count(); ++i)
        if (uint8_t(combo.itemData(i).toInt() & 0xFF) == value) found = i;
    if (found >= 0) {
        // Keeps a selection made by code from raising the combo's change signals.
        const QSignalBlocker quiet(&combo);
        combo.setCurrentIndex(found);
    }
}

void DDX_SymbologyCombo(fw::DataExchange& dx, int id, uint8_t& symbology) {
    auto* combo = dynamic_cast<CSymbologyCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate)
        symbology = combo->GetSymbology();
    else
        combo->SetSymbology(symbology);
}
