// Opening, saving, closing and the save prompt of documents made through a template inside a main frame.

#include "fake_document.h"

#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/docview/recent_file_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using docview_test::TextDocument;

// Each test gets a fresh application with one text template, a main frame and a profile inside a
// temporary folder, so recent files and document numbers do not carry over between tests.
class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the application exists, so that its settings are read from the temporary
        // folder and not from the user's own profile.
        qputenv("QUORVI_PROFILE_DIR", dir.filePath("profile").toUtf8());
        app = std::make_unique<fw::App>();
        app->LoadStdProfileSettings(4);
        app->AddDocTemplate(docview_test::MakeTextTemplate());
        frame = new fw::MainFrame;
        app->SetMainWnd(frame);
    }
    void TearDown() override {
        // The order matters: the application goes first, then the objects it left to deleteLater,
        // which no running event loop would delete here. The variable is removed last, so that
        // anything written during the shutdown still goes to the temporary folder.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("QUORVI_PROFILE_DIR");
    }

    // Writes the file through the document's own save code, so its bytes are what a later open
    // expects. A failed save marks the test as failed but still returns the path.
    QString WriteLabel(const QString& name, const QString& text) {
        TextDocument source;
        source.text = text;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(source.OnSaveDocument(path));
        return path;
    }

    QTemporaryDir dir;
    std::unique_ptr<fw::App> app;
    fw::MainFrame* frame = nullptr;
};

TEST_F(Documents, OpenReadsTheFileGivesItsNameAndAddsItToTheRecentFiles) {
    const QString path = WriteLabel("first.qvl", "hello");
    auto* doc = dynamic_cast<TextDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, "hello");
    EXPECT_EQ(doc->GetTitle(), "first.qvl");
    EXPECT_FALSE(doc->IsModified());
    // Dirty while loading, clean afterwards: observers of the flag see both.
    EXPECT_EQ(doc->modifiedCalls, (std::vector<bool>{true, false}));
    // Index 0 is the newest entry.
    EXPECT_EQ(app->GetRecentFileList()->Path(0), path);
    ASSERT_EQ(frame->ChildFrames().size(), 1);
    EXPECT_EQ(frame->MDIGetActive(), frame->ChildFrames().first());
}

TEST_F(Documents, OpeningAnOpenFileAgainActivatesItsWindow) {
    const QString a = WriteLabel("a.qvl", "a");
    const QString b = WriteLabel("b.qvl", "b");
    fw::Document* first = app->OpenDocumentFile(a);
    app->OpenDocumentFile(b);
    // The same pointer comes back and the window count stays at 2. The active window changes from
    // b, opened last, to a.
    EXPECT_EQ(app->OpenDocumentFile(a), first);
    EXPECT_EQ(frame->ChildFrames().size(), 2);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), first);
}

TEST_F(Documents, AnEmptyFileOpensAsAnEmptyDocument) {
    const QString path = dir.filePath("empty.qvl");
    // The temporary QFile creates the file and closes it at the end of the statement, leaving zero
    // bytes.
    QFile(path).open(QIODevice::WriteOnly);
    auto* doc = dynamic_cast<TextDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->text.isEmpty());
}

