// The main frame: window layout, recent files and theme across a restart, its installation files, the
// status panes and its font-size text.

#include "tests/support/MouseInput.h"
#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/ILabelFrameInfo.h"
#include "app/controls/TFontPreviewCombo.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/MainFrameThemes.h"
#include "app/frame/ToolIds.h"
#include "app/settings/InstallationFile.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/recent_file_list.h"
#include "framework/ui/status_bar.h"
#include "inkmark/Inkmark.h"
#include "labelstock/welcome/CWelcomeScreen.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Shares the start of the program and the lookup of tool bars among the frame tests. The program
// object app and the folder dir come from ProgramTest, and the tests use them directly to end the
// program or to build paths.
class MainFrameTest : public testsupport::ProgramTest {
protected:
    // Starts the program and returns the frame that is current afterwards. A second call within
    // one test acts as a restart, and the test then works with the newly returned frame.
    // EXPECT_TRUE is used because an ASSERT macro returns without a value and cannot stand in a
    // function that returns a reference.
    CMainFrame& Start() {
        EXPECT_TRUE(StartProgram());
        return *CMainFrame::Instance();
    }
    // Tool bars are found by object name, "Bar" followed by the id: 128 looks for "Bar128". The
    // result is null when the frame has no such child, so the creation test asserts it before use.
    QToolBar* Bar(CMainFrame& frame, int id) { return frame.findChild<QToolBar*>(QStringLiteral("Bar%1").arg(id)); }
};

TEST_F(MainFrameTest, CreatesTheMenuBarFourToolbarsTheToolboxAndTheStatusPanes) {
    CMainFrame& frame = Start();
    EXPECT_NE(frame.menuBar(), nullptr);
    for (int id : {128, 182, 328, 275}) {
        ASSERT_NE(Bar(frame, id), nullptr) << id;
        EXPECT_EQ(frame.toolBarArea(Bar(frame, id)), Qt::TopToolBarArea);
    }
    EXPECT_EQ(Bar(frame, 128)->windowTitle(), "Standard");
    // The text bars start a second row; the pen-width popup shows an image, as an icon-style button.
    EXPECT_FALSE(frame.toolBarBreak(Bar(frame, 182)));
    // A break before bar 328 puts it on a new row, while bar 182 stays on the row already begun.
    EXPECT_TRUE(frame.toolBarBreak(Bar(frame, 328)));
    auto* penWidth = frame.findChild<QToolButton*>("PenWidthPopup");
    ASSERT_NE(penWidth, nullptr);
    EXPECT_FALSE(penWidth->icon().isNull());
    EXPECT_EQ(penWidth->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(Bar(frame, 275)->windowTitle(), "Markup Bar");
    ASSERT_NE(frame.GetToolboxPane(), nullptr);
    EXPECT_EQ(frame.GetToolboxPane()->windowTitle(), "Toolbox");
    EXPECT_EQ(frame.dockWidgetArea(frame.GetToolboxPane()), Qt::LeftDockWidgetArea);
    EXPECT_NE(frame.findChild<TFontPreviewCombo*>("FontCombo"), nullptr);
    EXPECT_NE(frame.findChild<QWidget*>("ColorPopup145"), nullptr);
    EXPECT_NE(frame.findChild<QWidget*>("PenWidthPopup"), nullptr);
    fw::StatusBar* bar = frame.GetStatusBar();
    // This must hold before the next line, which asks for the pane at index 4.
    ASSERT_EQ(bar->PaneCount(), 9);
    EXPECT_EQ(bar->PaneId(4), 59145);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame.GetToolboxPane()->isVisible());
    // QUORVI_SCREENSHOT names a file (outside the repository) for a picture of the window.
    const QPixmap shot = frame.grab();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QUORVI_SCREENSHOT")) shot.save(qEnvironmentVariable("QUORVI_SCREENSHOT"));
    // Files are written when the window goes; preferences and the bar layout are there afterwards.
    app->ExitInstance();
    // Destroying the program takes the window with it, so frame, bar and penWidth are not used
    // below this line. Only the file left on disk is looked at.
    app.reset();
    EXPECT_TRUE(QFile::exists(InstallFile("preferences.qvp")));
}

