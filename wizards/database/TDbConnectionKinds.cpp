/*
 * Keeps one list of connection kinds for the whole program and finds kinds in it. The first use
 * builds the list with the built-in kinds, and Register appends to it, so the lookups and the
 * wizard's pages see the same objects in the same order. Nothing here removes or replaces an
 * entry. The list may move its pointers when it grows, but the kinds themselves stay where they
 * are, so a plain pointer from a lookup remains usable.
 */
#include "wizards/database/TDbConnectionKinds.h"

#include "framework/core/strings.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/label/TDataSource.h"
#include "wizards/database/TDbFileSettingsPg.h"
#include "wizards/database/TDbServerSettingsPg.h"

namespace {

constexpr unsigned kIdsSqliteTitle = 90407;
constexpr unsigned kIdsSqliteDescription = 90408;
constexpr unsigned kIdsPostgresTitle = 90409;
constexpr unsigned kIdsPostgresDescription = 90410;
constexpr unsigned kIdsOdbcTitle = 90411;
constexpr unsigned kIdsOdbcDescription = 90412;
constexpr int kPostgresDefaultPort = 5432;

// The name in the connection string is also the one looked up here, so a kind's Driver() must be
// spelled as AvailableDrivers lists it.
bool DriverInstalled(const QString& driver) {
    return OrvaneDatabase::AvailableDrivers().contains(driver);
}

class SqliteConnectionKind : public TDbConnectionKind {
public:
    QString Driver() const override { return QStringLiteral("SQLite"); }
    QString Title() const override { return fw::Str(kIdsSqliteTitle); }
    QString Description() const override { return fw::Str(kIdsSqliteDescription); }
    bool IsAvailable() const override { return DriverInstalled(Driver()); }
    std::unique_ptr<TDbSettingsPageBase> MakePage() const override { return std::make_unique<TDbFileSettingsPg>(); }
};

class PostgresConnectionKind : public TDbConnectionKind {
public:
    QString Driver() const override { return QStringLiteral("PostgreSQL"); }
    QString Title() const override { return fw::Str(kIdsPostgresTitle); }
    QString Description() const override { return fw::Str(kIdsPostgresDescription); }
    bool IsAvailable() const override { return DriverInstalled(Driver()); }
    std::unique_ptr<TDbSettingsPageBase> MakePage() const override {
        // The port fills the page's field at the start; settings loaded later replace it if they
        // name a port.
        return std::make_unique<TDbServerSettingsPg>(TDbServerSettingsPg::Form::Server, Driver(), kPostgresDefaultPort);
    }
};

class OdbcConnectionKind : public TDbConnectionKind {
public:
    QString Driver() const override { return QStringLiteral("ODBC"); }
    QString Title() const override { return fw::Str(kIdsOdbcTitle); }
    QString Description() const override { return fw::Str(kIdsOdbcDescription); }
    bool IsAvailable() const override { return DriverInstalled(Driver()); }
    std::unique_ptr<TDbSettingsPageBase> MakePage() const override {
        // Zero means no default port: the page takes over a number above 0 only, and its ODBC form
        // has no port field.
        return std::make_unique<TDbServerSettingsPg>(TDbServerSettingsPg::Form::Odbc, Driver(), 0);
    }
};

} // namespace

std::vector<std::unique_ptr<TDbConnectionKind>>& TDbConnectionKinds::Kinds() {
    // Built at the first call, not at program start, so Register also works from another file's
    // static initializer. The lambda is needed because unique_ptr elements cannot be copied out of
    // an initializer list.
    static std::vector<std::unique_ptr<TDbConnectionKind>> kinds = [] {
        std::vector<std::unique_ptr<TDbConnectionKind>> builtIn;
        builtIn.push_back(std::make_unique<SqliteConnectionKind>());
        builtIn.push_back(std::make_unique<PostgresConnectionKind>());
        builtIn.push_back(std::make_unique<OdbcConnectionKind>());
        return builtIn;
    }();
    return kinds;
}

const std::vector<std::unique_ptr<TDbConnectionKind>>& TDbConnectionKinds::All() {
    return Kinds();
}

const TDbConnectionKind* TDbConnectionKinds::ForConnectionString(const QString& connectionString) {
    // "Driver=sqlite;Database=a.db" finds the SQLite kind. Whether the kind can be used on this
    // machine is not asked, so a caller that offers it must check IsAvailable itself.
    const QString driver = TDataSource::GetConnectionValue(connectionString, QStringLiteral("Driver"));
    for (const auto& kind : Kinds())
        if (kind->Driver().compare(driver, Qt::CaseInsensitive) == 0) return kind.get();
    return nullptr;
}

const TDbConnectionKind* TDbConnectionKinds::WorkflowServer() {
    for (const auto& kind : Kinds())
        if (kind->IsWorkflowServer()) return kind.get();
    return nullptr;
}

void TDbConnectionKinds::Register(std::unique_ptr<TDbConnectionKind> kind) {
    // A null kind would break the loops here, which call each entry without a check.
    if (!kind) return;
    // The first kind of a driver stays and the newcomer is destroyed on return. Replacing the old
    // one would leave pages and wizards with a pointer to a deleted kind.
    for (const auto& known : Kinds())
        if (known->Driver().compare(kind->Driver(), Qt::CaseInsensitive) == 0) return;
    Kinds().push_back(std::move(kind));
}
