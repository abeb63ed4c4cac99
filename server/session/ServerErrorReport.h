#pragma once
// How a dialog whose opening fill failed reports the server's error: it sends its registered message to the
// main window, which shows the message (or, for a refused login, asks for a new one) and answers non-zero
// when the dialog should try again.

#include "server/soap/OrvaneWebServicesException.h"

#include <cstdint>

class TDataSource;
namespace fw {
class MainFrame;
class RegisteredMessage;
} // namespace fw

// What a sender about one of the label's connections sends: the error and that connection.
struct ServerSourceError {
    OrvaneWebServices::Exception error;
    TDataSource* dataSource = nullptr;
};

const fw::RegisteredMessage& DownloadTemplateErrorMessage(); // "CDownloadTemplateDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& UploadTemplateErrorMessage();   // "CUploadTemplateDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& LayersErrorMessage();           // "CLayersDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& PromptOptionsErrorMessage();    // "CPromptOptionsDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& DataSourceTreeErrorMessage();   // "TDataSourceTree::WM_KDW_ERROR"

// Sends the error to the main window; without one (a dialog run on its own) the error is handled here.
intptr_t ReportServerError(const fw::RegisteredMessage& message, const OrvaneWebServices::Exception& error);

// The main window's answer: non-zero only when, after a refused login (110), the user gave a new one in the
// connection wizard of the active label view (ConnectServerDataSource; without a label window the wizard
// still runs and the login goes to the preferences); any other error is shown and answered 0. Every sender
// reports the one error type, which carries its own code, so the code is never read through a type the
// error is not.
intptr_t OnServerError(const OrvaneWebServices::Exception& error, TDataSource* dataSource = nullptr);

// Makes the main window answer the server dialogs' messages with OnServerError.
void HandleServerErrors(fw::MainFrame& frame);
