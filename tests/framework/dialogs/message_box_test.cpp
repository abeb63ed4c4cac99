/*
 * Message boxes are answered here by scripts on the stack instead of a user. While a script lives
 * it receives each box, takes the answer from a queued expectation or a handler, lets a plain OK
 * box pass unscripted, and keeps a record that the tests read back. Scripts nest, and a box that
 * the inner one leaves unanswered goes on to the outer one. The last tests use no script: strict
 * mode must throw, and a child process must take its answers from an environment variable.
 */
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/message_box.h"
#include "strict_env.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(MessageBox, DefaultIconDependsOnTheButtonsForAfxMessageBoxOnly) {
    struct Case {
        unsigned requested;
        unsigned expected;
    };
    // OK and OK/Cancel boxes gain the exclamation icon, Yes/No and Yes/No/Cancel the question
    // icon, and the two Retry kinds none. An icon the caller asked for is kept, and so are other
    // bits: MB_YESNOCANCEL | MB_DEFBUTTON2 keeps its default button when the icon is added.
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_YESNO | MB_ICONHAND, MB_YESNO | MB_ICONHAND},
        {MB_OK | MB_ICONASTERISK, MB_OK | MB_ICONASTERISK},
    };
    test::MessageScript ms;
    // Most boxes of the table ask a question and would throw without an answer, so each gets its
    // own default button.
    ms.OnAny([](const ShownMessage& m) { return DefaultAnswer(m.flags); });
    for (const Case& c : cases) {
        AfxMessageBox(Msg{1, "afx"}, c.requested);
        EXPECT_EQ(ms.Shown().back().flags, c.expected) << std::hex << c.requested;
        EXPECT_EQ(ms.Shown().back().requestedFlags, c.requested);
        EXPECT_EQ(ms.Shown().back().caption, AppTitle());
        WndMessageBox(nullptr, Msg{2, "wnd"}, "Caption", c.requested);
        EXPECT_EQ(ms.Shown().back().flags, c.requested) << "a window's box adds no icon";
    }
}

