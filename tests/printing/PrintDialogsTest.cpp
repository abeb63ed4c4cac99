// The dialogs around printing: Print Setup and the document's Print Setup command, the scan action combo,
// the Print Summary counts and the Scan Labels dialog (its range check, its scan and its report).

#include "PrintTestSupport.h"
#include "tests/support/TimerTurns.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/ScanError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "view/CQuorviID32View.h"
#include "view/print/CPrintSetupDlg.h"
#include "view/print/CPrintSummaryCombo.h"
#include "view/print/CScanDlg.h"
#include "view/print/PrintSummaryDlg.h"
#include "view/print/TPrintSummary.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using printtest::PrintInstallation;
using printtest::PrintLabelWindow;

namespace {

// The index in this array is the dialog's orientation value, so a radio's place can be compared
// directly with the number stored in the dialog or the layout. Keep the order when changing it:
// index 3 is rotated landscape, the value the document test expects after checking that radio.
constexpr int kOrientationRadios[] = {CPrintSetupDlg::IDC_PORTRAIT, CPrintSetupDlg::IDC_LANDSCAPE,
                                      CPrintSetupDlg::IDC_ROTATED_PORTRAIT, CPrintSetupDlg::IDC_ROTATED_LANDSCAPE};

QString PdfPrinter() {
    return QString::fromUtf16(kPdfPrinterName);
}

// The handler presses OK without touching a radio, so what comes back is what the dialog made of
// the value on opening. Given 7, radio 0 is checked and orientation reads 0 afterwards: the value
// out of range is replaced, not carried through.
TEST(PrintSetupDialog, AnOrientationOutsideTheFourQuarterTurnsShowsAndReturnsPortrait) {
    struct Case {
        int given;
        int shown; // index of the checked radio
    };
    // 0 to 3 must come back unchanged; 7 and -1 try both sides of the range.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.given);
        fw::test::ModalScript script;
        script.On<CPrintSetupDlg>([&](fw::test::DialogDriver& d) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.Check(kOrientationRadios[i]), i == c.shown ? 1 : 0) << i;
            return d.Press(fw::IDOK);
        });
        CPrintSetupDlg dialog;
        dialog.orientation = c.given;
        dialog.data.devNames = BuildDevNames(QStringLiteral("PDF"), PdfPrinter(), QStringLiteral("a.pdf"));
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
        EXPECT_EQ(dialog.orientation, c.shown);
    }
}

// Both buttons make the same edits, so any difference afterwards comes from the button alone. Each
// pass builds its own installation and window, and nothing from the Cancel pass reaches the OK
// pass.
TEST(PrintSetupDialog, TheDocumentsPrintSetupStoresPrinterAndOrientationOnlyOnOk) {
    for (const int button : {fw::IDCANCEL, fw::IDOK}) {
        SCOPED_TRACE(button);
        // Declared before the window so that it is destroyed after it: the window still finds the
        // installed services while it closes.
        PrintInstallation installation;
        PrintLabelWindow window;
        CQuorviID32Doc& doc = window.Doc();
        doc.GetLabel().SetPrinterName(QStringLiteral("PDF"), PdfPrinter(), QStringLiteral("before.pdf"));
        DocPrinterSettings settings;
        settings.printerName = PdfPrinter();
        settings.pageSizeId = int(QPageSize::Letter);
        settings.paperSizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        doc.GetLabel().SetDevMode(settings.ToBlob());
        doc.GetLabel().GetLayout().SetPrintOrientation(0);
        // The document takes the printer over only after name, settings and orientation are set on
        // the label. The modified flag is cleared last, so the IsModified checks below see only
        // what the command did.
        doc.LoadPrinterFromLabel();
        doc.SetModifiedFlag(false);
        fw::test::ModalScript script;
        script.On<CPrintSetupDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Text(CPrintSetupDlg::IDC_OUTPUT), QStringLiteral("before.pdf"));
            d.SelectString(CPrintSetupDlg::IDC_PRINTER, PdfPrinter());
            d.SetText(CPrintSetupDlg::IDC_OUTPUT, QStringLiteral("after.pdf"));
            d.SetCheck(CPrintSetupDlg::IDC_ROTATED_LANDSCAPE, 1);
            return d.Press(button);
        });
        doc.OnCmdMsg(fw::ID_FILE_PRINT_SETUP, nullptr, {});
        // An assertion that stops the test: if no dialog had come up, the Cancel checks below
        // would pass without proving anything.
        ASSERT_EQ(script.Log().size(), 1u);
        QString driver, device, output;
        doc.GetLabel().GetPrinterName(driver, device, output);
        // The printer picked in the dialog is the one the label already had, so the device is the
        // same for both buttons. Output file and orientation are what tell OK from Cancel.
        EXPECT_EQ(device, PdfPrinter());
        if (button == fw::IDOK) {
            EXPECT_EQ(output, QStringLiteral("after.pdf"));
            EXPECT_EQ(doc.GetLabel().GetLayout().GetPrintOrientation(), 3);
            EXPECT_TRUE(doc.IsModified());
        } else {
            EXPECT_EQ(output, QStringLiteral("before.pdf"));
            EXPECT_EQ(doc.GetLabel().GetLayout().GetPrintOrientation(), 0);
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

// The handler picks nothing, so the id and the size in millimetres must survive a dialog that
// merely shows the paper and is closed with OK.
TEST(PrintSetupDialog, OkKeepsAPaperTheListDoesNotOfferOfItsOwn) {
    // LastPageSize is a real paper here, the last id of Qt's enum. In the test of switching
    // printers it only marks that no paper was chosen.
    for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::Ledger, QPageSize::LastPageSize}) {
        SCOPED_TRACE(int(id));
        DocPrinterSettings settings;
        settings.printerName = PdfPrinter();
        settings.pageSizeId = int(id);
        settings.paperSizeMm = QPageSize(id).size(QPageSize::Millimeter);
        fw::test::ModalScript script;
        script.On<CPrintSetupDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Text(CPrintSetupDlg::IDC_PAPER), QPageSize::name(id));
            return d.Press(fw::IDOK);
        });
        CPrintSetupDlg dialog;
        dialog.data.devNames = BuildDevNames(QStringLiteral("PDF"), PdfPrinter(), QStringLiteral("a.pdf"));
        dialog.data.devMode = settings;
        ASSERT_EQ(dialog.DoModal(), fw::IDOK);
        ASSERT_TRUE(dialog.data.devMode);
        EXPECT_EQ(dialog.data.devMode->pageSizeId, int(id));
        EXPECT_EQ(dialog.data.devMode->paperSizeMm, settings.paperSizeMm);
    }
}

