// Help > System Information... with a label window active: the dialog measures this view's document, where the main
// window's own command has none to measure.

#include "view/CQuorviID32View.h"

#include "app/frame/CSysInfoDlg.h"
#include "document/CQuorviID32Doc.h"

namespace {
constexpr int kIdHelpSystemInfo = 32808;
} // namespace

void CQuorviID32View::RegisterSystemInformationCommand() {
    OnCommand(kIdHelpSystemInfo, &CQuorviID32View::OnHelpSystemInfo);
}

void CQuorviID32View::OnHelpSystemInfo() {
    CSysInfoDlg dialog(this);
    dialog.SetDocument(GetDocument());
    dialog.DoModal();
}
