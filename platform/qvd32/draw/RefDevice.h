#pragma once
// The reference device that text is laid out for (the document's printer, or the screen), so line
// breaks and boxes are the same on screen, in previews and on paper; painting then goes through the
// target painter's transform.

#include <QMarginsF>

class QPaintDevice;

struct RefDevice {
    QPaintDevice* dev = nullptr; // null: metrics from a font pixel size computed from dpiY
    int dpiX = 96;
    int dpiY = 96;
    QMarginsF printableMarginsTw; // the page band the printer cannot reach, in twips
    // True when drawing for a printer (print run, print preview at printer resolution): bars are placed on
    // whole printer dots with the bar/space adjustments, and annotation objects are left out.
    bool printer = false;
};
