// A label printed from a record chosen in the merge file's record browser, end to end: a 10,000-record CSV
// (quoted commas, a line break inside a quoted value, accented text in UTF-8 or Windows-1252) feeds a text
// through Merge File Info's File Info; the program itself prints one label to a PDF file, whose text is read
// back with pdftotext.

#include "ProgramSandbox.h"

#include "tests/merge/MergeCsvFixture.h"
#include "tests/support/LabelWindow.h"
#include "tests/support/pdf/PdfPages.h"

#include "datasources/merge/CMergeFileFieldDlg.h"
#include "datasources/merge/FileBrowseDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/printer_settings.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/objects/CText.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using mergetest::CsvEncoding;

// One text joining the four fields of the file, each on its own line.
void BuildMergeLabel(CQuorviID32Doc& doc, const QString& csv, const QString& pdf) {
    CQVDLabel& label = doc.GetLabel();
    testsupport::SetOneCellLayout(label, QSize(5760, 2880));
    auto link = std::make_unique<CMultiSource>();
    link->Create();
    const char* names[] = {"Code", "Name", "Note", "City"};
    for (int index = 0; index < 4; ++index) {
        auto field = std::make_unique<CFileSource>();
        field->Create(0, csv, QString::fromLatin1(names[index]), index);
        link->AddField(label.AddDataSource(std::move(field), false), QStringLiteral("\\013\\010"), 0, CDataStripper());
    }
    auto text = std::make_unique<CText>();
    LogFont font = CText::MakeDefaultFont();
    font.height = -200;
    text->SetFont(font);
    text->SetPosition(144, -144);
    label.AddObject(std::move(text), std::move(link));
    fw::PrinterSettings settings;
    settings.printerName = QString::fromUtf16(fw::kPdfPrinterName);
    settings.pageSizeId = int(QPageSize::Letter);
    settings.paperSizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    settings.resolution = 300;
    label.SetPrinterName(QStringLiteral("PDF"), settings.printerName, pdf);
    label.SetDevMode(settings.ToBlob());
}

// The record typed into File Info becomes the start record of every field of the file.
void ChooseRecord(CQuorviID32Doc& doc, int recordNumber) {
    fw::test::ModalScript ms;
    ms.On<FileBrowseDlg>([recordNumber](DialogDriver& d) {
        d.SetText(FileBrowseDlg::IDC_RECORD, QString::number(recordNumber));
        return d.Press(fw::IDOK);
    });
    ms.On<CMergeFileFieldDlg>([](DialogDriver& d) {
        d.Click(CMergeFileFieldDlg::IDC_FILE_INFO);
        return d.Press(fw::IDOK);
    });
    QList<CDataSource*> list;
    doc.GetMergeFileSources(list);
    const std::vector<CDataSource*> sources(list.begin(), list.end());
    CMergeFileFieldDlg dialog;
    dialog.SetFileSources(&doc.GetLabel(), sources);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_TRUE(dialog.ApplyFileSources(sources));
}

TEST(MergeRecordPrint, TheRecordChosenInTheBrowserIsThePrintedOne) {
    printtest::ProgramSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    for (const CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::Windows1252}) {
        const QString name = encoding == CsvEncoding::Utf8 ? QStringLiteral("utf8") : QStringLiteral("cp1252");
        SCOPED_TRACE(name.toStdString());
        const QDir work(sandbox.Work());
        ASSERT_TRUE(mergetest::WriteLargeCsv(work.filePath(name + ".csv"), 10000, encoding));
        {
            CQuorviID32Doc doc;
            BuildMergeLabel(doc, name + ".csv", name + ".pdf");
            doc.GetLabel().SetDocumentFolder(work.path());
            ChooseRecord(doc, 7778); // record 7777 after the field names
            ASSERT_TRUE(doc.SaveToFile(work.filePath(name + ".qvl")));
        }
        const printtest::ProgramResult run = sandbox.Run(work.path(), {name + ".qvl", "/P1", "/E"});
        ASSERT_TRUE(run.endedByItself);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QString pdf = work.filePath(name + ".pdf");
        ASSERT_TRUE(QFileInfo::exists(pdf)) << run.errors.toStdString();
        const std::optional<QByteArray> text = testsupport::RunTool("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text);
        const QString printed = QString::fromUtf8(*text);
        for (const QString& expected :
             {mergetest::CodeOf(7777), mergetest::NameOf(7777), QStringLiteral("Line one 7777"),
              QStringLiteral("line two \u20ac"), mergetest::CityOf(7777)})
            EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << " in\n" << printed.toStdString();
        EXPECT_FALSE(printed.contains(mergetest::CodeOf(7776)));
        EXPECT_FALSE(printed.contains(mergetest::CodeOf(7778)));
    }
}

} // namespace
