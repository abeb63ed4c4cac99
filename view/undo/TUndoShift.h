#pragma once
// Undo of a move by a fixed shift (the arrow keys): it keeps the objects' ids and moves them back. Unlike
// a snapshot it leaves a group's members bound to the sources they had.

#include "view/undo/TUndoOp.h"

#include <QPoint>
#include <vector>

class TUndoShift : public TUndoOp {
public:
    // shift: how far the objects were moved, in page twips (y up).
    TUndoShift(std::vector<int> ids, QPoint shift, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    std::vector<int> ids_;
    QPoint shift_;
};
