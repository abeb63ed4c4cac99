#pragma once
// Joins PDF files into one, their pages in the order given (qpdf copies the pages with their fonts; page
// contents are copied as they are, not compressed again).

#include <QString>
#include <QStringList>

// False when a part cannot be read or the output cannot be written (nothing is promised about `output`
// then: the caller writes to a temporary file).
bool JoinPdfFiles(const QStringList& parts, const QString& output);
