#pragma once
// A label with something of everything the undo records touch: texts and a bar code with constant
// sources, shapes, a group holding a data object, six pages with objects on several of them.

#include "qvd32/label/CQVDLabel.h"

#include <QString>

#include <memory>

class CLabelObj;

namespace undotest {

struct UndoSample {
    UndoSample();

    // Adds an object of the kind at (x, y) on the page, with a constant source holding data when data
    // is not null. Returns the new id.
    int Add(quint16 kind, int x, int y, int page, const char* data = nullptr);
    // An object that is not in any label.
    static std::unique_ptr<CLabelObj> Make(quint16 kind, int x, int y, int page = 0);
    // Groups objects of the label under a new group; returns the group's id.
    int Group(std::initializer_list<int> ids);

    CQVDLabel label;
    int text = 0;
    int barcode = 0;
    int rect = 0;
    int line = 0;
    int ellipse = 0;
    int groupText = 0; // a data object inside the group
    int group = 0;
    int innerGroup = 0; // group holds innerGroup (line, ellipse) and groupText
    int page1Text = 0;
    int page2Rect = 0;
    int page5Text = 0;
};

} // namespace undotest
