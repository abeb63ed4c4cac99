// Tools > Preferences... and F8 in the running program: the sheet opens on the main frame's record, and OK
// changes it for every window; the document commands sit in the File menu.

#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "app/preferences/COtherPage.h"
#include "app/preferences/CPrefSheet.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"
#include "view/CQuorviID32View.h"

#include <QAction>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

class ProgramPreferencesTest : public testsupport::ProgramTest {
protected:
    CMainFrame& Start() {
        TPreferences preferences;
        preferences.showWelcomeScreen = 0; // the program opens straight on a new label
        SavePreferencesFile(InstallFile(kPreferencesFileName), preferences);
        EXPECT_TRUE(StartProgram());
        return *CMainFrame::Instance();
    }
};

TEST_F(ProgramPreferencesTest, PreferencesFromTheMenuOrF8ChangeTheProgramsRecord) {
    CMainFrame& frame = Start();
    QAction* preferences = frame.GetActions().Action(38953);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_TRUE(preferences->shortcuts().contains(QKeySequence(Qt::Key_F8)));
    CQuorviID32View* view = GetActiveLabelView();
    ASSERT_TRUE(view);
    const int stepsBefore = view->undoStack.GetCount();
    ModalScript script;
    script.On<CPrefSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CPrefSheet>();
        sheet.SetActivePage(6);
        DialogDriver(sheet.GeneralPage()).SetText(COtherPage::IDC_ZOOM_STEP, "60");
        return d.Press(fw::IDOK);
    });
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(38953));
    EXPECT_EQ(frame.GetPreferences().zoomStepPercent, 60);
    EXPECT_EQ(view->undoStack.GetCount(), stepsBefore + 1);
}

TEST_F(ProgramPreferencesTest, TheDocumentCommandsAreInTheMenuWithTheirKeys) {
    CMainFrame& frame = Start();
    for (const int id : {38958, 32774, 32777, 38956, 38983}) {
        QAction* action = frame.GetActions().Action(id);
        ASSERT_TRUE(action) << id;
        EXPECT_TRUE(action->isVisible()) << id;
    }
    EXPECT_TRUE(frame.GetActions().Action(38983)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)));
    // Export needs a selection; Revert a saved and changed label.
    fw::CommandRouter& router = fw::CommandRouter::Instance();
    EXPECT_FALSE(router.IsEnabled(38983));
    EXPECT_FALSE(router.IsEnabled(32774));
    EXPECT_TRUE(router.IsEnabled(32777));
}

} // namespace
