/*
 * Turns stored path texts into file paths and adjusts them when the document's folder changes.
 */
#include "qvd32/data/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace storedpath {

QString Resolve(const QString& documentFolder, const QString& stored) {
    if (stored.trimmed().isEmpty() || documentFolder.isEmpty() || !QFileInfo(stored).isRelative()) return stored;
    return QDir::cleanPath(QDir(documentFolder).absoluteFilePath(stored));
}

QString Rebase(const QString& stored, const QString& oldFolder, const QString& newFolder) {
    if (oldFolder.isEmpty()) return stored;
    const QString before = Resolve(oldFolder, stored);
    // An empty newFolder leaves a relative text unresolved, so the two differ and the absolute
    // path is returned.
    if (before == stored || before == Resolve(newFolder, stored)) return stored;
    return before;
}

} // namespace storedpath
