#pragma once
// Undoes a change of an object's properties: keeps a copy of the object as it was (carrying the object's
// id) and, for a data object, the copy's data source as the label holds it for the copy (borrowed: the
// label frees it with the copy). Undo puts both back in place of the current object and source.
//
// The snapshot is made with CObjectFactory::DuplicateLabelObj(object, label), the copy given the
// object's id, and label.GetDataSource(copy) as the source copy (null for objects without a source).

#include "view/undo/TUndoOpPtr.h"

class CDataSource;

class TUndoProps : public TUndoOpPtr {
public:
    TUndoProps(CDataSource* dataSourceCopy, std::unique_ptr<CLabelObj> objectCopy, const QString& description);
    void Undo(CQVDLabel& label) override;

    // The snapshot of a label object as this record wants it: a duplicate with the object's id, and its
    // source as the label gives it for the duplicate (null for a non-data object). Null for a null object.
    static std::unique_ptr<TUndoProps> Snapshot(const CLabelObj* object, CQVDLabel& label,
                                                const QString& description = QString());

    // The id of the kept source copy; 0 when the record keeps none.
    int GetDataSourceCopyID() const { return dataSourceCopyId_; }

private:
    int dataSourceCopyId_ = 0;
};
