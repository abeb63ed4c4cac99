#pragma once
// Undoes changes of data sources: keeps its own copies of the sources as they were and puts them back in
// place of the label's current ones.

#include "view/undo/TUndoOp.h"

#include <memory>
#include <vector>

class CDataSource;

class TUndoDSOp : public TUndoOp {
public:
    // Every source is duplicated; the list itself is not kept.
    TUndoDSOp(const std::vector<CDataSource*>& sources, const QString& description);
    ~TUndoDSOp() override;
    void Undo(CQVDLabel& label) override;
    void Discard() override;

    int GetCount() const { return int(copies_.size()); }

private:
    std::vector<std::unique_ptr<CDataSource>> copies_;
};
