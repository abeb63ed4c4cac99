#pragma once
// Undoes one action of the markup layer of a view window, on the page where it happened.

#include "view/undo/TUndoOp.h"

#include <QPointer>
#include <QWidget>

class TUndoMarkupOp : public TUndoOp {
public:
    // window: the view whose markup layer the action happened in (borrowed; a record that outlives its
    // window undoes nothing).
    TUndoMarkupOp(QWidget* window, const QString& description, int page);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

    QWidget* GetWindow() const { return window_; }
    int GetPage() const { return page_; }

private:
    QPointer<QWidget> window_;
    int page_;
};
