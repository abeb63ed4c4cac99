#pragma once
// What a data source tells the label that holds it, so the label's id index follows SetID. Never
// copied or written.

class CDataSource;

class CDataSourceHost {
public:
    virtual ~CDataSourceHost() = default;
    virtual void DataSourceIdChanged(CDataSource& ds, int oldId) = 0;
    // Called from the source's destructor: only the address and the id may be used.
    virtual void DataSourceDestroyed(CDataSource& ds) = 0;
};
