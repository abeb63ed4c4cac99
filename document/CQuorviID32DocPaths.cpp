// Where the document lies, for the paths its label stores relative to it.

#include "document/CQuorviID32Doc.h"

#include <QDir>
#include <QFileInfo>

void CQuorviID32Doc::SetPathName(const QString& path, bool addToMru) {
    fw::Document::SetPathName(path, addToMru);
    label_.RebaseStoredPaths(QFileInfo(GetPathName()).absolutePath());
}

QString CQuorviID32Doc::RebaseStoredPathsFor(const QString& path) {
    const QString folder = label_.GetDocumentFolder();
    // A label never saved took its relative paths from the current folder.
    if (folder.isEmpty()) label_.SetDocumentFolder(QDir::currentPath());
    label_.RebaseStoredPaths(QFileInfo(path).absolutePath());
    // The document's own copy of the printer names is written into the label on every save: it follows.
    QString driver, device, output;
    label_.GetPrinterName(driver, device, output);
    if (devNames_ && devNames_->device == device) devNames_->output = output;
    return folder;
}
