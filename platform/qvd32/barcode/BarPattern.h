#pragma once
// An encoded symbol, independent of size and device: a linear symbol as a row of bars and spaces
// measured in narrow modules, a two-dimensional symbol as a module matrix, MaxiCode as hexagons and
// rings. The renderer turns it into device pixels.

#include <QString>

#include <vector>

namespace barcode {

struct BarElement {
    double width = 1.0; // in narrow modules
    bool bar = false;
    double top = 0.0;     // empty part above the bar, as a fraction of the bar height (short Postnet bars)
    double descent = 0.0; // how far the bar reaches below the bar height, in modules (EAN/UPC guards)
};

struct HexModule {
    double x = 0, y = 0, diameter = 0;
    int rotation = 0;
};

struct Ring {
    double x = 0, y = 0, diameter = 0, width = 0; // width 0: a filled disc
    bool background = false;
};

// Human-readable text set over a range of modules: retail EAN/UPC digits between the guard bars or in
// the quiet zones, supplement digits above the supplement.
struct HRGroup {
    QString text;
    double from = 0, to = 0; // modules from the first bar; may lie left or right of the bars
    bool above = false;      // above the bars, which are shortened to make room (supplements)
};

struct BarPattern {
    // CheckData error code (0..8) when the data cannot be encoded, -1 when the symbol is valid.
    int error = -1;

    // Linear symbols.
    std::vector<BarElement> elements;
    double quietLeft = 10.0, quietRight = 10.0; // modules
    double bearerWidth = 0.0;                   // modules; 0 = no bearer bars
    bool bearerFrame = false;                   // a frame around the symbol instead of top and bottom bars
    QString hrText;                             // human-readable line
    QString hrAbove;                            // an extra line above the bars (Bookland "ISBN ...")
    // Retail placement of the human-readable text (EAN/UPC); when empty, hrText is one line.
    std::vector<HRGroup> hrGroups;
    double hrLeft = 0.0, hrRight = 0.0; // modules the groups need left and right of the bars

    // Two-dimensional symbols: rows x cols modules, row-major, true = dark.
    int rows = 0, cols = 0;
    std::vector<bool> matrix;

    // MaxiCode: shapes in zint's vector units.
    std::vector<HexModule> hexes;
    std::vector<Ring> rings;
    double vectorWidth = 0, vectorHeight = 0;

    bool IsValid() const { return error < 0; }
    bool IsMatrix() const { return rows > 0 && cols > 0; }
    bool IsVector() const { return !hexes.empty(); }
    bool Dark(int r, int c) const { return matrix[std::size_t(r) * std::size_t(cols) + std::size_t(c)]; }
    // Modules across the bars (quiet zones excluded).
    double Modules() const {
        double m = 0;
        for (const BarElement& e : elements)
            m += e.width;
        return m;
    }
};

} // namespace barcode
