// Clicks with the pointer tool: plain, Shift and Control clicks and cycling through stacked objects, the
// rubber band, Select All, and Space standing in for the left button.

#include "PointerFixture.h"

#include "app/frame/ToolIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/tracking/overlay.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <cstdlib>
#include <vector>

namespace pointertest {
namespace {

using Objects = std::vector<CLabelObj*>;

class SelectionClicks : public PointerTest {
protected:
    Objects Selected() const { return View().selection.GetObjects(); }
    QPoint Empty() const { return ClientOf(QPoint(2600, -300)); }
};

TEST_F(SelectionClicks, ClicksWithShiftAndControlFollowTheTable) {
    enum Target { kA, kC, kEmpty };
    struct Step {
        Target target;
        Qt::KeyboardModifiers modifiers;
        std::vector<char> expected; // object letters after the click
    };
    const std::vector<std::vector<Step>> sequences = {
        // A click selects the topmost object; a click on empty space clears.
        {{kA, Qt::NoModifier, {'b'}}, {kEmpty, Qt::NoModifier, {}}},
        // Shift adds an object outside the selection and removes a selected one.
        {{kA, Qt::NoModifier, {'b'}}, {kC, Qt::ShiftModifier, {'b', 'c'}}, {kA, Qt::ShiftModifier, {'c'}}},
        // The Shift-click that makes the first selection does not take it away again.
        {{kC, Qt::ShiftModifier, {'c'}}},
        // Control cycles through the stack below the last selected object.
        {{kA, Qt::NoModifier, {'b'}}, {kA, Qt::ControlModifier, {'a'}}, {kA, Qt::ControlModifier, {'b'}}},
        // A plain click on another object replaces the selection.
        {{kA, Qt::NoModifier, {'b'}}, {kC, Qt::NoModifier, {'c'}}},
    };
    for (size_t n = 0; n < sequences.size(); ++n) {
        View().selection.Select(nullptr);
        for (const Step& step : sequences[n]) {
            const QPoint at = step.target == kA ? CentreOf(a) : step.target == kC ? CentreOf(c) : Empty();
            Click(at, step.modifiers);
            Objects expected;
            for (char letter : step.expected)
                expected.push_back(letter == 'a' ? a : letter == 'b' ? b : c);
            EXPECT_EQ(Selected(), expected) << "sequence " << n;
            EXPECT_EQ(View().ActiveTracker(), nullptr);
        }
    }
}

TEST_F(SelectionClicks, AnObjectThatFailsTheFilterIsNeverSelectedByAClick) {
    prefs.selectionFilter = ~16; // no ellipses
    Click(CentreOf(c));
    EXPECT_TRUE(Selected().empty());
    // Selecting at its point leaves a selection as it was.
    Click(CentreOf(a));
    EXPECT_FALSE(View().SelectAtPoint(CentreOf(c), false, false, true));
    EXPECT_EQ(Selected(), Objects{b});
}

TEST_F(SelectionClicks, TheRubberBandTogglesWhatItCatches) {
    prefs.selectIntersecting = 0;
    struct Case {
        QPoint from; // label twips
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        Objects before;
        Objects after;
    };
    const Case cases[] = {
        // A press beside the selection clears it first; the band then selects what lies wholly inside.
        {{-100, 100}, {1000, -700}, Qt::NoModifier, {c}, {a, b}},
        {{-100, 100}, {1900, -700}, Qt::NoModifier, {}, {a, b, c}},
        {{-100, 100}, {500, -700}, Qt::NoModifier, {c}, {}},
        // With Shift the selection stays and the band toggles what it catches.
        {{-100, 100}, {1000, -700}, Qt::ShiftModifier, {b, c}, {a, c}},
        {{-100, 100}, {500, -700}, Qt::ShiftModifier, {c}, {c}},  // only part of A and B: nothing changes
        {{2000, 100}, {2800, -700}, Qt::ShiftModifier, {b}, {b}}, // empty space
    };
    for (const Case& test : cases) {
        View().selection.SelectList(test.before);
        Press(ClientOf(test.from), test.modifiers);
        Move(ClientOf(test.from) + QPoint(20, 20), test.modifiers);
        Move(ClientOf(test.to), test.modifiers);
        ASSERT_NE(View().ActiveTracker(), nullptr);
        const auto& items = View().ActiveTracker()->overlay().Items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, fw::Overlay::Kind::DragRect);
        const QPoint f = ClientOf(test.from);
        const QPoint t = ClientOf(test.to);
        // Shift squares the frame, whatever the tool.
        fw::Rect expected{f.x(), f.y(), t.x(), t.y()};
        if (test.modifiers & Qt::ShiftModifier) View().NormalizeDragRect(expected, f, t, false, true);
        EXPECT_EQ(items[0].rect, expected);
        Release(ClientOf(test.to), test.modifiers);
        EXPECT_EQ(View().ActiveTracker(), nullptr);
        Objects got = Selected();
        std::sort(got.begin(), got.end());
        Objects want = test.after;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(SelectionClicks, TheRubberBandTakesTouchedObjectsWhenThePreferenceSaysSo) {
    prefs.selectIntersecting = 1;
    Press(ClientOf({-100, 100}));
    Move(ClientOf({500, -700}));
    Release(ClientOf({500, -700}));
    Objects got = Selected();
    std::sort(got.begin(), got.end());
    Objects want{a, b};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST_F(SelectionClicks, SelectAllSkipsAnnotationsAndInactiveLayersButNotTheFilter) {
    CQVDLabel& label = Doc().GetLabel();
    const int hidden = label.GetLayers().AddLayer();
    label.GetLayers().ActivateLayer(hidden, false);
    c->SetLayerID(hidden);
    a->SetAnnotation(true);
    prefs.selectionFilter = 4; // rectangles only: Select All does not care
    View().OnEditSelectAll();
    EXPECT_EQ(Selected(), (Objects{b, d}));
}

TEST_F(SelectionClicks, SelectAllRunsAsTheCommand) {
    ASSERT_TRUE(View().OnCmdMsg(57642, nullptr, {}));
    EXPECT_EQ(Selected().size(), 4u);
}

TEST_F(SelectionClicks, SpaceIsTheLeftButton) {
    // Space down and up without a move: a click where the cursor is.
    Move(CentreOf(c), Qt::NoModifier, false);
    Key(Qt::Key_Space, true);
    Key(Qt::Key_Space, false);
    EXPECT_EQ(Selected(), Objects{c});

    // Space down, a move, Space up: a rubber band, exactly like the button.
    prefs.selectIntersecting = 0;
    View().selection.Select(nullptr);
    Move(ClientOf({-100, 100}), Qt::NoModifier, false);
    Key(Qt::Key_Space, true);
    ASSERT_NE(View().ActiveTracker(), nullptr);
    Move(ClientOf({1000, -700}), Qt::NoModifier, false);
    // A held Space repeats: it neither ends the drag nor starts another press.
    Key(Qt::Key_Space, false, Qt::NoModifier, true);
    Key(Qt::Key_Space, true, Qt::NoModifier, true);
    ASSERT_NE(View().ActiveTracker(), nullptr);
    Key(Qt::Key_Space, false);
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(SelectionClicks, AnAutoRepeatedSpaceOutsideADragPressesNothing) {
    Move(CentreOf(c), Qt::NoModifier, false);
    Key(Qt::Key_Space, true, Qt::NoModifier, true);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(View().ActiveTracker(), nullptr);
}

TEST_F(SelectionClicks, OnlyTheZoomToolReactsInAPrintOnlyDocument) {
    Doc().SetRestrictedAccess(true);
    Click(CentreOf(c));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    tool = ID_TOOL_ZOOM;
    const float before = View().zoom;
    const QPoint from = ClientOf({120, -120});
    const QPoint to = ClientOf({900, -600});
    Press(from);
    Move(to);
    Release(to);
    EXPECT_GT(View().zoom, before);
    EXPECT_EQ(View().zoomMode, 0);
}

TEST_F(SelectionClicks, AClickWithARectangleToolCreatesNothing) {
    tool = ID_TOOL_RECTANGLE;
    const size_t before = Doc().GetLabel().GetAllLabelObjs().size();
    Click(Empty());
    EXPECT_EQ(Doc().GetLabel().GetAllLabelObjs().size(), before);
}

} // namespace
} // namespace pointertest

namespace pointertest {
namespace {

class EmptyArea : public PointerTest {};

TEST_F(EmptyArea, AZoomClickZoomsNothingAndAZoomRectangleFillsTheWindow) {
    tool = ID_TOOL_ZOOM;
    const float before = View().zoom;
    Click(ClientOf({2600, -1300}));
    EXPECT_EQ(View().zoom, before);
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    const QPoint from = ClientOf({1200, -120});
    const QPoint to = ClientOf({1800, -600});
    Press(from);
    Move(to);
    Release(to);
    // The ellipse's box now spans the window's width or height.
    const QSize client = View().GetClientSize();
    const QPoint a = ClientOf({1200, -120});
    const QPoint b = ClientOf({1800, -600});
    EXPECT_TRUE(std::abs((b.x() - a.x()) - client.width()) <= 2 || std::abs((b.y() - a.y()) - client.height()) <= 2);
    // ... around the middle of the window.
    EXPECT_NEAR((a.x() + b.x()) / 2, client.width() / 2, 3);
    EXPECT_NEAR((a.y() + b.y()) / 2, client.height() / 2, 3);
}

TEST_F(EmptyArea, ShiftSquaresACreationRectangleFromItsSnappedStart) {
    tool = ID_TOOL_RECTANGLE;
    const QPoint from = ClientOf({300, -1100});
    const QPoint to = ClientOf({900, -1300});
    Press(from);
    Move(to, Qt::ShiftModifier);
    ASSERT_NE(View().ActiveTracker(), nullptr);
    const auto& items = View().ActiveTracker()->overlay().Items();
    ASSERT_EQ(items.size(), 1u);
    const fw::Rect frame = items[0].rect;
    EXPECT_EQ(frame.Width(), frame.Height());
    EXPECT_EQ(frame.Width(), to.x() - from.x());
    const size_t count = Doc().GetLabel().GetAllLabelObjs().size();
    Release(to, Qt::ShiftModifier);
    const std::vector<CLabelObj*> all = Doc().GetLabel().GetAllLabelObjs();
    ASSERT_EQ(all.size(), count + 1);
    const TwRect box = all.back()->GetBoundingBox().NormalizedYUp();
    EXPECT_NEAR(box.right - box.left, box.top - box.bottom, 15);
    EXPECT_NEAR(box.left, 300, 15);
    EXPECT_NEAR(box.top, -1100, 15);
}

} // namespace
} // namespace pointertest
