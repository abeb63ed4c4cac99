/*
 * Asks for a file path, first through the modal hook and, when that gives no answer, through Qt's
 * file dialog. When saving, both results pass through WithDefaultSuffix, so an answer from the
 * hook gets the same extension as a typed name.
 */
#include "framework/ui/docview/file_prompt.h"

#include "framework/ui/dialogs/modal_hook.h"

#include <QFileDialog>
#include <QFileInfo>

namespace fw {

namespace {

// With the suffix "qvl", "label" becomes "label.qvl" while "label.txt" stays. An empty path means
// cancelled and must stay empty.
QString WithDefaultSuffix(const QString& path, const FilePromptRequest& request) {
    if (path.isEmpty() || request.open || request.defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + request.defaultSuffix;
}

} // namespace

QString PromptFileName(QWidget* owner, const FilePromptRequest& request) {
    const QString description = request.open ? QStringLiteral("file open dialog") : QStringLiteral("file save dialog");
    if (std::optional<QString> answer = AskModalStep<QString>("file", request, description))
        return WithDefaultSuffix(*answer, request);
    if (request.open) return QFileDialog::getOpenFileName(owner, {}, request.initialPath, request.filter);
    QFileDialog dialog(owner, {}, request.initialPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return WithDefaultSuffix(dialog.selectedFiles().front(), request);
}

} // namespace fw
