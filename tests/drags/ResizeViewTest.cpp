// Resizing by the eight handles, line ends with Shift and cropping, each as synthetic mouse input on the
// view, each ending in one undo step that gives the label back exactly.

#include "DragFixture.h"

#include "app/frame/ToolIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoStrings.h"

#include <QTest>

#include <cmath>

namespace dragtest {
namespace {

// One pixel is 15 twips at 96 dpi and zoom 1.
constexpr int kPx = 15;

class ResizeViewTest : public DragTest {
protected:
    // Drags a handle of the box by a pixel offset and checks the one "Resize" step and its Undo.
    TwRect ResizeBox(int handle, QPoint offset, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SelectOnly(Box());
        const std::vector<std::string> before = Fingerprint();
        const QPoint from = HandlePoint(*Box(), handle);
        Drag(from, from + offset, modifiers);
        const TwRect after = Box()->GetBoundingBox();
        EXPECT_TRUE(Doc().IsModified());
        // Released, the box is the selection again.
        EXPECT_EQ(View().selection.GetFirst(), Box());
        EXPECT_EQ(View().undoStack.GetCount(), 1);
        if (View().undoStack.GetCount() == 1) {
            EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), fw::Str(kIdsUndoResize));
            View().OnEditUndo();
            EXPECT_EQ(Fingerprint(), before);
        }
        return after;
    }
};

TEST_F(ResizeViewTest, EachHandleMovesItsEdgeOrCorner) {
    // The box: left 300, top -300, right 1200, bottom -900 (label twips, y up).
    struct Case {
        int handle;
        QPoint offset; // pixels, y down
        TwRect expected;
    } const cases[] = {
        {1, {0, -10}, {300, -150, 1200, -900}},
        {2, {0, 10}, {300, -300, 1200, -1050}},
        {3, {-10, 0}, {150, -300, 1200, -900}},
        {4, {10, 0}, {300, -300, 1350, -900}},
        {5, {-10, -20}, {150, 0, 1200, -900}},
        {6, {20, 10}, {300, -300, 1500, -1050}},
        {7, {-10, 10}, {150, -300, 1200, -1050}},
        {8, {10, -10}, {300, -150, 1350, -900}},
        // The top edge dragged below the bottom edge turns the box over and keeps the width.
        {1, {0, 60}, {300, -900, 1200, -1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle);
        EXPECT_EQ(ResizeBox(c.handle, c.offset), c.expected);
    }
}

TEST_F(ResizeViewTest, ATextDraggedBelowItsBottomTurnsOverAndKeepsItsWidth) {
    auto text = std::make_unique<CText>();
    text->SetBoundingBox(TwRect{300, -1800, 1500, -2100});
    auto source = std::make_unique<CDataSource>();
    source->SetData(QStringLiteral("Text"));
    CLabelObj* object = Label().GetObject(Label().AddObject(std::move(text), std::move(source)));
    SelectOnly(object);
    Settle();
    const TwRect before = object->GetBoundingBox();
    const QPoint from = HandlePoint(*object, 1);
    // From the top edge to 10 pixels below the bottom edge.
    Drag(from, QPoint(from.x(), HandlePoint(*object, 2).y() + 10));
    const TwRect after = Label().GetObject(object->GetID())->GetBoundingBox();
    // The old bottom edge (to the pixel) is the new top; the text's own layout gives its height.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_NEAR(after.top, before.bottom, kPx);
    EXPECT_LT(after.bottom, after.top);
}

TEST_F(ResizeViewTest, ShiftMakesASquare) {
    // A corner grows its shorter side toward the mouse; an edge squares about the centre (750, -600).
    EXPECT_EQ(ResizeBox(6, {10, 0}, Qt::ShiftModifier), (TwRect{300, -300, 1350, -1350}));
    EXPECT_EQ(ResizeBox(4, {-10, 0}, Qt::ShiftModifier), (TwRect{450, -300, 1050, -900}));
}

TEST_F(ResizeViewTest, AZoomedResizeLandsWhereItWouldAtFullSize) {
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        SetZoom(zoom);
        // 10 pixels at 100% are 150 twips.
        const int step = int(10 * zoom);
        EXPECT_EQ(ResizeBox(4, {step, 0}), (TwRect{300, -300, 1350, -900}));
        EXPECT_EQ(ResizeBox(5, {-step, -2 * step}), (TwRect{150, 0, 1200, -900}));
        EXPECT_EQ(ResizeBox(2, {0, 3 * step}), (TwRect{300, -300, 1200, -1350}));
    }
}

