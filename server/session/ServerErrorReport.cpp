#include "server/session/ServerErrorReport.h"

#include "server/session/ServerConnection.h"

#include "framework/ui/docview/app.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/messages.h"

#include <any>

const fw::RegisteredMessage& DownloadTemplateErrorMessage() {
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
    if (fw::MainFrame* frame = app ? app->GetMainWnd() : nullptr) return frame->Send(message, error);
    return OnServerError(error);
}

intptr_t OnServerError(const OrvaneWebServices::Exception& error) {
    constexpr int kLoginInvalid = 110;
    // A refused login asks for a new one (its message in the login dialog) and lets the caller try again;
    // this also works without an open label, so the refusal is never swallowed.
    if (error.GetErrorCode() == kLoginInvalid) return ConnectServerLogin(true, kLoginInvalid) ? 1 : 0;
    OrvaneWebServices::Exception(error.GetErrorCode()).GetErrorMessage(true);
    return 0;
}

void HandleServerErrors(fw::MainFrame& frame) {
    for (const fw::RegisteredMessage* message :
         {&DownloadTemplateErrorMessage(), &UploadTemplateErrorMessage(), &LayersErrorMessage(),
          &PromptOptionsErrorMessage(), &DataSourceTreeErrorMessage()}) {
        frame.Handle(*message, [](const std::any& payload) -> intptr_t {
            const auto* error = std::any_cast<OrvaneWebServices::Exception>(&payload);
            return error ? OnServerError(*error) : 0;
        });
    }
}
