/*
 * Resolves the data sources and database connections that a print run asks for. A connection name
 * must match one of the label's records before the factory is used; the factory then opens it on
 * the first request, and later requests in whatever letter case share it.
 */
#include "qvd32/run/LabelRunSources.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/IDatabaseFactory.h"

LabelRunSources::LabelRunSources(CQVDLabel& label, IDatabaseFactory* factory) : m_label(label), m_factory(factory) {}

LabelRunSources::~LabelRunSources() = default;

CDataSource* LabelRunSources::FindDataSource(int id) const {
    // Pending sources belong to duplicates outside the label and never print.
    return m_label.IsPendingDataSource(id) ? nullptr : m_label.GetDataSource(id);
}

IDatabaseConnection* LabelRunSources::FindDatabaseConnection(const QString& name) {
    TDataSource* record = m_label.GetDataSources()->FindByName(name);
    if (!record) return nullptr;
    if (!m_factory) return record->GetConnection();
    const QString key = name.toCaseFolded();
    auto it = m_opened.find(key);
    if (it == m_opened.end()) {
        std::unique_ptr<IDatabaseConnection> connection = m_factory->Open(record->GetConnectionString());
        // A failed open is stored as null, so later requests get null without another attempt.
        if (connection && !connection->IsOpen()) connection.reset();
        it = m_opened.emplace(key, std::move(connection)).first;
    }
    return it->second.get();
}
