// The edit commands on the selection as the menus, the context menu, the toolbar and the keys reach them:
// their enabled state for each kind of selection, one undo step each that gives the whole label back, and
// nothing at all in a document opened with its printing password only.

#include "tests/support/LabelFingerprint.h"
#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/TClipboard.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/run/LabelRun.h"
#include "qvd32/run/PrintOptions.h"
#include "view/CQuorviID32View.h"
#include "view/edit/CDuplicationDlg.h"
#include "view/undo/TUndoOp.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// These numbers are what the router, the CmdUI probes and the frame's actions take as the command,
// so one value serves to run a command, to read its check and to find its button.
constexpr int kEditUndo = 57643;
constexpr int kEditDelete = 38951;
constexpr int kEditGroup = 38866;
constexpr int kEditUngroup = 38867;
constexpr int kEditUngroupAll = 38868;
constexpr int kEditHidden = 38846;
constexpr int kEditDuplicate = 38845;
constexpr int kEditCut = 57635;
constexpr int kEditCopy = 57634;
constexpr int kEditPaste = 57637;
constexpr int kEditBringToFront = 38864;
constexpr int kEditPushToBack = 38865;
constexpr int kEditReplicateSingleLabel = 38841;
constexpr int kEditReplicateAllLabels = 38842;
constexpr int kEditReplicateCurrentRow = 38843;
constexpr int kEditReplicateCurrentColumn = 38844;

// The order is that of the columns of enabled[5] in the table test, so a new value needs a new
// column at the same place. PrintOnly is about access more than selection: everything is selected,
// and the document is restricted.
enum class Selected { Empty, Single, Multiple, Grouped, PrintOnly };

const char* SelectedName(Selected selected) {
    switch (selected) {
    case Selected::Empty:
        return "empty";
    case Selected::Single:
        return "single";
    case Selected::Multiple:
        return "multiple";
    case Selected::Grouped:
        return "grouped";
    case Selected::PrintOnly:
        return "print-only";
    }
    return "";
}

// The first printed page of the label at 96 dpi, on white.
QImage PrintedPage(CQVDLabel& label, QSize pixels) {
    // At 96 dpi one pixel is 1440 / 96 = 15 twips, the scale by which the tests below turn label
    // coordinates into the pixels they probe.
    RefDevice printer;
    printer.dpiX = printer.dpiY = 96;
    printer.printer = true;
    PrintOptions options;
    // One label for each cell fills exactly one page: a layout of 3 across and 2 down asks for 6.
    // With fewer, the last cells would stay white whatever the replication mode.
    options.quantity = label.GetLayout().GetNumAcrossDown().width() * label.GetLayout().GetNumAcrossDown().height();
    QImage page(pixels, QImage::Format_RGB32);
    // 96 dpi in dots per metre, 96 / 0.0254 = 3779.5 rounded up, so the image agrees with the
    // device the run was begun for.
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    std::unique_ptr<LabelRun> run = label.BeginRun(options, nullptr, printer);
    // The run has to step to its first page before it can draw one. Without a page the null image
    // goes back; its pixels read as an invalid colour, which matches none the tests look for, so
    // they fail instead of passing on white.
    if (!run->NextPage()) return {};
    QPainter painter(&page);
    run->DrawPage(painter, printer);
    return page;
}

// A solid box of one colour.
std::unique_ptr<CRectangle> SolidBox(const TwRect& box, Colour colour) {
    auto shape = std::make_unique<CRectangle>();
    shape->SetBoundingBox(box);
    shape->SetFillPattern(CShape::kSolid);
    // Fill and outline share the colour, so a probed pixel gives the same answer anywhere on the
    // box and an exact colour comparison is enough.
    shape->SetColor(colour);
    shape->SetPenColor(colour);
    return shape;
}

