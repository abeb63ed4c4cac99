#pragma once
// The Formatting bar's changes to the document's prototypes (the text and bar-code objects new objects
// are copied from) when nothing is selected. They record no undo step and do not mark the document.

#include <vector>

class CLabelObj;
class CQuorviID32Doc;
struct LogFont;

namespace PrototypeFormat {

// The text and the bar-code prototype, each when the document has it.
std::vector<CLabelObj*> TextPrototypes(const CQuorviID32Doc& document);
// Bold (2) and italic (1) switch on for all unless all have it already; underline (4) and strikeout (5)
// invert each object's own flag.
void ApplyFontStyle(const std::vector<CLabelObj*>& list, int code);
// Codes 0 to 2 as they are, above 2 full justification, -1 nothing.
void ApplyTextAlignment(const std::vector<CLabelObj*>& list, int code);
// Only the face name of face is taken.
void SetFontFace(const std::vector<CLabelObj*>& list, const LogFont& face);
// The text prototype's line spacing follows the new size; sizes outside (0, 721) change nothing.
void SetFontSize(const CQuorviID32Doc& document, float points);

} // namespace PrototypeFormat
