#pragma once
// What the font dialog holds for the texts it edits: each attribute either a value or, where the texts
// disagreed, its marker (an unknown face, size 0, style -1, -1 for the boxes, 0xFF shadow, 4294967296.0
// width). Writing it into a text changes only the attributes that hold a value.

#include "qvd32/objects/LogFont.h"

#include <QString>

#include <cstdint>

class CText;

struct FontChoice {
    // The style combo's items: regular, italic, bold, bold italic.
    enum Style : int32_t { kRegular = 0, kItalic = 1, kBold = 2, kBoldItalic = 3 };

    QString face;
    bool faceMixed = false;
    float size = 0.0f; // points
    int32_t style = -1;
    int32_t underline = -1;
    int32_t strikeOut = -1;
    int32_t outline = -1;
    uint8_t shadow = 0xFF;
    float width = 4294967296.0f; // points

    // Merges one more text (loaded: one was merged before).
    void Merge(const CText& text, bool loaded, bool fromDefaults);
    // base with the chosen face, size, style and width.
    LogFont ChosenFont(const LogFont& base) const;
    void ApplyTo(CText& text, bool toDefaults) const;
};