// Tests start the program with three known objects, select some of them, and send commands through
// the router as the user interface does. Results are read from the label, the view's selection,
// its undo stack and the document's modified flag.
class EditCommandsTest : public testsupport::ProgramTest {
protected:
    // Gives a text, a rectangle and an ellipse at indices 0, 1 and 2 of the label's list, an order
    // the tests index by. It returns null if the program does not start or the active view has
    // another type, so callers assert on the result before using it.
    CQuorviID32View* StartWithThreeObjects() {
        if (!StartProgram()) return nullptr;
        CMainFrame& frame = *CMainFrame::Instance();
        auto* view = dynamic_cast<CQuorviID32View*>(frame.MDIGetActive()->GetActiveView());
        if (!view) return nullptr;
        CQVDLabel& label = view->GetDocument()->GetLabel();
        for (int kind :
             {int(kKindText), int(kKindShape) + int(kShapeRectangle), int(kKindShape) + int(kShapeEllipse)}) {
            std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(quint16(kind));
            // The x comes from the number of objects already there: 200, 500 and 800 on a label
            // that starts empty, so that no two objects share a position.
            object->SetPosition(200 + 300 * int(label.GetAllLabelObjs().size()), 400, false);
            // The text needs a data source for its content, here a constant one. The shapes have
            // none, and -1 is passed in its place.
            if (kind == kKindText)
                label.AddObject(std::move(object), CObjectFactory::CreateDataSource(kSourceConstant));
            else
                label.AddObject(std::move(object), -1);
        }
        return view;
    }

    // Makes the selection of the case; a grouped selection is one group made of the first two objects.
    void Arrange(CQuorviID32View& view, Selected selected) {
        CQuorviID32Doc& doc = *view.GetDocument();
        // Taken before any grouping, since Group replaces its members in the label's list with the
        // group; all[0] and all[1] would then mean other objects.
        const std::vector<CLabelObj*> all = doc.GetLabel().GetAllLabelObjs();
        switch (selected) {
        case Selected::Empty:
            view.selection.SelectList({});
            break;
        case Selected::Single:
            view.selection.SelectList({all[1]});
            break;
        case Selected::Multiple:
        case Selected::PrintOnly:
            view.selection.SelectList(all);
            break;
        case Selected::Grouped:
            view.selection.SelectList({all[0], all[1]});
            // Grouping goes through the real command, which leaves the new group as the selection.
            // The assertion below relies on that, and so do the table's cases for a grouped
            // selection.
            ASSERT_TRUE(router().Execute(kEditGroup));
            // The grouping is preparation, so its step is dropped; an Undo in the test then has
            // just the tested command to take back.
            view.undoStack.Clear();
            ASSERT_NE(dynamic_cast<CGroupedObject*>(view.selection.GetFirst()), nullptr);
            break;
        }
        // Comes last because the Group command above must run while the document may still be
        // edited. The other selections set the restriction to false explicitly.
        doc.SetRestrictedAccess(selected == Selected::PrintOnly);
    }

    static fw::CommandRouter& router() { return fw::CommandRouter::Instance(); }
};

