// The document's auto-save file: a complete copy of the document in the installation's AutoSave folder,
// rewritten on each tick of the view's auto-save timer and deleted after a successful save or on close.
// Only QVDxxxx.TMP files directly inside that folder are ever written or deleted, whatever a file read
// back says.

#include "app/ErrorReporting.h"
#include "app/settings/InstallKey.h"
#include "document/CQuorviID32Doc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <set>

namespace {

constexpr int kUniqueNumbers = 0x10000;

// Names given out in this run: a name is deleted again right after it was reserved, so without this two
// documents made in a row could be given the same file.
std::set<QString>& NamesGivenOut() {
    static std::set<QString> names;
    return names;
}

bool IsAutoSaveFileName(const QString& name) {
    // The same files that start-up recovery looks for (QVD*.TMP, letter case ignored).
    static const QRegularExpression pattern(QStringLiteral("^QVD[^/]*\\.TMP$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// True for a QVD*.TMP path directly inside the installation's AutoSave folder.
bool IsOwnAutoSaveFile(const QString& path) {
    if (path.isEmpty()) return false;
    QString installRoot;
    try {
        installRoot = GetInstallRoot();
    } catch (const TException&) {
        return false;
    }
    const QFileInfo file(path);
    if (!file.isAbsolute() || !IsAutoSaveFileName(file.fileName())) return false;
    const QString folder = QFileInfo(CQuorviID32Doc::AutoSaveFolder(installRoot)).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}

} // namespace

QString CQuorviID32Doc::AutoSaveFolder(const QString& installRoot) {
    return QDir(installRoot).filePath(QStringLiteral("AutoSave"));
}

bool CQuorviID32Doc::EnsureAutoSaveFolder(const QString& installRoot) {
    if (installRoot.isEmpty()) return false;
    const QString folder = AutoSaveFolder(installRoot);
    if (QFileInfo(folder).isDir()) return true;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

void CQuorviID32Doc::AssignAutoSaveName() {
    // A name read from a file is not ours to keep: only a name given out in this run stays.
    if (!autoSavePath_.isEmpty() && NamesGivenOut().count(autoSavePath_)) return;
    autoSavePath_.clear();
    QString installRoot;
    try {
        installRoot = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return;
    }
    if (!EnsureAutoSaveFolder(installRoot)) return;
    const QDir folder(AutoSaveFolder(installRoot));
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const int start = int(QRandomGenerator::global()->bounded(kUniqueNumbers - 1)) + 1;
    for (int i = 0; i < kUniqueNumbers; ++i) {
        const int number = (start + i) % kUniqueNumbers;
        if (number == 0) continue;
        const QString path =
            folder.filePath(QStringLiteral("QVD") + QString::number(number, 16).toUpper() + QStringLiteral(".TMP"));
        if (NamesGivenOut().count(path)) continue;
        // Creating the file exclusively reserves the name against other instances of the program.
        QFile reserve(path);
        if (!reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        reserve.close();
        reserve.remove();
        NamesGivenOut().insert(path);
        autoSavePath_ = path;
        return;
    }
}

bool CQuorviID32Doc::AutoSaveDocument() {
    // An opened document with parts reset for damage stays as its file until the user changes it: a copy of it,
    // and the modified mark a tick leaves, would only invite saving the reset parts over the file.
    if (!damagedParts_.isEmpty() && !IsModified()) return true;
    QString installRoot;
    try {
        installRoot = GetInstallRoot();
    } catch (const TException&) {
        return false;
    }
    if (!EnsureAutoSaveFolder(installRoot)) return false;
    SavePrinterToLabel();
    const QString autoSavePath = autoSavePath_;
    if (autoSavePath.isEmpty()) {
        SetModifiedFlag(true);
        return true;
    }
    if (!IsOwnAutoSaveFile(autoSavePath)) return false;
    // Something put in our place (a link to another file) is removed rather than written through.
    if (QFileInfo(autoSavePath).isSymLink() || (QFileInfo::exists(autoSavePath) && !QFileInfo(autoSavePath).isFile()))
        QFile::remove(autoSavePath);
    // The auto-save file carries the document's own path, so that recovery gives the document its name back.
    autoSavePath_ = GetPathName();
    bool written = false;
    try {
        written = fw::Document::OnSaveDocument(autoSavePath);
    } catch (...) {
        autoSavePath_ = autoSavePath;
        throw;
    }
    autoSavePath_ = autoSavePath;
    if (!written) return false;
    QFile::setPermissions(autoSavePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetModifiedFlag(true);
    return true;
}

void CQuorviID32Doc::DeleteAutoSaveFile() {
    if (IsOwnAutoSaveFile(autoSavePath_)) QFile::remove(autoSavePath_);
}