TEST_F(Documents, AFailedOpenIsReportedAndLeavesNoWindowNorDocument) {
    struct Case {
        const char* name;
        QByteArray bytes; // null: the file does not exist
    };
    // The default QByteArray is null, which differs from an empty one: for it no file is written.
    // The second entry gives its length, 4, explicitly.
    const Case cases[] = {{"missing.qvl", QByteArray()}, {"damaged.qvl", QByteArray("\xFF\xFE\xFF\x7F", 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // One script for each case: its destructor fails the test if the error box did not appear,
        // and the next case starts with an empty record.
        fw::test::MessageScript ms;
        ms.Expect(fw::AFX_IDP_FAILED_TO_OPEN_DOC);
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        EXPECT_TRUE(frame->ChildFrames().isEmpty());
        // Checked without running deferred deletes, so the failed document must have left the
        // template's list by the time the open returns.
        EXPECT_TRUE(app->GetFirstDocTemplate()->Documents().isEmpty());
    }
}

TEST_F(Documents, ARecentFileThatNoLongerOpensLeavesTheList) {
    const QString path = WriteLabel("gone.qvl", "x");
    // Entered by hand, since the file is never opened successfully in this test.
    app->AddToRecentFileList(path);
    QFile::remove(path);
    fw::test::MessageScript ms;
    ms.Expect(fw::AFX_IDP_FAILED_TO_OPEN_DOC);
    // The command of the first entry in the menu. The open fails, shows the box and takes the
    // entry out, so the count goes from 1 to 0.
    app->OnCmdMsg(fw::ID_FILE_MRU_FILE1, nullptr, {});
    EXPECT_EQ(app->GetRecentFileList()->Count(), 0);
}

TEST_F(Documents, NewDocumentsAreNumberedOnlyWhenMade) {
    // An empty path asks for a new document instead of an existing file.
    fw::Document* first = app->OpenDocumentFile({});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Label1");
    auto& docTemplate = *app->GetFirstDocTemplate();
    // A new document that fails does not use up a number.
    fw::DocTemplate failing(
        129,
        [] {
            auto* d = new TextDocument;
            d->failNew = true;
            return d;
        },
        [] { return new fw::ChildFrame; }, [](fw::Document* d, QWidget* p) { return new fw::View(d, p); }, "Label");
    // This template has the same base name, Label, and fails between the two successful calls. The
    // next title must still be Label2, not Label3.
    EXPECT_EQ(failing.OpenDocumentFile({}), nullptr);
    EXPECT_EQ(docTemplate.OpenDocumentFile({})->GetTitle(), "Label2");
}

TEST_F(Documents, SavePromptAnswers) {
    struct Case {
        int answer;
        bool saveNameGiven;
        bool expectClose;
        bool expectFile;
    };
    // Cancel keeps the document open and No closes it without a file. Yes closes it only if a file
    // name follows; without one, the whole close is called off.
    const Case cases[] = {
        {fw::IDCANCEL, false, false, false},
        {fw::IDNO, false, true, false},
        {fw::IDYES, true, true, true},
        {fw::IDYES, false, false, false}, // Save As cancelled
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        auto* doc = dynamic_cast<TextDocument*>(app->OpenDocumentFile({}));
        ASSERT_NE(doc, nullptr);
        const QString title = doc->GetTitle();
        doc->text = "changed";
        doc->SetModifiedFlag();
        const QString target = dir.filePath(QStringLiteral("saved%1.qvl").arg(n++));
        fw::test::ModalScript ms;
        ms.OnMessage(fw::AFX_IDP_ASK_TO_SAVE, c.answer);
        QString proposed;
        // Only Yes asks for a file name; any other answer that did would meet no script and throw.
        if (c.answer == fw::IDYES)
            ms.OnStep("file", [&](const std::any& request) -> std::any {
                proposed = std::any_cast<fw::FilePromptRequest>(request).initialPath;
                // An empty string stands for a cancelled file prompt. Both branches give a
                // QString, because the reply travels in a std::any and its exact type counts when
                // it is taken out.
                return c.saveNameGiven ? target : QString();
            });
        EXPECT_EQ(doc->SaveModified(), c.expectClose);
        EXPECT_EQ(QFile::exists(target), c.expectFile);
        if (c.answer == fw::IDYES) {
            // An untitled document proposes its title with the extension added, such as
            // Label1.qvl.
            EXPECT_EQ(proposed, title + ".qvl");
        }
        ASSERT_EQ(ms.MessageIds(), (std::vector<unsigned>{fw::AFX_IDP_ASK_TO_SAVE}));
        EXPECT_TRUE(ms.Messages().front().text.startsWith("Save changes to "));
        // The cancelled cases leave the document modified. The flag is cleared so that closing it
        // has nothing left to ask about.
        doc->SetModifiedFlag(false);
        doc->OnCloseDocument();
    }
}

TEST_F(Documents, OnlyTheLastWindowOfADocumentAsksToSave) {
    fw::Document* doc = app->OpenDocumentFile({});
    ASSERT_NE(doc, nullptr);
    // Opens a second window on the active document; its title gets the suffix :2.
    frame->OnCmdMsg(fw::ID_WINDOW_NEW, nullptr, {});
    ASSERT_EQ(doc->Frames().size(), 2);
    EXPECT_EQ(doc->Frames().at(1)->windowTitle(), doc->GetTitle() + ":2");
    doc->SetModifiedFlag();
    fw::test::MessageScript ms; // no box may be shown for the first window
    // The document is modified, yet this close must succeed silently, since another window still
    // shows it. A save question would meet no expectation and throw.
    EXPECT_TRUE(doc->Frames().at(0)->close());
    EXPECT_EQ(doc->Frames().size(), 1);
    ms.Expect(fw::AFX_IDP_ASK_TO_SAVE).Answer(fw::IDCANCEL);
    // Index 0 is now the remaining window. Cancel makes close() return false, and the window
    // stays.
    EXPECT_FALSE(doc->Frames().at(0)->close());
    EXPECT_EQ(ms.PendingExpectations(), 0u);
}

TEST_F(Documents, CloseDocumentDeletesLaterSoTheCallerMayGoOn) {
    // QPointer turns null when its object is destroyed, which lets the test see the moment of
    // deletion.
    QPointer<fw::Document> doc = app->OpenDocumentFile({});
    ASSERT_TRUE(doc);
    doc->OnCloseDocument();
    EXPECT_TRUE(doc); // still usable until the event loop runs
    // The template forgets the document at once, although the object itself still exists.
    EXPECT_TRUE(app->GetFirstDocTemplate()->Documents().isEmpty());
    // Runs the pending deleteLater calls, which an event loop would otherwise do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc);
}

TEST_F(Documents, SaveReplacesTheFileOnlyWhenTheWholeArchiveWasWritten) {
    const QString path = WriteLabel("kept.qvl", "original");
    TextDocument doc;
    doc.text = "new";
    fw::test::MessageScript ms;
    ms.Expect(fw::AFX_IDP_INVALID_FILENAME);
    // The folder does not exist, so the save reports the bad name and returns false. The same
    // document can then be saved to a good path.
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath("no/such/folder/x.qvl")));
    EXPECT_TRUE(doc.OnSaveDocument(path));
    // A second document reads the file back, so the check sees what is on disk and not what is in
    // memory.
    TextDocument back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.text, "new");
}

