#pragma once
// The sample label shipped in the installation folder (Samples/sample.qvl) and its end-to-end variants:
// a Letter sheet of 3 x 10 address labels (2.625 x 1 in), each with a Code 128 of the merge file's "Code"
// field and two text lines (the "Name" field and a constant), printed to the PDF file printer.

#include "tests/support/LetterSheet.h"

#include <QString>

class CQuorviID32Doc;

namespace printtest {

inline constexpr int kSampleAcross = lettersheet::kAcross;
inline constexpr int kSampleDown = lettersheet::kDown;
inline constexpr int kSampleLabelsPerPage = kSampleAcross * kSampleDown;
inline constexpr int kShippedSampleRecords = 60;

// The "Code" field of record n (0-based).
QString SampleCode(int record);
// A merge file of `records` records with the fields Code and Name; false when it cannot be written.
bool WriteSampleCsv(const QString& path, int records);
// Fills the document's label; mergePath and pdfPath are stored as given (relative ones lie beside the
// document once it is saved).
void BuildSampleLabel(CQuorviID32Doc& doc, const QString& mergePath, const QString& pdfPath);

// Where a cell of the sheet lies on a page image of dpi (column, row 0-based).
struct CellRect {
    int x, y, width, height;
};
CellRect SampleCell(int column, int row, int dpi);

} // namespace printtest
