#pragma once
// What a print run asks of whoever prints: values typed at print time, spell checks, replacements for
// missing merge files (all from the data side), whether the operator cancelled, and optionally the
// database access for database fields.

#include "qvd32/data/IRunDataHost.h"

class IDatabaseFactory;

class IPrintHost : public IRunDataHost {
public:
    // Checked before every label instance; true ends the run.
    virtual bool IsCancelled() = 0;
    // Opens the label's database connections for this run (not owned). Null: each connection opens
    // through the factory the program installed for TDataSource.
    virtual IDatabaseFactory* GetDatabaseFactory() { return nullptr; }
};