TEST_F(ResizeViewTest, AResizeOnATurnedLabelLandsWhereItWouldOnTheUnturnedOne) {
    View().OnViewRotateLabelClockwise();
    Settle();
    // The quarter turn put the box's top edge on the right.
    ASSERT_EQ(Box()->GetBoundingBox(), (TwRect{1980, -300, 2580, -1200}));
    EXPECT_EQ(ResizeBox(4, {10, 0}), (TwRect{1980, -300, 2730, -1200}));
    EXPECT_EQ(ResizeBox(2, {0, 10}), (TwRect{1980, -300, 2580, -1350}));

    SelectOnly(Box());
    const QPoint from = HandlePoint(*Box(), 4);
    Drag(from, from + QPoint(10, 0));
    View().OnViewRotateLabelCounterClockwise();
    Settle();
    // Turned back, it is the box whose top handle went 10 pixels up on the unturned label.
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{300, -150, 1200, -900}));
    EXPECT_FLOAT_EQ(Box()->GetRotation(), 0.0f);
}

TEST_F(ResizeViewTest, DuringTheDragTheFrameIsOneOverlayRectangle) {
    SelectOnly(Box());
    const QPoint from = HandlePoint(*Box(), 6);
    const QPoint topLeft = HandlePoint(*Box(), 5);
    Hover(from);
    Press(from);
    MoveTo(from + QPoint(20, 10));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    const auto& items = View().ActiveTracker()->overlay().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().kind, fw::Overlay::Kind::DragRect);
    EXPECT_EQ(items.front().rect, (fw::Rect{topLeft.x(), topLeft.y(), from.x() + 20, from.y() + 10}));
    // The object is hidden and the selection empty while the frame moves.
    EXPECT_FALSE(Box()->IsVisible());
    EXPECT_TRUE(View().selection.IsEmpty());
    Release(from + QPoint(20, 10));
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    EXPECT_TRUE(Box()->IsVisible());
}

TEST_F(ResizeViewTest, ACircularBarCodeIsDraggedAsASquare) {
    auto code = std::make_unique<CCode128>();
    code->shape = CBarCode::kCircular;
    code->SetPosition(2000, -1500);
    auto source = std::make_unique<CDataSource>();
    source->SetData(QStringLiteral("QV1"));
    CLabelObj* circular = Label().GetObject(Label().AddObject(std::move(code), std::move(source)));
    SelectOnly(circular);
    Settle();
    const QPoint from = HandlePoint(*circular, 6);
    Hover(from);
    Press(from);
    MoveTo(from + QPoint(30, 5)); // no Shift
    ASSERT_NE(View().ActiveTracker(), nullptr);
    const fw::Rect frame = View().ActiveTracker()->overlay().Items().front().rect;
    EXPECT_EQ(frame.Width(), frame.Height());
    Release(from + QPoint(30, 5));
}

TEST_F(ResizeViewTest, BeyondTheEdgeTheViewScrollsAndTheFrameKeepsItsFixedEdge) {
    SelectOnly(Box());
    const QPoint from = HandlePoint(*Box(), 4);
    const int scrollBefore = View().GetScrollPosition().x();
    const int line = View().GetLineSize().width();
    const int beyond = View().width() + 20;
    Hover(from);
    Press(from);
    MoveTo({beyond, from.y()});
    MoveTo({beyond + 1, from.y()});
    EXPECT_EQ(View().GetScrollPosition().x(), scrollBefore + 2 * line);
    Release({beyond + 1, from.y()});
    // The left edge stayed where it was on the label; the right one is where the mouse was, scroll included.
    const TwRect box = Box()->GetBoundingBox();
    EXPECT_EQ(box.left, 300);
    EXPECT_EQ(box.right, kPx * (beyond + 1 + scrollBefore + 2 * line));
}

