/*
 * Connects the Workflow commands to the dialogs that exchange label templates with a server.
 * RegisterServerWorkflowCommands fills the main frame's table with a handler and an enabler for
 * each command id, and WorkflowMenu builds entries with the same ids. The template handlers look
 * up the active label when they run, so no document is held between commands. Where a handler has
 * further steps, a dialog that is not confirmed ends it before them.
 */
#include "server/workflow/ServerWorkflowCommands.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/view.h"
#include "server/datasource/WorkflowServerConnectionKind.h"
#include "server/dialogs/CAffectedLabelsDlg.h"
#include "server/dialogs/CDownloadTemplateDlg.h"
#include "server/dialogs/CSelectReviseTemplateDlg.h"
#include "server/dialogs/CUploadReviseTemplateDlg.h"
#include "server/dialogs/CUploadTemplateDlg.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "server/session/ServerErrorReport.h"
#include "server/session/ServerLoginSource.h"
#include "view/serversource/ServerSourceConnection.h"

void OnDownloadTemplate(CMainFrame& frame) {
    // Taken before the download is opened, so it means the label that was active when the command
    // began. It may be null.
    CQuorviID32Doc* active = GetActiveLabelDoc();
    const bool labelHasServerSource = active && active->GetLabel().HasOrvaneKDWDatasource() &&
                                      !active->GetLabel().GetOrvaneKDWDatasourceConnString().isEmpty();
    // One source is enough: a connection string in the active label, or a server group other than
    // -1 in the preferences. The message appears only when both are lacking.
    if (!labelHasServerSource && CurrentPreferences().serverGroupTypeId == -1) {
        fw::AfxMessageBox(kIdsNoServerConnection);
        return;
    }
    CDownloadTemplateDlg dialog(true, nullptr);
    if (dialog.DoModal() != fw::IDOK) return;
    fw::Document* document = frame.OpenAsNewDocument(dialog.GetTempFilePath());
    if (!document) return;
    // The document was opened from a temporary path, so its title is set to the template's file
    // name afterwards.
    document->SetTitle(dialog.GetTemplateFileName());
    if (active)
        for (fw::View* view : active->Views())
            view->update();
    for (fw::View* view : document->Views())
        view->update();
}

void OnUploadTemplate() {
    CQuorviID32Doc* document = GetActiveLabelDoc();
    // The enabler already disables the command without a label, but this function can also be
    // called directly.
    if (!document) return;
    CUploadTemplateDlg dialog(document, nullptr);
    dialog.DoModal(); // the result changes nothing here
}

void OnReviseTemplate() {
    // The label is chosen before the dialogs run, and this same one goes to the last of them.
    CQuorviID32Doc* document = GetActiveLabelDoc();
    if (!document) return;
    CSelectReviseTemplateDlg select(nullptr);
    if (select.DoModal() != fw::IDOK) return;
    // The login comes from the preferences, not from the label's data source. The record id is
    // that of the template picked in the first dialog.
    CAffectedLabelsDlg affected(PreferencesServerLogin(), select.GetTemplateRecordId(), nullptr);
    if (affected.DoModal() != fw::IDOK) return;
    CUploadReviseTemplateDlg revise(select.GetServiceId(), select.GetTemplateRecordId(), select.GetTemplateName(),
                                    select.GetTemplateDescription(), document, nullptr);
    revise.DoModal();
}

void RegisterServerWorkflowCommands(CMainFrame& frame, const WorkflowCommandTable& table) {
    HandleServerErrors(frame);
    InstallWorkflowServerConnectionKind();
    // The handler keeps a reference to the frame, so the frame must outlive the table's entries.
    table.onCommand(kIdDownloadTemplate, [&frame] { OnDownloadTemplate(frame); });
    // Enabled without a label too; OnDownloadTemplate itself reports a missing connection.
    table.onUpdate(kIdDownloadTemplate, [](fw::CmdUI& ui) { ui.Enable(true); });
    // Upload works on the active label; the main frame takes it when the view passes it on.
    table.onCommand(kIdUploadTemplate, [] { OnUploadTemplate(); });
    table.onUpdate(kIdUploadTemplate, [](fw::CmdUI& ui) { ui.Enable(GetActiveLabelDoc() != nullptr); });
    // With a label window its view takes the command (CQuorviID32View::OnServerDataSourceConnection); without
    // one the same wizard keeps the login in the preferences.
    table.onCommand(kIdServerDataSourceConnection, [] {
        ServerSourceRequest request;
        request.savePreferences = true;
        RunServerSourceConnection(request, nullptr, nullptr);
    });
    table.onUpdate(kIdServerDataSourceConnection, [](fw::CmdUI& ui) { ui.Enable(true); });
    table.onCommand(kIdReviseTemplate, [] { OnReviseTemplate(); });
    table.onUpdate(kIdReviseTemplate, [](fw::CmdUI& ui) { ui.Enable(GetActiveLabelDoc() != nullptr); });
}

fw::MenuSpec WorkflowMenu(bool withDocument) {
    std::vector<fw::MenuSpec> items{fw::MenuItem(kIdDownloadTemplate, QStringLiteral("&Download Template..."))};
    // These two need an active label. With them the menu has five entries including the separator,
    // otherwise three.
    if (withDocument) {
        items.push_back(fw::MenuItem(kIdUploadTemplate, QStringLiteral("&Upload Template...")));
        items.push_back(fw::MenuItem(kIdReviseTemplate, QStringLiteral("&Revise Template...")));
    }
    items.push_back(fw::MenuSeparator());
    items.push_back(fw::MenuItem(kIdServerDataSourceConnection, QStringLiteral("&Last Saved Settings...")));
    return fw::MenuPopup(QStringLiteral("Wor&kflow"), std::move(items));
}
