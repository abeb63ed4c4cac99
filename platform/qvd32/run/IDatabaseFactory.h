#pragma once
// Opens the database behind one of a label's connections for a print run. The program passes one backed
// by its database library (for instance OrvaneDatabase::ConnectionFactory()); the engine links no database
// code itself.

#include "qvd32/data/IDatabaseConnection.h"

#include <memory>

class IDatabaseFactory {
public:
    virtual ~IDatabaseFactory() = default;
    // An opened connection for the connection string, null when it cannot be opened.
    virtual std::unique_ptr<IDatabaseConnection> Open(const QString& connectionString) = 0;

    // A factory over a plain function (null function: opens nothing).
    static std::unique_ptr<IDatabaseFactory> FromFunction(DatabaseConnectionFactory open);
};
