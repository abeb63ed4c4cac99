#pragma once
// Undoes the deleting of a page: adds a page, moves it to the former number and gives it back its markup.
// The page's objects come back through the TUndoDelete records that follow it in the same compound record.

#include "view/undo/TUndoPageOp.h"

#include <QByteArray>

class TUndoDeletePage : public TUndoPageOp {
public:
    TUndoDeletePage(uint32_t page, const QString& description, QByteArray markup = {});
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    QByteArray markup_;
};
