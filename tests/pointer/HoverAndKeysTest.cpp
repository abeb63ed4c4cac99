// What lies under the cursor (handles, guides) and the cursor shown for it, the double click, and the keys
// of the view: the scroll keys, Alt+Space, and the drag frame as the window shows it.

#include "PointerFixture.h"

#include "app/frame/ToolIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/tracking/tracker.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "view/guides/TGuide.h"
#include "view/selection/TSelectList.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <vector>

namespace pointertest {
namespace {

using Objects = std::vector<CLabelObj*>;

class HoverAndKeys : public PointerTest {};

TEST_F(HoverAndKeys, HandlesUnderTheCursorSetTheHoverStateAndItsCursor) {
    View().selection.Select(c);
    struct Case {
        QPoint at; // label twips on c's frame (1200, -120) - (1800, -600)
        int tool;
        int hover;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {{1500, -120}, ID_TOOL_POINTER, 3, Qt::SizeVerCursor},   // middle of the top edge
        {{1200, -360}, ID_TOOL_POINTER, 4, Qt::SizeHorCursor},   // middle of the left edge
        {{1200, -120}, ID_TOOL_POINTER, 5, Qt::SizeBDiagCursor}, // left, top
        {{1800, -600}, ID_TOOL_POINTER, 5, Qt::SizeBDiagCursor}, // right, bottom
        {{1200, -600}, ID_TOOL_POINTER, 6, Qt::SizeFDiagCursor}, // left, bottom
        {{1500, -360}, ID_TOOL_POINTER, 0, Qt::ArrowCursor},     // inside: no handle
        {{1200, -120}, ID_TOOL_ROTATION, 5, Qt::BitmapCursor},   // the rotation cursor over every handle
    };
    for (const Case& test : cases) {
        tool = test.tool;
        Move(ClientOf(test.at), Qt::NoModifier, false);
        EXPECT_EQ(View().hoverState, test.hover) << test.at.x() << "," << test.at.y();
        if (test.hover != 0) {
            EXPECT_EQ(View().cursor().shape(), test.shape) << test.at.x() << "," << test.at.y();
        }
    }
    // The mouse leaving the window and a button-up reset the state.
    Move(ClientOf({1200, -120}), Qt::NoModifier, false);
    View().OnLButtonUp(0, ClientOf({1200, -120}));
    EXPECT_EQ(View().hoverState, 0);
}

TEST_F(HoverAndKeys, SeveralSelectedObjectsShowNoHandleCursors) {
    View().selection.SelectList({a, c});
    Move(ClientOf({1200, -120}), Qt::NoModifier, false);
    EXPECT_EQ(View().hoverState, 0);
    EXPECT_EQ(View().ClassifyHandleHover(ClientOf({1200, -120})), nullptr);
}

TEST_F(HoverAndKeys, AGuideUnderTheCursorIsHovered) {
    TGuide* vertical = Doc().AddVerticalGuide(1.5f); // 2160 twips
    ASSERT_NE(vertical, nullptr);
    Move(ClientOf({2160, -1300}), Qt::NoModifier, false);
    EXPECT_EQ(View().hoverState, 2);
    EXPECT_EQ(View().cursor().shape(), Qt::SizeHorCursor);
    Move(ClientOf({2600, -1300}), Qt::NoModifier, false);
    EXPECT_EQ(View().hoverState, 0);
    Doc().AddHorizontalGuide(0.25f);
    Move(ClientOf({2600, -360}), Qt::NoModifier, false);
    EXPECT_EQ(View().hoverState, 1);
    EXPECT_EQ(View().cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(HoverAndKeys, AGuideFollowsTheMouseByItsMovementInTwipsAtTheZoom) {
    struct Case {
        float zoom;
        bool vertical;
        QPoint move; // pixels
        int delta;   // twips (y up for horizontal guides)
    };
    const Case cases[] = {
        {1.0f, true, {30, 7}, 450},   {2.0f, true, {30, -5}, 225},  {1.0f, true, {-12, 0}, -180},
        {1.0f, false, {9, 20}, -300}, {2.0f, false, {0, -20}, 150},
    };
    for (const Case& test : cases) {
        Doc().ClearGuides();
        SetZoom(test.zoom);
        TGuide* guide = test.vertical ? Doc().AddVerticalGuide(1.0f) : Doc().AddHorizontalGuide(0.5f);
        const int before = guide->position;
        const QPoint on = test.vertical ? ClientOf({1440, -1200}) : ClientOf({2500, -720});
        Doc().SetModifiedFlag(false);
        Move(on, Qt::NoModifier, false);
        ASSERT_EQ(View().hoverState, test.vertical ? 2 : 1);
        Press(on);
        ASSERT_NE(View().ActiveTracker(), nullptr);
        EXPECT_EQ(guide->position, -1); // drawn by the drag only
        EXPECT_EQ(View().ActiveTracker()->overlay().Items().size(), 1u);
        // Each move counts its own rounding, as the drag adds up movements.
        Move(on + test.move);
        Release(on + test.move);
        EXPECT_EQ(View().ActiveTracker(), nullptr);
        EXPECT_EQ(guide->position, before + test.delta) << test.zoom << " " << test.vertical;
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().GetGuides().size(), 1);
    }
}

TEST_F(HoverAndKeys, AGuideDraggedOutOfTheWindowIsDeleted) {
    Doc().AddVerticalGuide(1.0f);
    const QPoint on = ClientOf({1440, -1200});
    Move(on, Qt::NoModifier, false);
    Press(on);
    Move(on + QPoint(20, 0));
    Move(QPoint(View().GetClientSize().width() + 3, on.y()));
    EXPECT_EQ(View().ActiveTracker(), nullptr); // ended at once, before any release
    EXPECT_TRUE(Doc().GetGuides().isEmpty());
    EXPECT_TRUE(Doc().IsModified());
    Release(QPoint(View().GetClientSize().width() + 3, on.y()));
}

TEST_F(HoverAndKeys, ADoubleClickOpensTheSelectionsProperties) {
    fw::test::ModalScript script;
    int sheets = 0;
    script.On<CObjPropSheet>([&](fw::test::DialogDriver& d) {
        ++sheets;
        return d.Press(fw::IDCANCEL);
    });
    View().OnLButtonDblClk(0, CentreOf(c)); // nothing selected: nothing opens
    EXPECT_EQ(sheets, 0);
    Click(CentreOf(c));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(CentreOf(c)), View().mapToGlobal(QPointF(CentreOf(c))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &dbl);
    Release(CentreOf(c));
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(View().selection.GetObjects(), Objects{c});
}

TEST_F(HoverAndKeys, ScrollKeysMoveThePageTheWayTheKeyPoints) {
    SetZoom(6.0f);
    CQuorviID32View& view = View();
    const QSize client = view.GetClientSize();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint delta; // of the scroll position; page = client size
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::ControlModifier, {client.width(), 0}},
        {Qt::Key_Right, Qt::ControlModifier, {-client.width(), 0}},
        {Qt::Key_Up, Qt::ControlModifier, {0, client.height()}},
        {Qt::Key_Down, Qt::ControlModifier, {0, -client.height()}},
        {Qt::Key_PageUp, Qt::NoModifier, {0, client.height()}},
        {Qt::Key_PageDown, Qt::NoModifier, {0, -client.height()}},
        {Qt::Key_Left, Qt::NoModifier, {0, 0}}, // a plain arrow only moves the cursor
    };
    for (const Case& test : cases) {
        view.CenterLabel();
        const QPoint before = view.GetScrollPosition();
        Key(test.key, true, test.modifiers);
        EXPECT_EQ(view.GetScrollPosition() - before, test.delta) << test.key;
    }
    Key(Qt::Key_Home, true);
    EXPECT_EQ(view.GetScrollPosition().x(), 0);
    const int y = view.GetScrollPosition().y();
    Key(Qt::Key_End, true);
    EXPECT_EQ(view.GetScrollPosition().x(), view.GetTotalSize().width() - client.width());
    EXPECT_EQ(view.GetScrollPosition().y(), y);
}

TEST_F(HoverAndKeys, AltSpaceIsTheRightButtonOnlyWhenThePreferencesSaySo) {
    View().selection.SelectList({a, c});
    int menus = 0;
    TSelectList::SetContextMenuHook([&](int, QPoint, QWidget*) { ++menus; });
    View().SetCursorPosition(CentreOf(c));
    prefs.altSpaceRightButton = 0;
    Key(Qt::Key_Space, true, Qt::AltModifier);
    Key(Qt::Key_Space, false, Qt::AltModifier);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    EXPECT_EQ(View().selection.GetObjects(), (Objects{a, c}));
    prefs.altSpaceRightButton = 1;
    Key(Qt::Key_Space, true, Qt::AltModifier);
    Key(Qt::Key_Space, false, Qt::AltModifier);
    EXPECT_EQ(menus, 1);
    TSelectList::SetContextMenuHook(nullptr);
}

TEST_F(HoverAndKeys, TheWindowShowsTheFrameDuringTheDragAndNotAfter) {
    const QPoint from = ClientOf({-100, 100});
    const QPoint to = ClientOf({1000, -700});
    const QImage before = View().grab().toImage();
    Press(from);
    Move(to);
    const QImage during = View().grab().toImage();
    // On the frame's left edge the picture changed; well inside the frame it did not.
    const QPoint edge(from.x(), (from.y() + to.y()) / 2);
    int changed = 0;
    for (int dy = -3; dy <= 3; ++dy)
        if (during.pixel(edge + QPoint(0, dy)) != before.pixel(edge + QPoint(0, dy))) ++changed;
    EXPECT_GT(changed, 0);
    const QPoint inside((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    EXPECT_EQ(during.pixel(inside), before.pixel(inside));
    Release(to);
    View().selection.Select(nullptr);
    View().update();
    const QImage after = View().grab().toImage();
    EXPECT_EQ(after.pixel(edge), before.pixel(edge));
}

} // namespace
} // namespace pointertest

namespace pointertest {
namespace {

class TextKeys : public PointerTest {
protected:
    CText* AddText() {
        auto text = std::make_unique<CText>();
        text->SetPosition(300, -900);
        auto source = std::make_unique<CDataSource>();
        source->SetData(QStringLiteral("Keys"));
        CQVDLabel& label = Doc().GetLabel();
        return dynamic_cast<CText*>(label.GetObject(label.AddObject(std::move(text), std::move(source))));
    }
};

TEST_F(TextKeys, BracketsWidenAndNarrowTheFirstSelectedText) {
    CText* text = AddText();
    ASSERT_NE(text, nullptr);
    View().selection.Select(text);
    struct Step {
        int key;
        bool shift;
        int mode;    // spacing mode after the key
        int spacing; // twips
        int width;   // font width, twips
    };
    text->SetSpacing(1);
    text->SetCharSpacing(20); // expanded by one point
    const Step steps[] = {
        {Qt::Key_BracketLeft, true, 1, 0, 0},   // one point less: no spacing
        {Qt::Key_BracketLeft, true, 2, 20, 0},  // then condensed by a point
        {Qt::Key_BracketRight, true, 1, 40, 0}, // ] always expands: spacing in points + 1
        {Qt::Key_BracketLeft, false, 1, 40, 0}, // a width of 0 stays
        {Qt::Key_BracketRight, false, 1, 40, 40}, {Qt::Key_BracketRight, false, 1, 40, 80},
        {Qt::Key_BracketLeft, false, 1, 40, 40},
    };
    Doc().SetModifiedFlag(false);
    const int undoSteps = View().undoStack.GetCount();
    for (const Step& step : steps) {
        Key(step.key, true, Qt::ControlModifier | (step.shift ? Qt::ShiftModifier : Qt::NoModifier));
        EXPECT_EQ(text->GetSpacingMode(), step.mode) << step.key << step.shift;
        EXPECT_EQ(text->GetCharSpacing(), step.spacing) << step.key << step.shift;
        EXPECT_EQ(text->GetFont().width, step.width) << step.key << step.shift;
    }
    // Each key that changed the text is one undo step and marks the document (a width of 0 stays: none).
    EXPECT_EQ(View().undoStack.GetCount(), undoSteps + 6);
    EXPECT_TRUE(Doc().IsModified());
    // Without Control, or with no text first in the selection, the brackets do nothing.
    View().selection.Select(c);
    Key(Qt::Key_BracketRight, true, Qt::ControlModifier);
    View().selection.Select(text);
    Key(Qt::Key_BracketRight, true);
    EXPECT_EQ(text->GetFont().width, 40);
}

TEST_F(TextKeys, F2WithNothingSelectedOpensTheDefaultBarCode) {
    fw::test::ModalScript script;
    int sheets = 0;
    script.On<CObjPropSheet>([&](fw::test::DialogDriver& d) {
        ++sheets;
        return d.Press(fw::IDCANCEL);
    });
    Key(Qt::Key_F2, true);
    EXPECT_EQ(sheets, 1);
}

} // namespace
} // namespace pointertest
