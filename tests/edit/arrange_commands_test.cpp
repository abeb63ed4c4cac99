// Aligning and spacing the selected objects: the arithmetic to the twip (halves truncated toward zero, the
// earliest object the reference among equals) and the commands as the Edit menu and the Alignment bar reach them,
// one undo step each that gives the whole label back, none when nothing moves.

#include "tests/support/LabelFingerprint.h"
#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"
#include "view/arrange/CSpaceObjectsDlg.h"
#include "view/arrange/ObjectArrangement.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using arrange::LabelAlignment;
using arrange::ObjectAlignment;

TEST(ObjectArrangement, AlignmentMovesToTheTwip) {
    struct Case {
        const char* what;
        ObjectAlignment how;
        std::vector<TwRect> rects;
        std::vector<QPoint> moves;
    };
    const Case cases[] = {
        {"equal left edges move nothing",
         ObjectAlignment::Left,
         {{100, 0, 200, -50}, {100, -80, 400, -90}},
         {{0, 0}, {0, 0}}},
        {"left to the left-most", ObjectAlignment::Left, {{300, 0, 400, -50}, {100, 0, 150, -50}}, {{-200, 0}, {0, 0}}},
        {"right to the right-most",
         ObjectAlignment::Right,
         {{300, 0, 400, -50}, {100, 0, 150, -50}},
         {{0, 0}, {250, 0}}},
        // The top is the larger y, whichever order the rectangle gives it in.
        {"top from rectangles with y1 below y2",
         ObjectAlignment::Top,
         {{0, -500, 10, -100}, {0, -300, 10, -400}},
         {{0, 0}, {0, 200}}},
        {"bottom to the lowest",
         ObjectAlignment::Bottom,
         {{0, -500, 10, -100}, {0, -300, 10, -400}},
         {{0, 0}, {0, -100}}},
        // Centres -100 and -301: the target (-100 + -301) / 2 is -200, truncated toward zero.
        {"centres on one horizontal line",
         ObjectAlignment::HorizontalCenter,
         {{0, -50, 10, -150}, {0, -251, 10, -351}},
         {{0, -100}, {0, 101}}},
        {"centres on one vertical line",
         ObjectAlignment::VerticalCenter,
         {{0, 0, 100, -10}, {1000, 0, 1200, -10}},
         {{525, 0}, {-525, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrange::AlignObjectsMoves(c.how, c.rects), c.moves) << c.what;
}

TEST(ObjectArrangement, LabelAlignmentInTheObjectsOwnLabel) {
    const QSize label(2880, 1440);
    // A box 400 wide and 200 high whose position is its top-left corner at (100, -100).
    const TwRect box{100, -100, 500, -300};
    const QPoint at(100, -100);
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::Left, box, at, label), QPoint(0, -100));
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::Right, box, at, label), QPoint(2480, -100));
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::Top, box, at, label), QPoint(100, 0));
    // The lower edge at y = -1440.
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::Bottom, box, at, label), QPoint(100, -1240));
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::HorizontalCenter, box, at, label), QPoint(1240, -100));
    EXPECT_EQ(arrange::LabelAlignedPosition(LabelAlignment::VerticalCenter, box, at, label), QPoint(100, -620));
}

TEST(ObjectArrangement, SpacingEvenlyAndByAGap) {
    // Centres 0, 500 and 1001: the step is 500, the middle stays and the last moves back by the remainder.
    const std::vector<TwRect> row = {{-50, 0, 50, -10}, {450, 0, 550, -10}, {951, 0, 1051, -10}};
    EXPECT_EQ(arrange::SpaceEquallyMoves(true, row), (std::vector<int>{0, 0, -1}));
    // A gap of 0 makes neighbours touch; the first never moves.
    EXPECT_EQ(arrange::SpaceByGapMoves(true, row, 0), (std::vector<int>{0, -400, -801}));
    EXPECT_EQ(arrange::SpaceByGapMoves(true, row, 283), (std::vector<int>{0, -117, -235}));
    // Downward: each top one gap under the previous bottom.
    const std::vector<TwRect> column = {{0, 0, 10, -100}, {0, -500, 10, -700}};
    EXPECT_EQ(arrange::SpaceByGapMoves(false, column, 50), (std::vector<int>{0, 350}));
    EXPECT_EQ(arrange::SpaceEquallyMoves(false, column), (std::vector<int>{0, 0}));
    // The orders: left edges ascending, the first y descending, equals keeping their order.
    EXPECT_EQ(arrange::CompareByX({5, 0, 9, 0}, {7, 0, 9, 0}), 1);
    EXPECT_EQ(arrange::CompareByX({7, 0, 9, 0}, {7, 0, 9, 0}), 0);
    EXPECT_EQ(arrange::CompareByY({0, -10, 0, 0}, {0, 5, 0, 0}), 2);
}

