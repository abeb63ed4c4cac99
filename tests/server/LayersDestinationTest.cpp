// View > Layers... asks the workflow service for its destination layer names: each name the label lacks
// becomes a new active layer, a second fetch adds nothing, and a server that cannot be reached is reported
// by the main window while the list stays as it was.

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/label/CQVDLabel.h"
#include "server/layers/ServerLayerNames.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "tests/server/support/WorkflowServiceProcess.h"
#include "tests/support/ProgramTest.h"
#include "view/CQuorviID32View.h"
#include "view/layers/CLayersDlg.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Starts the program, points its preferences at a server and opens the layers dialog by its
// command id, as the menu would. The command runs the dialog modally, so the script with the
// clicks and expected messages must be queued before Execute. The dialog's list is checked while
// it is open, and the label's layers once OK has closed it.
constexpr int kCmdLayersWithServer = 32815;

class LayersDestinationTest : public testsupport::ProgramTest {
protected:
    // Null if no child window is open or its document is of another type. The caller uses the
    // result unchecked, so a label must be open by then.
    CQuorviID32Doc* Document() const {
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        return child ? dynamic_cast<CQuorviID32Doc*>(child->GetActiveDocument()) : nullptr;
    }
};

TEST_F(LayersDestinationTest, TheServersLayerNamesBecomeLayersOnceEach) {
    // Lives to the end of the test, since the direct fetch and both clicks need the service
    // running.
    WorkflowServiceProcess service;
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    ASSERT_TRUE(StartProgram());
    GetPreferences()->serverAddress = service.BaseAddress();
    QStringList offered;
    // Fetches the names directly first, so the test needs no list of its own of what the service
    // offers.
    FetchDestinationLayers(offered);
    // With no names, the counts below would match even if the button did nothing.
    ASSERT_FALSE(offered.isEmpty());

    fw::test::ModalScript script;
    script.On<CLayersDlg>([&offered](fw::test::DialogDriver& d) {
        const QListWidget* list = d.Dialog<CLayersDlg>().LayerList();
        const int before = list->count();
        d.Click(CLayersDlg::IDC_GET_DESTINATION_LAYERS);
        // Holds because the new label has none of the offered names yet. The second click finds
        // them all present and adds none.
        EXPECT_EQ(list->count(), before + offered.size());
        d.Click(CLayersDlg::IDC_GET_DESTINATION_LAYERS);
        EXPECT_EQ(list->count(), before + offered.size());
        d.Click(fw::IDOK);
    });
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kCmdLayersWithServer));
    const CLayers& layers = Document()->GetLabel().GetLayers();
    for (const QString& name : offered) {
        // An id of 0 or more means that the layer exists.
        const int id = layers.GetLayerId(name);
        EXPECT_GE(id, 0) << name.toStdString();
        EXPECT_TRUE(layers.IsActive(id)) << name.toStdString();
    }
}

TEST_F(LayersDestinationTest, AnUnreachableServerIsReportedAndTheListStays) {
    ASSERT_TRUE(StartProgram());
    // A port nothing listens on.
    GetPreferences()->serverAddress = QStringLiteral("http://127.0.0.1:9/");
    fw::test::ModalScript script;
    script.On<CLayersDlg>([](fw::test::DialogDriver& d) {
        const int before = d.Dialog<CLayersDlg>().LayerList()->count();
        d.Click(CLayersDlg::IDC_GET_DESTINATION_LAYERS);
        EXPECT_EQ(d.Dialog<CLayersDlg>().LayerList()->count(), before);
        d.Click(fw::IDCANCEL);
    });
    // The id is derived from the kind of failure, so the test follows the exception's own mapping
    // instead of a fixed number.
    script.OnMessage(OrvaneWebServices::Exception::MessageIdFor(OrvaneWebServices::Exception::kClientFailure),
                     fw::IDOK);
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kCmdLayersWithServer));
    // One click must give exactly one message.
    EXPECT_EQ(script.MessageIds().size(), 1u);
}

} // namespace
