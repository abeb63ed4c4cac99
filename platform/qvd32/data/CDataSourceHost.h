#pragma once
// What a data source tells the label that holds it, so the label's id index follows SetID. Never
// copied or written.

#include <QString>

class CDataSource;

class CDataSourceHost {
public:
    virtual ~CDataSourceHost() = default;
    virtual void DataSourceIdChanged(CDataSource& ds, int oldId) = 0;
    // Called from the source's destructor: only the address and the id may be used.
    virtual void DataSourceDestroyed(CDataSource& ds) = 0;
    // The file a path stored in the source names (relative paths lie beside the label's document).
    virtual QString ResolvePath(const QString& stored) const { return stored; }
};
