#include "framework/ui/docview/file_prompt.h"

#include "framework/ui/dialogs/modal_hook.h"

#include <QFileDialog>

namespace fw {

QString PromptFileName(QWidget* owner, const FilePromptRequest& request) {
    const QString description = request.open ? QStringLiteral("file open dialog") : QStringLiteral("file save dialog");
    if (std::optional<QString> answer = AskModalStep<QString>("file", request, description)) return *answer;
    if (request.open) return QFileDialog::getOpenFileName(owner, {}, request.initialPath, request.filter);
    return QFileDialog::getSaveFileName(owner, {}, request.initialPath, request.filter);
}

} // namespace fw
