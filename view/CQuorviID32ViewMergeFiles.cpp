// CQuorviID32View: File > Merge File Info (F7): the label's merge files in the merge file field dialog, where
// the user sets per file the record printing starts at and how often each record is used, replaces a file
// or adds objects for its fields. The settings reach every source of the file as one undo step.

#include "view/CQuorviID32View.h"

#include "datasources/merge/CMergeFileFieldDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDataSource.h"
#include "view/undo/TUndoDSOp.h"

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
    dialog.SetFileSources(&doc->GetLabel(), MergeFileSourcesOf(*doc));
    dialog.SetUndoStack(&undoStack);
    bool changed = false;
    if (dialog.DoModal() == fw::IDOK) {
        changed = dialog.ChangedLabel();
        // Add Fields may have brought new sources of a listed file: they take its settings too.
        const std::vector<CDataSource*> sources = MergeFileSourcesOf(*doc);
        auto step = std::make_unique<TUndoDSOp>(sources, fw::Str(kIdsUndoMergeFileInfoStep));
        if (dialog.ApplyFileSources(sources)) {
            undoStack.Push(std::move(step));
            changed = true;
        } else {
            step->Discard();
        }
    }
    // Cancel takes back what the dialog did, so only a real change marks the document.
    if (changed) doc->SetModifiedFlag(true);
    update();
}
