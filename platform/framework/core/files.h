#pragma once
// File-system helpers with the semantics of the Windows calls the program relies on: unique temporary
// names in a given folder and wildcard searches that ignore case.

#include <QString>
#include <QStringList>

namespace fw {

// Creates an empty file "<first 3 characters of prefix><4 upper-case hex digits>.TMP" in dir and returns
// its path, or an empty string when dir is missing or no file can be created there. A name is never
// returned twice in one process, even after its file was deleted.
QString MakeTempFileName(const QString& dir, const QString& prefix);

// Names (not paths) of the files in dir that match the wildcard pattern ('*' and '?'; "*.*" matches every
// name), sorted by name. Folders are not listed.
QStringList FindFiles(const QString& dir, const QString& pattern, bool caseInsensitive = true);

} // namespace fw
