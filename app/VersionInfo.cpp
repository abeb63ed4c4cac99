#include "app/VersionInfo.h"

#include "app/AppVersion.h"
#include "app/ErrorReporting.h"
#include "app/settings/InstallKey.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString BuildVersion() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quorvi::kVersionMajor)
        .arg(quorvi::kVersionMinor)
        .arg(quorvi::kVersionBuild)
        .arg(quorvi::kVersionRevision);
}

bool IsProgramFile(const QString& path) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString candidate = QFileInfo(path).canonicalFilePath(); // empty when the file does not exist
    return !candidate.isEmpty() && candidate == program;
}

// The installation folder must be readable, as for every file of the installation.
bool InstallationReadable() {
    try {
        GetInstallRoot();
        return true;
    } catch (const TException& error) {
        ReportException(error);
        return false;
    }
}

} // namespace

bool GetFileVersionString(const QString& path, QString& text) {
    if (!IsProgramFile(path)) return false;
    text = BuildVersion();
    return true;
}

bool GetProgramVersion(QString& text) {
    if (!InstallationReadable()) return false;
    return GetFileVersionString(QCoreApplication::applicationFilePath(), text);
}

bool GetEngineVersion(QString& text) {
    // The engine is built into the program from the same tree: its version is the program's.
    return GetProgramVersion(text);
}
