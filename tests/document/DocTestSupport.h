#pragma once
// Helpers of the document tests: documents filled with every kind of content, the stream bytes of a
// document, and the fixture folder.

#include "document/CQuorviID32Doc.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace doctest {

inline QString DataPath(const QString& name) {
    return QDir(QStringLiteral(QUORVI_TEST_DATA_DIR)).filePath(name);
}

// The document's stream as Serialize writes it.
QByteArray Stream(CQuorviID32Doc& doc);
// Objects of every kind (with every kind of source, and a group), two guides, a changed grid, units and
// flags, and all twelve prototypes changed from their defaults.
void FillEveryKind(CQuorviID32Doc& doc);
// Writes a file and returns its path inside dir.
QString WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

} // namespace doctest