class ArrangeCommandsTest : public testsupport::ProgramTest {
protected:
    CQuorviID32View* StartWithRectangles() {
        if (!StartProgram()) return nullptr;
        auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        if (!view) return nullptr;
        CQVDLabel& label = view->GetDocument()->GetLabel();
        // Three rectangles of different widths, out of line, inside the first label.
        const int lefts[] = {700, 200, 1200};
        const int widths[] = {300, 200, 100};
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<CLabelObj> object =
                CObjectFactory::CreateLabelObj(quint16(int(kKindShape) + int(kShapeRectangle)));
            object->SetPosition(lefts[i], -100 - 150 * i, false);
            object->SetSize(widths[i], -100);
            label.AddObject(std::move(object), -1);
        }
        view->selection.SelectList(label.GetAllLabelObjs());
        return view;
    }
    static TwRect PageRect(const CQVDLabel& label, const CLabelObj* object) {
        TwRect rect = object->GetBoundingBox();
        label.GetLayout().GetObjScrCoord(object->GetLabel(), rect);
        return rect;
    }
    static fw::CommandRouter& router() { return fw::CommandRouter::Instance(); }
};

TEST_F(ArrangeCommandsTest, AlignLeftIsOneStepUndoneWholeAndAgainRecordsNothing) {
    CQuorviID32View* view = StartWithRectangles();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    CQVDLabel& label = doc.GetLabel();
    doc.SetModifiedFlag(false);
    const std::vector<std::string> before = testsupport::Fingerprint(label);
    ASSERT_TRUE(router().IsEnabled(38848));
    ASSERT_TRUE(router().Execute(38848));
    for (const CLabelObj* object : label.GetAllLabelObjs())
        EXPECT_EQ(PageRect(label, object).left, PageRect(label, label.GetAllLabelObjs()[1]).left);
    EXPECT_EQ(view->undoStack.GetCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(router().Execute(38848)); // lined up already: nothing moves, nothing recorded
    EXPECT_EQ(view->undoStack.GetCount(), 1);
    ASSERT_TRUE(router().Execute(57643));
    EXPECT_EQ(testsupport::Fingerprint(label), before);

    // One object: the alignment to each other is off, the label's on.
    view->selection.SelectList({label.GetAllLabelObjs()[0]});
    EXPECT_FALSE(router().IsEnabled(38848));
    ASSERT_TRUE(router().Execute(38857)); // Label Alignment > Right
    EXPECT_EQ(label.GetAllLabelObjs()[0]->GetBoundingBox().right, label.GetLayout().GetLabelSize().width());
}

TEST_F(ArrangeCommandsTest, SpacingByAGapTypedInMillimetresAndCancelChangesNothing) {
    CQuorviID32View* view = StartWithRectangles();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    CQVDLabel& label = doc.GetLabel();
    doc.SetUnits(kUnitMillimetres);
    doc.SetModifiedFlag(false);
    const std::vector<std::string> before = testsupport::Fingerprint(label);
    {
        fw::test::ModalScript script;
        script.On<CSpaceHorizDlg>([](fw::test::DialogDriver& dialog) { dialog.Click(fw::IDCANCEL); });
        ASSERT_TRUE(router().Execute(38861));
    }
    EXPECT_EQ(testsupport::Fingerprint(label), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view->undoStack.GetCount(), 0);
    const int firstLeft = PageRect(label, label.GetAllLabelObjs()[1]).left;
    {
        fw::test::ModalScript script;
        script.On<CSpaceHorizDlg>([](fw::test::DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(CSpaceObjectsDlg::IDC_UNITS), QStringLiteral("mm"));
            dialog.SetText(CSpaceHorizDlg::IDC_DISTANCE, "5");
            dialog.Click(fw::IDOK);
        });
        ASSERT_TRUE(router().Execute(38861));
    }
    // Left to right: the second rectangle (x 200), the first (700), the third (1200); 5 mm is 283 twips.
    const std::vector<CLabelObj*> all = label.GetAllLabelObjs();
    EXPECT_EQ(PageRect(label, all[1]).left, firstLeft);
    EXPECT_EQ(PageRect(label, all[0]).left - PageRect(label, all[1]).right, 283);
    EXPECT_EQ(PageRect(label, all[2]).left - PageRect(label, all[0]).right, 283);
    EXPECT_EQ(view->undoStack.GetCount(), 1);
    ASSERT_TRUE(router().Execute(57643));
    EXPECT_EQ(testsupport::Fingerprint(label), before);

    // Unselect All: the selection only, no step.
    view->selection.SelectList(label.GetAllLabelObjs());
    ASSERT_TRUE(router().Execute(38847));
    EXPECT_TRUE(view->selection.IsEmpty());
    EXPECT_EQ(view->undoStack.GetCount(), 0);
    EXPECT_FALSE(router().IsEnabled(38847));
}

} // namespace
