// The module's Print dialog, answered through the framework's modal hook as a user would fill it: the
// printer and the PDF file, the counts, the first cell and the scan actions reach the print; Cancel prints
// nothing and changes nothing.

#include "PrintModuleSupport.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/core/printer_settings.h"
#include "framework/testing/modal_script.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Each test gets its own fixture: a loaded module, a label whose stored printer is missing, and
// options for 30 labels. The module is declared first and so destroyed last, after the label and
// the options that a print may have written to.
class PrintDialog : public ::testing::Test {
protected:
    // A fatal failure here makes Google Test skip the test body, so the tests call Print without
    // checking the module again.
    void SetUp() override {
        ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
        label = SheetLabel(SerialNumbers(1));
        // The label's printer has gone since it was stored.
        label->SetPrinterName(QStringLiteral("CUPS"), QStringLiteral("Gone Printer 4711"), QString());
        // Arbitrary bytes, so that a test can tell settings left alone from settings the print
        // wrote.
        label->SetDevMode(QByteArray("earlier settings"));
        options = OptionsFor(*label, 30);
    }

    PrintModule module;
    QTemporaryDir dir;
    std::unique_ptr<CQVDLabel> label;
    PrintOptions options;
};

} // namespace

TEST_F(PrintDialog, TheChoicesReachThePrint) {
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    fw::test::ModalScript ms;
    ms.OnTemplate(kPrintDialogTemplate, [&](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.Text(kIdPrinter), QString::fromUtf16(fw::kPdfPrinterName)) << "a printer that has gone";
        EXPECT_EQ(d.Text(kIdQuantity), QStringLiteral("30"));
        d.SelectString(kIdPrinter, QString::fromUtf16(fw::kPdfPrinterName));
        d.SetText(kIdOutputFile, pdf);
        d.SetText(kIdQuantity, QStringLiteral("5"));
        d.SetText(kIdCopies, QStringLiteral("2"));
        d.SetText(kIdStartRow, QStringLiteral("2"));
        d.SetText(kIdStartColumn, QStringLiteral("3"));
        d.SetCheck(kIdRowsFirst, 1);
        // The scan action lists have consecutive ids, so the scan code is the offset from the
        // first one. The item is picked by its data, the action's value, not by its text.
        d.SelectItemData(kIdFirstAction + kScanClipped, qlonglong(kActionSkip));
        d.SetText(kIdMinResolution, QStringLiteral("12"));
        return d.Press(fw::IDOK);
    });

    ASSERT_EQ(module.Print(*label, options, 1), 1);

    // Five labels, two copies each, from row 2, column 3 on.
    const std::vector<QString> cells = DecodePage(pdf, 1);
    ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
    // Cells count from 0, rows first: row 2, column 3 is 1 * 3 + 2 = cell 5.
    const int first = 1 * kAcross + 2;
    for (int cell = 0; cell < kLabelsPerPage; ++cell) {
        const int index = cell - first;
        // Copies of a label lie next to each other: cells 5 and 6 show 1, cells 7 and 8 show 2,
        // and cells 13 and 14 show 5. The lower bound matters because -1 / 2 is 0 in C++, which
        // would expect a 1 in cell 4.
        const QString expected = index >= 0 && index < 10 ? QString::number(1 + index / 2) : QString();
        EXPECT_EQ(cells[size_t(cell)], expected) << "cell " << cell;
    }
    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(device, QString::fromUtf16(fw::kPdfPrinterName));
    EXPECT_EQ(output, pdf);
    // The bytes stored in SetUp have been replaced by settings that can be read back.
    EXPECT_TRUE(fw::PrinterSettings::FromBlob(label->GetDevMode()));
    EXPECT_EQ(options.actions[kScanClipped], kActionSkip);
    EXPECT_EQ(options.minReadableResolution, 12.0);
    EXPECT_EQ(options.quantity, 30) << "the program's own request stays as it was";
}

TEST_F(PrintDialog, CancelPrintsNothingAndChangesNothing) {
    fw::test::ModalScript ms;
    ms.OnTemplate(kPrintDialogTemplate, [&](fw::test::DialogDriver& d) {
        d.SetText(kIdOutputFile, dir.filePath(QStringLiteral("never.pdf")));
        d.SelectItemData(kIdFirstAction + kScanClipped, qlonglong(kActionAbort));
        return d.Press(fw::IDCANCEL);
    });
    // Taken before the call, since Print receives the options by reference and could change them.
    const PrintOptions before = options;

    EXPECT_EQ(module.Print(*label, options, 1), 0);

    // A result of 0 alone could also come from a print that failed early; the log shows that the
    // dialog opened once and ended with Cancel.
    ASSERT_EQ(ms.Log().size(), 1u);
    EXPECT_EQ(ms.Log()[0].templateId, kPrintDialogTemplate);
    EXPECT_EQ(ms.Log()[0].result, fw::IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.pdf"))));
    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(device, QStringLiteral("Gone Printer 4711"));
    EXPECT_EQ(label->GetDevMode(), QByteArray("earlier settings"));
    EXPECT_EQ(options.actions, before.actions);
    EXPECT_EQ(options.minReadableResolution, before.minReadableResolution);
}

TEST_F(PrintDialog, ThePdfPrinterNeedsAFileName) {
    fw::test::ModalScript ms;
    ms.OnMessage(kMsgNoOutputFile, fw::IDOK);
    ms.OnTemplate(kPrintDialogTemplate, [&](fw::test::DialogDriver& d) {
        d.SetText(kIdOutputFile, QString());
        // OK is only clicked here, because the refusal must leave the dialog open. Cancel then
        // ends it, as the print waits until the dialog closes.
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        return d.Press(fw::IDCANCEL);
    });

    EXPECT_EQ(module.Print(*label, options, 1), 0);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{kMsgNoOutputFile});
}

TEST_F(PrintDialog, IsNotShownForAPrintToTheStoredPrinter) {
    const QString pdf = dir.filePath(QStringLiteral("stored.pdf"));
    SetPdfPrinter(*label, pdf);
    fw::test::ModalScript ms; // answers nothing: a dialog would fail the print
    // The other tests leave flagP as OptionsFor set it and get the dialog; with 1 the interactive
    // print goes straight to the label's printer.
    options.flagP = 1;

    EXPECT_EQ(module.Print(*label, options, 1), 1);
    EXPECT_TRUE(ms.Log().empty());
    EXPECT_TRUE(QFileInfo::exists(pdf));
}
