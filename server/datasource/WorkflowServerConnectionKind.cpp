/*
 * Offers a server login as one of the connection wizard's kinds. MakePage supplies the page where
 * the login is entered, and Connect tests the resulting connection string by asking the server for
 * its services. The test passes when the server accepts the login and lists the named service, and
 * the caller then gets a WorkflowServerLogin, which stands for a connection without data.
 * Otherwise the caller gets null, with the reason in its error string if it passed one.
 */
#include "server/datasource/WorkflowServerConnectionKind.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/label/TDataSource.h"
#include "server/datasource/TDbWorkflowServerPg.h"
#include "server/services/CeCommonT.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "wizards/database/TDbConnectionKind.h"
#include "wizards/database/TDbConnectionKinds.h"

namespace {

constexpr unsigned kIdsWorkflowServerTitle = 92200;
constexpr unsigned kIdsWorkflowServerDescription = 92201;
constexpr unsigned kIdsWorkflowServiceUnknown = 92205;

// An accepted server login: open, with no tables a field could be bound to.
class WorkflowServerLogin : public IDatabaseConnection {
public:
    bool Open(const QString&) override { return true; }
    bool IsOpen() const override { return true; }
    void Close() override {}
    QString LastError() const override { return {}; }
    QStringList Tables() const override { return {}; }
    QStringList Views() const override { return {}; }
    QStringList Columns(const QString&) const override { return {}; }
    // There is no pager to give, in keeping with the empty table and view lists, so a caller has
    // to expect null here.
    std::unique_ptr<IRecordPager> OpenRecords(const QString&, const QString&, int) override { return nullptr; }
};

class WorkflowServerConnectionKind : public TDbConnectionKind {
public:
    // MakePage hands this name to the page, which writes it as the Driver part of its strings.
    // Labels holding such strings depend on the spelling.
    QString Driver() const override { return QStringLiteral("OrvaneKDW"); }
    QString Title() const override { return fw::Str(kIdsWorkflowServerTitle); }
    QString Description() const override { return fw::Str(kIdsWorkflowServerDescription); }
    bool IsAvailable() const override { return true; }
    bool IsWorkflowServer() const override { return true; }
    std::unique_ptr<TDbSettingsPageBase> MakePage() const override {
        // A new server connection starts from the workflow's saved login.
        auto page = std::make_unique<TDbWorkflowServerPg>(Driver());
        const TPreferences& prefs = CurrentPreferences();
        page->server = prefs.serverAddress;
        page->userName = prefs.serverUserName;
        page->password = prefs.serverPassword;
        // A stored -1 becomes an empty field, which OnKillActive then makes the user fill in; a
        // stored 7 becomes "7".
        page->groupTypeId = prefs.serverGroupTypeId == -1 ? QString() : QString::number(prefs.serverGroupTypeId);
        page->serviceName = prefs.serverServiceName;
        return page;
    }

    std::unique_ptr<IDatabaseConnection> Connect(const QString& connectionString, QString* error) const override {
        auto value = [&](const char* key) {
            return TDataSource::GetConnectionValue(connectionString, QLatin1String(key));
        };
        // toInt gives 0 for text that is no number, so " 12 " logs in with group type 12 and "abc"
        // with 0.
        const ServerLogin login{value("UID"), value("PWD"), value("GroupTypeId").trimmed().toInt()};
        const QString service = value("Service").trimmed();
        try {
            eCommon::CeCommonT common;
            // The address comes from the string being tested, not from the preferences, and has to
            // be set before the call.
            common.SetServiceUrl(value("Server").trimmed());
            const auto reply = common.CppGetServices(login, eCommon::CeCommonT::kTemplateSourceType, true);
            // Throwing sends an error code in the reply to the same handler as an exception raised
            // by the call itself.
            if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
            for (const eCommon::ServerService& offered : reply.services)
                if (offered.name.compare(service, Qt::CaseInsensitive) == 0)
                    return std::make_unique<WorkflowServerLogin>();
            // Reached when the login was accepted but no offered name matched. Case does not count
            // in the match, so "Labels" finds "LABELS".
            if (error) *error = fw::FormatMessage(kIdsWorkflowServiceUnknown, {service});
        } catch (const OrvaneWebServices::Exception& failure) {
            // The server's own message (for a refused login: "Login information invalid.  Please try again.").
            if (error) *error = failure.GetErrorMessage(false);
        }
        return nullptr;
    }
};

} // namespace

void InstallWorkflowServerConnectionKind() {
    // The static's initialiser runs once, at the first call, which keeps the kind from being
    // registered twice.
    static const bool installed = [] {
        TDbConnectionKinds::Register(std::make_unique<WorkflowServerConnectionKind>());
        return true;
    }();
    (void)installed;
}
