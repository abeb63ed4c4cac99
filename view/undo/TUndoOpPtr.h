#pragma once
// An undo record that owns one object taken out of the label (or a copy of one) until it is undone or
// discarded.

#include "view/undo/TUndoOp.h"

#include <memory>

class TUndoOpPtr : public TUndoOp {
public:
    ~TUndoOpPtr() override;
    // Deletes the kept object; a group goes with all its members.
    void Discard() override;

    // The kept object (null once undone or discarded).
    CLabelObj* GetObject() const { return object_.get(); }

protected:
    TUndoOpPtr(std::unique_ptr<CLabelObj> object, const QString& description);

    std::unique_ptr<CLabelObj> object_;
};
