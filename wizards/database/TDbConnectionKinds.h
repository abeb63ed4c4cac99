#pragma once
// The connection kinds of the connection wizard, in the order it lists them: the built-in SQLite,
// PostgreSQL and ODBC kinds, then those registered by other parts of the program.

#include "wizards/database/TDbConnectionKind.h"

#include <vector>

class TDbConnectionKinds {
public:
    static const std::vector<std::unique_ptr<TDbConnectionKind>>& All();
    // The kind whose driver the connection string names (case-insensitive), null when none.
    static const TDbConnectionKind* ForConnectionString(const QString& connectionString);
    // The print-management server's kind (IsWorkflowServer), null until one is registered.
    static const TDbConnectionKind* WorkflowServer();
    // Adds a kind; a second kind of the same driver is not added.
    static void Register(std::unique_ptr<TDbConnectionKind> kind);

private:
    static std::vector<std::unique_ptr<TDbConnectionKind>>& Kinds();
};
