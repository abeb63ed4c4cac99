// The label view's clipboard commands: Cut, Copy and Paste through the program's one clipboard of label
// objects. Copy changes nothing; Cut and Paste are one undo step each. A print-only document refuses them.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/TClipboard.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoAddPage.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kIdEditCopyCommand = 57634;
constexpr int kIdEditCutCommand = 57635;
constexpr int kIdEditPasteCommand = 57637;
constexpr int kIdToolsCreateCustomObjectCommand = 333;
constexpr unsigned kIdsPasteStep = 57448; // "Paste " with its trailing blank

// Ctrl+V in a text box (the font-size box of the formatting bar, say) pastes text there, not objects.
bool PasteIntoFocusedTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        edit->paste();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable() && combo->lineEdit()) {
        combo->lineEdit()->paste();
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
        if (QLineEdit* edit = spin->findChild<QLineEdit*>()) edit->paste();
        return true;
    }
    return false;
}

} // namespace

void CQuorviID32View::RegisterClipboardCommands() {
    auto needSelection = [this](fw::CmdUI& ui) {
        ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty() && GetClipboard());
    };
    OnCommand(kIdEditCopyCommand, &CQuorviID32View::OnEditCopy);
    OnUpdate(kIdEditCopyCommand, needSelection);
    OnCommand(kIdEditCutCommand, &CQuorviID32View::OnEditCut);
    OnUpdate(kIdEditCutCommand, needSelection);
    OnCommand(kIdEditPasteCommand, &CQuorviID32View::OnEditPaste);
    OnUpdate(kIdEditPasteCommand, [this](fw::CmdUI& ui) {
        const TClipboard* clipboard = GetClipboard();
        ui.Enable(!IsPrintOnlyDocument() && clipboard && !clipboard->IsEmpty(this));
    });
    // The custom objects are a named copy of the selection.
    OnCommand(kIdToolsCreateCustomObjectCommand, &CQuorviID32View::OnToolsCreateCustomObject);
    OnUpdate(kIdToolsCreateCustomObjectCommand, &CQuorviID32View::OnUpdateNeedSelectionObjects);
}

void CQuorviID32View::OnEditCopy() {
    CQuorviID32Doc* doc = GetDocument();
    TClipboard* clipboard = GetClipboard();
    if (!doc || doc->IsRestrictedAccess() || !clipboard || selection.IsEmpty()) return;
    clipboard->Copy(doc->GetLabel(), selection.GetObjects(), this);
}

void CQuorviID32View::OnEditCut() {
    CQuorviID32Doc* doc = GetDocument();
    TClipboard* clipboard = GetClipboard();
    if (!doc || doc->IsRestrictedAccess() || !clipboard || selection.IsEmpty()) return;
    clipboard->Copy(doc->GetLabel(), selection.GetObjects(), this);
    const int stepsBefore = undoStack.GetCount();
    selection.Delete(doc->GetLabel(), &undoStack);
    if (undoStack.GetCount() != stepsBefore) FinishSelectionEdit();
}

void CQuorviID32View::OnEditPaste() {
    if (PasteIntoFocusedTextBox()) return;
    CQuorviID32Doc* doc = GetDocument();
    TClipboard* clipboard = GetClipboard();
    if (!doc || doc->IsRestrictedAccess() || !clipboard) return;
    CQVDLabel& label = doc->GetLabel();
    selection.SelectList({});
    std::vector<CLabelObj*> pasted;
    clipboard->Paste(label, pasted, this);
    if (pasted.empty()) {
        update();
        return;
    }
    const QString step = fw::Str(kIdsPasteStep);
    auto record = std::make_unique<TUndoMultiOp>(step);
    for (const CLabelObj* object : pasted)
        record->Add(std::make_unique<TUndoAdd>(object->GetID(), step));
    // Undo takes the objects away before the page they were pasted on.
    if (clipboard->GetPasteOnNewPage())
        record->Add(std::make_unique<TUndoAddPage>(uint32_t(label.GetNumPages() - 1), QString()));
    undoStack.Push(std::move(record));
    for (CLabelObj* object : pasted) {
        object->SetLayerID(currentLayer, false);
        PutOnAnnotationLayer(object);
    }
    selection.SelectList(pasted);
    FinishSelectionEdit();
}