// Runs each command against each selection in a newly started program. The enabled state and the
// router's answer must agree with the table; then either nothing has changed, or there is exactly
// one new step whose Undo brings the fingerprint back.
TEST_F(EditCommandsTest, EachCommandIsEnabledForItsSelectionsAndUndoGivesTheWholeLabelBack) {
    struct Case {
        int command;
        const char* name;
        bool enabled[5]; // empty, single, multiple, grouped, print-only
        // False for Copy, which runs successfully but must leave the label, the undo stack and the
        // modified flag as they were.
        bool changesLabel = true;
        // A step even where the order it asks for is the order already there.
        bool mayKeepOrder = false;
    };
    const Case cases[] = {
        {kEditDelete, "Delete", {false, true, true, true, false}},
        {kEditGroup, "Group", {false, false, true, false, false}},
        {kEditUngroup, "Ungroup", {false, false, false, true, false}},
        {kEditUngroupAll, "Ungroup All", {false, false, false, true, false}},
        {kEditHidden, "Hidden", {false, true, true, true, false}},
        {kEditDuplicate, "Duplicate", {false, true, true, true, false}},
        {kEditCut, "Cut", {false, true, true, true, false}},
        {kEditCopy, "Copy", {false, true, true, true, false}, false},
        // The clipboard holds a copy of the third object before each case.
        {kEditPaste, "Paste", {true, true, true, true, false}},
        {kEditBringToFront, "Bring To Front", {false, true, true, true, false}, true, true},
        {kEditPushToBack, "Push To Back", {false, true, true, true, false}, true, true},
        // A group takes the mode on its members too; Undo gives them back with their own sources.
        {kEditReplicateAllLabels, "Replicate All Labels", {false, true, true, true, false}},
        // The mode the objects already have is still a step.
        {kEditReplicateSingleLabel, "Replicate Single Label", {false, true, true, true, false}, true, true},
    };
    // Same order as the columns of enabled, because s indexes both.
    const Selected selections[] = {Selected::Empty, Selected::Single, Selected::Multiple, Selected::Grouped,
                                   Selected::PrintOnly};
    for (const Case& c : cases) {
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(std::string(c.name) + " with a selection " + SelectedName(selections[s]));
            // Starting over for each pair keeps a group, a restricted document or a changed label
            // from one case out of the next.
            CQuorviID32View* view = StartWithThreeObjects();
            ASSERT_NE(view, nullptr);
            if (c.command == kEditPaste) {
                CQVDLabel& label = view->GetDocument()->GetLabel();
                // Fills the clipboard directly, before Arrange, so Paste has something to insert
                // even when the selection is empty or the document is about to be restricted. That
                // leaves the restriction as the reason Paste is off in the last column.
                GetClipboard()->Copy(label, {label.GetAllLabelObjs()[2]}, view);
            }
            Arrange(*view, selections[s]);
            CQuorviID32Doc& doc = *view->GetDocument();
            CQVDLabel& label = doc.GetLabel();
            // Adding and grouping objects are edits too, so the flag is cleared after them. The
            // fingerprint and the step count are taken here for the same reason: they describe the
            // label just before the command.
            doc.SetModifiedFlag(false);
            const std::vector<std::string> before = testsupport::Fingerprint(label);
            const int steps = view->undoStack.GetCount();

            // Duplicate asks for its grid: one more column of copies.
            fw::test::ModalScript script;
            // The dialog is expected just where the command is enabled, since a refused command
            // does not get as far as opening it.
            if (c.command == kEditDuplicate && c.enabled[s])
                script.On<CDuplicationDlg>([](fw::test::DialogDriver& dialog) {
                    dialog.SetText(CDuplicationDlg::IDC_ROWS, "1");
                    // The source takes the first place of the grid, so 1 row by 2 columns adds a
                    // single copy.
                    dialog.SetText(CDuplicationDlg::IDC_COLUMNS, "2");
                    dialog.Click(fw::IDOK);
                });
            EXPECT_EQ(router().IsEnabled(c.command), c.enabled[s]);
            // The router refuses a disabled command, so it never changes the label.
            EXPECT_EQ(router().Execute(c.command), c.enabled[s]);
            // Covers two cases with one outcome: a refused command, and one that ran but does not
            // edit. Neither may leave a step that Undo would then waste on nothing.
            if (!c.enabled[s] || !c.changesLabel) {
                EXPECT_EQ(testsupport::Fingerprint(label), before);
                EXPECT_EQ(view->undoStack.GetCount(), steps);
                EXPECT_FALSE(doc.IsModified());
                continue;
            }
            // Skipped where the result may equal the start, such as Bring To Front with everything
            // selected. The step and the modified flag are still required below.
            if (!c.mayKeepOrder) {
                EXPECT_NE(testsupport::Fingerprint(label), before);
            }
            EXPECT_EQ(view->undoStack.GetCount(), steps + 1);
            EXPECT_TRUE(doc.IsModified());
            ASSERT_TRUE(router().Execute(kEditUndo));
            EXPECT_EQ(testsupport::Fingerprint(label), before);
            EXPECT_EQ(view->undoStack.GetCount(), steps);
        }
    }
}

