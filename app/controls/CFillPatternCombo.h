#pragma once
// A drop-down of the shapes' fill patterns: six hatched swatches (data 0 to 5), then "Solid" (6) and
// "Hollow" (7). It keeps the pattern as a byte; 0xFF (mixed) shows no selection.

#include <QComboBox>

#include <cstdint>

class CFillPatternCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr uint8_t kSolid = 6;
    static constexpr uint8_t kHollow = 7;

    explicit CFillPatternCombo(QWidget* parent = nullptr);

    // Selects the item of the pattern, or nothing when none holds it.
    void SetPattern(uint8_t pattern);
    uint8_t GetPattern() const { return pattern_; }

private:
    uint8_t pattern_ = 0xFF;
};

namespace fw {
class DataExchange;
}
// Loading selects the byte's item; saving gives the kept pattern (0xFF until the user picks one when mixed).
void DDX_FillPatternCombo(fw::DataExchange& dx, int id, uint8_t& pattern);
