#pragma once
// Makes and copies engine objects and data sources. Everything it returns belongs to the caller.

#include <QtGlobal>

#include <memory>

class CLabelObj;
class CDataSource;
class CQVDLabel;

class CObjectFactory {
public:
    // A default object of the kind (LabelObjectKind); null for a kind that does not exist. No id, no
    // page (-1), cell (0,0), layer 0, z 0.
    static std::unique_ptr<CLabelObj> CreateLabelObj(quint16 kind);
    // An empty source of the kind (DataSourceKind 1, 3, 4, 5, 7, 8, 9); null for any other kind.
    static std::unique_ptr<CDataSource> CreateDataSource(int kind);
    // A deep copy with the original's id, page, cell and layer and z 0. Every data object in the copy
    // is bound to a pending duplicate of its source registered in `label` (a new empty constant when
    // the source is missing); without a label the copies are bound to nothing.
    static std::unique_ptr<CLabelObj> DuplicateLabelObj(const CLabelObj* obj, CQVDLabel* label);
    // A deep copy with the same id and name, in no label.
    static std::unique_ptr<CDataSource> DuplicateDataSource(const CDataSource* ds);

    // The class name that makes objects of a kind; null for unknown kinds.
    static const char* ClassNameOfKind(quint16 kind);
    static const char* ClassNameOfSourceKind(int kind);
};