TEST(MessageScript, AnswersInOrderAndRecords) {
    test::MessageScript ms;
    // Two expectations with one id are used up in order: the first box gets No, the second Cancel.
    // The integer message between them consumes neither.
    ms.Expect(AFX_IDP_ASK_TO_SAVE).Answer(IDNO);
    ms.Expect(AFX_IDP_ASK_TO_SAVE).Answer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox(AFX_IDP_ASK_TO_SAVE, MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_INT), IDOK); // MB_OK boxes need no script
    EXPECT_EQ(AfxMessageBox(AFX_IDP_ASK_TO_SAVE, MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(ms.ShownIds(), (std::vector<unsigned>{AFX_IDP_ASK_TO_SAVE, AFX_IDP_PARSE_INT, AFX_IDP_ASK_TO_SAVE}));
    EXPECT_EQ(ms.Shown()[1].text, "Please enter an integer.");
    EXPECT_EQ(ms.Shown()[2].answer, IDCANCEL);
    EXPECT_EQ(ms.PendingExpectations(), 0u);
}

TEST(MessageScript, ExpectationWithoutAnswerTakesTheDefaultButton) {
    test::MessageScript ms;
    ms.Expect(7);
    // The third button of Yes/No/Cancel is the default here, hence IDCANCEL.
    EXPECT_EQ(AfxMessageBox(Msg{7, "x"}, MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
}

TEST(MessageScript, UnscriptedQuestionThrowsWithItsText) {
    test::MessageScript ms;
    try {
        AfxMessageBox(Msg{57683, "Discard the changes?"}, MB_YESNO);
        // Reached only if the box returned instead of throwing.
        FAIL() << "no exception";
    } catch (const test::Unscripted& e) {
        EXPECT_TRUE(e.description().contains("57683"));
        EXPECT_TRUE(e.description().contains("Discard the changes?"));
    }
    // The box is recorded before the exception leaves, so a failed question still shows up in the
    // list.
    ASSERT_EQ(ms.Shown().size(), 1u);
}

TEST(MessageScript, AnswerThatIsNoButtonOfTheBoxIsATestFault) {
    test::MessageScript ms;
    ms.Expect(5).Answer(IDYES);
    // An OK box has no Yes button, so the script throws rather than return a value that a real box
    // could not give.
    EXPECT_THROW(AfxMessageBox(Msg{5, "x"}, MB_OK), test::Unscripted);
}

TEST(MessageScript, PendingExpectationOrUnusedAnswerFailsTheTest) {
    // The script checks for leftovers when it is destroyed, so it must live and die inside the
    // macro's block for the failure to be caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            test::MessageScript ms;
            ms.Expect(99);
        },
        "expected but not shown: 99");
    // The handler returns 0 for id 8, which means no answer, and the OK box falls back to IDOK.
    // The one failure left is that of the handler that was never of use.
    EXPECT_NONFATAL_FAILURE(
        {
            test::MessageScript ms;
            ms.OnAny([](const ShownMessage& m) { return m.id == 7 ? IDYES : 0; });
            AfxMessageBox(Msg{8, "not the one"}, MB_OK);
        },
        "OnAny answer never answered a message box");
}

TEST(MessageScript, NestedScriptsHandOnWhatTheyDoNotAnswer) {
    test::ModalScript outer;
    outer.OnMessage(10, IDNO);
    test::MessageScript inner;
    // Id 10 gets 0 from the inner script and No from the outer one, 11 stops at the inner one, and
    // 12 passes both and throws. Both scripts therefore record 12, but the outer one does not see
    // 11.
    inner.OnAny([](const ShownMessage& m) { return m.id == 11 ? IDYES : 0; });
    EXPECT_EQ(AfxMessageBox(Msg{10, "a"}, MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(Msg{11, "b"}, MB_YESNO), IDYES);
    EXPECT_THROW(AfxMessageBox(Msg{12, "c"}, MB_YESNO), test::Unscripted);
    EXPECT_EQ(inner.ShownIds(), (std::vector<unsigned>{10, 11, 12}));
    EXPECT_EQ(outer.MessageIds(), (std::vector<unsigned>{10, 12}));
}

TEST(MessageScript, BeepsAreRecorded) {
    test::MessageScript ms;
    MessageBeep();
    EXPECT_EQ(ms.Beeps(), 1);
}

TEST(StrictModals, BoxWithoutHookFailsAtOnce) {
    // With the variable set, the box would get an answer and nothing would be thrown.
    if (qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES")) GTEST_SKIP() << "the scripted mode answers";
    StrictModalsOn strict;
    EXPECT_THROW(AfxMessageBox(Msg{3, "nobody answers"}, MB_OK), UnansweredModal);
}

// Run in a child process by ScriptedMode.AnswersFromTheEnvironment: the variable is read once per process.
TEST(ScriptedMode, Child) {
    if (!qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES")) GTEST_SKIP() << "child of AnswersFromTheEnvironment";
    // The parent passes " No ,default,yes". The first box gets No, with blanks and case ignored;
    // the second its default button, No; the third cannot take Yes and gets OK. The list is then
    // used up, so the fourth gets its default button, Cancel.
    const int first = AfxMessageBox(Msg{61444, "Save changes to\na.qvl?"}, MB_YESNOCANCEL);
    const int second = AfxMessageBox(Msg{2, "second"}, MB_YESNO | MB_DEFBUTTON2);
    const int third = AfxMessageBox(Msg{3, "third"}, MB_OK);
    const int fourth = AfxMessageBox(Msg{4, "fourth"}, MB_OKCANCEL | MB_DEFBUTTON2);
    std::printf("answers %d %d %d %d\n", first, second, third, fourth);
}

TEST(ScriptedMode, AnswersFromTheEnvironment) {
    // The child inherits the variable, so a process already in scripted mode starts no further
    // child.
    if (qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES")) GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVI_SCRIPTED_MESSAGES", " No ,default,yes");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScriptedMode.Child"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    EXPECT_TRUE(out.contains(QString("answers %1 %2 %3 %4").arg(IDNO).arg(IDNO).arg(IDOK).arg(IDCANCEL)))
        << out.toStdString();
    // The line break in the text is written as a backslash and an n, which keeps each message on
    // one line of the error output.
    EXPECT_TRUE(err.contains("message 61444: Save changes to\\na.qvl?\n")) << err.toStdString();
    EXPECT_TRUE(err.contains("message 2: second\n"));
    EXPECT_TRUE(err.contains("answer 'yes' is not a button of message 3; taking 'ok'"));
    EXPECT_TRUE(err.contains("message 4: fourth\n"));
}

} // namespace
