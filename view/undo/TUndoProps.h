#pragma once
// Undoes a change of an object's properties: keeps a copy of the object as it was (carrying the object's
// id) and, for each data object in it (a group's members too), the copy's data source as the label holds
// it for the copy (borrowed: the label frees it with the copy). Undo puts them back in place of the
// current object and sources, under the source ids the label knows.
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
    // A snapshot puts the sources back as they were; a record made from a bare copy (several objects
    // changed at once) leaves every object bound to its present source.
    bool restoresSources_ = false;
};
