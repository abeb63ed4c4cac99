#pragma once
// The formatting commands of a rich-text editor's toolbar, shared by the rich-text Data page and the rich-text
// wizard's page: what each does to the editor, and to the whole-text settings the page keeps beside it.

#include <cstdint>

class CAutoRichEditCtrl;

namespace richtext {

inline constexpr int kIdBold = 32808;
inline constexpr int kIdItalic = 32814;
inline constexpr int kIdUnderline = 32815;
inline constexpr int kIdStrikeOut = 32835;
inline constexpr int kIdSuperscript = 32828;
inline constexpr int kIdSubscript = 32829;
inline constexpr int kIdTextColor = 32830;
inline constexpr int kIdAlignLeft = 32831;
inline constexpr int kIdAlignCenter = 32834;
inline constexpr int kIdAlignRight = 32832;
inline constexpr int kIdBullets = 32833;
inline constexpr int kIdBackColor = 32836;

// The page's whole-text settings a command changes: a style flag is 1 set, 0 clear, anything else mixed (a mixed
// flag becomes set, as the editor sets a style on a partly styled selection); alignment 0 left, 1 centre, 2 right.
struct WholeTextSettings {
    int32_t& bold;
    int32_t& italic;
    int32_t& underline;
    int32_t& strikeOut;
    int32_t& alignment;
};

// Runs a toolbar command on the editor's selection; an unknown id does nothing.
void RunCommand(CAutoRichEditCtrl& editor, int id, const WholeTextSettings& settings);

} // namespace richtext
