#pragma once
// The one place that talks to libzint: a request with the symbology and its options, a result with
// the module matrix (or MaxiCode's vector shapes) and the human-readable text zint composed.

#include "qvd32/barcode/BarPattern.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace barcode {

struct ZintRequest {
    int symbology = 0;
    int option1 = -1;
    int option2 = 0;
    int option3 = 0;
    int inputMode = 1; // UNICODE_MODE
    int outputOptions = 0;
    float height = 0.0f;
    QByteArray data;
    QByteArray primary;
    bool vector = false; // MaxiCode: hexagons and rings
};

struct ZintResult {
    int code = 0; // zint's return value; >= 5 is an error
    QString errorText;
    int rows = 0, width = 0;
    std::vector<bool> modules;
    QString text;
    std::vector<HexModule> hexes;
    std::vector<Ring> rings;
    double vectorWidth = 0, vectorHeight = 0;

    bool Failed() const { return code >= 5; }
    bool Dark(int r, int c) const { return modules[std::size_t(r) * std::size_t(width) + std::size_t(c)]; }
};

ZintResult RunZint(const ZintRequest& req);

// The CheckData error for a failed zint result: 0 wrong length, 1 invalid data.
int ZintErrorToCheckCode(int zintCode);

// Row `row` as alternating bars and spaces (widths in modules), from the first bar to the last.
std::vector<BarElement> ElementsFromRow(const ZintResult& r, int row);

// Widths given as digits ("211214..."), alternating bar, space, bar...
void AppendWidths(std::vector<BarElement>& out, const char* widths, bool startWithBar = true);

// Re-renders a two-width row: runs of the narrowest width become 1 module, the rest `ratio`; every
// `period`-th element (a space between characters) becomes `gap` modules (period 0: none).
void MakeTwoWidth(std::vector<BarElement>& elements, double ratio, int period = 0, double gap = 1.0);

} // namespace barcode

namespace barcode {
// A linear symbol from zint's first row (or `row`); on failure only the CheckData error is set.
BarPattern LinearFromZint(const ZintRequest& req, ZintResult* result = nullptr, int row = 0);
// A matrix symbol from zint's module matrix.
BarPattern MatrixFromZint(const ZintRequest& req);
// Marks the bars that cover any of the module ranges [from, to) as descending `descent` modules.
void SetDescent(std::vector<BarElement>& elements, const std::vector<std::pair<int, int>>& ranges, double descent);
// Keeps the characters of `s` that are decimal digits.
QString DigitsOnly(const QString& s);
bool AllDigits(const QString& s);
// The error of a numeric symbology's text: 5 when empty, 1 when it holds a non-digit, -1 when valid.
int DigitsError(const QString& text);
} // namespace barcode