// The check tells which way the command goes: unchecked for a mixed selection, so the first run
// hides everything, then checked, so the second run shows everything.
TEST_F(EditCommandsTest, HiddenHidesAMixedSelectionThenShowsItAndShowsItsCheck) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    const std::vector<CLabelObj*> all = view->GetDocument()->GetLabel().GetAllLabelObjs();
    // One hidden object among three makes the selection mixed. Toggling each object by itself
    // would show this one and hide the others, which the first loop below would catch.
    all[0]->SetHideAtPrint(true, false);
    view->selection.SelectList(all);
    // Asks for the menu state as an opening menu would. A command that sets no check gives -1,
    // which keeps that apart from a check set to 0.
    auto checked = [&] {
        fw::CmdUI ui(kEditHidden, fw::CmdUI::Kind::Menu, nullptr);
        router().Update(ui, true);
        return ui.check().value_or(-1);
    };
    EXPECT_EQ(checked(), 0);
    ASSERT_TRUE(router().Execute(kEditHidden));
    for (const CLabelObj* object : all)
        EXPECT_TRUE(object->GetHideAtPrint());
    EXPECT_EQ(checked(), 1);
    ASSERT_TRUE(router().Execute(kEditHidden));
    for (const CLabelObj* object : all)
        EXPECT_FALSE(object->GetHideAtPrint());
}

// Covers both sides of the mode: the four menu items must mark the value the selected objects
// share, and a command must write its value to each of them, and to the members of a group, as a
// single step.
TEST_F(EditCommandsTest, ReplicateChecksTheSharedModeAndGivesAGroupItsModeInOneStep) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    const std::vector<CLabelObj*> all = label.GetAllLabelObjs();
    all[0]->SetReplication(1, false);
    all[2]->SetReplication(3, false);
    view->selection.SelectList({all[0], all[2]});
    // Builds one character for each item in the order single, all, row, column: '-' for disabled,
    // 'x' for checked, 'o' for enabled without a check. With mode 2 shared, the third item is
    // marked and the result is "ooxo".
    auto checks = [&] {
        std::string marks;
        for (int id : {kEditReplicateSingleLabel, kEditReplicateAllLabels, kEditReplicateCurrentRow,
                       kEditReplicateCurrentColumn}) {
            fw::CmdUI ui(id, fw::CmdUI::Kind::Menu, nullptr);
            router().Update(ui, true);
            marks += !ui.enabled() ? '-' : ui.check().value_or(0) == 1 ? 'x' : 'o';
        }
        return marks;
    };
    EXPECT_EQ(checks(), "oooo"); // modes 1 and 3: every item enabled, none checked
    const std::vector<std::string> before = testsupport::Fingerprint(label);
    ASSERT_TRUE(router().Execute(kEditReplicateCurrentRow));
    EXPECT_EQ(all[0]->GetReplication(), 2);
    EXPECT_EQ(all[2]->GetReplication(), 2);
    EXPECT_EQ(checks(), "ooxo");
    // One Undo has to bring back two different values, 1 and 3, so the step must remember the mode
    // of each object and not one for the whole selection.
    ASSERT_TRUE(router().Execute(kEditUndo));
    EXPECT_EQ(testsupport::Fingerprint(label), before);

    // Undo put copies in the objects' places.
    const std::vector<CLabelObj*> restored = label.GetAllLabelObjs();
    view->selection.SelectList({restored[0], restored[1]});
    ASSERT_TRUE(router().Execute(kEditGroup));
    ASSERT_TRUE(router().Execute(kEditReplicateCurrentColumn));
    auto* group = dynamic_cast<CGroupedObject*>(view->selection.GetFirst());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetReplication(), 3);
    // The members carry the mode themselves as well, so that they agree with the group they are
    // in.
    for (const CLabelObj* member : group->GetAllObjects())
        EXPECT_EQ(member->GetReplication(), 3);
    EXPECT_EQ(checks(), "ooox");

    // Without a selection there is nothing to take a mode from or give one to, so the items are
    // disabled and not merely unchecked.
    view->selection.SelectList({});
    EXPECT_EQ(checks(), "----");
}