// Printers whose own paper is A4, as on many systems; the document's printer has gone from the system.
DocPrinterSystem A4Printers() {
    DocPrinterSystem system;
    system.defaultPrinterName = [] { return PdfPrinter(); };
    system.printerDefaults = [](const QString& name) -> std::optional<DocPrinterSettings> {
        // Any other name, such as "Office", has no defaults, so its dialog has only the settings
        // handed to it to go by.
        if (name != PdfPrinter()) return std::nullopt;
        DocPrinterSettings settings;
        settings.printerName = name;
        settings.pageSizeId = int(QPageSize::A4);
        settings.paperSizeMm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        return settings;
    };
    return system;
}

// Another printer keeps the label's paper (or the one just chosen) rather than its own default paper.
TEST(PrintSetupDialog, ChoosingAnotherPrinterKeepsThePaper) {
    // The printer system is shared by the whole process. The call returns the one it replaces,
    // which is put back at the end so that later tests do not meet these printers.
    const DocPrinterSystem previous = SetDocPrinterSystem(A4Printers());
    struct Case {
        QPageSize::PageSizeId label;
        QPageSize::PageSizeId chosenBeforeSwitching; // LastPageSize: none
        QPageSize::PageSizeId expected;
    };
    // A4 is expected in no row, because it could only come from the new printer's defaults. In the
    // third row the label has Letter, A5 is picked and then the printer changes: A5 must stay,
    // neither falling back to Letter nor becoming A4.
    const Case cases[] = {
        {QPageSize::Letter, QPageSize::LastPageSize, QPageSize::Letter},
        {QPageSize::Legal, QPageSize::LastPageSize, QPageSize::Legal},
        {QPageSize::Letter, QPageSize::A5, QPageSize::A5},
        {QPageSize::Custom, QPageSize::LastPageSize, QPageSize::Custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.label));
        DocPrinterSettings settings;
        settings.printerName = QStringLiteral("Office");
        settings.pageSizeId = int(c.label);
        // A custom paper has no size that follows from its id, so one is given: 101.6 x 152.4 mm
        // is 4 x 6 inches.
        settings.paperSizeMm =
            c.label == QPageSize::Custom ? QSizeF(101.6, 152.4) : QPageSize(c.label).size(QPageSize::Millimeter);
        fw::test::ModalScript script;
        script.On<CPrintSetupDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Text(CPrintSetupDlg::IDC_PRINTER), QStringLiteral("Office"));
            // The paper has to be picked before the printer, since the switch is what could
            // overwrite it.
            if (c.chosenBeforeSwitching != QPageSize::LastPageSize)
                d.SelectString(CPrintSetupDlg::IDC_PAPER, QPageSize::name(c.chosenBeforeSwitching));
            d.SelectString(CPrintSetupDlg::IDC_PRINTER, PdfPrinter());
            // For a custom paper the text in the list is left open; its id and size are still
            // compared after OK.
            if (c.expected != QPageSize::Custom) {
                EXPECT_EQ(d.Text(CPrintSetupDlg::IDC_PAPER), QPageSize::name(c.expected));
            }
            return d.Press(fw::IDOK);
        });
        CPrintSetupDlg dialog;
        dialog.data.devNames = BuildDevNames(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
        dialog.data.devMode = settings;
        ASSERT_EQ(dialog.DoModal(), fw::IDOK);
        ASSERT_TRUE(dialog.data.devMode);
        EXPECT_EQ(dialog.data.devMode->printerName, PdfPrinter());
        EXPECT_EQ(dialog.data.devMode->pageSizeId, int(c.expected));
        // The settings hold the label's paper, so their size is comparable only when no other was
        // picked. In the A5 row they still describe Letter.
        if (c.chosenBeforeSwitching == QPageSize::LastPageSize) {
            EXPECT_EQ(dialog.data.devMode->paperSizeMm, settings.paperSizeMm);
        }
    }
    SetDocPrinterSystem(previous);
}

