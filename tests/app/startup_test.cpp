// Start-up and shutdown of the application object with scripted message boxes: failed checks, the
// start-up document, auto-save recovery, the second instance and the spell checker's options.

#include "tests/support/InstallationTest.h"

#include "app/CQuorviID32App.h"
#include "app/IRecoverableDocument.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "framework/core/registry.h"
#include "framework/testing/message_script.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/view.h"
#include "proofread/IProofreader.h"

#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/docview/recent_file_list.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace {

// A document that reads recovery files: first line the edited document's path, then "ok"; anything
// else is corrupt. It also notes the wizard setting it saw when it was made.
class RecoveryDoc : public fw::Document, public IRecoverableDocument {
public:
    // -1 means that no OnNewDocument has run since SetUp. The counters are static because the
    // template factory makes the documents inside InitInstance, where a test has no object to set
    // up or ask.
    static inline int wizardsSeen = -1;
    static inline int failNew = 0; // 1: OnNewDocument fails, 2: it throws
    bool OnNewDocument() override {
        // Recorded before the failure switch, so the value is there even when the call then fails
        // or throws. The main frame must already exist at this point.
        wizardsSeen = CMainFrame::Instance()->GetPreferences().enableWizards;
        if (failNew == 2) throw std::runtime_error("new document fault");
        return failNew == 0 && fw::Document::OnNewDocument();
    }
    // Line one becomes the path and line two must be exactly "ok". "/labels/edited.qvl\nok" loads
    // with that path, "\nok" loads with an empty one, and "\ngarbage" returns false and leaves
    // autoSavePath_ as it was.
    bool LoadForRecovery(const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        if (lines.size() < 2 || lines[1] != "ok") return false;
        autoSavePath_ = lines[0];
        return true;
    }
    QString GetAutoSavePath() const override { return autoSavePath_; }
    void SetAutoSavePath(const QString& path) override { autoSavePath_ = path; }

private:
    // Holds two things in turn: after LoadForRecovery the edited document's path, then whatever
    // SetAutoSavePath stores. The recovery test expects the auto-save file's own path here in the
    // end, so start-up has to read the first value before it sets the second.
    QString autoSavePath_;
};

// Stands in for the spell checker and logs the calls whose order matters, its own deletion
// included. The other members give fixed answers and leave no trace.
struct FakeProofreader : IProofreader {
    // Not owned. It points into the current fixture, so each SetUp must set it again before a
    // checker is made; Note and the destructor use it without a null check.
    static inline std::vector<std::string>* log = nullptr;
    ~FakeProofreader() override { log->push_back("deleted"); }
    bool ShowOptionsDialog() override { return false; }
    bool SaveOptions(const QString& path) override { return Note("save", path); }
    bool LoadOptions(const QString& path) override { return Note("load", path); }
    bool IsAutoCheckEnabled() override { return false; }
    void AttachToWindow(QWidget*) override {}
    void CheckWindow(QWidget*) override {}
    bool TextHasErrors(const QString&) override { return false; }
    bool AddLexicon(const QString& path) override { return Note("lexicon", path); }
    bool AddDictionary(const QString&) override { return true; }
    bool Note(const char* what, const QString& path) {
        // Only the file name is kept, since the installation folder is temporary and differs on
        // each run: a lexicon path ending in /SpellUS.lex is logged as "lexicon SpellUS.lex".
        log->push_back(std::string(what) + " " + QFileInfo(path).fileName().toStdString());
        return true;
    }
};

class Startup : public testsupport::InstallationTest {
protected:
    void SetUp() override {
        testsupport::InstallationTest::SetUp();
        RecoveryDoc::wizardsSeen = -1;
        RecoveryDoc::failNew = 0;
        FakeProofreader::log = &spellLog;
    }
    void TearDown() override {
        // No event loop runs here, so objects passed to deleteLater would outlive the test. They
        // are deleted now, while the installation and spellLog still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::InstallationTest::TearDown();
    }

    // Builds the application without starting it. The factories have to be replaced before
    // InitInstance, which is where they are used; a test can still change other services in
    // between.
    std::unique_ptr<CQuorviID32App> MakeApp(QStringList args = {}) {
        auto app = std::make_unique<CQuorviID32App>();
        app->SetArguments(args);
        app->GetServices().makeTemplate = [] {
            return std::make_unique<fw::DocTemplate>(
                129, [] { return new RecoveryDoc; }, [] { return new fw::ChildFrame; },
                [](fw::Document* d, QWidget* p) { return new fw::View(d, p); }, "Label");
        };
        app->GetServices().makeSpellChecker = [] { return new FakeProofreader; };
        return app;
    }
    // Must run before InitInstance to have an effect. Settings not named here keep the defaults of
    // TPreferences.
    void WritePreferences(int enableWizards, int showWelcome) {
        TPreferences preferences;
        preferences.enableWizards = enableWizards;
        preferences.showWelcomeScreen = showWelcome;
        ASSERT_TRUE(SavePreferencesFile(InstallFile("preferences.qvp"), preferences));
    }
    QString WriteAutoSave(const char* name, const QString& content) {
        const QString path = QDir(install + "/AutoSave").filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The file
        // is closed, and so written out, when the helper returns.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        return path;
    }
    QList<fw::Document*> Documents(CQuorviID32App& app) { return app.GetFirstDocTemplate()->Documents(); }

