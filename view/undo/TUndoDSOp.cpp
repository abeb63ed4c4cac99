/*
 * Copies the given data sources at construction and, on Undo, swaps each copy in for the label's
 * source with the same id.
 */
#include "view/undo/TUndoDSOp.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"

TUndoDSOp::TUndoDSOp(const std::vector<CDataSource*>& sources, const QString& description) : TUndoOp(description) {
    for (const CDataSource* source : sources) {
        // A source that yields no copy is left out, so GetCount can be lower than the number
        // passed in.
        if (std::unique_ptr<CDataSource> copy = CObjectFactory::DuplicateDataSource(source))
            copies_.push_back(std::move(copy));
    }
}

TUndoDSOp::~TUndoDSOp() = default;

void TUndoDSOp::Undo(CQVDLabel& label) {
    for (std::unique_ptr<CDataSource>& copy : copies_) {
        const int id = copy->GetID();
        // The current source is freed when this goes out of scope, after the copy took its id.
        std::unique_ptr<CDataSource> current = label.RemoveDataSource(id);
        CDataSource* added = copy.get();
        label.AddDataSource(std::move(copy), false);
        // Set after adding, so the source ends up under the id that the label's objects refer to.
        added->SetID(id);
    }
    copies_.clear();
}

void TUndoDSOp::Discard() {
    copies_.clear();
}
