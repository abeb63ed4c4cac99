#pragma once
// Database field source: one column of a table reached through a named database connection of the
// label. On screen it shows its data text (the column name, or a value dropped on the label); a print
// run reads the column of the run's current record.

#include "qvd32/data/CDataSource.h"

class CDBSource : public CDataSource {
    FW_DECLARE_SERIAL(CDBSource)
public:
    static inline QString DEFAULT_DATASOURCENAME;
    static inline QString DEFAULT_TABLE;
    static inline QString DEFAULT_DATAFIELD;

    CDBSource() = default;

    int GetKind() const override { return kSourceDatabase; }
    std::unique_ptr<CDataSource> Clone() const override;

    // The label connection (TDataSource) name.
    QString GetDataSourceName(bool fromDefaults = false) const {
        return fromDefaults ? DEFAULT_DATASOURCENAME : m_dataSourceName;
    }
    void SetDataSourceName(const QString& name, bool toDefaults = false);
    // Table or view, possibly owner-qualified ("dbo.Orders").
    QString GetTable(bool fromDefaults = false) const { return fromDefaults ? DEFAULT_TABLE : m_table; }
    void SetTable(const QString& table, bool toDefaults = false);
    QString GetDataField(bool fromDefaults = false) const { return fromDefaults ? DEFAULT_DATAFIELD : m_field; }
    void SetDataField(const QString& field, bool toDefaults = false);

    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;

    bool SameSettings(const CDataSource& other) const override;

protected:
    CDBSource(const CDBSource&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    QString m_dataSourceName;
    QString m_table;
    QString m_field;
};
