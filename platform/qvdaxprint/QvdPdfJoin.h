#pragma once
// Joins PDF files into one, their pages in the order given: each file's pages with what they use (fonts,
// pictures) are read with qpdf and written out before the next file is read, so the join holds one file at
// a time; page contents are copied as they are, not compressed again.

#include <QString>
#include <QStringList>

// False when a part cannot be read or the output cannot be written (nothing is promised about `output`
// then: the caller writes to a temporary file).
bool JoinPdfFiles(const QStringList& parts, const QString& output);
