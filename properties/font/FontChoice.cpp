/*
 * Collects the font attributes of several texts and writes them back. Merge is called once per
 * text and turns an attribute into its marker when the texts differ; ChosenFont then lays the
 * remaining values over a base font, and ApplyTo uses that for the font while setting outline and
 * shadow directly. An attribute with a marker therefore keeps each text's own value.
 */
#include "properties/font/FontChoice.h"

#include "app/helpers/Units.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "qvd32/objects/CText.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kChoiceBoldWeight = 700;
constexpr int kChoiceNormalWeight = 400;
constexpr double kChoiceTwipsPerPoint = 20.0;

int32_t StyleOfFont(const LogFont& font) {
    // The flags combine by bits: bold 2 and italic 1 give 3, bold italic. A weight of 600 counts
    // as regular, and writing that style back sets 400.
    return (font.weight >= kChoiceBoldWeight ? FontChoice::kBold : FontChoice::kRegular) |
           (font.italic ? FontChoice::kItalic : FontChoice::kRegular);
}

} // namespace

void FontChoice::Merge(const CText& text, bool loaded, bool fromDefaults) {
    const LogFont font = fromDefaults ? CText::DEFAULT_FONT : text.GetFont();
    fw::mixed::Merge<int32_t>(loaded, outline, text.GetUseOutline() ? 1 : 0, -1);
    fw::mixed::Merge<uint8_t>(loaded, shadow, text.GetShadow(), 0xFF);
    if (!loaded) {
        face = font.faceName;
        faceMixed = false;
    } else if (face.compare(font.faceName, Qt::CaseInsensitive) != 0) {
        faceMixed = true; // once mixed it stays mixed
    }
    // The sign of the height is dropped: -210 and 210 both give 10.5 points. Zero is free to mark
    // mixed sizes, since a usable size is positive.
    fw::mixed::Merge<float>(loaded, size, float(std::abs(font.height) / kChoiceTwipsPerPoint), 0.0f);
    fw::mixed::Merge<int32_t>(loaded, style, StyleOfFont(font), -1);
    fw::mixed::Merge<int32_t>(loaded, underline, font.underline ? 1 : 0, -1);
    fw::mixed::Merge<int32_t>(loaded, strikeOut, font.strikeOut ? 1 : 0, -1);
    fw::mixed::Merge<float>(loaded, width, TwipsToUnits(font.width, kUnitPoints), fw::mixed::kFloat);
}

LogFont FontChoice::ChosenFont(const LogFont& base) const {
    LogFont font = base;
    if (!faceMixed && !face.isEmpty()) font.faceName = face;
    // A character height (negative), to a twentieth of a point, so 10.5 points stays 10.5.
    if (size > 0.0f) font.height = -int(std::lround(double(size) * kChoiceTwipsPerPoint));
    if (style >= 0) {
        font.weight = (style & kBold) ? kChoiceBoldWeight : kChoiceNormalWeight;
        font.italic = (style & kItalic) ? 1 : 0;
    }
    if (underline >= 0) font.underline = underline ? 1 : 0;
    if (strikeOut >= 0) font.strikeOut = strikeOut ? 1 : 0;
    // The width in whole points; 0 or mixed leaves the font's own.
    if (width != fw::mixed::kFloat && width >= 1.0f) font.width = UnitsToTwips(std::trunc(width), kUnitPoints);
    return font;
}

void FontChoice::ApplyTo(CText& text, bool toDefaults) const {
    if (outline != -1) text.SetUseOutline(outline != 0, toDefaults);
    if (shadow != 0xFF) text.SetShadow(shadow, toDefaults);
    // The base is the text's own font, or the default font when defaults are edited, so unset
    // attributes come from there.
    text.SetFont(ChosenFont(toDefaults ? CText::DEFAULT_FONT : text.GetFont()), toDefaults);
}