    std::vector<std::string> spellLog;
};

TEST_F(Startup, FailedChecksShowTheirMessageAndEndTheProgram) {
    struct Case {
        const char* name;
        bool registry;
        bool ole;
        int imaging;
        unsigned message;
        unsigned icon;
    };
    // Each row lets just one check fail: the OLE row has a readable registry and a working imaging
    // value of 1, and the imaging row fails through the value 0.
    const Case cases[] = {
        {"registry unreadable", false, true, 1, 39990, fw::MB_ICONHAND},
        {"OLE", true, false, 1, 100, fw::MB_ICONEXCLAMATION},
        {"imaging", true, true, 0, 39111, fw::MB_ICONEXCLAMATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::reg::OverrideForTests(c.registry ? registry : dir.filePath("missing.ini"));
        auto app = MakeApp();
        app->GetServices().oleInit = [&] { return c.ole; };
        app->GetServices().imagingInit = [&](int) { return c.imaging; };
        fw::test::MessageScript ms;
        ms.Expect(c.message);
        EXPECT_EQ(app->RunMain(), 1);
        // ASSERT, because the next line indexes the first entry. It also shows that start-up stops
        // at the first failed check instead of going on to report more.
        ASSERT_EQ(ms.Shown().size(), 1u);
        // The flags also carry the buttons, so the icon bits are masked out before comparing.
        EXPECT_EQ(ms.Shown()[0].flags & fw::MB_ICONMASK, c.icon);
        EXPECT_EQ(app->GetMainWnd(), nullptr);
    }
    EXPECT_TRUE(spellLog.empty()); // no checker is made before the installation is known
}

TEST_F(Startup, TheEmptyStartDocumentNeverRunsTheWizardAndTheSettingIsPutBack) {
    for (int failNew : {0, 1, 2}) {
        SCOPED_TRACE(failNew);
        // Written again in each pass, so that each one starts from a stored setting of 1, whatever
        // the pass before left in the file.
        WritePreferences(1, 0);
        auto app = MakeApp();
        RecoveryDoc::failNew = failNew;
        bool started = false;
        try {
            started = app->InitInstance();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(started, failNew == 0);
        EXPECT_EQ(RecoveryDoc::wizardsSeen, 0);
        ASSERT_NE(CMainFrame::Instance(), nullptr);
        // The document saw 0 while the file says 1, so the setting was changed for the creation
        // only. It must be back at 1 after success, failure and exception alike, or the user's
        // choice would be lost.
        EXPECT_EQ(CMainFrame::Instance()->GetPreferences().enableWizards, 1);
        EXPECT_EQ(Documents(*app).size(), failNew == 0 ? 1 : 0);
        app->ExitInstance();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Startup, AutoSavedDocumentsAreOfferedFirst) {
    struct Case {
        const char* name;
        int answer;
        bool corrupt;
        int reopened;
        size_t documents;
        std::vector<unsigned> messages;
    };
    // With "yes" both files reopen and no empty document is added, giving 2. With "no" nothing
    // reopens and the empty start document makes 1. With a corrupt second file one reopens, and
    // the extra message 57686 follows the question.
    const Case cases[] = {
        {"yes", fw::IDYES, false, 2, 2, {57683}},
        {"no", fw::IDNO, false, 0, 1, {57683}},
        {"yes with a corrupt file", fw::IDYES, true, 1, 1, {57683, 57686}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePreferences(0, 0);
        const QString first = WriteAutoSave("QVD1A.TMP", "/labels/edited.qvl\nok");
        // The empty first line stands for a document without a path of its own.
        const QString second = WriteAutoSave("QVD2B.TMP", c.corrupt ? "\ngarbage" : "\nok");
        const QString other = WriteAutoSave("notes.txt", "kept");
        auto app = MakeApp();
        fw::test::MessageScript ms;
        ms.Expect(57683).Answer(c.answer);
        if (c.corrupt) ms.Expect(57686);
        ASSERT_TRUE(app->InitInstance());
        EXPECT_EQ(ms.ShownIds(), c.messages);
        const QList<fw::Document*> documents = Documents(*app);
        ASSERT_EQ(static_cast<size_t>(documents.size()), c.documents);
        if (c.reopened > 0) {
            // Recovered content is not yet saved under the document's own path, so it must count
            // as modified.
            for (fw::Document* d : documents)
                EXPECT_TRUE(d->IsModified());
            EXPECT_EQ(documents[0]->GetPathName(), "/labels/edited.qvl");
            EXPECT_EQ(dynamic_cast<RecoveryDoc*>(documents[0])->GetAutoSavePath(), first);
            EXPECT_EQ(app->GetRecentFileList()->Path(0), "/labels/edited.qvl");
        } else {
            EXPECT_FALSE(documents[0]->IsModified()); // the empty start-up document
        }
        // After "yes" a reopened document keeps its auto-save file, while a corrupt one is
        // removed. After "no" both are gone. This is checked before ExitInstance, so it shows what
        // start-up itself did.
        EXPECT_EQ(QFile::exists(first), c.answer == fw::IDYES);
        EXPECT_EQ(QFile::exists(second), c.answer == fw::IDYES && !c.corrupt);
        EXPECT_TRUE(QFile::exists(other)); // only auto-save files are touched
        app->ExitInstance();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clears what this case left, notes.txt included, so the next case finds only its own
        // files. The folder must be made again because QFile does not create missing folders.
        QDir(install + "/AutoSave").removeRecursively();
        QDir().mkpath(install + "/AutoSave");
    }
}

TEST_F(Startup, TheSpellCheckerGetsItsLexiconAndOptionsAndSavesThemAtTheEnd) {
    WritePreferences(0, 0);
    {
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance());
        EXPECT_NE(app->GetSpellingChecker(), nullptr);
        EXPECT_EQ(spellLog, (std::vector<std::string>{"lexicon SpellUS.lex", "load SpellCheckOptions.opt"}));
        app->ExitInstance();
    }
    // Compared after the block has destroyed the application. The options must be saved before the
    // checker is deleted, so the order of the last two entries matters.
    EXPECT_EQ(spellLog, (std::vector<std::string>{"lexicon SpellUS.lex", "load SpellCheckOptions.opt",
                                                  "save SpellCheckOptions.opt", "deleted"}));
}

TEST_F(Startup, ASecondInstanceEndsAtTheMutexWhetherOrNotItFoundAWindow) {
    WritePreferences(0, 0);
    auto first = MakeApp();
    ASSERT_TRUE(first->InitInstance());
    fw::MainFrame* firstFrame = first->GetMainWnd();
    {
        CQuorviID32App second;
        second.SetArguments({dir.filePath("x.qvl")});
        second.GetServices().makeSpellChecker = [] { return new FakeProofreader; };
        // The first instance cannot answer while this thread waits: the probe times out.
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.ExitInstance(), 0);
        EXPECT_EQ(second.GetMainWnd(), nullptr);
    }
    EXPECT_EQ(first->GetMainWnd(), firstFrame);
    // The second instance wrote the spell options too, as it ends through ExitInstance.
    EXPECT_EQ(std::count(spellLog.begin(), spellLog.end(), "save SpellCheckOptions.opt"), 1);
    first->ExitInstance();
}

TEST_F(Startup, AFaultInTheMessageLoopShowsTheFatalErrorAndAsksToSave) {
    WritePreferences(0, 0);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    // A modified document is needed for the closing program to ask about saving; the answer IDNO
    // then lets it close without writing a file.
    Documents(*app).first()->SetModifiedFlag();
    fw::test::MessageScript ms;
    ms.Expect(7);
    ms.Expect(fw::AFX_IDP_ASK_TO_SAVE).Answer(fw::IDNO);
    // The zero timer fires once Run is turning the event loop. The guard catches the exception
    // inside the handler, since Qt does not support exceptions passing through its event loop.
    QTimer::singleShot(0, [] { fw::GuardDispatch([] { throw std::logic_error("fault"); }); });
    EXPECT_EQ(app->Run(), 0);
    // Both messages must really have appeared; a Run that returned 0 without them would otherwise
    // pass.
    EXPECT_EQ(ms.PendingExpectations(), 0u);
    app->ExitInstance();
}


TEST_F(Startup, TheMainWindowCarriesTheProgramIconAtEverySize) {
    WritePreferences(0, 0);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    const QIcon icon = app->GetMainWnd()->windowIcon();
    for (int size : {16, 32, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // QIcon may return a smaller pixmap than asked for but does not enlarge one, so a matching
        // width shows that the icon can supply this size.
        ASSERT_EQ(image.width(), size);
        // Drawn at that size: a solid middle, transparent rounded corners, and more than a flat colour.
        EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255) << size;
        EXPECT_LT(image.pixelColor(0, 0).alpha(), 128) << size;
        // Counts distinct pixel values, alpha included. A flat square with clear corners would
        // give about two, so more than 3 calls for some real drawing.
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 3) << size;
    }
    app->ExitInstance();
}

} // namespace