TEST_F(MainFrameTest, TheFontListHoldsTheFacesTheLabelUses) {
    CMainFrame& frame = Start();
    CQVDLabel label;
    // Kind 0x0100 creates a text object. The static_casts to CText below depend on that, since
    // they do not check the type.
    auto text = CObjectFactory::CreateLabelObj(0x0100);
    LogFont font = static_cast<CText&>(*text).GetFont();
    font.faceName = QStringLiteral("No Such Face Anywhere");
    static_cast<CText&>(*text).SetFont(font);
    // Ownership passes to the label here, so text must not be used afterwards.
    label.AddObject(std::move(text));
    frame.FillFontCombo(&label);
    TFontPreviewCombo* combo = frame.GetFontCombo();
    ASSERT_NE(combo, nullptr);
    // The face is not installed, so it is looked up in the form MissingFaceText gives it and not
    // by its plain name. findText returns -1 for an absent entry, hence the comparison with 0.
    EXPECT_GE(combo->findText(TFontPreviewCombo::MissingFaceText("No Such Face Anywhere")), 0);
    // Filling again with no label has to drop the face that only the label brought in, so the list
    // is rebuilt and not merely added to.
    frame.FillFontCombo(nullptr);
    EXPECT_LT(combo->findText(TFontPreviewCombo::MissingFaceText("No Such Face Anywhere")), 0);
}

TEST_F(MainFrameTest, ServicesAnswerForTheActiveLabel) {
    Start();
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    const QSize page = doc->GetLabel().GetLayout().GetPageSize();
    // Checked on its own because the next comparison would also hold if page and extent were both
    // zero.
    EXPECT_GT(GetMaxObjectExtent(), 0);
    // The limit is three times the longer side of the page: a page of 4000 by 6000 gives 18000.
    EXPECT_EQ(GetMaxObjectExtent(), 3 * std::max(page.width(), page.height()));
    EXPECT_EQ(GetDocumentDataSources(), doc->GetLabel().GetDataSources());
}

TEST_F(MainFrameTest, WindowLayoutRecentFilesAndThemeSurviveARestart) {
    CMainFrame& first = Start();
    // Each change moves away from the state a fresh start shows: bar 182 and the toolbox begin at
    // the top and on the left. Finding them at the bottom and on the right later can therefore
    // only come from the saved layout.
    first.addToolBar(Qt::BottomToolBarArea, Bar(first, 182));
    Bar(first, 275)->hide();
    first.addDockWidget(Qt::RightDockWidgetArea, first.GetToolboxPane());
    first.ApplyTheme(4);
    // The order of these two calls matters, as the newest path goes to the front: two.qvl must
    // come back at position 0.
    app->AddToRecentFileList(dir.filePath("labels/one.qvl"));
    app->AddToRecentFileList(dir.filePath("labels/two.qvl"));

    // Nothing is saved explicitly before this. Replacing the running program has to write the
    // layout, the recent files and the theme, and the new start has to read them back. From here
    // on the test uses only second.
    CMainFrame& second = Start();
    EXPECT_EQ(second.toolBarArea(Bar(second, 182)), Qt::BottomToolBarArea);
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also depend on the
    // windows around it.
    EXPECT_TRUE(Bar(second, 275)->isHidden());
    // Bar 128 was left alone, which shows that visibility is restored bar by bar.
    EXPECT_FALSE(Bar(second, 128)->isHidden());
    EXPECT_EQ(second.dockWidgetArea(second.GetToolboxPane()), Qt::RightDockWidgetArea);
    EXPECT_EQ(second.GetPreferences().themeIndex, 4);
    ASSERT_EQ(app->GetRecentFileList()->Count(), 2);
    EXPECT_EQ(app->GetRecentFileList()->Path(0), dir.filePath("labels/two.qvl"));
}

