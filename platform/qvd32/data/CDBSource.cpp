/*
 * Keeps the connection, table and column names of a database field on top of the settings in
 * CDataSource. Each name has a process-wide default beside the member, and the toDefaults argument
 * chooses which of the two a call changes. Nothing here opens a connection or reads a record.
 */
#include "qvd32/data/CDBSource.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CDBSource, CDataSource, objstream::kSchema)

std::unique_ptr<CDataSource> CDBSource::Clone() const {
    // Calls new directly because the copy constructor is protected and std::make_unique could not
    // reach it.
    return std::unique_ptr<CDataSource>(new CDBSource(*this));
}

void CDBSource::SetDataSourceName(const QString& name, bool toDefaults) {
    (toDefaults ? DEFAULT_DATASOURCENAME : m_dataSourceName) = name;
}

void CDBSource::SetTable(const QString& table, bool toDefaults) {
    (toDefaults ? DEFAULT_TABLE : m_table) = table;
}

void CDBSource::SetDataField(const QString& field, bool toDefaults) {
    (toDefaults ? DEFAULT_DATAFIELD : m_field) = field;
}

void CDBSource::Create() {
    CDataSource::Create();
    m_dataSourceName = DEFAULT_DATASOURCENAME;
    m_table = DEFAULT_TABLE;
    m_field = DEFAULT_DATAFIELD;
}

// A null source means a reset to the defaults. From another kind of source only the common
// settings are taken: the three names and the data text stay as they were.
void CDBSource::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    const auto* db = dynamic_cast<const CDBSource*>(from);
    if (toDefaults) {
        if (db) {
            DEFAULT_DATASOURCENAME = db->m_dataSourceName;
            DEFAULT_TABLE = db->m_table;
            DEFAULT_DATAFIELD = db->m_field;
        }
        return;
    }
    CopyCommon(*from);
    if (db) {
        m_dataSourceName = db->m_dataSourceName;
        m_table = db->m_table;
        m_field = db->m_field;
        m_data = db->m_data;
    }
}

// Runs for both storing and loading, so the order of these calls is the stored format.
void CDBSource::SerializeKind(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, m_dataSourceName);
    Xfer(ar, m_table);
    Xfer(ar, m_field);
}

bool CDBSource::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CDBSource*>(&other);
    return o && CDataSource::SameSettings(other) && m_dataSourceName == o->m_dataSourceName && m_table == o->m_table &&
           m_field == o->m_field;
}
