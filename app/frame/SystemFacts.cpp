/*
 * Gathers facts about the machine and the running process as numbers or display text.
 * LoadedLibraryVersions finds shared objects in the process's memory map through
 * LoadedLibraryPath, takes the file version from the resolved file name and pairs it with the
 * version that the library or the build reports. A fact that cannot be read does not raise an
 * error: numbers fall back to -1 or 0, paths to an empty string and version cells to "---".
 */
#include "app/frame/SystemFacts.h"

#include "app/AppVersion.h"
#include "framework/core/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtGlobal>

#include <zint.h>

namespace {

constexpr char kSysFactsUnknown[] = "---";

QString ProgramBuildVersion() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quorvi::kVersionMajor)
        .arg(quorvi::kVersionMinor)
        .arg(quorvi::kVersionBuild)
        .arg(quorvi::kVersionRevision);
}

// zint reports major * 10000 + minor * 100 + release (a development build adds a fourth digit group).
QString ZintVersionText() {
    int version = ZBarcode_Version();
    if (version <= 0) return QString::fromLatin1(kSysFactsUnknown);
    // A fourth digit group makes the number ten times larger, so its last digit is dropped: 211009
    // becomes 21100, shown as 2.11.0.
    if (version >= 100000) version /= 10;
    return QStringLiteral("%1.%2.%3").arg(version / 10000).arg(version / 100 % 100).arg(version % 100);
}

QString FileVersionOf(const QString& path) {
    const QString version = SharedObjectVersion(QFileInfo(path).fileName());
    return version.isEmpty() ? QString::fromLatin1(kSysFactsUnknown) : version;
}

} // namespace

QString GroupedNumber(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so an insertion never shifts a position still to be visited: 1200000
    // gets its commas at 4 and then at 1. Stopping at 0 keeps a three-digit number free of a
    // leading comma.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString KilobytesText(qint64 bytes) {
    return GroupedNumber(bytes / 1024) + QStringLiteral(" K");
}

qint64 AvailableMemoryFromMeminfo(const QByteArray& meminfo) {
    qint64 freeKb = -1;
    for (const QByteArray& line : meminfo.split('\n')) {
        // Collapses the padding, so field 0 is the name with its colon and field 1 the amount in
        // kB.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        bool ok = false;
        const qint64 kb = fields[1].toLongLong(&ok);
        if (!ok || kb < 0) continue;
        if (fields[0] == "MemAvailable:") return kb * 1024;
        // Only remembered, because a MemAvailable line may still follow and takes precedence.
        if (fields[0] == "MemFree:") freeKb = kb;
    }
    return freeKb < 0 ? -1 : freeKb * 1024;
}

qint64 AvailableMemoryBytes() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return AvailableMemoryFromMeminfo(file.read(64 * 1024)); // /proc files report no size
}

qint64 ReadableFileSize(const QString& path) {
    if (path.isEmpty()) return 0;
    QFile file(path);
    // Opening the file makes one that exists but is unreadable count as 0.
    return file.open(QIODevice::ReadOnly) ? file.size() : 0;
}

QString OperatingSystemText() {
    return QStringLiteral("%1 (%2 %3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

QString SharedObjectVersion(const QString& fileName) {
    const int at = fileName.indexOf(QLatin1String(".so."));
    return at < 0 ? QString() : fileName.mid(at + 4);
}

QString LoadedLibraryPath(const QString& stem) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    // /proc files report no size, so they are read to their end rather than tested with atEnd().
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        // The path is the last column of a maps line and the columns before it hold no slash, so
        // the first slash starts it.
        const int slash = line.indexOf(QLatin1Char('/'));
        if (slash < 0) continue;
        const QString path = line.mid(slash);
        const QFileInfo info(path);
        if (!info.fileName().startsWith(stem) || !info.fileName().contains(QLatin1String(".so"))) continue;
        // Follows symbolic links, so that the name can carry the full version number. The result
        // is empty when the file no longer exists under that name, and the mapped path then serves
        // instead. The first matching line decides; a library is usually mapped in several pieces.
        const QString resolved = info.canonicalFilePath();
        return resolved.isEmpty() ? path : resolved;
    }
    return {};
}

QVector<LibraryVersionRow> LoadedLibraryVersions() {
    const QString unknown = QString::fromLatin1(kSysFactsUnknown);
    QVector<LibraryVersionRow> rows;
    const QString qtPath = LoadedLibraryPath(QStringLiteral("libQt6Core"));
    rows.append({fw::Str(91110u), QString::fromLatin1(qVersion()), qtPath.isEmpty() ? unknown : FileVersionOf(qtPath)});
    const QString zintPath = LoadedLibraryPath(QStringLiteral("libzint"));
    rows.append({fw::Str(91111u), ZintVersionText(), zintPath.isEmpty() ? unknown : FileVersionOf(zintPath)});
    // Hunspell has no call that reports its version: the file's name carries it ("libhunspell-1.7.so.0").
    const QString hunspellPath = LoadedLibraryPath(QStringLiteral("libhunspell"));
    QString hunspellProduct = unknown;
    if (!hunspellPath.isEmpty()) {
        const QString name = QFileInfo(hunspellPath).fileName();
        const int dash = name.indexOf(QLatin1Char('-'));
        const int so = name.indexOf(QLatin1String(".so"));
        // In "libhunspell-1.7.so.0" the dash is at 11 and ".so" at 15, so the three characters
        // from 12 on give "1.7".
        if (dash > 0 && so > dash) hunspellProduct = name.mid(dash + 1, so - dash - 1);
    }
    rows.append({fw::Str(91112u), hunspellProduct, hunspellPath.isEmpty() ? unknown : FileVersionOf(hunspellPath)});
    // The label engine and the proofreading library are built with the program and carry its version.
    rows.append({fw::Str(91113u), ProgramBuildVersion(), ProgramBuildVersion()});
    // Reported only if it is mapped at the time of this call; the label engine's row above needs
    // no lookup.
    const bool proofreading = !LoadedLibraryPath(QStringLiteral("libquorvi_proofread")).isEmpty();
    rows.append({fw::Str(91114u), proofreading ? ProgramBuildVersion() : unknown,
                 proofreading ? ProgramBuildVersion() : unknown});
    return rows;
}