// Checks the modes by what gets printed instead of by their numbers: the same box in the same cell
// is printed under each mode in turn, and the cells that show it are compared.
TEST_F(EditCommandsTest, TheReplicateCommandsDecideWhichCellsOfThePrintedPageHoldTheObject) {
    ASSERT_TRUE(StartProgram());
    auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // A page of 3 x 2 labels of 1 x 0.5 in., edge to edge; a black box in the middle label of the top row.
    CQVDLabel& label = view->GetDocument()->GetLabel();
    CLabelLayout& layout = label.GetLayout();
    layout.SetMargins(0, 0);
    // 1440 by 720 twips are 96 by 48 pixels at 96 dpi. With no margins, and the repeat size equal
    // to the label size, cell (column, row) begins at pixel (column * 96, row * 48).
    layout.SetLabelSize(1440, 720);
    layout.SetRepeatSize(1440, 720);
    layout.SetNumAcrossDown(3, 2);
    layout.SetPageSize(QSize(3 * 1440, 2 * 720));
    std::unique_ptr<CRectangle> box = SolidBox(TwRect(144, -144, 720, -576), 0x000000);
    // The cell is given as (column, row). The middle of the top row tells the modes apart: its row
    // has cells on both sides and its column has one below.
    box->SetLabel(QPoint(1, 0));
    label.AddObject(std::move(box), -1);

    // Which cells of the printed page (rows top down, "/" between them) show the box.
    auto printedCells = [&label] {
        const QImage page = PrintedPage(label, QSize(3 * 96, 2 * 48));
        std::string cells;
        for (int row = 0; row < 2; ++row) {
            if (row > 0) cells += '/';
            // Probes 20 pixels in from the cell's corner. The box covers about 10 to 48 across and
            // 10 to 38 down in its cell, so the point is well inside; for column 1 of row 0 it is
            // pixel (116, 20).
            for (int column = 0; column < 3; ++column)
                cells += page.pixelColor(column * 96 + 20, row * 48 + 20) == QColor(Qt::black) ? 'x' : '-';
        }
        return cells;
    };
    const std::pair<int, std::string> cases[] = {{kEditReplicateAllLabels, "xxx/xxx"},
                                                 {kEditReplicateSingleLabel, "-x-/---"},
                                                 {kEditReplicateCurrentRow, "xxx/---"},
                                                 {kEditReplicateCurrentColumn, "-x-/-x-"}};
    // The cases run one after another on the same box without Undo, so each command also has to
    // replace the mode the one before it left.
    for (const auto& [command, cells] : cases) {
        SCOPED_TRACE(command);
        view->selection.SelectList({label.GetAllLabelObjs().front()});
        ASSERT_TRUE(router().Execute(command));
        EXPECT_EQ(printedCells(), cells);
    }
}

// Judges the stacking order by the colour that shows where three boxes overlap fully, so an order
// changed in the list but not in the drawing would fail.
TEST_F(EditCommandsTest, StackingCommandsChangeWhichBoxIsDrawnOnTopEachInOneUndoStep) {
    ASSERT_TRUE(StartProgram());
    auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    CLabelLayout& layout = label.GetLayout();
    layout.SetMargins(0, 0);
    // One label of 1440 twips square is the whole page, 96 by 96 pixels. The boxes run from 288 to
    // 1152 twips, about pixels 19 to 77, so the probed middle lies inside all three.
    layout.SetLabelSize(1440, 1440);
    layout.SetRepeatSize(1440, 1440);
    layout.SetNumAcrossDown(1, 1);
    layout.SetPageSize(QSize(1440, 1440));
    // Red, green and blue boxes, bottom to top, over one another at the label's middle (pixel 48, 48).
    const Colour red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000; // 0x00BBGGRR
    // Ids are kept instead of pointers because Undo may put copies in the objects' places and the
    // commands change the positions in the list. An id still finds its box after both.
    std::vector<int> ids;
    for (const Colour colour : {red, green, blue})
        ids.push_back(label.AddObject(SolidBox(TwRect(288, -288, 1152, -1152), colour), -1));
    // Prints the page anew at each call, so the answer follows the label's current order. A colour
    // other than the three gives "?", which no step expects.
    auto onTop = [&label] {
        const QColor c = PrintedPage(label, QSize(96, 96)).pixelColor(48, 48);
        return c == QColor(Qt::red) ? "red" : c == QColor(Qt::green) ? "green" : c == QColor(Qt::blue) ? "blue" : "?";
    };
    ASSERT_STREQ(onTop(), "blue");
    struct Step {
        size_t box; // index into ids
        int command;
        const char* top;
    };
    // 90917 moves a box up past one neighbour and 90918 moves it down past one, whereas the other
    // two go to the end of the stack. Each row continues from the order the row above leaves.
    const Step steps[] = {
        {0, 90917, "blue"},            // red passes green only: red, green, blue -> green, red, blue
        {0, 90917, "red"},             // and then blue
        {0, kEditPushToBack, "blue"},  // red, green, blue
        {2, 90918, "green"},           // red, blue, green
        {0, kEditBringToFront, "red"}, // blue, green, red
    };
    // Each command runs twice: first to check its result, its single step and its Undo, then again
    // to leave the order the next row starts from.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const std::vector<std::string> before = testsupport::Fingerprint(label);
        const int stepsBefore = view->undoStack.GetCount();
        view->selection.SelectList({label.GetObject(ids[step.box])});
        ASSERT_TRUE(router().Execute(step.command));
        EXPECT_STREQ(onTop(), step.top);
        // Holds for the first row too, where red passes green beneath blue and the colour on top
        // stays the same.
        EXPECT_EQ(view->undoStack.GetCount(), stepsBefore + 1);
        ASSERT_TRUE(router().Execute(kEditUndo));
        EXPECT_EQ(testsupport::Fingerprint(label), before);
        // Again, for the next step to start from.
        view->selection.SelectList({label.GetObject(ids[step.box])});
        ASSERT_TRUE(router().Execute(step.command));
        EXPECT_STREQ(onTop(), step.top);
    }
}

