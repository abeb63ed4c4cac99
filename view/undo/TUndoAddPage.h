#pragma once
// Undoes the adding of a page: deletes the page again (its objects stay with their owners).

#include "view/undo/TUndoPageOp.h"

class TUndoAddPage : public TUndoPageOp {
public:
    TUndoAddPage(uint32_t page, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}
};
