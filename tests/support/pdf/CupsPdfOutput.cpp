/*
 * Finds the PDF a print job left behind by comparing folder listings. A caller takes the folders
 * and a listing before printing, then polls until a file appears that the listing lacks.
 */
#include "tests/support/pdf/CupsPdfOutput.h"

#include "tests/support/pdf/PdfPages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace testsupport {

QStringList CupsPdfOutputFolders() {
    // This value stays if the configuration cannot be read or has no "Out" line. A commented
    // "#Out" line does not match below, and of several matches the last one wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("Out ")) || line.startsWith(QLatin1String("Out\t")))
                out = line.mid(4).trimmed();
        }
    }
    out.replace(QLatin1String("${HOME}"), QDir::homePath());
    out.replace(QLatin1String("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
    return {out, QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

// Absolute paths make two listings comparable; a folder that does not exist adds nothing.
QSet<QString> PdfFilesIn(const QStringList& folders) {
    QSet<QString> files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(info.absoluteFilePath());
    return files;
}

QString WaitForNewPdf(const QStringList& folders, const QSet<QString>& before, int waitMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs) {
        // Lists the folders anew in each round, so a file that grew from 4000 to 9000 bytes during
        // the half second is passed over now and tried again later.
        for (const QString& file : PdfFilesIn(folders)) {
            if (before.contains(file)) continue;
            // cups-pdf writes the file in steps: it is done when its size holds and it has pages.
            const qint64 size = QFileInfo(file).size();
            QThread::msleep(500);
            if (size > 0 && QFileInfo(file).size() == size && PdfPageCount(file) > 0) return file;
        }
        QThread::msleep(250);
    }
    return QString();
}

} // namespace testsupport
