#pragma once
// A drop list of option values (the check-digit schemes, subsets, separation styles, ...) that keeps its
// current value beside its selection, like the symbology list: each item carries a value as item data, a
// pick makes that item's value current, and a value no item carries leaves the selection alone.

#include <QComboBox>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace fw {
class DataExchange;
}

class COptionCombo : public QComboBox {
    Q_OBJECT
public:
    struct Item {
        unsigned textId; // 0: the literal text
        const char16_t* literal;
        int value;
    };
    COptionCombo(std::initializer_list<Item> items, bool sorted, QWidget* parent = nullptr);

    int GetValue() const { return value_; }
    // Stores the value and selects the last item that carries it.
    void SetValue(int value);
    bool HasSelection() const { return currentIndex() >= 0; }

private:
    int value_ = -1;
};

// One-byte options: showing sets the value; saving takes the current value (0xFF when mixed and untouched).
void DDX_ByteCombo(fw::DataExchange& dx, int id, uint8_t& value);
// Sixteen-bit options with the same rule (the Codabar start and stop characters).
void DDX_StartStopCombo(fw::DataExchange& dx, int id, uint16_t& value);
// Sixteen-bit options that stay mixed (0xFFFF) until an item is picked.
void DDX_WordCombo(fw::DataExchange& dx, int id, uint16_t& value);
