#include "view/undo/TUndoProps.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CDataObject.h"

#include <map>
#include <utility>
#include <vector>

TUndoProps::TUndoProps(CDataSource* dataSourceCopy, std::unique_ptr<CLabelObj> objectCopy, const QString& description)
    : TUndoOpPtr(std::move(objectCopy), description), dataSourceCopyId_(dataSourceCopy ? dataSourceCopy->GetID() : 0) {}

std::unique_ptr<TUndoProps> TUndoProps::Snapshot(const CLabelObj* object, CQVDLabel& label,
                                                 const QString& description) {
    if (!object) return nullptr;
    std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(object, &label);
    if (!copy) return nullptr;
    copy->SetID(object->GetID());
    CDataSource* source = dynamic_cast<const CDataObject*>(copy.get()) ? label.GetDataSource(copy.get()) : nullptr;
    auto record = std::make_unique<TUndoProps>(source, std::move(copy), description);
    record->restoresSources_ = true;
    return record;
}

void TUndoProps::Undo(CQVDLabel& label) {
    if (!object_) return;
    // Every data object of the copy (a group's members too) holds a pending copy of its source. Note them
    // before the copy enters the label, which gives the top object the current object's source id.
    std::vector<std::pair<CDataObject*, int>> sourceCopies;
    LabelTree::ForEach(*object_, [&sourceCopies](CLabelObj& o) {
        if (auto* data = dynamic_cast<CDataObject*>(&o)) sourceCopies.emplace_back(data, data->GetDataSourceId());
    });
    std::unique_ptr<CLabelObj> replaced = label.ReplaceObject(object_->GetID(), std::move(object_));
    if (!replaced) return; // the object is gone from the label: the copy stays here and is freed with us

    std::map<int, int> currentSourceOfObject;
    LabelTree::ForEach(*replaced, [&currentSourceOfObject](CLabelObj& o) {
        if (const auto* data = dynamic_cast<const CDataObject*>(&o))
            currentSourceOfObject[o.GetID()] = data->GetDataSourceId();
    });
    for (auto [copyData, copyId] : sourceCopies) {
        if (!label.IsPendingDataSource(copyId)) continue;
        std::unique_ptr<CDataSource> sourceCopy = label.RemoveDataSource(copyId);
        if (!sourceCopy) continue;
        const auto current = currentSourceOfObject.find(copyData->GetID());
        if (!restoresSources_) {
            // Only the objects come back; each stays bound to its present source.
            copyData->SetDataSourceId(current != currentSourceOfObject.end() ? current->second : -1);
            continue;
        }
        CDataSource* copy = sourceCopy.get();
        std::unique_ptr<CDataSource> replacedSource =
            current != currentSourceOfObject.end() && current->second > 0
                ? label.ReplaceDataSource(current->second, std::move(sourceCopy))
                : nullptr;
        if (replacedSource) {
            // The source keeps the name formulas and links know it by.
            copy->SetName(replacedSource->GetName());
            copyData->SetDataSourceId(copy->GetID());
        } else if (sourceCopy) {
            // The object had no source in the label: the copy's source takes a place of its own.
            copyData->SetDataSourceId(label.AddDataSource(std::move(sourceCopy)));
        }
    }
}
