#include "view/undo/TUndoMultiOp.h"

TUndoMultiOp::TUndoMultiOp(const QString& description) : TUndoOp(description) {}

TUndoMultiOp::~TUndoMultiOp() = default;

void TUndoMultiOp::Undo(CQVDLabel& label) {
    // First added first: a recursive ungroup rebuilds inner groups before the outer one looks for them.
    for (std::unique_ptr<TUndoOp>& op : ops_)
        op->Undo(label);
}

void TUndoMultiOp::Discard() {
    for (std::unique_ptr<TUndoOp>& op : ops_)
        op->Discard();
}

void TUndoMultiOp::Add(std::unique_ptr<TUndoOp> op) {
    if (op) ops_.push_back(std::move(op));
}
