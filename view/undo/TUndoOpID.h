#pragma once
// An undo record that refers to one object of the label by its engine id.

#include "view/undo/TUndoOp.h"

class TUndoOpID : public TUndoOp {
public:
    int GetID() const { return id_; }

protected:
    TUndoOpID(int id, const QString& description) : TUndoOp(description), id_(id) {}

    int id_;
};
