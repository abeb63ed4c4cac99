#pragma once
// Undoes a change of stacking order: keeps the id and z order of every object of the label.

#include "view/undo/TUndoOpID.h"

#include <vector>

class TUndoPush : public TUndoOpID {
public:
    TUndoPush(const CQVDLabel& label, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    std::vector<int> ids_;
    std::vector<int> zOrders_;
};
