#include "view/undo/TUndoAdd.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <algorithm>
#include <set>

namespace {

std::set<int> BoundSources(const std::vector<CLabelObj*>& objects) {
    std::set<int> ids;
    for (const CLabelObj* obj : objects)
        if (const auto* data = dynamic_cast<const CDataObject*>(obj); data && data->GetDataSourceId() > 0)
            ids.insert(data->GetDataSourceId());
    return ids;
}

std::vector<CLabelObj*> TreeOf(CLabelObj* obj) {
    if (auto* group = dynamic_cast<CGroupedObject*>(obj)) return group->GetAllObjects();
    return {obj};
}

// Sources that came with the removed object and that nothing left in the label uses: adding the object
// brought them, so taking it back takes them too (a source some other object or a formula or link still
// reads stays).
void RemoveOrphanedSources(CQVDLabel& label, CLabelObj* removed) {
    std::set<int> candidates = BoundSources(TreeOf(removed));
    if (candidates.empty()) return;
    std::vector<CLabelObj*> remaining = label.GetAllLabelObjs();
    const std::vector<CLabelObj*> grouped = label.GetGroupedObjs();
    remaining.insert(remaining.end(), grouped.begin(), grouped.end());
    for (int id : BoundSources(remaining))
        candidates.erase(id);
    for (const CDataSource* source : label.GetAllDataSources())
        for (int id : source->GetDSs())
            if (!candidates.count(source->GetID())) candidates.erase(id);
    for (int id : candidates)
        label.RemoveDataSource(id);
}

} // namespace

TUndoAdd::TUndoAdd(int id, const QString& description) : TUndoOpID(id, description) {}

void TUndoAdd::Undo(CQVDLabel& label) {
    std::unique_ptr<CLabelObj> removed = label.RemoveObject(id_);
    if (removed) RemoveOrphanedSources(label, removed.get());
}
