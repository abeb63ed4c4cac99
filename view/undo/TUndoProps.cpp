#include "view/undo/TUndoProps.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"

TUndoProps::TUndoProps(CDataSource* dataSourceCopy, std::unique_ptr<CLabelObj> objectCopy, const QString& description)
    : TUndoOpPtr(std::move(objectCopy), description), dataSourceCopyId_(dataSourceCopy ? dataSourceCopy->GetID() : 0) {}

std::unique_ptr<TUndoProps> TUndoProps::Snapshot(const CLabelObj* object, CQVDLabel& label,
                                                 const QString& description) {
    if (!object) return nullptr;
    std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(object, &label);
    if (!copy) return nullptr;
    copy->SetID(object->GetID());
    CDataSource* source = dynamic_cast<const CDataObject*>(copy.get()) ? label.GetDataSource(copy.get()) : nullptr;
    return std::make_unique<TUndoProps>(source, std::move(copy), description);
}

void TUndoProps::Undo(CQVDLabel& label) {
    if (!object_) return;
    auto* copyData = dynamic_cast<CDataObject*>(object_.get());
    std::unique_ptr<CLabelObj> replaced = label.ReplaceObject(object_->GetID(), std::move(object_));
    if (!replaced) return; // the object is gone from the label: the copy stays here and is freed with us
    if (dataSourceCopyId_ != 0) {
        std::unique_ptr<CDataSource> sourceCopy = label.RemoveDataSource(dataSourceCopyId_);
        const auto* replacedData = dynamic_cast<const CDataObject*>(replaced.get());
        if (sourceCopy && replacedData) {
            CDataSource* copy = sourceCopy.get();
            std::unique_ptr<CDataSource> current =
                label.ReplaceDataSource(replacedData->GetDataSourceId(), std::move(sourceCopy));
            if (current) {
                copy->SetName(current->GetName());
                if (copyData) copyData->SetDataSourceId(copy->GetID());
            } else if (sourceCopy) {
                // The object had no source in the label: the copy's source takes a place of its own.
                const int id = label.AddDataSource(std::move(sourceCopy));
                if (copyData) copyData->SetDataSourceId(id);
            }
        }
    }
}