TEST_F(MainFrameTest, DamagedPreferencesAreSetAsideAndDefaultsUsed) {
    QFile file(InstallFile("preferences.qvp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header announces a class name of 0x0B = 11 letters, "TPreference", one letter short of
    // the real class. The length 17 (6 header bytes and 11 letters) is passed because the data
    // contains zero bytes, at which a plain C string would end.
    file.write(QByteArray("\xFF\xFF\x6C\x00\x0B\x00TPreference", 17));
    file.close();
    // The defaults show the welcome screen at start-up.
    fw::test::ModalScript script;
    // The handler has to be in place before Start(), because the welcome screen opens during
    // start-up and must be answered there.
    script.On<CWelcomeScreen>([](fw::test::DialogDriver& dialog) { dialog.Click(fw::IDCANCEL); });
    CMainFrame& frame = Start();
    // Compared with a newly made record and not with a fixed number, so the test keeps holding if
    // the default theme changes.
    EXPECT_EQ(frame.GetPreferences().themeIndex, TPreferences().themeIndex);
    EXPECT_TRUE(QFile::exists(InstallFile("preferences.qvp.bad")));
}

TEST_F(MainFrameTest, InstallationObjectFiles) {
    const QString path = InstallFile("object.qvf");
    TPreferences preferences;
    preferences.themeIndex = 5;
    ASSERT_TRUE(SaveObjectFile(path, preferences));
    std::unique_ptr<fw::Object> read;
    // A class this program does not know leaves the file alone.
    EXPECT_EQ(LoadObjectFile(path, "CNoSuchClass", read), ObjectFileLoad::unknownClass);
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(LoadObjectFile(path, "TPreferences", read), ObjectFileLoad::loaded);
    // The cast to a reference throws if the object is of another class, so a wrong type cannot
    // pass unnoticed.
    EXPECT_EQ(dynamic_cast<TPreferences&>(*read).themeIndex, 5);
    // Nine bytes cannot even hold the twelve letters of the class name, so the record can no
    // longer be read.
    QFile::resize(path, 9);
    EXPECT_EQ(LoadObjectFile(path, "TPreferences", read), ObjectFileLoad::damaged);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + ".bad"));
    // Setting the file aside has emptied its place, so the same damage is reported once and the
    // next load finds nothing.
    EXPECT_EQ(LoadObjectFile(path, "TPreferences", read), ObjectFileLoad::missing);
}

class LabelFrame : public fw::ChildFrame, public ILabelFrameInfo {
public:
    float zoom = 1.0f;
    int rotation = 0;
    void GetZoom(float& z) override { z = zoom; }
    void GetPrintOption(QString& printer) override { printer = "cups-pdf"; }
    void GetLayerName(QString& layer) override { layer = "Background"; }
    void GetRotation(int& degrees) override { degrees = rotation; }
};

TEST_F(MainFrameTest, StatusPanesShowTheActiveLabelWindow) {
    CMainFrame& frame = Start();
    fw::StatusBar* bar = frame.GetStatusBar();
    // Refreshes the panes before reading, so the text reflects the window as it is at the moment
    // of the call. Panes are named by command id and converted to an index, which keeps the test
    // independent of their order.
    auto text = [&](int id) {
        bar->UpdateCommandUI();
        return bar->GetPaneText(bar->CommandToIndex(id));
    };
    for (fw::ChildFrame* child : frame.ChildFrames())
        child->close();
    // A deletion posted by close() waits for the event loop, which does not run here. Delivering
    // these events now makes sure that no label window is left to answer for the panes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without a label window the rotation pane still shows a text, with zero degrees, while the
    // zoom, printer and layer panes are empty.
    EXPECT_EQ(text(59147), "Rotation:  0 degrees");
    EXPECT_EQ(text(59143), "");
    EXPECT_EQ(text(59146), "");
    EXPECT_EQ(text(59144), "");

    auto* child = new LabelFrame;
    frame.AddChildFrame(child);
    // The panes follow the active window, so adding the child is not enough.
    frame.MDIActivate(child);
    struct Case {
        float zoom;
        int rotation;
        const char* zoomText;
        const char* rotationText;
    };
    // Zoom is shown as a rounded percentage: 1.256 becomes 125.6 and then 126. Rotation is shown
    // in the opposite direction and brought into the range from 0 up to 360: 90 becomes 270, -90
    // becomes 90, and 0 stays 0.
    const Case cases[] = {{1.0f, 0, "100%", "Rotation:  0 degrees"},
                          {1.256f, 90, "126%", "Rotation:  270 degrees"},
                          {0.5f, -90, "50%", "Rotation:  90 degrees"}};
    for (const Case& c : cases) {
        child->zoom = c.zoom;
        child->rotation = c.rotation;
        EXPECT_EQ(text(59143), c.zoomText);
        EXPECT_EQ(text(59147), c.rotationText);
    }
    EXPECT_EQ(text(59146), "cups-pdf");
    EXPECT_EQ(text(59144), "Background");
}