// A new blank document's Print Setup shows the paper its page is drawn with, not the printer's own.
TEST(PrintSetupDialog, ANewDocumentShowsThePaperOfItsPage) {
    PrintInstallation installation;
    // With A4 as the printer's own paper, Letter in the dialog can only have come from the page.
    const DocPrinterSystem previous = SetDocPrinterSystem(A4Printers());
    CQuorviID32Doc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Layout sizes count 1440 units to the inch: 12240 / 1440 = 8.5 and 15840 / 1440 = 11. It is
    // asserted first because the Letter expected below rests on it.
    ASSERT_EQ(doc.GetLabel().GetLayout().GetPageSize(), QSize(12240, 15840)); // 8.5 x 11 in
    fw::test::ModalScript script;
    script.On<CPrintSetupDlg>([&](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.Text(CPrintSetupDlg::IDC_PAPER), QPageSize::name(QPageSize::Letter));
        return d.Press(fw::IDCANCEL);
    });
    doc.OnCmdMsg(fw::ID_FILE_PRINT_SETUP, nullptr, {});
    SetDocPrinterSystem(previous);
}

// Value and selection are kept apart, so GetValue cannot be replaced by reading the current index.
// After SetValue(2) and then SetValue(9) the index is still 2 while the value is 9. A new combo
// has neither, and both read -1.
TEST(PrintSummaryCombo, HoldsTheActionOfItsItemsOrNone) {
    CPrintSummaryCombo combo;
    ASSERT_EQ(combo.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(combo.ItemValue(i), i);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetValue(), -1);
    combo.SetValue(2);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.GetValue(), 2);
    combo.SetValue(9); // no item: the value is kept, the selection stays
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.GetValue(), 9);
}

TEST(PrintSummaryDialog, CountsEachCodeAndTheTotal) {
    struct Case {
        std::vector<int> codes;
        std::vector<QString> counts; // codes 0 to 7, then the total
    };
    // In the second case code 9 has no line of its own but still counts in the total: the lines
    // add up to 2 + 1 + 1 = 4, the total is 5. The empty case must show zeros, not blanks.
    const Case cases[] = {
        {{}, {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {{0, 0, 3, 7, 9}, {"2", "0", "0", "1", "0", "0", "0", "1", "5"}},
    };
    for (const Case& c : cases) {
        // Two pages: the even entries on the first, the odd ones on the second.
        ScanLabelInfo info;
        // Codes {0, 0, 3, 7, 9} become 0, 3, 9 on the first page and 0, 7 on the second, so the
        // count of 2 for code 0 is right only if the pages are added together. With no codes, two
        // empty pages remain.
        for (size_t page = 0; page < 2; ++page) {
            auto& errors = info.AddPage();
            for (size_t i = page; i < c.codes.size(); i += 2)
                errors.push_back(std::make_unique<ScanError>(c.codes[i], 1, 1));
        }
        TPrintSummary summary;
        fw::test::ModalScript script;
        script.On<PrintSummaryDlg>([&](fw::test::DialogDriver& d) {
            for (int code = 0; code < 8; ++code)
                EXPECT_EQ(d.Text(ScanCountsDialog::kCountIds[size_t(code)]), c.counts[size_t(code)]) << code;
            EXPECT_EQ(d.Text(ScanCountsDialog::IDC_TOTAL), c.counts[8]);
            return d.Press(fw::IDOK);
        });
        PrintSummaryDlg dialog(&info, &summary);
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    }
}

// A small shell script stands in for the viewer and records its first argument, which must be the
// path of the report.
TEST(PrintSummaryDialog, ViewOpensTheReportInTheViewer) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("viewer.sh"));
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    {
        // The inner scope closes the file before the script is run; its text might otherwise still
        // sit in the buffer, and a file open for writing cannot be executed.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The argument goes to a .tmp file that is then renamed, so the record appears only once
        // it is complete and waiting for it to exist is enough. Every %1 is replaced by the
        // record's path, while printf's %s is left as it is.
        file.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toUtf8());
    }
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ScanLabelInfo info;
    info.AddPage().push_back(std::make_unique<ScanError>(kScanBlankLabel, 1, 1));
    TPrintSummary summary;
    summary.SetViewer(script);
    // The report is written before the dialog opens, so View has a file to hand over.
    ASSERT_TRUE(summary.Write(&info, nullptr));
    fw::test::ModalScript modals;
    modals.On<PrintSummaryDlg>([](fw::test::DialogDriver& d) {
        d.Click(ScanCountsDialog::IDC_VIEW);
        return d.Press(fw::IDOK);
    });
    PrintSummaryDlg dialog(&info, &summary);
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    // The viewer runs on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, testsupport::kSafetyNetMs));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), summary.GetPath());
}

