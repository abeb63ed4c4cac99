#pragma once
// One label of a printed page as a run lays it out: its cell, the objects that print in it with the
// data they print, and whether the scan's actions left it empty.

#include "qvd32/objects/CLabelObj.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

struct RunItem {
    CLabelObj* object = nullptr;
    // The object's data for this label after its strip rules (a bar code adds its preamble and
    // postamble itself); hasText false: the object prints its own (shapes, pictures without a source).
    QString text;
    bool hasText = false;
    // The object's layout for this label as the scan made it, handed back for drawing (null: laid out again).
    std::shared_ptr<const CLabelObj::LaidOut> layout;
    const QString* TextPtr() const { return hasText ? &text : nullptr; }
};

struct RunLabel {
    QPoint cell;          // column, row
    qint64 instance = 0;  // index of the label instance within the run
    int copy = 0;         // 0 for the first copy of the instance
    bool skipped = false; // nothing prints in the cell
    std::vector<RunItem> items;
};
