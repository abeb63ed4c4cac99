// The right button and the object context menu of the label view; what the object drags share.
// The drags themselves: CQuorviID32ViewDragMove.cpp (move), CQuorviID32ViewDragResize.cpp (handles, line
// ends, crop) and CQuorviID32ViewDragRotate.cpp (rotation).

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/CEditMenu.h"

#include <QContextMenuEvent>

#include <algorithm>
#include <cstdint>

void CQuorviID32View::RegisterDragCommands() {
    // The selection shows its menus (several objects, a group of mixed kinds) as the view's edit menu.
    TSelectList::SetContextMenuHook([](int flags, QPoint screen, QWidget* parent) {
        CEditMenu menu;
        menu.Build(flags);
        menu.Track(0, screen.x(), screen.y(), parent);
    });
}

int CQuorviID32View::MaxObjectExtent() const {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc) return 0;
    const QSize page = doc->GetLabel().GetPageSize();
    const int64_t extent = 3 * int64_t(std::max(page.width(), page.height()));
    return int(std::clamp<int64_t>(extent, 0, INT32_MAX));
}

void CQuorviID32View::contextMenuEvent(QContextMenuEvent* event) {
    // The keyboard's menu key has no meaning here (Alt+Space is the view's keyboard context menu).
    if (event->reason() != QContextMenuEvent::Mouse) {
        fw::View::contextMenuEvent(event);
        return;
    }
    // An entry point of Qt's event dispatch: nothing the menu or the sheet throws unwinds through Qt.
    const unsigned flags = fw::MouseKeyFlagsFrom(event->modifiers(), Qt::RightButton);
    const QPoint point = event->pos();
    fw::GuardDispatch([this, flags, point] { OnRButtonDown(flags, point); });
    event->accept();
}

void CQuorviID32View::OnRButtonDown(unsigned flags, QPoint point) {
    (void)flags;
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CQVDLabel& label = doc->GetLabel();

    SetScreenMappingDC();
    QPoint unzoomed = point;
    ClientToLabel(unzoomed);
    fw::Point twips{unzoomed.x(), unzoomed.y()};
    PixelsToTwips(twips);
    CLabelObj* hit = label.Select(QPoint(twips.x, twips.y), Prefs().lineSelectTolerance);
    if (!hit || !selection.IsSelected(hit)) {
        selection.Select(hit, true);
        update();
    }

    const QPoint screen = mapToGlobal(point);
    if (!selection.IsSheetOpen() && selection.GetCount() > 1) {
        selection.ShowContextMenu(screen, this);
    } else if (dynamic_cast<CGroupedObject*>(hit)) {
        selection.Properties(label, ReferenceDevice().dpiX, &undoStack, annotationMode, false, screen.x(), screen.y(),
                             this, doc);
        update();
    } else {
        int mask = kEditMenuLayout;
        if (!selection.IsSheetOpen() && !selection.IsEmpty()) {
            const CLabelObj* first = selection.GetFirst();
            mask = GetObjectKindMask(first) | GetHibcMenuMask(first, label);
        }
        CEditMenu menu;
        menu.Build(mask);
        menu.Track(0, screen.x(), screen.y(), this);
    }
}