// Every caption of a menu bar, submenus included, in order.
QStringList MenuCaptions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* action : actions) {
        // Separators are actions too, but have no caption to compare.
        if (action->isSeparator()) continue;
        captions << action->text();
        // A submenu's captions follow directly after its own title, at any depth, so the list
        // reads as the menus would when opened one after another.
        if (action->menu()) captions << MenuCaptions(action->menu()->actions());
    }
    return captions;
}

TEST_F(MainFrameTest, TheMenuBarAndTheKeysFollowTheOpenLabelWindows) {
    CMainFrame& frame = Start();
    // Deferred deletions are delivered first and the remaining events after them, so that a menu
    // change caused by a closed window is complete before the titles are read. Reading straight
    // after close() could still see the previous menu bar.
    auto topLevel = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QStringList titles;
        for (QAction* action : frame.menuBar()->actions())
            titles << action->text();
        return titles;
    };
    const QStringList withDocument = {"&File", "&Edit", "&View", "&Options", "F&ormat", "&Tools", "Wor&kflow", "&Window", "&Help"};
    // Edit, Options, Format and Window exist only while a label window is open: nine menus become
    // five.
    const QStringList withoutDocument = {"&File", "&View", "&Tools", "Wor&kflow", "&Help"};
    // The start itself has opened a label window. The first menu expectation and the use of
    // MDIGetActive() below both rest on it.
    ASSERT_FALSE(frame.ChildFrames().isEmpty());
    EXPECT_EQ(topLevel(), withDocument);
    const QStringList captions = MenuCaptions(frame.menuBar()->actions());
    // The text after the tab is the shortcut shown beside the command. It is part of the action's
    // text and has to be included in the comparison.
    for (const char* caption : {"&Close", "&Print...\tCtrl+P", "Scan Labels...", "Select &All\tCtrl+Shift+A",
                                "Rounded Rectangle...", "Set Default", "Rotate Label &Counter-Clockwise"})
        EXPECT_TRUE(captions.contains(caption)) << caption;

    // The keys reach the active label view: Select All with two objects on the page.
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    // One object of each of two kinds is added. The selection count of 2 expected below needs a
    // page that held nothing else to select.
    for (int kind : {0x0100, 0x0403})
        doc->GetLabel().AddObject(CObjectFactory::CreateLabelObj(kind));
    auto* view = dynamic_cast<CQuorviID32View*>(frame.MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The order matters: the window must be active before the view can receive the keyboard focus,
    // and without focus the shortcut would not reach the view. The wait ends the test if the
    // window system never activates the frame.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->selection.GetCount(), 2);

    // After this loop view and doc refer to closed windows and are not used again. The topLevel()
    // call that follows completes their deletion.
    for (fw::ChildFrame* child : frame.ChildFrames())
        child->close();
    EXPECT_EQ(topLevel(), withoutDocument);
    EXPECT_EQ(frame.windowTitle(), fw::AppTitle());
    EXPECT_FALSE(MenuCaptions(frame.menuBar()->actions()).contains("Scan Labels..."));
    // Without a window the keys have nothing to act on.
    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);

    // Opening a new document through the command brings back the full menu bar, so the change
    // works in both directions.
    app->OnCmdMsg(fw::ID_FILE_NEW, nullptr, {});
    EXPECT_EQ(topLevel(), withDocument);
}

