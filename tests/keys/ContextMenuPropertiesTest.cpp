// The object context menu offers the property command of the clicked object's kind enabled, and choosing it
// opens the property sheet of that kind on the object.

#include "KeysFixture.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/commands/router.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <any>

namespace keystest {
namespace {

using fw::test::DialogDriver;

class ContextMenuProperties : public KeysTest {
protected:
    void SetUp() override {
        KeysTest::SetUp();
        // The label window is the active one: commands and their enablers reach its view.
        previousRoot_ = fw::CommandRouter::Instance().Root();
        // The old root is kept in previousRoot_ first, because the router is one shared instance
        // that outlives this test.
        fw::CommandRouter::Instance().SetRoot(&View());
    }
    void TearDown() override {
        // The root is put back before KeysTest::TearDown destroys the window; otherwise the router
        // would still point at a deleted view.
        fw::CommandRouter::Instance().SetRoot(previousRoot_);
        KeysTest::TearDown();
    }
    // Turns an object's place on the label into a point in the view. The middle of its box, for
    // example 1700 for edges 1500 and 1900, is offset by the layout's raw position, scaled by the
    // zoom and converted from twips to pixels; the scroll position comes off last because it is
    // already in pixels.
    QPoint CentreOf(const CLabelObj* object) const {
        const TwRect box = object->GetBoundingBox();
        const QPoint raw = Doc().GetLabel().GetLayout().GetRawPosition();
        const double z = View().zoom;
        const QPoint twips(raw.x() + (box.left + box.right) / 2, raw.y() + (box.top + box.bottom) / 2);
        return QPoint(TwipsToPixelsX(RoundToInt(twips.x() * z)), TwipsToPixelsY(RoundToInt(twips.y() * z))) -
               View().GetScrollPosition();
    }
    // sendEvent delivers the event directly, so the view's handler has run by the time this
    // returns. The event carries the point both in view and in screen coordinates.
    void RightClick(QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, View().mapToGlobal(point));
        QApplication::sendEvent(&View(), &event);
    }

private:
    fw::CommandTarget* previousRoot_ = nullptr;
};

TEST_F(ContextMenuProperties, TheKindsItemIsEnabledAndOpensItsSheet) {
    View().grab(); // lays the objects out as the window shows them
    struct Case {
        CLabelObj* object;
        int command;
        PropSheetKind kind;
    };
    const Case cases[] = {
        {rectangle, 38832, kSheetShape},
        {barCode, 32837, kSheetBarCode},
    };
    for (const Case& test : cases) {
        fw::test::ModalScript script;
        bool enabled = false;
        // Stands in for the user at the popup: it notes whether the wanted item is enabled, then
        // returns the command's id as the chosen item. An item that is not in the menu leaves
        // enabled false.
        script.OnStep(std::string(fw::kPopupMenuStep), [&](const std::any& request) -> std::any {
            const auto& popup = std::any_cast<const fw::PopupMenuRequest&>(request);
            for (const QAction* action : popup.menu->actions())
                if (fw::CommandIdOf(action) == test.command) enabled = action->isEnabled();
            return test.command;
        });
        // Starting from kSheetNone makes the test fail if no sheet opens at all.
        PropSheetKind kind = kSheetNone;
        std::vector<CLabelObj*> objects;
        script.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            kind = sheet.GetKind();
            objects = sheet.GetPage(0)->GetObjects();
            return d.Press(fw::IDCANCEL);
        });
        // With the selection emptied, the object found on the sheet can only come from the click.
        View().selection.Select(nullptr);
        RightClick(CentreOf(test.object));
        QCoreApplication::processEvents(); // the chosen command runs once the menu is gone
        EXPECT_TRUE(enabled) << test.command;
        EXPECT_EQ(kind, test.kind) << test.command;
        EXPECT_EQ(objects, std::vector<CLabelObj*>{test.object}) << test.command;
    }
}

} // namespace
} // namespace keystest
