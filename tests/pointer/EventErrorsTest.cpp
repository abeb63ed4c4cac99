// The view's mouse and key handlers are entry points of Qt's event dispatch: an error raised by what they
// run (a property sheet, an object creation) is reported by the program's handler, and the view stays usable.

#include "PointerFixture.h"

#include "framework/core/exceptions.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"
#include "view/selection/TSelectList.h"

#include <QApplication>
#include <QMouseEvent>
#include <exception>

namespace pointertest {
namespace {

class EventErrors : public PointerTest {};

TEST_F(EventErrors, AnErrorInADoubleClicksSheetIsHandledAndTheViewGoesOn) {
    fw::test::ModalScript script;
    script.On<CObjPropSheet>(
        [](fw::test::DialogDriver&) -> int { throw fw::FileException(fw::FileException::accessDenied); });
    int handled = 0;
    const fw::UnhandledExceptionHandler previous =
        fw::SetUnhandledExceptionHandler([&](std::exception_ptr) { ++handled; });
    Click(CentreOf(c));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(CentreOf(c)), View().mapToGlobal(QPointF(CentreOf(c))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    bool escaped = false;
    try {
        QApplication::sendEvent(&View(), &dbl);
    } catch (...) {
        escaped = true;
    }
    fw::SetUnhandledExceptionHandler(previous);
    Release(CentreOf(c));
    EXPECT_FALSE(escaped);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(View().selection.IsSheetOpen());
    // The next click is an ordinary click.
    Click(CentreOf(a));
    EXPECT_EQ(View().selection.GetCount(), 1);
}

} // namespace
} // namespace pointertest
