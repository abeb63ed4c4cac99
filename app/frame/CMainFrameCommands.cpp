// The main frame's commands that need no document or act on the whole program: the interface language,
// Customize, About, System Information, Open Template, the maker's web pages and e-mail address, the local help and the
// Welcome command's state.

#include "app/frame/CMainFrame.h"

#include "app/CQuorviID32App.h"
#include "app/ErrorReporting.h"
#include "app/TException.h"
#include "app/frame/CAboutDlg.h"
#include "app/frame/CCustomizeDlg.h"
#include "app/frame/CSysInfoDlg.h"
#include "app/helpers/UrlReachable.h"
#include "app/preferences/PreferencesCommand.h"
#include "app/settings/CLanguageDlg.h"
#include "app/settings/InstallKey.h"
#include "framework/ids.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/profile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

constexpr int kIdSelectLanguage = 61448;
constexpr int kIdOpenTemplate = 38959;
constexpr int kIdWelcome = 38957;
constexpr int kIdCustomize = 35001;
constexpr int kIdSystemInformation = 32808;
constexpr int kIdHelpOnline = 39014;
// How long Help waits for the online help to answer before it opens the installed one, unless the profile's
// "Links" section sets "OnlineHelpTimeoutMs" (a slow connection); at most a minute.
constexpr int kOnlineHelpTimeoutMs = 3000;
constexpr int kLongestOnlineHelpTimeoutMs = 60000;
constexpr int kIdPreferences = 38953;

// The maker's addresses behind the link commands: settings of the profile's "Links" section, with these
// defaults, so that a reseller can point them elsewhere.
struct FrameLink {
    int command;
    const char* entry;
    const char* address;
};
constexpr std::array<FrameLink, 6> kFrameLinks{{
    {39006, "FAQ", "https://www.quorvi.example/studio/faq/"},
    {39009, "Store", "https://store.quorvi.example/"},
    {39010, "MemberSupport", "https://www.quorvi.example/studio/members/faq/"},
    {39013, "Update", "https://www.quorvi.example/studio/update/"},
    {39014, "OnlineHelp", "https://help.quorvi.example/studio/"},
    {39015, "Contact", "mailto:support@quorvi.example"},
}};

} // namespace

QString CMainFrame::LinkAddress(int command) {
    for (const FrameLink& link : kFrameLinks) {
        if (link.command != command) continue;
        const QString fallback = QString::fromLatin1(link.address);
        fw::App* app = fw::App::Instance();
        return app ? app->GetProfile().GetString(u"Links", QString::fromLatin1(link.entry), fallback) : fallback;
    }
    return {};
}

QString CMainFrame::LocalHelpFile() {
    return InstallationFile("Help/index.html");
}

void CMainFrame::RegisterProgramCommands() {
    OnCommand(kIdSelectLanguage, &CMainFrame::OnSelectLanguage);
    OnUpdate(kIdSelectLanguage, [](fw::CmdUI& ui) { ui.Enable(CQuorviID32App::Instance() != nullptr); });
    OnCommand(kIdOpenTemplate, &CMainFrame::OnOpenTemplate);
    OnCommand(fw::ID_APP_ABOUT, [this] {
        CAboutDlg dialog(this);
        dialog.DoModal();
    });
    OnCommand(kIdSystemInformation, [this] {
        CSysInfoDlg dialog(this); // no document: the label view shows it for its own
        dialog.DoModal();
    });
    OnCommand(kIdPreferences, [] { RunPreferencesCommand(); });
    OnCommand(kIdCustomize, [this] {
        CCustomizeDlg dialog(*this, this);
        dialog.DoModal();
    });
    for (const FrameLink& link : kFrameLinks)
        OnCommand(link.command, [command = link.command] { QDesktopServices::openUrl(QUrl(LinkAddress(command))); });
    for (int id : {fw::ID_HELP_FINDER, fw::ID_HELP_INDEX, fw::ID_HELP})
        OnCommand(id, &CMainFrame::OnHelpTopics);
    OnUpdate(fw::ID_HELP_FINDER, [](fw::CmdUI& ui) { ui.Enable(QFileInfo::exists(LocalHelpFile())); });
    // The welcome screen comes with the label stocks; until it is there the command stays off.
    OnUpdate(kIdWelcome, [this](fw::CmdUI& ui) { ui.Enable(bool(welcomeScreen)); });
}

void CMainFrame::OnSelectLanguage() {
    CQuorviID32App* app = CQuorviID32App::Instance();
    if (!app) return;
    CLanguageDlg dialog(app->GetLanguageSetting(), this);
    if (dialog.DoModal() == fw::IDOK) app->SetLanguage(app->GetLanguageSetting().GetLanguage());
}

void CMainFrame::OnOpenTemplate() {
    QString folder;
    try {
        folder = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return;
    }
    fw::FilePromptRequest request;
    request.open = true;
    request.initialPath = QDir(folder).filePath(QStringLiteral("Template"));
    request.filter = QStringLiteral("Template Files (*.ovt)");
    const QString path = fw::PromptFileName(this, request);
    if (!path.isEmpty()) OpenAsNewDocument(path);
}

void CMainFrame::OnHelpTopics() {
    const QString online = LinkAddress(kIdHelpOnline);
    if (!online.isEmpty()) {
        // The check runs on a thread of its own; the window keeps painting meanwhile.
        fw::WaitCursor wait;
        fw::App* app = fw::App::Instance();
        const int timeoutMs = std::clamp(
            app ? app->GetProfile().GetInt(u"Links", u"OnlineHelpTimeoutMs", kOnlineHelpTimeoutMs) : kOnlineHelpTimeoutMs,
            1, kLongestOnlineHelpTimeoutMs);
        std::future<bool> reachable = IsUrlReachableAsync(online, timeoutMs);
        while (reachable.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (reachable.get()) {
            QDesktopServices::openUrl(QUrl(online));
            return;
        }
    }
    const QString file = LocalHelpFile();
    if (!file.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
