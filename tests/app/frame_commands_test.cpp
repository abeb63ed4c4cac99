// The main frame's own commands in the running program: the cursor pane, the pen widths, Open Template,
// the link addresses, the local help, the Language command and the Welcome command's state.

#include "tests/support/ProgramTest.h"

#include "UrlCatcher.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/controls/TFontPreviewCombo.h"
#include "app/controls/TLayersCombo.h"
#include "app/frame/CCustomizeDlg.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/settings/CLanguageDlg.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/profile.h"
#include "framework/ui/status_bar.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <any>
#include <array>

namespace {

// Each test starts the whole program through Start and then sends commands through the router, as
// menus and keys would, or calls the frame directly.
class FrameCommandsTest : public testsupport::ProgramTest {
protected:
    // Writes the preferences before the program starts, since startup has to find them in the
    // installation folder. The start is checked with EXPECT_TRUE because ASSERT_TRUE returns
    // without a value and cannot be used in a function that returns a reference. A test may call
    // this again to simulate a restart.
    CMainFrame& Start() {
        // A user who has switched the welcome screen off: the program opens straight on a new label.
        TPreferences preferences;
        preferences.showWelcomeScreen = 0;
        SavePreferencesFile(InstallFile(kPreferencesFileName), preferences);
        EXPECT_TRUE(StartProgram());
        return *CMainFrame::Instance();
    }
    static fw::CommandRouter& Router() { return fw::CommandRouter::Instance(); }
};

TEST_F(FrameCommandsTest, TheCursorPaneIsEmptyUntilTheMouseIsOverALabelThenShowsTheDocumentsUnits) {
    CMainFrame& frame = Start();
    fw::StatusBar* bar = frame.GetStatusBar();
    // The pane is found by its command id, so the test does not depend on the order of the panes.
    const int pane = bar->CommandToIndex(59145);
    EXPECT_EQ(bar->GetPaneText(pane), QString());
    auto* view = dynamic_cast<CQuorviID32View*>(frame.MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    view->GetDocument()->SetUnits(3); // millimetres
    // Positions are in twips, 1440 to the inch, with y growing upwards. 1440 is one inch, or 25.40
    // mm, and -720 is half an inch below the origin, shown as a positive 12.70 mm.
    view->ReportCursorPosition(QPoint(1440, -720));
    EXPECT_EQ(bar->GetPaneText(pane), QStringLiteral("X: 25.40mm Y: 12.70mm"));
}

TEST(FramePenWidths, EachWidthButtonIsCheckedWithinOnePointOfItsWidth) {
    // Screen pixels as whole points at the test screen's 96 dots per inch: 3 pixels are 2.25 points.
    struct Case {
        int pixels;
        std::array<bool, 5> checked; // 1, 2, 5, 10, 18 points
    };
    // One pixel is 0.75 points and rounds to 1, so the 1 and 2 point buttons are both within one
    // point. Three pixels are 2.25, rounded to 2, with the same result. Four pixels are exactly 3
    // points: 2 is one away, 1 is two away. Seven pixels are 5.25 and match 5, thirteen are 9.75
    // and match 10, twenty-four are exactly 18. Forty pixels are 30 points, too far from every
    // button.
    const Case cases[] = {
        {1, {true, true, false, false, false}},    {3, {true, true, false, false, false}},
        {4, {false, true, false, false, false}},   {7, {false, false, true, false, false}},
        {13, {false, false, false, true, false}},  {24, {false, false, false, false, true}},
        {40, {false, false, false, false, false}},
    };
    // Must stay in the same order as the columns of the checked array, because both are read with
    // the same index.
    const std::array<int, 5> widths{1, 2, 5, 10, 18};
    for (const Case& c : cases)
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_EQ(CMainFrame::IsPenWidthChecked(c.pixels, widths[i]), c.checked[i])
                << c.pixels << " pixels, " << widths[i] << " points";
}

TEST_F(FrameCommandsTest, OpenTemplateOpensTheChosenTemplateAsANewUntitledLabel) {
    CMainFrame& frame = Start();
    // A template of one rectangle, saved the way the program saves templates.
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    doc->GetLabel().AddObject(CObjectFactory::CreateLabelObj(0x0403));
    const QString path = dir.filePath(QStringLiteral("rectangle.ovt"));
    ASSERT_TRUE(doc->DoSave(path, false));
    const int windows = frame.ChildFrames().size();

    fw::test::ModalScript script;
    QString folder;
    // Answers the file prompt with the saved template and notes the folder the prompt was to start
    // in. The folder is only examined after the command has returned, as the step runs inside
    // Execute.
    script.OnStep("file", [&](const std::any& request) -> std::any {
        folder = std::any_cast<fw::FilePromptRequest>(request).initialPath;
        return path;
    });
    ASSERT_TRUE(Router().Execute(38959));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Template"))) << folder.toStdString();
    ASSERT_EQ(frame.ChildFrames().size(), windows + 1);
    CQuorviID32Doc* opened = GetCurrentDocument();
    ASSERT_NE(opened, nullptr);
    // The template must open as a separate document and leave the one it was saved from alone.
    EXPECT_NE(opened, doc);
    EXPECT_EQ(opened->GetLabel().GetAllLabelObjs().size(), 1u);
    // An empty path keeps the new label untied to the template file it was read from.
    EXPECT_TRUE(opened->GetPathName().isEmpty());
}

TEST_F(FrameCommandsTest, LinksAreSettingsWithDefaultsAndHelpAndLanguageAreReachable) {
    CMainFrame& frame = Start();
    EXPECT_TRUE(CMainFrame::LinkAddress(39015).startsWith(QStringLiteral("mailto:")));
    EXPECT_TRUE(CMainFrame::LinkAddress(39014).startsWith(QStringLiteral("https://")));
    // An id that is no link yields an empty address rather than some default.
    EXPECT_EQ(CMainFrame::LinkAddress(1), QString());
    // The address is written while the program runs and seen by the next LinkAddress call, so link
    // settings are looked up on use and not held from startup.
    fw::App::Instance()->GetProfile().WriteString(u"Links", u"Store", u"https://store.example.org/");
    EXPECT_EQ(CMainFrame::LinkAddress(39009), QStringLiteral("https://store.example.org/"));
    for (int link : {39006, 39009, 39010, 39013, 39014, 39015})
        EXPECT_TRUE(Router().IsEnabled(link)) << link;

    // Help Topics opens the installation's short help, and is off without it.
    EXPECT_FALSE(Router().IsEnabled(fw::ID_HELP_FINDER));
    ASSERT_TRUE(QDir().mkpath(install + "/Help"));
    QFile help(install + "/Help/index.html");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    // The file stays empty: its presence alone turns the command on.
    help.close();
    EXPECT_EQ(CMainFrame::LocalHelpFile(), install + "/Help/index.html");
    EXPECT_TRUE(Router().IsEnabled(fw::ID_HELP_FINDER));

    // With a second language installed, Language shows its dialog.
    QFile french(install + "/langres/qvres40C.qvr");
    ASSERT_TRUE(french.open(QIODevice::WriteOnly));
    // A minimal language file, with a header line and then one text after its id and a tab. That
    // is enough here for the Language command to offer its dialog.
    french.write("QVRES 1\n6\tUne erreur interne est survenue.\n");
    french.close();
    fw::test::ModalScript script;
    // Execute does not return while the dialog is open, so the answer has to be registered
    // beforehand. Cancel leaves the language as it is.
    script.On<CLanguageDlg>([](fw::test::DialogDriver& dialog) { dialog.Click(fw::IDCANCEL); });
    EXPECT_TRUE(Router().Execute(61448));
    (void)frame;
}

TEST_F(FrameCommandsTest, MenuItemsOfDialogsStillToComeAreShownOnlyOnceTheirCommandHasAHandler) {
    CMainFrame& frame = Start();
    for (int id : {38953, 32808, int(fw::ID_APP_ABOUT)}) {
        // Asks whether a handler exists without carrying out the command. The menu item's
        // visibility is compared with that answer instead of a fixed value, so the test keeps
        // holding when one of these commands gains its handler.
        fw::CmdUI query = fw::CmdUI::HandlerQuery(id);
        const bool handled = frame.OnCmdMsg(id, &query, {});
        EXPECT_EQ(frame.GetActions().Action(id)->isVisible(), handled) << id;
    }
}

TEST_F(FrameCommandsTest, WelcomeIsOffUntilTheWelcomeScreenIsThere) {
    CMainFrame& frame = Start();
    // An empty function means there is no welcome screen, which disables the command. Setting a
    // function enables it at once, with no refresh in between.
    frame.welcomeScreen = nullptr;
    EXPECT_FALSE(Router().IsEnabled(38957));
    int shown = 0;
    frame.welcomeScreen = [&shown] { ++shown; };
    EXPECT_TRUE(Router().Execute(38957));
    EXPECT_EQ(shown, 1);
}

TEST_F(FrameCommandsTest, TheFontBoxListsFamiliesByTheirNamesAndANewTextsFaceIsAListedSansFace) {
    CMainFrame& frame = Start();
    const QStringList faces = TFontPreviewCombo::FaceNames();
    for (const QString& face : faces) {
        // Qt adds the foundry in brackets, as in "Name [Foundry]", when several foundries supply
        // one family. Such a suffix must not reach the user or the stored face name.
        EXPECT_FALSE(face.contains(QLatin1String(" ["))) << face.toStdString();
        EXPECT_EQ(faces.count(face), 1) << face.toStdString();
    }
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    // The document's default object for this type supplies the face that new texts start with, so
    // the face is read from there and not from a text placed on the label.
    const auto* prototype = dynamic_cast<const CText*>(doc->GetDefaultObject(0x0100));
    ASSERT_NE(prototype, nullptr);
    const QString face = prototype->GetFont().faceName;
    EXPECT_TRUE(faces.contains(face)) << face.toStdString();
    EXPECT_EQ(FontResolver::Family(face), QStringLiteral("Liberation Sans"));
    // With nothing selected the font box shows the face new texts get.
    auto* view = dynamic_cast<CQuorviID32View*>(frame.MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Empties the selection and refreshes the bar explicitly, so the result does not wait for the
    // program's idle updates.
    view->selection.SelectList({});
    view->UpdateFormatBar();
    EXPECT_EQ(frame.GetFontCombo()->currentText(), face);
}

TEST(FrameLayersCombo, TheDropDownIsAsWideAsTheWidestNamePlusTwentyPixelsAndNeverNarrowerThanTheCombo) {
    TLayersCombo combo;
    // "Top" plus twenty pixels is narrower than 120, so the combo's own width wins. The long name
    // added later exceeds it, and the text width plus 20 decides.
    combo.resize(120, 24);
    combo.addItem(QStringLiteral("Top"), 1);
    EXPECT_EQ(combo.DropDownWidth(), 120);
    const QString longName = QStringLiteral("Annotations for the second print run of the spring catalogue");
    combo.addItem(longName, 2);
    EXPECT_EQ(combo.DropDownWidth(), QFontMetrics(combo.font()).horizontalAdvance(longName) + 20);
}

TEST_F(FrameCommandsTest, F9SwitchesBetweenThePointerAndTheLastDrawingTool) {
    CMainFrame& frame = Start();
    // Only the key binding is checked here. The loop below runs the command directly, so no key
    // press or keyboard focus is involved.
    ASSERT_TRUE(frame.GetActions().Action(38995)->shortcuts().contains(QKeySequence(Qt::Key_F9)));
    EXPECT_EQ(frame.GetCurrentTool(), ID_TOOL_POINTER);
    // A drawing tool has to be chosen once, so that there is a last tool for the switch to go back
    // to. After that each run alternates: pointer, rectangle, pointer, rectangle.
    ASSERT_TRUE(Router().Execute(ID_TOOL_RECTANGLE));
    const int expected[] = {ID_TOOL_POINTER, ID_TOOL_RECTANGLE, ID_TOOL_POINTER, ID_TOOL_RECTANGLE};
    for (int tool : expected) {
        ASSERT_TRUE(Router().Execute(38995));
        EXPECT_EQ(frame.GetCurrentTool(), tool);
    }
}

TEST_F(FrameCommandsTest, TheWindowMenuListsTheOpenWindowsAndNewWindowsCascadeInsideTheWorkspace) {
    CMainFrame& frame = Start();
    frame.resize(1200, 900);
    // A null query means the command is carried out and not merely asked about. With the window
    // opened at startup, two new labels make three.
    app->OnCmdMsg(fw::ID_FILE_NEW, nullptr, {});
    app->OnCmdMsg(fw::ID_FILE_NEW, nullptr, {});
    // Lets pending show and layout events run, because the window geometry is read next.
    QCoreApplication::processEvents();
    const QList<fw::ChildFrame*> windows = frame.ChildFrames();
    ASSERT_EQ(windows.size(), 3);
    // Child window geometry is relative to the viewport of the MDI area, so that rectangle is the
    // one to compare with.
    const QRect workspace = frame.MdiArea()->viewport()->rect();
    for (fw::ChildFrame* window : windows)
        EXPECT_TRUE(workspace.contains(window->geometry())) << window->windowTitle().toStdString();
    EXPECT_NE(windows[1]->pos(), windows[2]->pos());

    QMenu* windowMenu = nullptr;
    for (QAction* item : frame.menuBar()->actions())
        if (item->menu() && item->text() == QLatin1String("&Window")) windowMenu = item->menu();
    ASSERT_NE(windowMenu, nullptr);
    // The signal is emitted by hand because the window list is brought up to date when the menu is
    // about to show. Opening the menu for real would wait for the user.
    emit windowMenu->aboutToShow();
    QStringList listed;
    QAction* first = nullptr;
    for (QAction* entry : windowMenu->actions()) {
        // Window entries are told from the menu's other commands by being checkable and by a text
        // that starts with the mnemonic mark, as in "&1 " followed by the title.
        if (!entry->text().startsWith(QLatin1Char('&')) || !entry->isCheckable()) continue;
        listed << entry->text();
        if (entry->text().startsWith(QLatin1String("&1 "))) first = entry;
        // Only the active window's entry may carry the check mark.
        EXPECT_EQ(entry->isChecked(), entry->text().endsWith(frame.MDIGetActive()->windowTitle()));
    }
    EXPECT_EQ(listed.size(), 3) << listed.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(frame.MDIGetActive(), windows[0]);
    // Opened again, the menu lists each window once.
    emit windowMenu->aboutToShow();
    // Every checkable entry counts this time. If the entries of the first opening were not
    // removed, the total would be six instead of three.
    int entries = 0;
    for (QAction* entry : windowMenu->actions())
        entries += entry->isCheckable() ? 1 : 0;
    EXPECT_EQ(entries, 3);
}

// Whether the bar shows the button of the command.
bool ShowsButton(CMainFrame& frame, int barId, int id) {
    QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("Bar%1").arg(barId));
    if (!bar) return false;
    for (QAction* entry : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(entry)))
            if (button->defaultAction() && fw::CommandIdOf(button->defaultAction()) == id) return entry->isVisible();
    return false;
}

TEST_F(FrameCommandsTest, CustomizeHidesAButtonAndItStaysHiddenAfterARestart) {
    CMainFrame& first = Start();
    ASSERT_TRUE(ShowsButton(first, 328, 131));
    fw::test::ModalScript script;
    // Runs while the Customize dialog is open. Top-level tree items hold the bar id in their user
    // data and child items hold the command id. The box must be found checked before it is
    // cleared, which proves that the dialog reflects the current state. OK then applies the
    // change.
    script.On<CCustomizeDlg>([](fw::test::DialogDriver& dialog) {
        auto* tree = dialog.Dialog<CCustomizeDlg>().Item<QTreeWidget>(CCustomizeDlg::IDC_BARS);
        ASSERT_NE(tree, nullptr);
        bool found = false;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* bar = tree->topLevelItem(i);
            if (bar->data(0, Qt::UserRole).toInt() != 328) continue;
            for (int j = 0; j < bar->childCount(); ++j)
                if (bar->child(j)->data(0, Qt::UserRole).toInt() == 131) {
                    EXPECT_EQ(bar->child(j)->checkState(0), Qt::Checked);
                    bar->child(j)->setCheckState(0, Qt::Unchecked);
                    found = true;
                }
        }
        EXPECT_TRUE(found);
        dialog.Click(fw::IDOK);
    });
    ASSERT_TRUE(Router().Execute(35001));
    EXPECT_FALSE(ShowsButton(first, 328, 131));

