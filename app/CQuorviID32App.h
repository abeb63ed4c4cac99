#pragma once
// The application object: starts the program in order (platform checks, installation, spell checker,
// template, command line, single instance, main frame, first document, markup user, help), hands a file
// to an instance that already runs, recovers auto-saved documents and saves the spell options at the end.

#include "app/CQVDCmdLine.h"
#include "app/settings/InstallKey.h"
#include "app/settings/LanguageSetting.h"
#include "framework/ui/docview/app.h"

#include <QString>
#include <functional>
#include <memory>

class CMainFrame;
class IProofreader;

namespace fw {
class DocTemplate;
class Document;
class SingleInstance;
class View;
} // namespace fw

class CQuorviID32App : public fw::App {
    Q_OBJECT
public:
    // The pieces of start-up that stand for outside components or for parts that arrive later. Tests and
    // the program's entry point set them; the defaults succeed and make nothing.
    struct Services {
        std::function<bool()> oleInit;                                       // true: initialised
        std::function<int(int)> imagingInit;                                 // 1: initialised
        std::function<IProofreader*()> makeSpellChecker;                     // owned by the caller; may be null
        std::function<std::unique_ptr<fw::DocTemplate>()> makeTemplate;      // the label template (resource 129)
        std::function<CMainFrame*()> makeMainFrame;                          // not yet created
        std::function<void(CMainFrame&)> markupUser;                         // sets up the markup user
        std::function<void(fw::View&, const CQVDCmdLine&)> applyCommandLine; // the first view applies it
    };

    CQuorviID32App();
    ~CQuorviID32App() override;

    static CQuorviID32App* Instance();

    Services& GetServices() { return services_; }
    void SetArguments(const QStringList& args) { arguments_ = args; }

    bool InitInstance() override;
    int ExitInstance() override;
    void OnUnhandledException(std::exception_ptr error) override;

    int RecoverAutoSavedFiles();
    bool InitLanguage();
    // installation folder + "SpellCheckOptions.opt"; false (out untouched) when the folder cannot be read.
    bool GetSpellOptionsPath(QString& path) const;

    IProofreader* GetSpellingChecker() const { return spellChecker_.get(); }
    LANGID GetLanguage() const { return languageId_; }
    bool SetLanguage(LANGID language);
    // The interface language that the Language command's dialog changes.
    LanguageSetting& GetLanguageSetting() { return language_; }
    const QString& GetCommandLinePassword() const { return commandLinePassword_; }
    const CQVDCmdLine& GetCommandLine() const { return commandLine_; }
    QString GetOnlineHelpAddress() const { return onlineHelp_; }
    QString GetLocalHelpFile() const { return localHelp_; }

private:
    bool HandOverToRunningInstance();
    bool OpenFirstDocument();

    Services services_;
    QStringList arguments_;
    std::unique_ptr<IProofreader> spellChecker_;
    LanguageSetting language_;
    LANGID languageId_ = 0;
    QString commandLinePassword_;
    CQVDCmdLine commandLine_;
    std::unique_ptr<fw::SingleInstance> singleInstance_;
    QString onlineHelp_;
    QString localHelp_;
};

// The clipboard format of "Rich Text Format" as this program offers and reads it.
QString RichTextClipboardFormat();
