#pragma once
// The print module as the program uses it (loaded by absolute path from the staged installation folder,
// entry points found by name), the test labels (a Letter sheet of 3 x 10 address labels, each with a
// Code 128 and two text lines), and the way back from a printed PDF to the bar codes in its cells.

#include "qvdaxprint/QvdPrintModule.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "tests/support/LetterSheet.h"
#include "tests/support/pdf/PdfPages.h"

#include <QImage>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace printtest {

inline constexpr int kAcross = lettersheet::kAcross;
inline constexpr int kDown = lettersheet::kDown;
inline constexpr int kLabelsPerPage = kAcross * kDown;

class PrintModule {
public:
    PrintModule();
    ~PrintModule();
    bool IsLoaded() const { return print_ && setChecker_; }
    QString ErrorString() const { return error_; }
    // SetSpellChecker, then QVD_Print, as the program calls them.
    int Print(CQVDLabel& label, PrintOptions& options, int interactive, IProofreader* checker = nullptr);

private:
    QLibrary library_;
    QvdPrintFunction print_ = nullptr;
    SetSpellCheckerFunction setChecker_ = nullptr;
    QString error_;
};

// Serial numbers without a mask from start, stepping by increment every repeat labels.
std::unique_ptr<CDataSource> SerialNumbers(qint64 start, qint64 increment = 1, quint32 repeat = 1);
// A sheet whose bar codes show barSource and whose second text line shows textSource (a constant "Part
// 4711-A" when null); the first line is a constant in every label. Objects print in every cell.
std::unique_ptr<CQVDLabel> SheetLabel(std::unique_ptr<CDataSource> barSource,
                                      std::unique_ptr<CDataSource> textSource = nullptr);
// The label's printer: the PDF file printer writing to path.
void SetPdfPrinter(CQVDLabel& label, const QString& path);
// Fresh print options as the program fills them for a label.
PrintOptions OptionsFor(const CQVDLabel& label, int quantity);
// Once the event loop runs (inside the print), presses Cancel in the print's progress dialog; cancelled is
// set when there was one.
void CancelTheProgressDialog(bool& cancelled);

using testsupport::PdfPage;
using testsupport::PdfPageCount;
using testsupport::RunTool;
// The Code 128 in a cell of the sheet (column, row) on a page image of dpi; empty when none is read.
QString DecodeCell(const QImage& page, int column, int row, int dpi);
// Every cell of a page, rows first: the decoded texts.
std::vector<QString> DecodePage(const QString& pdf, int page, int dpi = 300);
// Every cell of a page printed with a print orientation (0-3, a quarter turn clockwise each), turned back
// first: the decoded texts, rows first.
std::vector<QString> DecodeTurnedPage(const QString& pdf, int page, int orientation, int dpi = 300);
// Errors of a scan result by code: the number found on all pages.
std::vector<int> CountByCode(const ScanLabelInfo& info);

} // namespace printtest
