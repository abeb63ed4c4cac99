/*
 * Turns the download dialog into a mere chooser for the template to revise. It keeps the inherited
 * filling and searching, but its own OnOK stores the selection instead of downloading.
 */
#include "server/dialogs/CSelectReviseTemplateDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/dialogs/CTemplateList.h"
#include "server/dialogs/ServerDialogStringIds.h"

bool CSelectReviseTemplateDlg::OnInitDialog() {
    CDownloadTemplateDlg::OnInitDialog();
    setWindowTitle(fw::Str(kIdsSelectTemplateToRevise));
    // The box is hidden, not left out, since the inherited DoDataExchange still refers to it.
    ShowItem(IDC_CHECK_OUT, false);
    return true;
}

void CSelectReviseTemplateDlg::OnOK() {
    if (!UpdateData(true)) return;
    serviceId_ = Services().SelectedServiceId();
    if (Templates().selectedItems().isEmpty()) {
        fw::AfxMessageBox(kIdsSelectTemplateFirst);
        return;
    }
    // Id, name and description are copied now, so that the getters do not depend on the list once
    // the dialog has ended.
    templateRecordId_ = Templates().GetSelectedTemplateId();
    Templates().GetSelectedItemText(CTemplateList::kName, templateName_);
    Templates().GetSelectedItemText(CTemplateList::kDescription, templateDescription_);
    EndDialog(fw::IDOK);
}
