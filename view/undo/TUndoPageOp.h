#pragma once
// An undo record about one page of the label, numbered as the engine counts pages.

#include "view/undo/TUndoOp.h"

#include <cstdint>

class TUndoPageOp : public TUndoOp {
public:
    uint32_t GetPage() const { return page_; }

protected:
    TUndoPageOp(uint32_t page, const QString& description) : TUndoOp(description), page_(page) {}

    uint32_t page_;
};