TEST_F(MainFrameTest, MarkupToolsReachTheMarkupLayerOnlyWhileMarkupIsShown) {
    CMainFrame& frame = Start();
    auto* view = dynamic_cast<CQuorviID32View*>(frame.MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // A precondition for the table below: while markup is hidden the markup tools are refused.
    ASSERT_TRUE(view->IsMarkupShown());
    // Pairs the tool chosen in the frame with the tool the markup layer must receive. The text
    // tool belongs to the label and not to the markup, so the layer gets kNoTool, while the
    // pointer has a counterpart of its own on the layer.
    const struct {
        int tool;
        int markupTool;
    } cases[] = {{ID_TOOL_PEN, Inkmark::kPenTool},
                 {ID_TOOL_COMMENT, Inkmark::kCommentTool},
                 {ID_TOOL_TEXT, Inkmark::kNoTool},
                 {ID_TOOL_POINTER, Inkmark::kPointerTool}};
    for (const auto& c : cases) {
        frame.SetCurrentTool(c.tool);
        EXPECT_EQ(frame.GetCurrentTool(), c.tool);
        EXPECT_EQ(Inkmark::GetCurTool(), c.markupTool) << c.tool;
    }

    // A stroke with the pen lands on the markup layer as one undoable step.
    frame.SetCurrentTool(ID_TOOL_PEN);
    testsupport::DragWithMouse(*view, QPoint(60, 60), QPoint(160, 120));
    QByteArray markup;
    // The markup is read back as file data, so the check covers what would be saved and not just
    // what is drawn.
    ASSERT_TRUE(Inkmark::GetFileData(view, markup));
    EXPECT_FALSE(markup.isEmpty());
    EXPECT_NE(view->undoStack.GetTop(), nullptr);

    // Hiding the markup takes the pen away, and the markup tools are refused and disabled until it shows.
    view->OnViewShowMarkup();
    ASSERT_FALSE(view->IsMarkupShown());
    EXPECT_EQ(frame.GetCurrentTool(), ID_TOOL_POINTER);
    // The refusal raises no error. The frame simply stays on the pointer, and so does the markup
    // layer.
    frame.SetCurrentTool(ID_TOOL_PEN);
    EXPECT_EQ(frame.GetCurrentTool(), ID_TOOL_POINTER);
    EXPECT_EQ(Inkmark::GetCurTool(), Inkmark::kPointerTool);
    // Asks for the state of the command the way a menu does, by sending a CmdUI through the
    // router, so the disabled state is tested where the user would see it.
    fw::CmdUI ui(ID_TOOL_PEN, fw::CmdUI::Kind::Menu, nullptr);
    fw::CommandRouter::Instance().Update(ui, true);
    EXPECT_FALSE(ui.enabled());
}

TEST(MainFrameThemes, DisabledCommandsLookDisabledInEveryTheme) {
    for (int theme = 0; theme < kThemeCount; ++theme) {
        const QPalette palette = ThemePalette(theme);
        // Compares each text colour in its disabled and its active form. If they were equal, a
        // disabled command could not be told from an enabled one in that theme.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_NE(palette.color(QPalette::Disabled, role), palette.color(QPalette::Active, role))
                << "theme " << theme << " role " << role;
    }
}

TEST_F(MainFrameTest, FontComboTexts) {
    CMainFrame& frame = Start();
    struct Case {
        const char* text;
        int index;
        const char* shown;
    };
    // Sizes are matched by value and not by spelling, so "12" and "12.0" both find entry 4, and
    // the box shows "12" for either. A size outside the list, such as 13.5, returns -1.
    const Case cases[] = {{"12", 4, "12"}, {"12.0", 4, "12"}, {"-1", -1, ""}, {"13.5", -1, "13.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frame.SetFontComboText(141, c.text), c.index);
        // The shown text is compared only when the size was found in the list. For the others the
        // return value alone counts.
        if (c.index >= 0) {
            EXPECT_EQ(frame.GetFontSizeCombo()->currentText(), c.shown);
        }
    }
    TFontPreviewCombo* font = frame.GetFontCombo();
    // A face that is not installed gets an entry of its own, marked with a leading "?". Asking for
    // it again must find that entry by the unmarked name and return the same index, not add a
    // second one.
    const int missing = frame.SetFontComboText(130, "No Such Face 123");
    EXPECT_EQ(font->itemText(missing), "?No Such Face 123");
    EXPECT_EQ(frame.SetFontComboText(130, "No Such Face 123"), missing);
    EXPECT_EQ(font->findText("?No Such Face 123"), missing);
    // An empty name selects nothing and clears the text, so the face set before does not stay on
    // show.
    EXPECT_EQ(frame.SetFontComboText(130, ""), -1);
    EXPECT_EQ(font->currentText(), "");
    // Makes sure that the list holds more than the missing face just added.
    ASSERT_GT(font->count(), 1);
    const QString installed = font->itemText(0);
    EXPECT_EQ(frame.SetFontComboText(130, installed), 0);
}

} // namespace