// Contrasts the two commands on a group within a group: Ungroup opens the outer one, while Ungroup
// All goes down to the single objects, and for either a single Undo must rebuild the nesting.
TEST_F(EditCommandsTest, UngroupAllDissolvesNestedGroupsAndOneUndoRebuildsThem) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    std::vector<CLabelObj*> all = label.GetAllLabelObjs();
    view->selection.SelectList({all[0], all[1]});
    ASSERT_TRUE(router().Execute(kEditGroup));
    // The list now holds the first group and the ellipse; grouping these two makes the nesting and
    // leaves one object in the label.
    view->selection.SelectList(label.GetAllLabelObjs());
    ASSERT_TRUE(router().Execute(kEditGroup));
    ASSERT_EQ(label.GetAllLabelObjs().size(), 1u);
    const std::vector<std::string> nested = testsupport::Fingerprint(label);

    // Acts on the outer group, which the Group command left selected. The two objects that remain
    // are the inner group, still whole, and the ellipse.
    ASSERT_TRUE(router().Execute(kEditUngroup));
    EXPECT_EQ(label.GetAllLabelObjs().size(), 2u);
    ASSERT_TRUE(router().Execute(kEditUndo));
    EXPECT_EQ(testsupport::Fingerprint(label), nested);

    // Selected afresh from the label, because Undo has just rebuilt the group and an earlier
    // pointer need not be the object that is there now.
    view->selection.SelectList(label.GetAllLabelObjs());
    ASSERT_TRUE(router().Execute(kEditUngroupAll));
    EXPECT_EQ(label.GetAllLabelObjs().size(), 3u);
    EXPECT_EQ(view->selection.GetCount(), 3);
    // The three freed objects are selected and none is a group, so there is nothing left to open.
    EXPECT_FALSE(router().IsEnabled(kEditUngroupAll));
    ASSERT_TRUE(router().Execute(kEditUndo));
    EXPECT_EQ(testsupport::Fingerprint(label), nested);
}

