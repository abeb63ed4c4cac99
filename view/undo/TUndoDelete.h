#pragma once
// Undoes the removal of an object: keeps the removed object and puts it back with its id and page.

#include "view/undo/TUndoOpPtr.h"

class TUndoDelete : public TUndoOpPtr {
public:
    TUndoDelete(std::unique_ptr<CLabelObj> object, const QString& description);
    void Undo(CQVDLabel& label) override;
};
