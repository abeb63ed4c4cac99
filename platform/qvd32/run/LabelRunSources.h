#pragma once
// How a print run of a label finds its data sources and database connections. Connections opened
// through the run's database factory belong to the run and close with it; without a factory the
// label's own connection records open them (through the factory the program installed).

#include "qvd32/data/LabelDataRun.h"

#include <map>
#include <memory>

class CQVDLabel;
class IDatabaseFactory;

class LabelRunSources : public IRunSourceLookup {
public:
    LabelRunSources(CQVDLabel& label, IDatabaseFactory* factory);
    ~LabelRunSources() override;
    LabelRunSources(const LabelRunSources&) = delete;
    LabelRunSources& operator=(const LabelRunSources&) = delete;

    CDataSource* FindDataSource(int id) const override;
    IDatabaseConnection* FindDatabaseConnection(const QString& name) override;

private:
    CQVDLabel& m_label;
    IDatabaseFactory* m_factory;
    std::map<QString, std::unique_ptr<IDatabaseConnection>> m_opened; // by case-folded name; null: failed
};
