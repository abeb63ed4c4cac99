#pragma once
// The drop list of the fifteen symbologies on the bar-code Data page. It keeps the chosen SymbologyCode
// (0xFF while the selected bar codes differ) apart from its selection, so a sorted list still answers the
// code, and an untouched list gives back what it was set to.

#include <QComboBox>

#include <cstdint>

namespace fw {
class DataExchange;
}

class CSymbologyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CSymbologyCombo(bool sorted, QWidget* parent = nullptr);

    uint8_t GetSymbology() const { return value_; }
    // Stores the code and selects its item; with no such item the selection stays as it was.
    void SetSymbology(uint8_t symbology);
    // Selects the item whose item data, taken as a byte, is value (shared by the pages' one-byte combos).
    static void SelectByte(QComboBox& combo, uint8_t value);

private:
    uint8_t value_ = 0xFF;
};

// Loading shows the field; saving takes the combo's code (0xFF for a mixed field nobody changed).
void DDX_SymbologyCombo(fw::DataExchange& dx, int id, uint8_t& symbology);
