#pragma once
// Undoes the deleting of a page: adds a page and moves it to the former number. The page's objects come
// back through the TUndoDelete records that follow it in the same compound record.

#include "view/undo/TUndoPageOp.h"

class TUndoDeletePage : public TUndoPageOp {
public:
    TUndoDeletePage(uint32_t page, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}
};
