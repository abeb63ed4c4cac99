// The label view's edit commands on the selection: Delete, Group, Ungroup, Ungroup All, Hidden and Duplicate. Each
// change leaves one step on the view's undo stack and marks the document modified; a document opened with
// its printing password only refuses them all.

#include "view/CQuorviID32View.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/message_box.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/CEditMenu.h"
#include "view/edit/CDuplicationDlg.h"
#include "view/edit/DuplicateObjects.h"
#include "view/edit/EditStringIds.h"
#include "view/inplace/CLBEditorWnd.h"
#include "view/undo/TUndoGroup.h"
#include "view/undo/TUndoHideAtPrint.h"
#include "view/undo/TUndoMarkupOp.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

#include <algorithm>

namespace {

constexpr int kIdEditDeleteCommand = 38951;
constexpr int kIdEditGroupCommand = 38866;
constexpr int kIdEditUngroupCommand = 38867;
constexpr int kIdEditUngroupAllCommand = 38868;
constexpr int kIdEditHiddenCommand = 38846;
constexpr int kIdEditDuplicateCommand = 38845;
constexpr int kIdEditBringToFrontCommand = 38864;
constexpr int kIdEditPushToBackCommand = 38865;
constexpr int kIdEditBringForwardCommand = 90917;
constexpr int kIdEditSendBackwardCommand = 90918;

// String ids: the two steps name undo entries pushed below, and the third is the yes/no question
// OnEditDelete asks.
constexpr unsigned kIdsGroupingStep = 57445;
constexpr unsigned kIdsHideAtPrintStep = 57453;
constexpr unsigned kIdpDeleteHibcPrimaries = 57697;

// Scans the selected objects themselves without looking inside them. That is enough for both
// ungroup commands, since a nested group can be reached only through a group that is itself
// selected. An empty selection gives false.
bool EditSelectionHasGroup(const TSelectList& selection) {
    const auto& objects = selection.GetObjects();
    return std::any_of(objects.begin(), objects.end(),
                       [](const CLabelObj* object) { return dynamic_cast<const CGroupedObject*>(object) != nullptr; });
}

} // namespace

// Pairs each command id with a handler and an update callback. The callbacks decide what the user
// can choose, but the handlers test the document again, so a handler called by another route still
// stops on a missing or restricted document.
void CQuorviID32View::RegisterEditCommands() {
    RegisterClipboardCommands();
    RegisterReplicateCommands();
    RegisterArrangeCommands();
    RegisterTextTabStopsCommand();
    RegisterGuideCommands();
    OnCommand(kIdEditDeleteCommand, &CQuorviID32View::OnEditDelete);
    OnUpdate(kIdEditDeleteCommand, &CQuorviID32View::OnUpdateEditDelete);
    OnCommand(kIdEditGroupCommand, &CQuorviID32View::OnEditGroup);
    // Grouping needs at least two objects; OnEditGroup repeats that count test before it touches
    // the label.
    OnUpdate(kIdEditGroupCommand, [this](fw::CmdUI& ui) {
        ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && selection.GetCount() >= 2);
    });
    OnCommand(kIdEditUngroupCommand, &CQuorviID32View::OnEditUngroup);
    OnUpdate(kIdEditUngroupCommand, &CQuorviID32View::OnUpdateEditUngroup);
    OnCommand(kIdEditUngroupAllCommand, &CQuorviID32View::OnEditUngroupAll);
    // Both ungroup commands share one update handler because they have the same condition: a group
    // among the selected objects.
    OnUpdate(kIdEditUngroupAllCommand, &CQuorviID32View::OnUpdateEditUngroup);
    OnCommand(kIdEditHiddenCommand, &CQuorviID32View::OnEditHidden);
    OnUpdate(kIdEditHiddenCommand, &CQuorviID32View::OnUpdateEditHidden);
    OnCommand(kIdEditBringToFrontCommand, [this] { ReorderSelection(Restack::kToFront); });
    OnCommand(kIdEditPushToBackCommand, [this] { ReorderSelection(Restack::kToBack); });
    OnCommand(kIdEditBringForwardCommand, [this] { ReorderSelection(Restack::kForward); });
    OnCommand(kIdEditSendBackwardCommand, [this] { ReorderSelection(Restack::kBackward); });
    // The four restacking commands share one enabling rule, so they turn on and off together.
    for (const int id :
         {kIdEditBringToFrontCommand, kIdEditPushToBackCommand, kIdEditBringForwardCommand, kIdEditSendBackwardCommand})
        OnUpdate(id, [this](fw::CmdUI& ui) {
            ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty());
        });
    OnCommand(kIdEditDuplicateCommand, &CQuorviID32View::OnEditDuplicate);
    OnUpdate(kIdEditDuplicateCommand, [this](fw::CmdUI& ui) {
        ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty());
    });
}

