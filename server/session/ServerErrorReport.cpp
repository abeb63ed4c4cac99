/*
 * Carries server errors from dialogs to one handler and its answer back to them. ReportServerError
 * sends the error through the main window, where the handlers set by HandleServerErrors unpack it
 * and call OnServerError. That asks for a new login after code 110 and shows a message for other
 * codes. HandleServerErrors has to run before the window can answer in this way.
 */
#include "server/session/ServerErrorReport.h"

#include "view/CQuorviID32View.h"
#include "view/serversource/ServerSourceConnection.h"

#include "framework/ui/docview/app.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/messages.h"

#include <any>

const fw::RegisteredMessage& DownloadTemplateErrorMessage() {
    // A local static, created on first use; sender and handler get the same object.
    static const fw::RegisteredMessage message("CDownloadTemplateDlg::WM_KDW_ERROR");
    return message;
}

const fw::RegisteredMessage& UploadTemplateErrorMessage() {
    static const fw::RegisteredMessage message("CUploadTemplateDlg::WM_KDW_ERROR");
    return message;
}

const fw::RegisteredMessage& LayersErrorMessage() {
    static const fw::RegisteredMessage message("CLayersDlg::WM_KDW_ERROR");
    return message;
}

const fw::RegisteredMessage& PromptOptionsErrorMessage() {
    static const fw::RegisteredMessage message("CPromptOptionsDlg::WM_KDW_ERROR");
    return message;
}

const fw::RegisteredMessage& DataSourceTreeErrorMessage() {
    static const fw::RegisteredMessage message("TDataSourceTree::WM_KDW_ERROR");
    return message;
}

intptr_t ReportServerError(const fw::RegisteredMessage& message, const OrvaneWebServices::Exception& error) {
    fw::App* app = fw::App::Instance();
    // A missing application counts as a missing window, and the error is then handled directly
    // with no data source.
    if (fw::MainFrame* frame = app ? app->GetMainWnd() : nullptr) return frame->Send(message, error);
    return OnServerError(error);
}

intptr_t OnServerError(const OrvaneWebServices::Exception& error, TDataSource* dataSource) {
    constexpr int kLoginInvalid = 110;
    if (error.GetErrorCode() == kLoginInvalid) {
        // The view's success becomes 1, which tells the dialog to try again; a cancelled login
        // becomes 0.
        if (CQuorviID32View* view = GetActiveLabelView())
            return view->ConnectServerDataSource(false, dataSource == nullptr, true, dataSource, true, kLoginInvalid,
                                                 true, true)
                       ? 1
                       : 0;
        // Without a label window the login is still asked for, so a refused one is never swallowed.
        ServerSourceRequest request;
        // With no label view to take the login, the preferences are where it is kept.
        request.savePreferences = true;
        request.dataSource = dataSource;
        request.loginFailed = true;
        request.errorCode = kLoginInvalid;
        return RunServerSourceConnection(request, nullptr, nullptr) ? 1 : 0;
    }
    OrvaneWebServices::Exception(error.GetErrorCode()).GetErrorMessage(true);
    return 0;
}

void HandleServerErrors(fw::MainFrame& frame) {
    // The five messages share one handler, so a new server dialog's message must be added to this
    // list.
    for (const fw::RegisteredMessage* message :
         {&DownloadTemplateErrorMessage(), &UploadTemplateErrorMessage(), &LayersErrorMessage(),
          &PromptOptionsErrorMessage(), &DataSourceTreeErrorMessage()}) {
        frame.Handle(*message, [](const std::any& payload) -> intptr_t {
            // A sender may pass an error with its data source or a bare error. The pointer form of
            // any_cast gives null on a mismatch instead of throwing, so a payload of another type
            // is answered 0.
            if (const auto* about = std::any_cast<ServerSourceError>(&payload))
                return OnServerError(about->error, about->dataSource);
            const auto* error = std::any_cast<OrvaneWebServices::Exception>(&payload);
            return error ? OnServerError(*error) : 0;
        });
    }
}
