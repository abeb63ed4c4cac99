#pragma once
// The file chooser of Open and Save As. Tests answer it through the modal hook's step "file" with a
// QString (an empty text = the user cancelled); the request is a FilePromptRequest.

#include <QString>

class QWidget;

namespace fw {

struct FilePromptRequest {
    bool open = true;    // Open: the file must exist; Save As: an existing file is confirmed first
    QString initialPath; // proposed name or folder
    QString filter;      // "Labels (*.qvl)"
    // Save As: added to a name typed without an extension ("qvl"), as the dialog adds it before it asks
    // whether to replace an existing file.
    QString defaultSuffix;
};

// The chosen path, or an empty text when cancelled.
QString PromptFileName(QWidget* owner, const FilePromptRequest& request);

} // namespace fw