// Follows the dialog's numbers to the copies: starting values from the layout, spacing typed in
// inches and stored in twips, rotation added from copy to copy, and a grid that counts the source
// as its first place.
TEST_F(EditCommandsTest, DuplicateMakesTheGridOfTurnedCopiesSelectsThemAndRefusesTooMany) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    CLabelObj* source = label.GetAllLabelObjs()[1];
    const QPoint origin = source->GetPosition();
    view->selection.SelectList({source});
    const std::vector<std::string> before = testsupport::Fingerprint(label);

    fw::test::ModalScript script;
    script.On<CDuplicationDlg>([&](fw::test::DialogDriver& dialog) {
        // The layout's cells across and down are the starting grid.
        const QSize acrossDown = label.GetLayout().GetNumAcrossDown();
        EXPECT_EQ(dialog.Text(CDuplicationDlg::IDC_COLUMNS), QString::number(acrossDown.width()));
        EXPECT_EQ(dialog.Text(CDuplicationDlg::IDC_ROWS), QString::number(acrossDown.height()));
        dialog.SetText(CDuplicationDlg::IDC_ROWS, "2");
        dialog.SetText(CDuplicationDlg::IDC_COLUMNS, "3");
        // 0.25 in. is 360 twips and 0.5 in. is 720, the row and column distances in the expected
        // offsets.
        dialog.SetText(CDuplicationDlg::IDC_ROW_SPACING, "0.25");
        dialog.SetText(CDuplicationDlg::IDC_COLUMN_SPACING, "0.5");
        dialog.SetText(CDuplicationDlg::IDC_ROTATION, "15");
        dialog.Click(fw::IDOK);
    });
    ASSERT_TRUE(router().Execute(kEditDuplicate));
    // A grid of 2 by 3 has 6 places with the source in the first, so 5 copies join the 3 objects.
    // The selection takes in the source as well, hence 6.
    ASSERT_EQ(label.GetAllLabelObjs().size(), 8u);
    EXPECT_EQ(view->selection.GetCount(), 6);
    // Column by column, top to bottom (y grows upward), each copy turned 15 degrees more than the one before.
    const QPoint expected[] = {{0, -360}, {720, 0}, {720, -360}, {1440, 0}, {1440, -360}};
    std::vector<CLabelObj*> all = label.GetAllLabelObjs();
    for (int i = 0; i < 5; ++i) {
        // New objects go to the end of the list, so the copies follow the three originals from
        // index 3 in the order they were made.
        const CLabelObj* copy = all[size_t(3 + i)];
        EXPECT_EQ(copy->GetPosition() - origin, expected[i]) << i;
        EXPECT_FLOAT_EQ(copy->GetRotation(), source->GetRotation() + 15.0f * float(i + 1)) << i;
    }
    ASSERT_TRUE(router().Execute(kEditUndo));
    EXPECT_EQ(testsupport::Fingerprint(label), before);

    // More positions than a Duplicate makes are refused with a message; Cancel makes nothing either way.
    const int steps = view->undoStack.GetCount();
    view->selection.SelectList({source});
    {
        fw::test::ModalScript refused;
        refused.On<CDuplicationDlg>([](fw::test::DialogDriver& dialog) {
            // 1000 by 1000 asks for a million places. The message must appear, and as with Cancel
            // below, neither the label nor the number of steps may change.
            dialog.SetText(CDuplicationDlg::IDC_ROWS, "1000");
            dialog.SetText(CDuplicationDlg::IDC_COLUMNS, "1000");
            dialog.Click(fw::IDOK);
        });
        refused.OnMessage(39807, fw::IDOK);
        router().Execute(kEditDuplicate);
    }
    {
        fw::test::ModalScript cancelled;
        cancelled.On<CDuplicationDlg>([](fw::test::DialogDriver& dialog) { dialog.Click(fw::IDCANCEL); });
        router().Execute(kEditDuplicate);
    }
    EXPECT_EQ(testsupport::Fingerprint(label), before);
    EXPECT_EQ(view->undoStack.GetCount(), steps);
}

