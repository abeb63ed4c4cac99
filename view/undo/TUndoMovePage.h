#pragma once
// Undoes the moving of a page (with the engine's numbering of CQVDLabel::MovePage).

#include "view/undo/TUndoPageOp.h"

class TUndoMovePage : public TUndoPageOp {
public:
    // oldPage: the number before the move; newPage: the number CQVDLabel::MovePage returned.
    TUndoMovePage(uint32_t oldPage, uint32_t newPage, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

    int GetDelta() const { return delta_; }

private:
    int delta_;
};
