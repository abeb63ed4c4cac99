/*
 * Adapts a plain open function to the factory interface: FromFunction moves the function into a
 * private class whose Open calls it.
 */
#include "qvd32/run/IDatabaseFactory.h"

namespace {

class FunctionDatabaseFactory : public IDatabaseFactory {
public:
    explicit FunctionDatabaseFactory(DatabaseConnectionFactory open) : m_open(std::move(open)) {}
    std::unique_ptr<IDatabaseConnection> Open(const QString& connectionString) override {
        // An unset function yields null without being called.
        return m_open ? m_open(connectionString) : nullptr;
    }

private:
    DatabaseConnectionFactory m_open;
};

} // namespace

std::unique_ptr<IDatabaseFactory> IDatabaseFactory::FromFunction(DatabaseConnectionFactory open) {
    return std::make_unique<FunctionDatabaseFactory>(std::move(open));
}
