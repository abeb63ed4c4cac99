// CQuorviID32View: File > Merge File Info (F7): the label's merge files in the merge file field dialog, where
// the user sets per file the record printing starts at and how often each record is used, replaces a file
// or adds objects for its fields. Everything the dialog did to the label is one undo step.

#include "view/CQuorviID32View.h"

#include "datasources/merge/CMergeFileFieldDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDataSource.h"
#include "view/undo/TUndoDSOp.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

namespace {

constexpr int kIdFileMergeFileInfo = 38963;
constexpr unsigned kIdsUndoMergeFileInfoStep = 70;

std::vector<CDataSource*> MergeFileSourcesOf(const CQuorviID32Doc& doc) {
    QList<CDataSource*> list;
    doc.GetMergeFileSources(list);
    return std::vector<CDataSource*>(list.begin(), list.end());
}

} // namespace

void CQuorviID32View::RegisterMergeFileCommands() {
    OnCommand(kIdFileMergeFileInfo, &CQuorviID32View::OnFileMergeFileInfo);
}

void CQuorviID32View::OnFileMergeFileInfo() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CMergeFileFieldDlg dialog(this);
    const std::vector<CDataSource*> before = MergeFileSourcesOf(*doc);
    dialog.SetFileSources(&doc->GetLabel(), before);
    // The command is one undo step whatever the dialog did: the sources are recorded before it opens, as
    // Replace File moves them to the new file at once, and Add Fields' steps are gathered into it.
    auto sourcesStep = std::make_unique<TUndoDSOp>(before, fw::Str(kIdsUndoMergeFileInfoStep));
    TUndoStack addedFields;
    dialog.SetUndoStack(&addedFields);
    bool changed = false;
    if (dialog.DoModal() == fw::IDOK) {
        changed = dialog.ChangedLabel();
        // Add Fields may have brought new sources of a listed file: they take its settings too.
        if (dialog.ApplyFileSources(MergeFileSourcesOf(*doc))) changed = true;
    }
    if (changed) {
        auto step = std::make_unique<TUndoMultiOp>(fw::Str(kIdsUndoMergeFileInfoStep));
        step->Add(std::move(sourcesStep));
        while (std::unique_ptr<TUndoOp> added = addedFields.Pop())
            step->Add(std::move(added));
        undoStack.Push(std::move(step));
        // Cancel takes back what the dialog did, so only a real change marks the document.
        doc->SetModifiedFlag(true);
    } else {
        sourcesStep->Discard();
    }
    update();
}
