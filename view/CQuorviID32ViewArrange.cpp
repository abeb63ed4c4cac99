// The label view's arranging commands: Align Objects (to each other), Label Alignment (to each object's own
// label), Space Objects (evenly, or by a gap typed in a dialog) and Unselect All. A move is one undo step of
// property snapshots and marks the document modified; a command that moves nothing records nothing.

#include "view/CQuorviID32View.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/arrange/CSpaceObjectsDlg.h"
#include "view/arrange/ObjectArrangement.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStack.h"
#include "view/undo/TUndoStrings.h"

#include <algorithm>

namespace {

// Turns arranging commands into moves of the selected objects. For aligning to each other and for
// spacing, the objects' boxes are first brought into page coordinates, so that objects on
// different labels can be compared. The arrange functions turn those boxes into a list of moves,
// and MoveSelectedObjects applies it under one undo record. Aligning to the label skips the page
// step and works within each object's own label. Object and move lists are matched by index, so
// their order must stay the same all the way through.
constexpr int kIdEditUnselectAllCommand = 38847;
constexpr int kIdEditSpaceHorzEquallyCommand = 38860;
constexpr int kIdEditSpaceHorizontallyCommand = 38861;
constexpr int kIdEditSpaceVertEquallyCommand = 38862;
constexpr int kIdEditSpaceVerticallyCommand = 38863;

constexpr struct {
    int id;
    arrange::ObjectAlignment how;
} kObjectAlignmentCommands[] = {
    {38848, arrange::ObjectAlignment::Left},           {38849, arrange::ObjectAlignment::HorizontalCenter},
    {38850, arrange::ObjectAlignment::Right},          {38851, arrange::ObjectAlignment::Top},
    {38852, arrange::ObjectAlignment::VerticalCenter}, {38853, arrange::ObjectAlignment::Bottom},
};

// The ids don't follow the order of the table above: 38850 is Right there, but 38856, six further
// on, is Top here. Neither table can be worked out from the other by an offset.
constexpr struct {
    int id;
    arrange::LabelAlignment how;
} kLabelAlignmentCommands[] = {
    {38854, arrange::LabelAlignment::Left},
    {38855, arrange::LabelAlignment::HorizontalCenter},
    {38856, arrange::LabelAlignment::Top},
    {38857, arrange::LabelAlignment::Right},
    {38858, arrange::LabelAlignment::VerticalCenter},
    {38859, arrange::LabelAlignment::Bottom},
};

// The object's bounding box on the page, through its label cell.
TwRect PageRectOfObject(const CLabelObj& object, const CLabelLayout& layout) {
    // The box is relative to the object's label cell; GetObjScrCoord shifts this copy in place,
    // and the object itself stays untouched.
    TwRect rect = object.GetBoundingBox();
    layout.GetObjScrCoord(object.GetLabel(), rect);
    return rect;
}

// Moves the object by a distance on the page: past its label's edge it lands on the neighbouring label.
void MoveObjectOnPage(CLabelObj& object, QPoint delta, const CLabelLayout& layout) {
    // The position goes from label to page coordinates, takes the distance there, and is split
    // again into a cell and a position within it. Both results must be stored: the new position is
    // only meaningful together with the new cell.
    QPoint page = object.GetPosition();
    layout.GetObjScrCoord(object.GetLabel(), page);
    QPoint cell;
    QPoint position;
    layout.GetObjLabelCoord(page + delta, cell, position, false);
    object.SetPosition(position.x(), position.y(), false);
    object.SetLabel(cell);
}

} // namespace

void CQuorviID32View::RegisterArrangeCommands() {
    auto needTwo = [this](fw::CmdUI& ui) {
        ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && selection.GetCount() >= 2);
    };
    auto needOne = [this](fw::CmdUI& ui) {
        ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty());
    };
    for (const auto& command : kObjectAlignmentCommands) {
        // Each handler keeps its own copy of the alignment, passed as an int and cast back to the
        // enum where the moves are worked out.
        OnCommand(command.id, [this, how = command.how] { AlignSelectionToObjects(int(how)); });
        OnUpdate(command.id, needTwo);
    }
    for (const auto& command : kLabelAlignmentCommands) {
        OnCommand(command.id, [this, how = command.how] { AlignSelectionToLabel(int(how)); });
        OnUpdate(command.id, needOne);
    }
    // The first flag picks the horizontal axis, the second asks for a typed gap instead of equal
    // spacing.
    OnCommand(kIdEditSpaceHorzEquallyCommand, [this] { SpaceSelection(true, false); });
    OnCommand(kIdEditSpaceHorizontallyCommand, [this] { SpaceSelection(true, true); });
    OnCommand(kIdEditSpaceVertEquallyCommand, [this] { SpaceSelection(false, false); });
    OnCommand(kIdEditSpaceVerticallyCommand, [this] { SpaceSelection(false, true); });
    for (int id : {kIdEditSpaceHorzEquallyCommand, kIdEditSpaceHorizontallyCommand, kIdEditSpaceVertEquallyCommand,
                   kIdEditSpaceVerticallyCommand})
        OnUpdate(id, needTwo);
    OnCommand(kIdEditUnselectAllCommand, [this] {
        // A change of the selection only: no undo step, the document stays as it was.
        selection.SelectList({});
        Inkmark::SelectAllMarkups(this, false);
        update();
    });
    OnUpdate(kIdEditUnselectAllCommand, needTwo);
}