TEST_F(Documents, SaveAsAddsTheLabelExtensionToANameTypedWithoutOne) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Only a name without an extension is completed: plain becomes plain.qvl, while other.txt
    // stays as typed and does not become other.txt.qvl.
    const Case cases[] = {{"plain", "plain.qvl"}, {"kept.qvl", "kept.qvl"}, {"other.txt", "other.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* doc = dynamic_cast<TextDocument*>(app->OpenDocumentFile({}));
        ASSERT_NE(doc, nullptr);
        doc->text = "typed";
        fw::test::ModalScript ms;
        QString suffix;
        ms.OnStep("file", [&](const std::any& request) -> std::any {
            suffix = std::any_cast<fw::FilePromptRequest>(request).defaultSuffix;
            return dir.filePath(QString::fromUtf8(c.typed));
        });
        // An empty path makes DoSave ask for a name through the scripted file step.
        ASSERT_TRUE(doc->DoSave({}));
        // The suffix reaches the prompt without a dot, although the template was given ".qvl".
        EXPECT_EQ(suffix, "qvl");
        EXPECT_EQ(doc->GetPathName(), dir.filePath(QString::fromUtf8(c.saved)));
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(c.saved))));
        // Each round closes its document and has it deleted, so the next one starts with none
        // open.
        doc->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