TEST_F(ResizeViewTest, TheArrowKeysMoveTheDraggedEdgeByTheKeyboardStep) {
    prefs.keyboardStepX = 5; // hundredths of an inch: 72 twips, 5 pixels
    SelectOnly(Box());
    const QPoint from = HandlePoint(*Box(), 4);
    Hover(from);
    Press(from);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&View(), Qt::Key_Right);
    Release(from);
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{300, -300, 1200 + 3 * 5 * kPx, -900}));
    EXPECT_EQ(View().undoStack.GetCount(), 1);
}

TEST_F(ResizeViewTest, PressAndReleaseWithoutMoveRecordsNothingButMarksTheDocument) {
    SelectOnly(Box());
    Doc().SetModifiedFlag(false);
    const std::vector<std::string> before = Fingerprint();
    const QPoint at = HandlePoint(*Box(), 4);
    Hover(at);
    Press(at);
    Release(at);
    EXPECT_EQ(View().undoStack.GetCount(), 0);
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(View().selection.GetFirst(), Box());
}

TEST_F(ResizeViewTest, TurnedObjectsOffWholeQuarterTurnsAreNotResized) {
    for (const float rotation : {45.0f, 90.5f}) {
        Box()->SetRotation(rotation);
        SelectOnly(Box());
        const std::vector<std::string> before = Fingerprint();
        const QPoint from = HandlePoint(*Box(), 4);
        Drag(from, from + QPoint(10, 0));
        // The press went on to the object click: no "Resize" step.
        for (int i = 0; i < View().undoStack.GetCount(); ++i)
            EXPECT_NE(View().undoStack.GetTop()->GetDescription(), fw::Str(kIdsUndoResize)) << rotation;
        while (View().undoStack.GetCount() > 0)
            View().OnEditUndo();
        EXPECT_EQ(Fingerprint(), before) << rotation;
    }
}

