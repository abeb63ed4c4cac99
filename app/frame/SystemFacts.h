#pragma once
// What the System Information dialog shows about the machine and the libraries the program runs on:
// memory from /proc/meminfo, file sizes, the operating system and the versions of the loaded libraries.

#include <QString>
#include <QStringList>
#include <QVector>

// A whole number with a "," before every third digit from the right: 1200000 -> "1,200,000".
QString GroupedNumber(qint64 value);
// Kilobytes (truncated), grouped, followed by " K".
QString KilobytesText(qint64 bytes);

// The physical memory available for new programs, in bytes, from meminfo text ("MemAvailable:", or
// "MemFree:" on kernels without it); -1 when neither is there.
qint64 AvailableMemoryFromMeminfo(const QByteArray& meminfo);
// The same for this machine's /proc/meminfo.
qint64 AvailableMemoryBytes();

// The size of the file at path in bytes; 0 when the path is empty or the file cannot be opened for reading.
qint64 ReadableFileSize(const QString& path);

// The operating system: its pretty name and kernel version.
QString OperatingSystemText();

// The version in the name of a shared object after its ".so.": "libQt6Core.so.6.4.2" -> "6.4.2"; empty when
// the name carries none.
QString SharedObjectVersion(const QString& fileName);
// The resolved path of the loaded shared object whose file name starts with stem ("libzint"), read from
// the process's /proc/self/maps; empty when no such library is loaded.
QString LoadedLibraryPath(const QString& stem);

// One row of the library list: a name for the user, the version the library reports of itself and the
// version of its file; "---" where one cannot be read.
struct LibraryVersionRow {
    QString name;
    QString productVersion;
    QString fileVersion;
};
QVector<LibraryVersionRow> LoadedLibraryVersions();