void CQuorviID32View::MoveSelectedObjects(const std::vector<CLabelObj*>& objects, const std::vector<QPoint>& moves,
                                          unsigned undoName) {
    CQuorviID32Doc* doc = GetDocument();
    // An empty list of moves also counts as all null, so it ends here without an undo record or a
    // modified document.
    if (!doc || std::all_of(moves.begin(), moves.end(), [](QPoint move) { return move.isNull(); })) return;
    CQVDLabel& label = doc->GetLabel();
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(undoName));
    // Stops at the end of the shorter list, so an object without a matching move stays put.
    for (size_t i = 0; i < objects.size() && i < moves.size(); ++i) {
        if (moves[i].isNull()) continue;
        // The snapshot has to come before the move, or undo would restore the position the object
        // has just been given.
        record->Add(TUndoProps::Snapshot(objects[i], label));
        MoveObjectOnPage(*objects[i], moves[i], label.GetLayout());
    }
    undoStack.Push(std::move(record));
    FinishSelectionEdit();
}

void CQuorviID32View::AlignSelectionToObjects(int how) {
    CQuorviID32Doc* doc = GetDocument();
    // Checked again here, since the update handlers test a different condition and don't look at
    // restricted access.
    if (!doc || doc->IsRestrictedAccess() || selection.GetCount() < 2) return;
    const CLabelLayout& layout = doc->GetLabel().GetLayout();
    const std::vector<CLabelObj*> objects = selection.GetObjects();
    std::vector<TwRect> rects;
    for (const CLabelObj* object : objects)
        rects.push_back(PageRectOfObject(*object, layout));
    MoveSelectedObjects(objects, arrange::AlignObjectsMoves(arrange::ObjectAlignment(how), rects),
                        kIdsUndoObjectAlignment);
}

void CQuorviID32View::AlignSelectionToLabel(int how) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsEmpty()) return;
    CQVDLabel& label = doc->GetLabel();
    const QSize labelSize = label.GetLayout().GetLabelSize();
    // In each object's own label: the label cell stays.
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kIdsUndoLabelAlignment));
    for (CLabelObj* object : selection.GetObjects()) {
        const QPoint position = object->GetPosition();
        const QPoint aligned =
            arrange::LabelAlignedPosition(arrange::LabelAlignment(how), object->GetBoundingBox(), position, labelSize);
        // An object already in place is skipped before its snapshot, so an empty record below
        // means that nothing moved.
        if (aligned == position) continue;
        record->Add(TUndoProps::Snapshot(object, label));
        object->SetPosition(aligned.x(), aligned.y(), false);
    }
    if (record->GetCount() == 0) return;
    undoStack.Push(std::move(record));
    FinishSelectionEdit();
}

void CQuorviID32View::SpaceSelection(bool horizontal, bool byGap) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.GetCount() < 2) return;
    // Stays 0 and unused when the objects are spaced equally.
    int gapTwips = 0;
    if (byGap) {
        // Cancel changes nothing.
        if (horizontal) {
            CSpaceHorizDlg dialog(doc->GetUnits(), this);
            if (dialog.DoModal() != fw::IDOK) return;
            // The distance is converted as inches, although the dialog is given the document's
            // units: 0.5 becomes 720 twips.
            gapTwips = UnitsToTwips(dialog.distance, kUnitInches);
        } else {
            CSpaceVertDlg dialog(doc->GetUnits(), this);
            if (dialog.DoModal() != fw::IDOK) return;
            gapTwips = UnitsToTwips(dialog.distance, kUnitInches);
        }
    }
    const CLabelLayout& layout = doc->GetLabel().GetLayout();
    std::vector<CLabelObj*> ordered;
    // Spacing depends on the order along the page, not the order of selection, so the objects are
    // sorted by their page boxes on the chosen axis.
    selection.GetSorted(
        [&layout, horizontal](CLabelObj* first, CLabelObj* second, void*) {
            const TwRect a = PageRectOfObject(*first, layout);
            const TwRect b = PageRectOfObject(*second, layout);
            return horizontal ? arrange::CompareByX(a, b) : arrange::CompareByY(a, b);
        },
        ordered, nullptr);
    std::vector<TwRect> rects;
    for (const CLabelObj* object : ordered)
        rects.push_back(PageRectOfObject(*object, layout));
    const std::vector<int> along =
        byGap ? arrange::SpaceByGapMoves(horizontal, rects, gapTwips) : arrange::SpaceEquallyMoves(horizontal, rects);
    std::vector<QPoint> moves;
    // Each distance becomes a move on one axis only: 120 gives (120, 0) horizontally and (0, 120)
    // vertically.
    for (int d : along)
        moves.push_back(horizontal ? QPoint(d, 0) : QPoint(0, d));
    // Takes the sorted list, because the moves were worked out in that order; the selection's own
    // order could give an object its neighbour's move.
    MoveSelectedObjects(ordered, moves, kIdsUndoObjectSpacing);
}
