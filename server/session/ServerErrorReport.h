#pragma once
// How a dialog whose opening fill failed reports the server's error: it sends its registered message to the
// main window, which shows the message (or, for a refused login, asks for a new one) and answers non-zero
// when the dialog should try again.

#include "server/soap/OrvaneWebServicesException.h"

#include <cstdint>

namespace fw {
class MainFrame;
class RegisteredMessage;
} // namespace fw

const fw::RegisteredMessage& DownloadTemplateErrorMessage(); // "CDownloadTemplateDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& UploadTemplateErrorMessage();   // "CUploadTemplateDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& LayersErrorMessage();           // "CLayersDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& PromptOptionsErrorMessage();    // "CPromptOptionsDlg::WM_KDW_ERROR"
const fw::RegisteredMessage& DataSourceTreeErrorMessage();   // "TDataSourceTree::WM_KDW_ERROR"

// Sends the error to the main window; without one (a dialog run on its own) the error is handled here.
intptr_t ReportServerError(const fw::RegisteredMessage& message, const OrvaneWebServices::Exception& error);

// The main window's answer: non-zero only when, after a refused login (110), the user gave a new one;
// any other error is shown and answered 0. Every sender reports the one error type, which carries its own
// code, so the code is never read through a type the error is not.
intptr_t OnServerError(const OrvaneWebServices::Exception& error);

// Makes the main window answer the server dialogs' messages with OnServerError.
void HandleServerErrors(fw::MainFrame& frame);
