#pragma once
// The foreground and background colours that the Formatting bar's colour buttons set and show, by object
// kind: a bar code's bars and spaces, a text's ink and background, a picture's fill, a shape's fill and
// the colour behind its hatch. The default colour takes the colour of the document's prototype of the kind.

#include "qvd32/QvdTypes.h"

class CLabelObj;
class CQuorviID32Doc;

namespace ObjectColors {

// The colour value that stands for "the colour of the prototype of the object's kind".
inline constexpr Colour kDefaultColour = 0xFF000000u;

// Sets the colour by kind; a hollow shape given a foreground colour becomes solid. False when the kind has
// no such colour. document gives the prototypes for kDefaultColour (no change without a prototype).
bool SetFore(CLabelObj& object, Colour colour, const CQuorviID32Doc* document);
bool SetBack(CLabelObj& object, Colour colour, const CQuorviID32Doc* document);
// The colour the button shows for the object; false when it has none.
bool GetFore(const CLabelObj& object, Colour& out);
bool GetBack(const CLabelObj& object, Colour& out);

} // namespace ObjectColors
