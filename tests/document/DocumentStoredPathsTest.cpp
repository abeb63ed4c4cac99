// Relative paths a label stores (here a merge file) lie beside its document: they are read from the
// document's folder whatever the current folder, and saving into another folder keeps them naming the
// same files.

#include "document/CQuorviID32Doc.h"
#include "framework/core/printer_settings.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives null when the label has no data source, more than one, or a single one of another type, so
// callers assert the result before using it. The pointer is borrowed from the document and must
// not outlive it.
CFileSource* OnlyMergeField(CQuorviID32Doc& doc) {
    const std::vector<CDataSource*> sources = doc.GetLabel().GetAllDataSources();
    return sources.size() == 1 ? dynamic_cast<CFileSource*>(sources.front()) : nullptr;
}

// The header line names the column that the merge field asks for, and the single record below it
// is what GetCurrentData returns. True means that the file opened and bytes were written; the file
// is closed on return, so the data is on disk before a document reads it.
bool WriteRecords(const QString& path, const QByteArray& firstCode) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("Code\n" + firstCode + "\n") > 0;
}

TEST(DocumentStoredPaths, RelativeMergeFilesAreReadBesideTheDocumentAndKeptThroughSaveAs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir home(dir.filePath(QStringLiteral("home")));
    const QDir other(dir.filePath(QStringLiteral("other")));
    // mkpath creates missing parents too, so making home/sub also makes home.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("sub"))) && QDir().mkpath(other.path()));
    ASSERT_TRUE(WriteRecords(home.filePath(QStringLiteral("records.csv")), "HOME1"));
    ASSERT_TRUE(WriteRecords(home.filePath(QStringLiteral("sub/records.csv")), "HOME2"));
    // Files of the same names beside the copy: a path that moved with the document would read these.
    ASSERT_TRUE(WriteRecords(other.filePath(QStringLiteral("records.csv")), "OTHER"));
    const QString absolute = home.filePath(QStringLiteral("records.csv"));

    // The test compares two things: the path text found in the saved copy and the first record
    // read through it. The record tells which of the equally named files was opened.
    struct Case {
        QString stored;
        QDir saveInto;
        QString storedAfter;
        QString firstCode;
    };
    // Saving into the same folder leaves the relative text alone. Saving elsewhere turns it into
    // an absolute path into home, including the part below sub, and a path that was already
    // absolute stays as it is.
    const Case cases[] = {
        {QStringLiteral("records.csv"), home, QStringLiteral("records.csv"), QStringLiteral("HOME1")},
        {QStringLiteral("records.csv"), other, absolute, QStringLiteral("HOME1")},
        {QStringLiteral("sub/records.csv"), other, home.filePath(QStringLiteral("sub/records.csv")),
         QStringLiteral("HOME2")},
        {absolute, other, absolute, QStringLiteral("HOME1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored + QStringLiteral(" saved into ") + c.saveInto.path()).toStdString());
        const QString original = home.filePath(QStringLiteral("label.qvl"));
        {
            // This document is gone before the file is opened again, so what follows can come only
            // from what was stored.
            CQuorviID32Doc doc;
            auto field = std::make_unique<CFileSource>();
            field->Create(0, c.stored, QStringLiteral("Code"), 0);
            // The text object brings the only data source on the label, which OnlyMergeField
            // relies on.
            doc.GetLabel().AddObject(std::make_unique<CText>(), std::move(field));
            ASSERT_TRUE(doc.SaveToFile(original)); // written as given
        }
        CQuorviID32Doc opened;
        ASSERT_TRUE(opened.OnOpenDocument(original));
        ASSERT_TRUE(OnlyMergeField(opened));
        // The test does not change the current folder, so a relative path yields this record only
        // if it is resolved against the folder of the opened document.
        EXPECT_EQ(OnlyMergeField(opened)->GetCurrentData(), c.firstCode);

        const QString copy = c.saveInto.filePath(QStringLiteral("copy.qvl"));
        ASSERT_TRUE(opened.DoSave(copy, true));
        // The open document now belongs to the new folder but must still read the old file. With
        // records.csv saved into other, a path left relative would give OTHER here instead of
        // HOME1.
        EXPECT_EQ(opened.GetLabel().GetDocumentFolder(), c.saveInto.absolutePath());
        EXPECT_EQ(OnlyMergeField(opened)->GetCurrentData(), c.firstCode);

        CQuorviID32Doc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(copy));
        ASSERT_TRUE(OnlyMergeField(reopened));
        EXPECT_EQ(OnlyMergeField(reopened)->GetPath(), c.storedAfter);
        EXPECT_EQ(OnlyMergeField(reopened)->GetCurrentData(), c.firstCode);
        // Three cases write the same copy in other, so it is removed to let each one start without
        // a file from the case before.
        ASSERT_TRUE(QFile::remove(copy));
    }
}

// The PDF file printer's output file is such a path too; it keeps naming the same file through further saves.
TEST(DocumentStoredPaths, ARelativePdfFileKeepsItsPlaceThroughSaveAsAndLaterSaves) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir home(dir.filePath(QStringLiteral("home")));
    const QDir other(dir.filePath(QStringLiteral("other")));
    ASSERT_TRUE(QDir().mkpath(home.path()) && QDir().mkpath(other.path()));
    const QString original = home.filePath(QStringLiteral("label.qvl"));
    const QString pdfPrinter = QString::fromUtf16(fw::kPdfPrinterName);
    {
        CQuorviID32Doc doc;
        fw::PrinterSettings settings;
        settings.printerName = pdfPrinter;
        settings.pageSizeId = int(QPageSize::Letter);
        settings.paperSizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        settings.resolution = 300;
        // The arguments are driver, device and output, in the order in which GetPrinterName hands
        // them back below.
        doc.GetLabel().SetPrinterName(QStringLiteral("PDF"), pdfPrinter, QStringLiteral("out.pdf"));
        doc.GetLabel().SetDevMode(settings.ToBlob());
        ASSERT_TRUE(doc.SaveToFile(original));
    }
    // Opens a new document on every call, so the output name is the one on disk and not one held
    // in memory. EXPECT is used because the fatal ASSERT macros cannot stand in a function that
    // returns a value.
    const auto storedOutput = [](const QString& path) {
        CQuorviID32Doc doc;
        EXPECT_TRUE(doc.OnOpenDocument(path));
        QString driver, device, output;
        doc.GetLabel().GetPrinterName(driver, device, output);
        return output;
    };
    EXPECT_EQ(storedOutput(original), QStringLiteral("out.pdf"));
    CQuorviID32Doc opened;
    ASSERT_TRUE(opened.OnOpenDocument(original));
    const QString copy = other.filePath(QStringLiteral("copy.qvl"));
    ASSERT_TRUE(opened.DoSave(copy, true));
    EXPECT_EQ(storedOutput(copy), home.filePath(QStringLiteral("out.pdf")));
    // The second save starts from a path that is already absolute. Resolving it again against the
    // document's new folder would be wrong, so the result must still point into home.
    ASSERT_TRUE(opened.DoSave(copy, true));
    EXPECT_EQ(storedOutput(copy), home.filePath(QStringLiteral("out.pdf")));
}

// A picture named by data is found beside the document, not in the current folder.
TEST(DocumentStoredPaths, APictureNamedByARelativePathIsReadBesideTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("logo.png"))));
    CQuorviID32Doc doc;
    auto owned = std::make_unique<CImage>();
    // Ownership moves to the label on the next line; this pointer stays usable as long as the
    // document holds the image.
    CImage* image = owned.get();
    doc.GetLabel().AddObject(std::move(owned));
    const QString name = QStringLiteral("logo.png");
    ASSERT_FALSE(QFileInfo::exists(name)) << "the current folder must not hold the picture";
    // Only the document folder changes between this check and the last one, so the different
    // answers come from it alone.
    EXPECT_FALSE(image->IsPictureReadable(&name));
    doc.GetLabel().SetDocumentFolder(dir.path());
    EXPECT_TRUE(image->IsPictureReadable(&name));
}

} // namespace
