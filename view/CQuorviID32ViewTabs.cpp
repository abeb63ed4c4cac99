// Options > Text Tab Stops...: the label's tab stops for its texts, edited in the Edit Tab Stops dialog. Saved
// with the document, so OK marks it modified; no undo step, as for the other label settings of the dialog.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/tabs/CTabStopsDlg.h"

namespace {
constexpr int kIdOptionsTextTabStopsCommand = 38993;
}

void CQuorviID32View::RegisterTextTabStopsCommand() {
    OnCommand(kIdOptionsTextTabStopsCommand, &CQuorviID32View::OnOptionsTextTabStops);
    OnUpdate(kIdOptionsTextTabStopsCommand, [this](fw::CmdUI& ui) { ui.Enable(!IsPrintOnlyDocument()); });
}

void CQuorviID32View::OnOptionsTextTabStops() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CTextTabs& tabs = *doc->GetLabel().GetTextTabs();
    CTabStopsDlg dialog(this);
    dialog.LoadTabs(tabs);
    if (dialog.DoModal() != fw::IDOK) return;
    const CTextTabs before = tabs;
    dialog.StoreTabs(tabs);
    if (!(tabs == before)) doc->SetModifiedFlag(true);
    update();
}