TEST(ScanDialog, TheNumberOfLabelsMustLieBetweenOneAndTenThousand) {
    // "0" and "10001" lie one step outside either end of the range, and "abc" is no number at all.
    for (const char* typed : {"0", "10001", "abc"}) {
        SCOPED_TRACE(typed);
        fw::test::ModalScript script;
        script.On<CScanDlg>([&](fw::test::DialogDriver& d) {
            d.SetText(CScanDlg::IDC_LABEL_COUNT, QString::fromUtf8(typed));
            // OK is clicked here, not used as the handler's answer, because the dialog should
            // refuse and stay open. Cancel is then the way out.
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded());
            return d.Press(fw::IDCANCEL);
        });
        CScanDlg dialog;
        // Without a device, label or summary nothing could be scanned; these are enough because
        // the number is refused first.
        dialog.Init(nullptr, PrintOptions{}, nullptr, 30, nullptr);
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
        const std::vector<unsigned> shown = script.MessageIds();
        ASSERT_EQ(shown.size(), 1u);
        // Either message will do for each text; what matters is that exactly one is shown.
        EXPECT_TRUE(shown[0] == fw::AFX_IDP_PARSE_INT_RANGE || shown[0] == fw::AFX_IDP_PARSE_INT) << shown[0];
    }
}

TEST(ScanDialog, BeginScansTheLabelsCountsWhatItFoundAndWritesTheReport) {
    PrintInstallation installation;
    PrintLabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    // An empty text: an empty object in every label scanned.
    auto empty = std::make_unique<CText>();
    empty->SetPosition(200, -200);
    auto nothing = std::make_unique<CDataSource>();
    nothing->SetData(QString());
    doc.GetLabel().AddObject(std::move(empty), std::move(nothing));
    TPrintSummary summary;
    fw::test::ModalScript script;
    script.On<CScanDlg>([&](fw::test::DialogDriver& d) {
        d.SetText(CScanDlg::IDC_LABEL_COUNT, QStringLiteral("3"));
        // The scan has run by the time the click returns, so the counts can be read on the next
        // lines while the dialog is still open.
        d.Click(CScanDlg::IDC_BEGIN);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.Text(ScanCountsDialog::kCountIds[kScanEmptyObject]), QStringLiteral("3"));
        // Three labels with one empty object each give 3. Code 0 may have entries of its own, so
        // the total is compared with them added: 2 of code 0 would need a total of 5. Any other
        // code found would break the sum.
        EXPECT_EQ(d.Text(ScanCountsDialog::IDC_TOTAL).toInt(), d.Text(ScanCountsDialog::kCountIds[0]).toInt() + 3);
        return d.Press(fw::IDOK);
    });
    CScanDlg dialog;
    PrintOptions options;
    doc.GetLabel().GetDefaultPrintOptions(options);
    dialog.Init(&doc.GetReferenceDevice(), options, &doc.GetLabel(), 1, &summary);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    // The options handed back must not point to a scan result, even though a scan has run with
    // them.
    EXPECT_EQ(dialog.GetOptions().scanResult, nullptr);
    // The test does not write the report itself: the dialog does it through the summary passed to
    // Init, and that same summary gives the path.
    QFile report(summary.GetPath());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(report.readAll()).contains(QStringLiteral("Empty Object")));
}

} // namespace
