// The label view and the toolbox's trees: the data-source tree shows the active label's connections with
// its tables in bold, and the object browser watches the active document. Each follows one label at a time.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolbox.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/database/TDataSourceTree.h"

namespace {

TToolbox* ActiveToolbox() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetToolbox() : nullptr;
}

} // namespace

void CQuorviID32View::RefreshDataSourceTables() {
    TToolbox* toolbox = ActiveToolbox();
    TDataSourceTree* tree = toolbox ? toolbox->GetDataSourceTree() : nullptr;
    const CQuorviID32Doc* doc = GetDocument();
    if (!tree || !doc) return;
    QStringList tables;
    doc->GetODBCTableList(tables);
    tree->SetLabelTablesList(tables);
}

void CQuorviID32View::RegisterDataSourceTreeObserver(CQuorviID32View* view) {
    TToolbox* toolbox = ActiveToolbox();
    TDataSourceTree* tree = toolbox ? toolbox->GetDataSourceTree() : nullptr;
    CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
    if (!tree || !doc) return;
    view->RefreshDataSourceTables();
    // The tree observes one label's connections, the active one's; SetDataSources moves its registration.
    TDataSources* sources = doc->GetLabel().GetDataSources();
    if (tree->GetDataSources() == sources && sources->IsObserver(tree)) return;
    tree->SetDataSources(sources);
}

void CQuorviID32View::RegisterDocumentObserver(CQuorviID32View* view) {
    TToolbox* toolbox = ActiveToolbox();
    TObjectBrowserTree* browser = toolbox ? toolbox->GetObjectBrowser() : nullptr;
    CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
    if (!browser || !doc || doc->IsObserver(browser)) return;
    if (CQuorviID32Doc* former = browser->GetDocument()) former->RemoveObserver(browser);
    doc->AddObserver(browser); // tells the browser at once
}

void CQuorviID32View::UpdateToolboxForView() {
    TToolbox* toolbox = ActiveToolbox();
    const CQuorviID32Doc* doc = GetDocument();
    if (!toolbox || !doc) return;
    if (doc->IsRestrictedAccess())
        toolbox->DisableAll();
    else
        toolbox->EnableForDocument();
    RegisterDataSourceTreeObserver(this);
    RegisterDocumentObserver(this);
}
