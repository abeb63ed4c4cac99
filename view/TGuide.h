#pragma once
// A guide line of the document: horizontal (at a label y, which grows upward) or vertical, in twips.
// Archive class "TGuide", schema 103. A position of -1 marks a guide being dragged; it is not drawn.

#include "framework/core/object.h"

class TGuide : public fw::Object {
public:
    TGuide() = default;
    TGuide(bool vertical, int position) : vertical(vertical), position(position) {}

    bool vertical = false;
    int position = -1;
};
