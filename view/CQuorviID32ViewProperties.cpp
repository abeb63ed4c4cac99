// The property commands of the selection's kinds (also the function keys' and the context menu's) and
// Create Secondary Bar Code.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/commands/cmdui.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/CEditMenu.h"
#include "view/properties/ObjectsOfKind.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoStrings.h"

namespace {

// Runs the selection's property sheet for one kind of object or for a single object, and builds a
// secondary bar code from a selected primary one. A sheet run gives a result, where 0 means
// nothing is to be kept; ID_WIZARD first passes through UndoCreationIfWizardCancelled, which can
// turn it into 0. AfterPropertiesChanged then marks the document and refreshes the views. The
// command handlers share the view's selection and undo stack, and return early while a sheet is
// open.
constexpr int kIdCmdTextProperties = 32788;
constexpr int kIdCmdRichTextProperties = 57470;
constexpr int kIdCmdBarCodeProperties = 32837;
constexpr int kIdCmdShapeProperties = 38832;
constexpr int kIdCmdImageProperties = 57687;
constexpr int kIdCmdCreateSecondaryBarCode = 57698;
constexpr int kIdCmdSelectSecondaryBarCode = 57699;
constexpr int kIdCmdSelectPrimaryBarCode = 57700;
constexpr int kIdCmdEditProperties = 38974;
// Passed to CObjectFactory::CreateDataSource for the source that a new secondary bar code is added
// with.
constexpr int kConstantSourceKind = 1;

} // namespace

void CQuorviID32View::RegisterPropertyCommands() {
    const std::pair<int, int> kinds[] = {
        {kIdCmdTextProperties, TSelectList::kMenuText},       {kIdCmdRichTextProperties, TSelectList::kMenuRichText},
        {kIdCmdBarCodeProperties, TSelectList::kMenuBarCode}, {kIdCmdShapeProperties, TSelectList::kMenuShape},
        {kIdCmdImageProperties, TSelectList::kMenuPicture},
    };
    for (const auto& [id, kind] : kinds) {
        // The init-capture copies kind into the lambda: a structured binding cannot be captured
        // plainly in C++17, and the lambda outlives this loop.
        OnCommand(id, [this, kind = kind] { PropertiesOfKind(kind); });
        OnUpdate(id, [this, kind = kind](fw::CmdUI& ui) {
            // Tests the same collection that PropertiesOfKind edits, so an enabled command finds
            // at least one object to open the sheet for.
            ui.Enable(!selection.IsSheetOpen() &&
                      !viewprops::CollectObjectsOfKind(selection.GetObjects(), kind).empty());
        });
    }
    OnCommand(kIdCmdEditProperties, &CQuorviID32View::OnEditProperties);
    OnUpdate(kIdCmdEditProperties,
             [this](fw::CmdUI& ui) { ui.Enable(!selection.IsSheetOpen() && !selection.IsEmpty()); });
    OnCommand(kIdCmdCreateSecondaryBarCode, &CQuorviID32View::OnCreateSecondaryBarCode);
    OnUpdate(kIdCmdCreateSecondaryBarCode, [this](fw::CmdUI& ui) {
        const CQuorviID32Doc* doc = GetDocument();
        // Only the first selected object is tested, the same one OnCreateSecondaryBarCode takes as
        // its primary.
        ui.Enable(doc && !doc->IsRestrictedAccess() && !selection.IsSheetOpen() &&
                  viewprops::IsHibcPrimary(selection.GetFirst()));
    });
    // Offered by the context menu for one selected HIBC bar code only.
    OnCommand(kIdCmdSelectSecondaryBarCode, &CQuorviID32View::OnSelectSecondaryBarCode);
    OnCommand(kIdCmdSelectPrimaryBarCode, &CQuorviID32View::OnSelectPrimaryBarCode);
    for (const int id : {kIdCmdSelectSecondaryBarCode, kIdCmdSelectPrimaryBarCode})
        OnUpdate(id, [this](fw::CmdUI& ui) { ui.Enable(!selection.IsSheetOpen() && !selection.IsEmpty()); });
}

void CQuorviID32View::OnSelectSecondaryBarCode() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen()) return;
    selection.Select(FindHibcSecondary(selection.GetFirst(), doc->GetLabel()));
    update();
}

// Follows the primaryId stored in a Code 39 or Code 128 object back to its primary. With no
// selection both casts give null, so the method returns and leaves the selection as it is, as it
// does for other kinds of object.
void CQuorviID32View::OnSelectPrimaryBarCode() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen()) return;
    const CLabelObj* first = selection.GetFirst();
    int primaryId = -1;
    if (const auto* code = dynamic_cast<const CCode39*>(first))
        primaryId = code->primaryId;
    else if (const auto* code128 = dynamic_cast<const CCode128*>(first))
        primaryId = code128->primaryId;
    else
        return;
    // A primary that is gone finds nothing, and the selection is emptied.
    selection.Select(doc->GetLabel().GetObject(primaryId));
    update();
}

void CQuorviID32View::OnTextProperties() {
    PropertiesOfKind(TSelectList::kMenuText);
}

void CQuorviID32View::OnRichTextProperties() {
    PropertiesOfKind(TSelectList::kMenuRichText);
}

void CQuorviID32View::OnBarCodeProperties() {
    PropertiesOfKind(TSelectList::kMenuBarCode);
}

void CQuorviID32View::OnShapeProperties() {
    PropertiesOfKind(TSelectList::kMenuShape);
}

void CQuorviID32View::OnImageProperties() {
    PropertiesOfKind(TSelectList::kMenuPicture);
}