// A view without a document counts as print-only. Callers that get false may therefore use
// GetDocument() without a null test, as FormatStateList does.
bool CQuorviID32View::IsPrintOnlyDocument() const {
    const CQuorviID32Doc* doc = GetDocument();
    return !doc || doc->IsRestrictedAccess();
}

// Common ending of the edits: marks the document modified and schedules a repaint. It records no
// undo step, so the caller must have done that already.
void CQuorviID32View::FinishSelectionEdit() {
    if (CQuorviID32Doc* doc = GetDocument()) doc->SetModifiedFlag(true);
    update();
}

// Works in three stages: collect the secondaries that would be lost, ask about them and add them
// to the selection, then delete. Everything that can be declined comes before the markups are
// touched.
void CQuorviID32View::OnEditDelete() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CQVDLabel& label = doc->GetLabel();

    // Deleting an HIBC primary takes its secondary along, so ask before a secondary that is not selected goes.
    std::vector<CLabelObj*> orphans;
    // Adds the object's secondary to orphans unless it is selected or already listed. The
    // duplicate test keeps one entry when several objects lead to the same secondary.
    auto noteSecondary = [&](const CLabelObj* object) {
        CLabelObj* secondary = FindHibcSecondary(object, label);
        if (secondary && !selection.IsSelected(secondary) &&
            std::find(orphans.begin(), orphans.end(), secondary) == orphans.end())
            orphans.push_back(secondary);
    };
    // A selected group is opened so that primaries inside it are noticed too; the group object
    // itself is not looked up.
    for (CLabelObj* object : selection.GetObjects()) {
        if (const auto* group = dynamic_cast<const CGroupedObject*>(object))
            for (CLabelObj* member : group->GetAllObjects())
                noteSecondary(member);
        else
            noteSecondary(object);
    }
    if (!orphans.empty()) {
        // Any answer but Yes leaves here, before the selection has been changed.
        if (fw::AfxMessageBox(kIdpDeleteHibcPrimaries, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES) return;
        // Toggle flips the state, so an object that is already selected would drop out of the
        // selection; hence the test before each call.
        for (CLabelObj* secondary : orphans)
            if (!selection.IsSelected(secondary)) selection.Toggle(secondary);
    }

    // A Delete declined at the linked-fields question records nothing, and the markups then stay too.
    const TUndoOp* before = undoStack.GetTop();
    // Count and top are both remembered because either alone can miss a new step: a stack that
    // drops its oldest entry on a push would keep its count but show another top.
    const int countBefore = undoStack.GetCount();
    selection.Delete(label, &undoStack);
    const bool recorded = undoStack.GetCount() != countBefore || undoStack.GetTop() != before;
    if (!recorded) return;
    // The markup step is added to the multi-step that the object deletion has just pushed, so a
    // single undo covers both. This must follow Delete, since the top of the stack is taken to be
    // that step.
    if (Inkmark::DeleteSelMarkup(this)) {
        if (auto* step = dynamic_cast<TUndoMultiOp*>(undoStack.GetTop()))
            step->Add(std::make_unique<TUndoMarkupOp>(this, QString(), label.GetCurPage()));
    }
    FinishSelectionEdit();
}

void CQuorviID32View::OnUpdateEditDelete(fw::CmdUI& ui) {
    if (IsPrintOnlyDocument() || CLBEditorWnd::IsOpen()) {
        ui.Enable(false);
        return;
    }
    ui.Enable((!selection.IsSheetOpen() && !selection.IsEmpty()) || Inkmark::MarkupSelected(this));
}

// Group returns the id of the new group, or 0 when none was made. In that case nothing is pushed
// and the document is not marked. The undo step keeps the id rather than a pointer.
void CQuorviID32View::OnEditGroup() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.GetCount() < 2) return;
    CQVDLabel& label = doc->GetLabel();
    const int id = selection.Group(label);
    if (id == 0) return;
    undoStack.Push(std::make_unique<TUndoGroup>(id, fw::Str(kIdsGroupingStep)));
    if (annotationMode) {
        // Relies on Group leaving the new group first in the selection. In annotation mode that
        // group is moved to the annotation layer and flagged as an annotation.
        if (CLabelObj* group = selection.GetFirst()) {
            group->SetLayerID(doc->GetAnnotationLayerId(), false);
            group->SetAnnotation(true);
        }
    }
    FinishSelectionEdit();
}

void CQuorviID32View::OnEditUngroup() {
    CQuorviID32Doc* doc = GetDocument();
    // Without a selected group there is nothing to dissolve and no step to record.
    if (!doc || doc->IsRestrictedAccess() || !EditSelectionHasGroup(selection)) return;
    // The selection records its own undo steps on the stack it is given, so nothing is pushed
    // here.
    selection.Ungroup(doc->GetLabel(), &undoStack);
    FinishSelectionEdit();
}