// Deleting an object whose data another object uses raises a question first. Answering No has to
// leave the label, the undo stack and the modified flag untouched, though the command was enabled
// and did run.
TEST_F(EditCommandsTest, DeleteDeclinedAtTheLinkedFieldsQuestionChangesNothingAndRecordsNothing) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    CLabelObj* text = label.GetAllLabelObjs()[0];
    // A merge field of a fourth object takes its text from the text's source.
    auto merge = CObjectFactory::CreateDataSource(kSourceLink);
    CMultiSource::tagFIELDINFO field;
    // The field refers to the text's data source by id, and this is the link that makes deleting
    // the text raise the question.
    field.id = label.GetDataSource(text)->GetID();
    static_cast<CMultiSource&>(*merge).SetFields({field});
    label.AddObject(CObjectFactory::CreateLabelObj(kKindText), std::move(merge));
    // An older step that the declined Delete must leave as it is.
    view->selection.SelectList({label.GetAllLabelObjs()[1]});
    ASSERT_TRUE(router().Execute(kEditHidden));
    // The top step is compared by pointer as well as by count: dropping the older step and
    // recording a new one would leave the count the same.
    const TUndoOp* older = view->undoStack.GetTop();
    const int steps = view->undoStack.GetCount();
    view->GetDocument()->SetModifiedFlag(false);
    const std::vector<std::string> before = testsupport::Fingerprint(label);

    fw::test::ModalScript script;
    script.OnMessage(57702, fw::IDNO);
    view->selection.SelectList({text});
    // The router still answers true, since the command was carried out as far as the question. Its
    // result says that the command was handled, not that anything was deleted.
    ASSERT_TRUE(router().Execute(kEditDelete));
    EXPECT_EQ(testsupport::Fingerprint(label), before);
    EXPECT_EQ(view->undoStack.GetCount(), steps);
    EXPECT_EQ(view->undoStack.GetTop(), older);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

// Reaches the commands by key presses and by the actions behind the toolbar instead of through
// Execute, so it covers the shortcuts, the enabled state of the buttons and the menu captions.
TEST_F(EditCommandsTest, TheKeysAndTheToolbarButtonReachTheCommandsAndTheMenuBarListsThem) {
    CQuorviID32View* view = StartWithThreeObjects();
    ASSERT_NE(view, nullptr);
    CMainFrame& frame = *CMainFrame::Instance();
    CQVDLabel& label = view->GetDocument()->GetLabel();
    // The toolbar's delete button and the menu item share the command's action.
    QAction* deleteButton = frame.GetActions().Action(kEditDelete);

    view->selection.SelectList({label.GetAllLabelObjs()[1]});
    // The actions take their state when the bars are updated, not when the selection changes, so
    // the update has to come before isEnabled is read.
    router().UpdateBars();
    EXPECT_TRUE(deleteButton->isEnabled());
    // The scissors and the copy button light up with a selection too.
    EXPECT_TRUE(frame.GetActions().Action(kEditCut)->isEnabled());
    EXPECT_TRUE(frame.GetActions().Action(kEditCopy)->isEnabled());

    frame.activateWindow();
    // Shortcuts depend on the active window and the focus, so the keys wait until the frame is
    // active and the view has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 2u);
    EXPECT_TRUE(view->selection.IsEmpty());
    router().UpdateBars();
    EXPECT_FALSE(deleteButton->isEnabled());

    view->selection.SelectList(label.GetAllLabelObjs());
    // Two objects are left after Delete: Ctrl+G makes one group of them, and Ctrl+E, acting on the
    // group this leaves selected, makes them two again.
    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 1u);
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 2u);

    // Ctrl+C and Ctrl+V copy the selection and paste it as a new selection; Shift+Delete cuts.
    view->selection.SelectList({label.GetAllLabelObjs()[0]});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 3u);
    ASSERT_EQ(view->selection.GetCount(), 1);
    // The pasted object is appended, so it is the last of three, and it has replaced the copied
    // one as the selection. Shift+Delete therefore removes the paste and leaves two.
    EXPECT_EQ(view->selection.GetFirst(), label.GetAllLabelObjs()[2]);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 2u);

    QStringList captions;
    // A std::function, since the lambda calls itself for submenus; it captures itself by reference
    // and must be used while it is in scope. The captions are gathered into one flat list,
    // whatever depth they come from.
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            captions << action->text();
            if (action->menu()) collect(action->menu()->actions());
        }
    };
    collect(frame.menuBar()->actions());
    // Captions are compared whole, with the ampersand of the access key and the shortcut after the
    // tab, so a change to either shows up here as well.
    for (const char* caption :
         {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "D&elete", "&Group\tCtrl+G", "Ungroup\tCtrl+E",
          "Ungroup A&ll", "Hidden", "&Replicate", "&Single Label", "&All Labels", "Current &Row", "Current &Column"})
        EXPECT_TRUE(captions.contains(caption)) << caption;
}

} // namespace
