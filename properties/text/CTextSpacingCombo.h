#pragma once
// Letter spacing of a text: "Normal" (0), "Expanded" (1), "Condensed" (2). Keeps its byte, 0xFF while the
// edited texts disagree.

#include "framework/ui/controls/value_combo.h"

#include <cstdint>

namespace fw {
class DataExchange;
}

class CTextSpacingCombo : public fw::ValueCombo<uint8_t> {
public:
    explicit CTextSpacingCombo(QWidget* parent = nullptr);
};

// Loading selects the byte's item (none for 0xFF); saving gives the kept byte, 0xFF until the user picks one.
void DDX_TextSpacingCombo(fw::DataExchange& dx, int id, uint8_t& spacing);
