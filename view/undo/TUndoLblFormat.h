#pragma once
// Undoes a change of the label's layout: keeps a copy of the layout as it was.

#include "view/undo/TUndoOp.h"

#include <memory>

class CLabelLayout;

class TUndoLblFormat : public TUndoOp {
public:
    TUndoLblFormat(std::unique_ptr<CLabelLayout> layoutCopy, const QString& description);
    ~TUndoLblFormat() override;
    void Undo(CQVDLabel& label) override;
    void Discard() override;

private:
    std::unique_ptr<CLabelLayout> layout_;
};
