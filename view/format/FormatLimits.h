#pragma once
// The codes and limits of the Formatting bar's commands.

// Style codes of the Bold, Italic, Underline and Strikeout commands (3 changes nothing).
inline constexpr int kStyleItalic = 1;
inline constexpr int kStyleBold = 2;
inline constexpr int kStyleUnderline = 4;
inline constexpr int kStyleStrikeout = 5;

// Point sizes the size box accepts: above 0 and below 721.
inline bool IsFontSizeInRange(double points) {
    return points > 0.0 && points < 721.0;
}
