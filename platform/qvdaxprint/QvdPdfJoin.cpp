#include "qvdaxprint/QvdPdfJoin.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

bool JoinPdfFiles(const QStringList& parts, const QString& output) {
    try {
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper pages(joined);
        // The parts stay open until the joined file is written: their pages are copied from them then.
        std::vector<std::unique_ptr<QPDF>> open;
        // Read whole: qpdf reads a file object by object, each with a seek and a read of its own.
        std::vector<QByteArray> contents;
        contents.reserve(size_t(parts.size()));
        for (const QString& part : parts) {
            QFile file(part);
            if (!file.open(QIODevice::ReadOnly)) return false;
            contents.push_back(file.readAll());
            auto pdf = std::make_unique<QPDF>();
            pdf->processMemoryFile(QFile::encodeName(part).constData(), contents.back().constData(),
                                   size_t(contents.back().size()));
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*pdf).getAllPages())
                pages.addPage(page, false);
            open.push_back(std::move(pdf));
        }
        QPDFWriter writer(joined, QFile::encodeName(output).constData());
        // Qt compressed the page contents already; decoding and compressing them again costs most of a join.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdAXPrint: the printed pages cannot be joined: %s\n", e.what());
        return false;
    }
}