// One selected object gets its sheet at the cursor; two or more get the context menu there
// instead.
void CQuorviID32View::OnEditProperties() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen() || selection.IsEmpty()) return;
    const QPoint screen = mapToGlobal(CursorPosition());
    if (selection.GetCount() >= 2) {
        // The per-kind commands of the menu do the rest.
        selection.ShowContextMenu(screen, this);
        return;
    }
    int result = selection.Properties(doc->GetLabel(), doc->GetReferenceDevice().dpiX, &undoStack, annotationMode,
                                      doc->IsRestrictedAccess(), screen.x(), screen.y(), this, doc);
    // A 0 from here makes AfterPropertiesChanged skip the modified flag.
    if (result == CObjPropSheet::ID_WIZARD) result = UndoCreationIfWizardCancelled(selection.GetFirst());
    AfterPropertiesChanged(result);
}

// Narrows the selection to the objects of one kind, runs the sheet on them, then puts the former
// selection back. The edited objects can be members of selected groups, which is why the two lists
// are kept apart. Returns 0 when there was nothing to edit.
int CQuorviID32View::PropertiesOfKind(int menuKind) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen()) return 0;
    const std::vector<CLabelObj*> edited = viewprops::CollectObjectsOfKind(selection.GetObjects(), menuKind);
    if (edited.empty()) return 0;
    // Ids are noted before RemoveAll empties the selection; pointers would not do, as the sheet
    // may put new objects in their place.
    std::vector<int> topLevelIds;
    for (const CLabelObj* object : selection.GetObjects())
        topLevelIds.push_back(object->GetID());

    CQVDLabel& label = doc->GetLabel();
    selection.RemoveAll();
    selection.ToggleList(edited);
    int result = selection.Properties(label, doc->GetReferenceDevice().dpiX, &undoStack, annotationMode,
                                      doc->IsRestrictedAccess(), 0, 0, this, doc);

    // The sheet may have replaced objects under the same ids: select the top-level objects again by id, and
    // let every selected group fit its edited members.
    selection.RemoveAll();
    // An id that no longer finds an object is dropped: of 3, 5 and 8 with 5 gone, 3 and 8 are
    // selected again.
    std::vector<CLabelObj*> restored;
    for (const int id : topLevelIds)
        if (CLabelObj* object = label.GetObject(id)) restored.push_back(object);
    for (CLabelObj* object : restored)
        if (auto* group = dynamic_cast<CGroupedObject*>(object)) group->ReformGroup(&label.GetLayout());
    selection.SelectList(restored, false);
    // Must follow the restored selection, so that GetFirst gives a top-level object and not an
    // edited member.
    if (result == CObjPropSheet::ID_WIZARD) result = UndoCreationIfWizardCancelled(selection.GetFirst());
    AfterPropertiesChanged(result);
    return result;
}

// Works on the selection as it stands, so callers restore it first. A result of 0 skips the layer,
// the flag and the repaint, but the document's views are still notified.
void CQuorviID32View::AfterPropertiesChanged(int result) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    if (result != 0) {
        for (CLabelObj* object : selection.GetObjects())
            PutOnAnnotationLayer(object);
        doc->SetModifiedFlag(true);
        update();
    }
    doc->UpdateAllViews(this, 0, {});
}

// Adds the bar code and its undo record first and opens the sheet afterwards, so the sheet edits
// an object already in the label. A result of 0 takes the object out again.
void CQuorviID32View::OnCreateSecondaryBarCode() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsSheetOpen()) return;
    const CLabelObj* primary = selection.GetFirst();
    if (!primary) return;
    std::unique_ptr<CLabelObj> secondary = viewprops::MakeSecondaryBarCode(*primary);
    if (!secondary) return;
    std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(kConstantSourceKind);
    if (!source) return;
    source->Create();

    CQVDLabel& label = doc->GetLabel();
    // Taken before the move into AddObject, which leaves the unique_ptr empty.
    CLabelObj* created = secondary.get();
    const int id = label.AddObject(std::move(secondary), std::move(source));
    undoStack.Push(std::make_unique<TUndoAdd>(id, fw::Str(kIdsUndoAddBarCode)));
    // Serves only as a marker to compare with: a different top after the sheet means that the
    // sheet pushed a record of its own.
    const TUndoOp* creationRecord = undoStack.GetTop();
    selection.Select(created, true);
    update();

    const QPoint screen = mapToGlobal(CursorPosition());
    // Restricted access is passed as false because a restricted document has already returned
    // above.
    int result = selection.Properties(label, doc->GetReferenceDevice().dpiX, &undoStack, annotationMode, false,
                                      screen.x(), screen.y(), this, doc);
    // The new bar code with its settings is one step: the sheet's own record goes.
    if (result != 0 && undoStack.GetTop() != creationRecord) undoStack.DiscardTop();
    bool rolledBack = false;
    if (result == CObjPropSheet::ID_WIZARD) {
        // Looked up by id, since the sheet may have replaced the object behind created. A 0 here
        // means the creation has already been taken back, and rolledBack keeps the block below
        // from doing it twice.
        result = UndoCreationIfWizardCancelled(label.GetObject(id));
        rolledBack = result == 0;
    }
    if (result == 0) {
        // The selection lets go of the bar code before it is removed from the label.
        selection.Select(nullptr);
        if (!rolledBack) {
            // With the creation record still on top, popping and undoing it removes the bar code
            // together with its undo step.
            if (undoStack.GetTop() == creationRecord)
                undoStack.Pop()->Undo(label);
            else
                label.RemoveObject(id);
        }
        update();
        doc->UpdateAllViews(this, 0, {});
        return;
    }
    AfterPropertiesChanged(result);
}
