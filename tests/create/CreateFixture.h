#pragma once
// A label window with the program services the creation code asks for: the preferences and the current
// tool, kept by the fixture in place of the main frame.

#include "app/AppAccessors.h"
#include "app/TPreferences.h"
#include "app/ToolIds.h"
#include "tests/view/ViewTestSupport.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

class CLabelObj;
class CQVDLabel;

namespace createtest {

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rectangle in drawing twips (y up) that the view makes of a client rectangle.
    static QRect ClientRectToTwips(const CQuorviID32View& view, QRect client);
    // The object's bounding box in drawing twips, through its label cell.
    static QRect DrawingBox(const CQVDLabel& label, const CLabelObj& object);

    TPreferences prefs;
    int tool = ID_TOOL_POINTER;
    AppServices services;
};

} // namespace createtest