TEST_F(ResizeViewTest, LineEndWithShiftSnapsTheAngle) {
    // The line runs from (300, -1500) to (1500, -1500); its second end is dragged about the first.
    const QPoint anchor(300, -1500);
    struct Case {
        double degrees; // above the horizontal
        const char* expected;
    } const cases[] = {{20, "horizontal"}, {29, "horizontal"}, {31, "diagonal"}, {50, "diagonal"},
                       {74, "diagonal"},   {76, "vertical"},   {80, "vertical"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        SelectOnly(Line());
        const std::vector<std::string> before = Fingerprint();
        const double radians = c.degrees * 3.14159265358979 / 180.0;
        const QPoint start = ClientOf(anchor);
        const QPoint target =
            start + QPoint(int(std::lround(60 * std::cos(radians))), -int(std::lround(60 * std::sin(radians))));
        Drag(HandlePoint(*Line(), 6), target, Qt::ShiftModifier);

        QPoint first, second;
        Line()->GetLineEnds(first, second);
        EXPECT_EQ(first, anchor);
        const QPoint d = second - first;
        const std::string kind = c.expected;
        if (kind == "horizontal") {
            EXPECT_EQ(d.y(), 0);
            EXPECT_GT(d.x(), 0);
        } else if (kind == "vertical") {
            EXPECT_EQ(d.x(), 0);
            EXPECT_GT(d.y(), 0);
        } else {
            // On the diagonal, the length kept (to a pixel).
            EXPECT_NEAR(d.x(), d.y(), kPx);
            EXPECT_GT(d.y(), 0);
            EXPECT_NEAR(std::hypot(d.x(), d.y()), 60.0 * kPx, 2 * kPx);
        }
        ASSERT_EQ(View().undoStack.GetCount(), 1);
        View().OnEditUndo();
        EXPECT_EQ(Fingerprint(), before);
    }
}

TEST_F(ResizeViewTest, DraggingTheFirstEndMakesTheOldSecondEndTheFirst) {
    SelectOnly(Line());
    Drag(HandlePoint(*Line(), 5), ClientOf({300, -1500}) + QPoint(-10, 10));
    QPoint first, second;
    Line()->GetLineEnds(first, second);
    EXPECT_EQ(first, QPoint(1500, -1500));
    EXPECT_EQ(second, QPoint(150, -1650));
}

TEST_F(ResizeViewTest, TheMovedLineEndSnapsToAGuide) {
    Doc().AddVerticalGuide(1.25f); // 1800 twips
    SelectOnly(Line());
    // Released 4 pixels (60 twips) short of the guide: the end snaps onto it.
    Drag(HandlePoint(*Line(), 6), ClientOf({1740, -1500}));
    QPoint first, second;
    Line()->GetLineEnds(first, second);
    EXPECT_EQ(second.x(), 1800);
}

TEST_F(ResizeViewTest, ALineEndOnATurnedLabelGoesWhereItWasDragged) {
    View().OnViewRotateLabelClockwise();
    Settle();
    // Turned with the label: the line runs down from (1380, -300) to (1380, -1500) as drawn.
    SelectOnly(Line());
    const std::vector<std::string> before = Fingerprint();
    Drag(HandlePoint(*Line(), 6), ClientOf({1500, -1650}));
    QPoint ends[2];
    quint8 types[2];
    ASSERT_EQ(Line()->GetOutline(ends, types, 2), 2);
    EXPECT_EQ(ends[0], QPoint(1380, -300));
    EXPECT_EQ(ends[1], QPoint(1500, -1650));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    View().OnEditUndo();
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(ResizeViewTest, ALineEndDraggedOntoTheOtherEndWithShiftLeavesALineOfNoLength) {
    SelectOnly(Line());
    Drag(HandlePoint(*Line(), 6), ClientOf({300, -1500}), Qt::ShiftModifier);
    QPoint first, second;
    Line()->GetLineEnds(first, second);
    EXPECT_EQ(first, QPoint(300, -1500));
    EXPECT_EQ(second, QPoint(300, -1500));
}

TEST_F(ResizeViewTest, CropShowsTheWholePictureAndCropsToTheNewFrame) {
    tool = ID_TOOL_CROP;
    SelectOnly(Picture());
    const std::vector<std::string> before = Fingerprint();
    const QPoint from = HandlePoint(*Picture(), 4);
    Hover(from);
    Press(from);
    MoveTo(from + QPoint(-20, 0));
    EXPECT_FALSE(Picture()->IsCropped()); // the whole picture shows during the drag
    Release(from + QPoint(-20, 0));

    EXPECT_TRUE(Picture()->IsCropped());
    EXPECT_EQ(Picture()->GetBoundingBox(), (TwRect{1800, -300, 2400, -900}));
    EXPECT_NEAR(Picture()->GetCropFractions().width(), 600.0 / 900.0, 1e-6);
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    View().OnEditUndo();
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(ResizeViewTest, ACropOnATurnedLabelCropsWhereTheFrameWasDragged) {
    tool = ID_TOOL_CROP;
    View().OnViewRotateLabelClockwise();
    Settle();
    SelectOnly(Picture());
    const TwRect before = Picture()->GetBoundingBox();
    const std::vector<std::string> fingerprint = Fingerprint();
    const QPoint from = HandlePoint(*Picture(), 2);
    Drag(from, from + QPoint(0, -10));
    EXPECT_TRUE(Picture()->IsCropped());
    EXPECT_EQ(Picture()->GetBoundingBox(), (TwRect{before.left, before.top, before.right, before.bottom + 150}));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    View().OnEditUndo();
    EXPECT_EQ(Fingerprint(), fingerprint);
}

TEST_F(ResizeViewTest, ACropReleasedWithoutMoveKeepsThePreviousCrop) {
    tool = ID_TOOL_CROP;
    ASSERT_TRUE(Picture()->SetCropRect(TwRect{1950, -300, 2700, -900}));
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned label" : "upright label");
        if (turned) {
            View().OnViewRotateLabelClockwise();
            Settle();
        }
        SelectOnly(Picture());
        const std::vector<std::string> before = Fingerprint();
        const QPoint at = HandlePoint(*Picture(), 3);
        Hover(at);
        Press(at);
        Release(at);
        EXPECT_EQ(View().undoStack.GetCount(), 0);
        EXPECT_EQ(Fingerprint(), before);
    }
}

} // namespace
} // namespace dragtest