    // Starting again rewrites the preferences file with near-default values, so the hidden button
    // has to survive that too. The frame of the first run is not used from here on.
    CMainFrame& second = Start();
    EXPECT_FALSE(ShowsButton(second, 328, 131));
}

TEST_F(FrameCommandsTest, HelpOpensTheOnlineHelpWhenItAnswersElseTheInstalledHelp) {
    Start();
    ASSERT_TRUE(QDir().mkpath(install + "/Help"));
    QFile help(install + "/Help/index.html");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // An online help that answers every request with 200.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Takes all waiting connections at once, because one signal may stand for several. A request
    // can arrive in pieces, so the reply waits for the blank line that ends the HTTP header.
    // Peeking leaves the bytes in the buffer, and the next readyRead therefore sees the request
    // from its start.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->peek(4096).contains("\r\n\r\n")) return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        }
    });
    // The system picks a free port when listening starts, so the address can only be built after
    // that.
    const QString online = QStringLiteral("http://127.0.0.1:%1/help/").arg(server.serverPort());
    // The catchers collect the addresses the program opens, one for each scheme. The test can thus
    // tell online from local help.
    UrlCatcher web(QStringLiteral("http"));
    UrlCatcher files(QStringLiteral("file"));

    fw::App::Instance()->GetProfile().WriteString(u"Links", u"OnlineHelp", online);
    // A loaded test machine can take seconds to answer; the wait is a setting.
    fw::App::Instance()->GetProfile().WriteString(u"Links", u"OnlineHelpTimeoutMs", u"30000");
    ASSERT_TRUE(Router().Execute(fw::ID_HELP_FINDER));
    EXPECT_EQ(web.urls, QList<QUrl>{QUrl(online)});
    EXPECT_TRUE(files.urls.isEmpty());

    // Gone offline: the installed help opens instead.
    server.close();
    ASSERT_TRUE(Router().Execute(fw::ID_HELP_FINDER));
    // Still the one address from the first call: an online help that does not answer must not be
    // opened.
    EXPECT_EQ(web.urls.size(), 1);
    EXPECT_EQ(files.urls, QList<QUrl>{QUrl::fromLocalFile(install + "/Help/index.html")});
}

} // namespace
