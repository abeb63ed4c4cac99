// The layout page's helpers that the label wizard shares: the page mode of a label and saving user layouts.

#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/sheet/CLayoutNameDlg.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/undo/TUndoAddPage.h"
#include "view/undo/TUndoDelete.h"
#include "view/undo/TUndoDeletePage.h"
#include "view/undo/TUndoMultiOp.h"

#include <memory>
#include <vector>

namespace {
constexpr unsigned kStrReplaceLayout = 57519;
constexpr unsigned kStrLayoutNotWritten = 90503;
constexpr unsigned kStrLayoutNameNotWritable = 90504;
} // namespace

void CLayoutPg::SetPageMode(CQVDLabel& label, bool multiPage, TUndoMultiOp* undo) {
    std::unique_ptr<TUndoMultiOp> ownUndo;
    // With no record from the caller, a local one takes its place so the code below needs no null
    // checks. It is destroyed on return, together with the removed objects its records own.
    if (!undo) {
        ownUndo = std::make_unique<TUndoMultiOp>(QString());
        undo = ownUndo.get();
    }
    if (!multiPage) {
        // Pages go from the last; their records are added first page first, so that an undo, which runs the
        // records in order, brings each page back at its number before the objects that stand on it.
        std::vector<std::vector<std::unique_ptr<TUndoOp>>> pages;
        // The last page goes first, so the numbers of the pages still to be deleted do not shift,
        // and page 0 stays.
        while (label.GetNumPages() > 1) {
            const int page = label.GetNumPages() - 1;
            std::vector<std::unique_ptr<CLabelObj>> objects = label.DeletePage(page);
            std::vector<std::unique_ptr<TUndoOp>> records;
            records.push_back(std::make_unique<TUndoDeletePage>(uint32_t(page), undo->GetDescription()));
            for (auto& object : objects)
                records.push_back(std::make_unique<TUndoDelete>(std::move(object), undo->GetDescription()));
            pages.push_back(std::move(records));
        }
        // For a three-page label, pages holds the records of page 2 and then those of page 1.
        // Walking it backwards adds page 1's group first, each group led by its TUndoDeletePage.
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            for (auto& record : *page)
                undo->Add(std::move(record));
    } else if (label.GetNumPages() < 2) {
        const int added = label.AddPage();
        undo->Add(std::make_unique<TUndoAddPage>(uint32_t(added), undo->GetDescription()));
    }
}

bool CLayoutPg::SaveUserLayout(const QString& givenName, CLabelLayout* layout, QWidget* parent) {
    if (!layout) return false;
    QString name = givenName;
    if (name.isEmpty()) {
        CLayoutNameDlg dialog(parent);
        if (dialog.DoModal() != fw::IDOK) return false;
        name = dialog.name;
    }
    TLayoutFile file;
    // The question comes up only when the name is taken, and any answer but Yes leaves the
    // caller's layout untouched.
    if (file.UserLayoutExists(name) &&
        fw::AfxMessageBox(kStrReplaceLayout, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return false;
    // The names go into the caller's own layout before the write, so it keeps them even when the
    // save then fails.
    layout->SetBrandName(QStringLiteral("*User Defined Labels"));
    layout->SetLayoutName(TLayoutFile::StoredName(name));
    // The two failures have separate messages: a name that cannot be written returns at once,
    // while a failed write falls out of the switch to the general message.
    switch (TLayoutFile::SaveUserLayout(name, layout)) {
    case TLayoutFile::SaveResult::Saved:
        return true;
    case TLayoutFile::SaveResult::NameNotWritable:
        fw::AfxMessageBox(kStrLayoutNameNotWritable, fw::MB_OK | fw::MB_ICONSTOP);
        return false;
    case TLayoutFile::SaveResult::WriteFailed:
        break;
    }
    fw::AfxMessageBox(kStrLayoutNotWritten, fw::MB_OK | fw::MB_ICONSTOP);
    return false;
}
