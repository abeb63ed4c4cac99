/*
 * Maps the result of reading a merge file to one message text, fills in its numbered placeholders
 * and shows it. The return value tells whether a message was shown.
 */
#include "datasources/merge/MergeFileProblem.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"

#include <QDir>

namespace {

constexpr unsigned kIdsMergeFileEmpty = 91520;
constexpr unsigned kIdsMergeFileDamaged = 91521;
constexpr unsigned kIdsMergeFileUnreadable = 91522;
constexpr unsigned kIdsMergeFileTooLarge = 91523;

} // namespace

bool ReportMergeFileProblem(const QString& path, const MergeFile::Text& text) {
    const QString shown = QDir::toNativeSeparators(path);
    unsigned id = 0;
    QStringList inserts{shown};
    switch (text.status) {
    case MergeFile::Status::Ok:
        // A file that was read without trouble but has no lines is still a problem, with its own
        // text.
        if (!text.lines.isEmpty()) return false;
        id = kIdsMergeFileEmpty;
        break;
    case MergeFile::Status::Unreadable:
        id = kIdsMergeFileUnreadable;
        break;
    case MergeFile::Status::TooLarge:
        id = kIdsMergeFileTooLarge;
        // Shifting by 20 bits turns bytes into whole megabytes; 67108864 would be shown as 64.
        inserts << QString::number(MergeFile::kMaxFileBytes >> 20);
        break;
    case MergeFile::Status::Binary:
    case MergeFile::Status::LineTooLong:
    case MergeFile::Status::TooManyFields:
        // Three kinds of damage share one text, which can name both limits as %2 and %3.
        id = kIdsMergeFileDamaged;
        inserts << QString::number(MergeFile::kMaxLineChars) << QString::number(MergeFile::kMaxFields);
        break;
    }
    QString message = fw::Str(id);
    // Placeholders count from 1, so the path is %1.
    for (int i = 0; i < inserts.size(); ++i)
        message.replace(QStringLiteral("%") + QString::number(i + 1), inserts[i]);
    fw::AfxMessageBox(fw::Msg{id, message}, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    return true;
}
