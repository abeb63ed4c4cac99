#pragma once
// What the cups-pdf backend of the CUPS queue "PDF" writes: the folders it writes into and the PDF a new job
// left there, for the tests that print through a real queue.

#include <QSet>
#include <QString>
#include <QStringList>

namespace testsupport {

inline constexpr char kCupsPdfQueue[] = "PDF";

// cups-pdf's configured "Out" folder for this user, and the folder of anonymous jobs.
QStringList CupsPdfOutputFolders();
// The PDF files in those folders now.
QSet<QString> PdfFilesIn(const QStringList& folders);
// The first PDF that was not among `before`, once cups-pdf has finished writing it; empty after waitMs.
QString WaitForNewPdf(const QStringList& folders, const QSet<QString>& before, int waitMs);

} // namespace testsupport