void CQuorviID32View::OnEditUngroupAll() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || !EditSelectionHasGroup(selection)) return;
    selection.UngroupAll(doc->GetLabel(), &undoStack);
    FinishSelectionEdit();
}

void CQuorviID32View::OnUpdateEditUngroup(fw::CmdUI& ui) {
    ui.Enable(!IsPrintOnlyDocument() && EditSelectionHasGroup(selection));
}

// Returns 1 when every selected object is hidden at print, else 0. An empty selection is tested
// first because all_of is true for an empty range and would report it as hidden.
int CQuorviID32View::GetSelectionHideAtPrint() const {
    const auto& objects = selection.GetObjects();
    if (objects.empty()) return 0;
    return std::all_of(objects.begin(), objects.end(), [](const CLabelObj* object) { return object->GetHideAtPrint(); })
               ? 1
               : 0;
}

// A mixed selection becomes uniform before it can be shown again: with two hidden objects and one
// printing, the state is 0, so all three are hidden, and the next use shows all three.
void CQuorviID32View::OnEditHidden() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsEmpty()) return;
    // Shows the objects when they are all hidden, else hides them all.
    const bool hide = GetSelectionHideAtPrint() != 1;
    // Groups are not descended: the flag is the selected object's own.
    auto record = std::make_unique<TUndoHideAtPrint>(fw::Str(kIdsHideAtPrintStep));
    for (CLabelObj* object : selection.GetObjects()) {
        // The old flag must be read before it is overwritten. It is stored per object, so undoing
        // a mixed selection can give each object its own former state.
        record->Add(object->GetID(), object->GetHideAtPrint());
        object->SetHideAtPrint(hide, false);
    }
    undoStack.Push(std::move(record));
    FinishSelectionEdit();
}

void CQuorviID32View::OnUpdateEditHidden(fw::CmdUI& ui) {
    if (!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty()) {
        ui.Enable(true);
        ui.SetCheck(GetSelectionHideAtPrint() == 1 ? 1 : 0);
        return;
    }
    // The check is cleared along with the enabling, so a disabled command doesn't keep the mark of
    // an earlier selection.
    ui.Enable(false);
    ui.SetCheck(0);
}

// Shared body of the four restacking commands. Each selection method receives the undo stack and
// does its own recording.
void CQuorviID32View::ReorderSelection(Restack how) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsEmpty()) return;
    CQVDLabel& label = doc->GetLabel();
    switch (how) {
    case Restack::kToFront:
        selection.BringToFront(label, &undoStack);
        break;
    case Restack::kToBack:
        selection.PushToBack(label, &undoStack);
        break;
    case Restack::kForward:
        selection.BringForward(label, &undoStack);
        break;
    case Restack::kBackward:
        selection.SendBackward(label, &undoStack);
        break;
    }
    FinishSelectionEdit();
}

void CQuorviID32View::OnEditDuplicate() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsEmpty()) return;
    CQVDLabel& label = doc->GetLabel();
    CDuplicationDlg dialog(this);
    // The defaults are taken from the label before the dialog runs; cancelling it leaves label and
    // selection as they were.
    dialog.SetDefaults(&label);
    if (dialog.DoModal() != fw::IDOK) return;
    DuplicateGrid grid;
    grid.rows = dialog.rows;
    grid.columns = dialog.columns;
    // The dialog's spacings are in inches and the grid wants twips, 1440 to the inch: 0.5 inch
    // becomes 720.
    grid.rowSpacing = UnitsToTwips(dialog.rowSpacing, kUnitInches);
    grid.columnSpacing = UnitsToTwips(dialog.columnSpacing, kUnitInches);
    grid.rotation = dialog.rotation;
    // The product is formed in 64 bits. With 32-bit integers, 65536 rows by 65536 columns would
    // overflow and could slip under the limit.
    if (grid.rows > 0 && grid.columns > 0 && qint64(grid.rows) * grid.columns > kMaxDuplicatePositions) {
        fw::AfxMessageBox(fw::Msg{kIdpDuplicateTooMany,
                                  fw::FormatMessage(kIdpDuplicateTooMany, {QString::number(kMaxDuplicatePositions)})},
                          fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return;
    }
    std::vector<CLabelObj*> made;
    // DuplicateObjects creates the copies, lists them in made and returns the step that can undo
    // them. An empty list means there is nothing to undo, so the step is discarded instead of
    // pushed.
    std::unique_ptr<TUndoMultiOp> record = DuplicateObjects(selection.GetObjects(), label, grid, made);
    if (made.empty()) {
        record->Discard();
    } else {
        selection.ToggleList(made);
        undoStack.Push(std::move(record));
    }
    FinishSelectionEdit();
}
