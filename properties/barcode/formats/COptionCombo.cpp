/*
 * Keeps an option value beside a combo's selection and moves it to and from dialog fields of one
 * or two bytes. Picks and SetValue both write value_, which the exchange functions read when
 * saving, so a value without an item survives a round trip.
 */
#include "properties/barcode/formats/COptionCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"

COptionCombo::COptionCombo(std::initializer_list<Item> items, bool sorted, QWidget* parent) : QComboBox(parent) {
    for (const Item& item : items)
        addItem(item.textId ? fw::Str(item.textId) : QString::fromUtf16(item.literal), item.value);
    // Item data moves with its text, so values are looked up by data and not by position.
    if (sorted) model()->sort(0);
    // Adding items to an empty combo selects the first one; clearing that keeps HasSelection false
    // until a value is set or picked.
    setCurrentIndex(-1);
    // Connected before the dialog's own notification, so the page reads the new value.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) value_ = itemData(index).toInt();
    });
}

void COptionCombo::SetValue(int value) {
    value_ = value;
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == value) found = i;
    if (found < 0) return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(found);
}

namespace {
COptionCombo* OptionComboOf(fw::DataExchange& dx, int id) {
    return dynamic_cast<COptionCombo*>(dx.PrepareCtrl(id));
}
} // namespace

void DDX_ByteCombo(fw::DataExchange& dx, int id, uint8_t& value) {
    COptionCombo* combo = OptionComboOf(dx, id);
    if (!combo) return;
    // A combo that was never given a value holds -1, which the mask turns into 0xFF.
    if (dx.IsSaving())
        value = uint8_t(combo->GetValue() & 0xFF);
    else
        combo->SetValue(value);
}

void DDX_StartStopCombo(fw::DataExchange& dx, int id, uint16_t& value) {
    COptionCombo* combo = OptionComboOf(dx, id);
    if (!combo) return;
    if (dx.IsSaving())
        value = uint16_t(combo->GetValue() & 0xFFFF);
    else
        combo->SetValue(value);
}

void DDX_WordCombo(fw::DataExchange& dx, int id, uint16_t& value) {
    COptionCombo* combo = OptionComboOf(dx, id);
    if (!combo) return;
    // The marker 0xFFFF is not passed to the combo. Saving leaves it in place while nothing is
    // selected; once an item with value 10 is picked, 10 is stored.
    if (!dx.IsSaving()) {
        if (value != 0xFFFF) combo->SetValue(value);
    } else if (value != 0xFFFF || combo->HasSelection()) {
        value = uint16_t(combo->GetValue() & 0xFFFF);
    }
}
