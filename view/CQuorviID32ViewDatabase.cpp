// CQuorviID32View: Database Setup, where the user adds, edits and removes the label's database connections.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/database/CDatabaseSetupDlg.h"

namespace {
constexpr int kIdDatabaseSetup = 39053;
} // namespace

void CQuorviID32View::RegisterDatabaseCommands() {
    OnCommand(kIdDatabaseSetup, &CQuorviID32View::OnDatabaseSetup);
}

void CQuorviID32View::OnDatabaseSetup() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CDatabaseSetupDlg dialog(&doc->GetLabel(), 1, 0, nullptr);
    // Connections are saved with the label: a change must reach the file.
    if (dialog.DoModal() == fw::IDOK && dialog.IsDataChanged()) doc->SetModifiedFlag(true);
}
