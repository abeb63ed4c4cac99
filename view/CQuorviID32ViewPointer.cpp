// The pointer tool and the left button: the press dispatcher, object clicks with Shift and Control,
// selection at a point, Select All, the hover state over handles and guides with its cursors, the double
// click, and the keys of the view (Space as the left button, the arrow keys moving the selection or else the
// cursor, the scroll keys, the bracket keys and the keypad's step keys).

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolCursors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/resources_cursors.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"
#include "view/guides/TGuide.h"
#include "view/inplace/CLBEditorWnd.h"
#include "view/keys/KeyboardMove.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStrings.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr unsigned kCursorRotateHandle = 168;
constexpr int kIdContextMenuKey = 39115;

// Objects whose handles neither resize nor rotate: groups and the two-dimensional bar codes.
bool HasNoHandleDrags(const CLabelObj* object) {
    return dynamic_cast<const CGroupedObject*>(object) || dynamic_cast<const CPDF*>(object) ||
           dynamic_cast<const CMaxiCode*>(object) || dynamic_cast<const CDataMatrix*>(object) ||
           dynamic_cast<const CAztec*>(object);
}

fw::Rect ToRect(const TwRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

void CQuorviID32View::RegisterPointerCommands() {
    OnCommand(fw::ID_EDIT_SELECT_ALL, &CQuorviID32View::OnEditSelectAll);
    OnCommand(kIdContextMenuKey, &CQuorviID32View::OnContextMenuKey);
}

// ---- Qt events ----

// These handlers are entry points of Qt's event dispatch and run the program's own code (drags, object
// creation, property sheets): it runs inside GuardDispatch, so that nothing it throws unwinds through Qt.

void CQuorviID32View::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        fw::View::mousePressEvent(event);
        return;
    }
    // A press beside the open in-place editor ends the edit and goes no further.
    if (CLBEditorWnd::IsOpen()) {
        if (CLBEditorWnd* editor = CLBEditorWnd::Current()) editor->EndEdit(true);
        return;
    }
    const QPoint point = event->position().toPoint();
    cursorPosition_ = point;
    setFocus(Qt::MouseFocusReason);
    const unsigned flags = fw::MouseKeyFlagsFrom(event->modifiers(), event->buttons());
    fw::GuardDispatch([this, flags, point] { OnLButtonDown(flags, point); });
    event->accept();
}

void CQuorviID32View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        fw::View::mouseReleaseEvent(event);
        return;
    }
    const unsigned flags = fw::MouseKeyFlagsFrom(event->modifiers(), event->buttons());
    const QPoint point = event->position().toPoint();
    fw::GuardDispatch([this, flags, point] { OnLButtonUp(flags, point); });
    event->accept();
}

void CQuorviID32View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        fw::View::mouseDoubleClickEvent(event);
        return;
    }
    const unsigned flags = fw::MouseKeyFlagsFrom(event->modifiers(), event->buttons());
    const QPoint point = event->position().toPoint();
    fw::GuardDispatch([this, flags, point] { OnLButtonDblClk(flags, point); });
    event->accept();
}

void CQuorviID32View::keyPressEvent(QKeyEvent* event) {
    fw::GuardDispatch([this, event] { OnKeyDown(event->key(), event->isAutoRepeat(), event->modifiers()); });
    switch (event->key()) {
    // The view's own keys stop here, so no parent window acts on them as well.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        event->accept();
        break;
    default:
        fw::View::keyPressEvent(event);
        break;
    }
}

void CQuorviID32View::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) spaceDown_ = false;
    fw::View::keyReleaseEvent(event);
}

// ---- the left button ----

void CQuorviID32View::OnLButtonDown(unsigned flags, QPoint point) {
    if (tracker_) return; // a drag already owns the button
    const int tool = GetCurrentTool();
    const CQuorviID32Doc* doc = GetDocument();
    if (doc && doc->IsRestrictedAccess() && tool != ID_TOOL_ZOOM) return;
    const bool ctrl = (flags & fw::MK_CONTROL) != 0;
    const bool shift = (flags & fw::MK_SHIFT) != 0;
    if (DragGuide(point)) return;
    if (tool == ID_TOOL_LINE) {
        OnLineToolDrag(point);
        return;
    }
    if (DragRotateHandle(point) || DragResizeHandle(point)) return;
    if (ClickObject(point, ctrl, shift)) return;
    DragEmptyArea(point, ctrl, shift);
}

void CQuorviID32View::OnLButtonUp(unsigned, QPoint) {
    hoverState = 0;
}

void CQuorviID32View::OnLButtonDblClk(unsigned, QPoint) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen() || selection.IsEmpty()) return;
    // The Properties command, so that the sheet's Wizard button goes on to the object's wizard there too.
    OnEditProperties();
}

// ---- object clicks and selection ----

bool CQuorviID32View::ClickObject(QPoint point, bool ctrl, bool shift) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    bool firstClick = false;
    if (selection.IsSheetOpen() || selection.IsEmpty()) {
        if (!SelectAtPoint(point, false, false, true)) return false;
        firstClick = true;
    }
    if (!IsSelectingTool(GetCurrentTool())) return false;

    CQVDLabel& label = doc->GetLabel();
    QPoint unzoomed = point;
    ClientToLabel(unzoomed);
    if (!selection.HitTest({unzoomed.x(), unzoomed.y()}, label.GetLayout())) {
        if (shift) return false;
        selection.Select(nullptr);
        update();
        if (!SelectAtPoint(point, ctrl, false, true)) return false;
    }

    std::vector<CLabelObj*> objects = selection.GetObjects();
    selection.Select(nullptr);
    update();
    const fw::Rect start = ToRect(label.GetLayout().GetObjScrCoord(objects));
    QPointer<CQuorviID32View> self(this);
    TrackMove(point, start, objects,
              [self, point, ctrl, shift, firstClick, objects, start](int result, const fw::Rect& moved) {
                  if (!self) return;
                  CQuorviID32Doc* doc = self->GetDocument();
                  if (!doc) return;
                  CQVDLabel& label = doc->GetLabel();
                  CLabelLayout& layout = label.GetLayout();
                  if (result == 1) {
                      auto record = std::make_unique<TUndoMultiOp>(fw::Str(kIdsUndoMove));
                      for (CLabelObj* object : objects) {
                          if (auto snapshot = TUndoProps::Snapshot(object, label, fw::Str(kIdsUndoMove)))
                              record->Add(std::move(snapshot));
                          // Every object moves by the difference of the centres of the whole group's rectangles.
                          QPoint page = object->GetPosition();
                          layout.GetObjScrCoord(object->GetLabel(), page);
                          auto placeBy = [&](const fw::Rect& to) {
                              const QPoint target =
                                  page + QPoint((to.left + to.right) / 2 - (start.left + start.right) / 2,
                                                (to.top + to.bottom) / 2 - (start.top + start.bottom) / 2);
                              QPoint cell;
                              QPoint position;
                              layout.GetObjLabelCoord(target, cell, position, false);
                              object->SetLabel(cell);
                              object->SetPosition(position.x(), position.y());
                          };
                          placeBy(moved);
                          if (objects.size() == 1) {
                              // A single object snaps its own box to the guides and the grid after the move.
                              TwRect box = object->GetBoundingBox();
                              layout.GetObjScrCoord(object->GetLabel(), box);
                              fw::Rect snapped = ToRect(box);
                              self->SnapRectOffset(snapped);
                              placeBy(snapped);
                          }
                      }
                      self->undoStack.Push(std::move(record));
                      doc->SetModifiedFlag(true);
                  }
                  self->selection.SelectList(objects);
                  self->update();
                  // A click without a move selects at the point; the click that made the first selection does not
                  // toggle it away again. (A second click on the one selected text is where the in-place text
                  // editor will open, once the view has one.)
                  if (result == 0) {
                      self->SelectAtPoint(point, ctrl, shift, !firstClick);
                      // A second click on the one selected object (not the click that selected it).
                      if (!firstClick && !self->selection.IsSheetOpen() && objects.size() == 1 &&
                          self->selection.GetCount() == 1 && self->selection.GetFirst() == objects.front())
                          self->OnSecondClick(objects.front());
                  }
                  const QSize acrossDown = layout.GetNumAcrossDown();
                  if (acrossDown.width() * acrossDown.height() > 1 && self->selection.GetReplicationSummary() != 0)
                      self->update();
              });
    return true;
}

bool CQuorviID32View::SelectAtPoint(QPoint point, bool cycle, bool toggle, bool allowToggle) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    const CQVDLabel& label = doc->GetLabel();
    QPoint unzoomed = point;
    ClientToLabel(unzoomed);
    const QPoint twips(PixelsToTwipsX(unzoomed.x()), PixelsToTwipsY(unzoomed.y()));
    const int tolerance = Prefs().lineSelectTolerance;
    CLabelObj* object = label.Select(twips, tolerance);
    if (object && cycle) object = label.SelectNext(selection.GetLast(), twips, tolerance);
    if (object && !IsObjectSelectable(object)) return false;
    if (!object && !IsObjectSelectable(nullptr)) return false;
    if (toggle && allowToggle)
        selection.Toggle(object);
    else
        selection.Select(object);
    update();
    return object != nullptr;
}

void CQuorviID32View::OnEditSelectAll() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    const CQVDLabel& label = doc->GetLabel();
    selection.SelectList({});
    std::vector<CLabelObj*> all;
    for (CLabelObj* object : label.GetAllLabelObjsOnCurPage())
        if (!object->IsAnnotation() && label.GetLayers().IsActive(object->GetLayerID())) all.push_back(object);
    selection.SelectList(all);
    Inkmark::SelectAllMarkups(this, true);
    update();
}

bool CQuorviID32View::FilterSelectable(const std::vector<CLabelObj*>& in, std::vector<CLabelObj*>& out) const {
    bool any = false;
    for (CLabelObj* object : in) {
        if (!IsObjectSelectable(object)) continue;
        out.push_back(object);
        any = true;
    }
    return any;
}

// ---- hover state and cursors ----

CLabelObj* CQuorviID32View::ClassifyHandleHover(QPoint point) {
    if (hoverState == 1 || hoverState == 2) return nullptr;
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsSheetOpen() || selection.GetCount() != 1 || HasNoHandleDrags(selection.GetFirst())) {
        if (hoverState >= 3) hoverState = 0;
        return nullptr;
    }
    QPoint unzoomed = point;
    ClientToLabel(unzoomed);
    CLabelObj* object = nullptr;
    const int kind = selection.GetHandleCursor({unzoomed.x(), unzoomed.y()}, zoom, doc->GetLabel(), &object);
    hoverState = (kind >= 1 && kind <= 4) ? kind + 2 : 0;
    OnSetCursor();
    return hoverState ? object : nullptr;
}

TGuide* CQuorviID32View::ClassifyGuideHover(QPoint point) {
    if (hoverState > 2) return nullptr;
    const CQuorviID32Doc* doc = GetDocument();
    TGuide* guide = doc ? doc->HitTestGuides(point, scroll_, zoom, false) : nullptr;
    hoverState = guide ? (guide->vertical ? 2 : 1) : 0;
    return guide;
}

bool CQuorviID32View::OnSetCursor() {
    const int tool = GetCurrentTool();
    const bool crop = !selection.IsSheetOpen() && selection.GetCount() == 1 &&
                      dynamic_cast<const CImage*>(selection.GetFirst()) && tool == ID_TOOL_CROP;
    std::optional<QCursor> cursor;
    switch (hoverState) {
    case 1:
        cursor = QCursor(Qt::SizeVerCursor);
        break;
    case 2:
        cursor = QCursor(Qt::SizeHorCursor);
        break;
    case 3:
    case 4:
    case 5:
    case 6: {
        static const Qt::CursorShape shapes[] = {Qt::SizeVerCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                                 Qt::SizeFDiagCursor};
        if (tool == ID_TOOL_ROTATION)
            cursor = fw::LoadAppCursor(kCursorRotateHandle);
        else if (crop)
            cursor = fw::LoadAppCursor(IDC_TOOL_CROP);
        if (!cursor) cursor = QCursor(shapes[hoverState - 3]);
        break;
    }
    default:
        cursor = GetToolCursor();
        break;
    }
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
    return cursor.has_value();
}

// ---- keys ----

void CQuorviID32View::OnContextMenuKey() {
    if (Prefs().altSpaceRightButton) OnRButtonDown(0, CursorPosition());
}

namespace {

// Property commands of the function keys: of the first selected object's kind, else the default properties.
constexpr int kIdBarCodeProperties = 32837;
constexpr int kIdTextProperties = 32788;
constexpr int kIdShapeProperties = 38832;
constexpr int kIdImageProperties = 57687;
constexpr int kIdKeyEditDefaultText = 38985;
constexpr int kIdKeyEditDefaultBarCode = 38986;
constexpr int kIdKeyEditDefaultPicture = 38988;
constexpr int kIdKeyEditDefaultLine = 38992;
constexpr int kWidthStepTwips = 40; // two points

float SpacingPoints(const CText& text) {
    return TwipsToUnits(text.GetCharSpacing(), kUnitPoints);
}

// Control+] and Control+[ widen and narrow a text (the caller records the undo step): with Shift its character spacing
// by a point, without its font's width by two points.
bool AdjustText(CText& text, bool wider, bool shift) {
    if (shift) {
        const float points = SpacingPoints(text);
        if (wider) {
            text.SetSpacing(1);
            text.SetCharSpacing(UnitsToTwips(points + 1.0f, kUnitPoints));
        } else if (points != 0.0f && text.GetSpacingMode() != 2) {
            text.SetSpacing(1);
            text.SetCharSpacing(UnitsToTwips(points - 1.0f, kUnitPoints));
        } else {
            text.SetSpacing(2);
            text.SetCharSpacing(UnitsToTwips(points + 1.0f, kUnitPoints));
        }
        return true;
    }
    LogFont font = text.GetFont();
    if (wider) {
        font.width += kWidthStepTwips;
    } else {
        if (font.width <= 0) return false;
        font.width -= kWidthStepTwips;
    }
    text.SetFont(font);
    return true;
}

} // namespace

void CQuorviID32View::OnKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    CQuorviID32Doc* doc = GetDocument();
    // A document opened with its printing password only is printed, never edited.
    const bool editable = doc && !doc->IsRestrictedAccess();
    CLabelObj* first = !selection.IsSheetOpen() ? selection.GetFirst() : nullptr;
    auto* text = dynamic_cast<CText*>(first);
    if (editable && ctrl && text && (key == Qt::Key_BracketRight || key == Qt::Key_BracketLeft)) {
        CQVDLabel& label = doc->GetLabel();
        std::unique_ptr<TUndoProps> before = TUndoProps::Snapshot(text, label, fw::Str(kIdsUndoFontType));
        if (AdjustText(*text, key == Qt::Key_BracketRight, shift)) {
            undoStack.Push(std::move(before));
            doc->SetModifiedFlag(true);
            update();
        }
    }
    auto run = [this](int id) { OnCmdMsg(id, nullptr, QVariant()); };
    if (editable) {
        if (key == Qt::Key_F2) run(dynamic_cast<CBarCode*>(first) ? kIdBarCodeProperties : kIdKeyEditDefaultBarCode);
        // A bar code is a text to the engine, but F3 edits plain texts only.
        const bool plainText = TSelectList::GetObjectMenuKind(first) == TSelectList::kMenuText;
        if (key == Qt::Key_F3) run(plainText ? kIdTextProperties : kIdKeyEditDefaultText);
        if (key == Qt::Key_F4 || (ctrl && key == Qt::Key_F))
            run(dynamic_cast<CShape*>(first) ? kIdShapeProperties : kIdKeyEditDefaultLine);
        if (key == Qt::Key_F5) run(dynamic_cast<CImage*>(first) ? kIdImageProperties : kIdKeyEditDefaultPicture);
    }
    // A plain arrow moves the selected objects by the keyboard step instead of the cursor.
    bool moved = false;
    if (editable && !ctrl && first && !tracker_) {
        if (const TPreferences* preferences = ::GetPreferences()) {
            moved = viewkeys::MoveSelectionBy(selection, doc->GetLabel(), undoStack,
                                              viewkeys::ArrowKeyShift(key, *preferences));
        }
        if (moved) {
            doc->SetModifiedFlag(true);
            update();
            doc->UpdateAllViews(this, 0, {});
        }
    }
    switch (key) {
    case Qt::Key_Left:
        if (ctrl) OnHScroll(kPageDown);
        break;
    case Qt::Key_Right:
        if (ctrl) OnHScroll(kPageUp);
        break;
    case Qt::Key_Up:
        if (ctrl) OnVScroll(kPageDown);
        break;
    case Qt::Key_Down:
        if (ctrl) OnVScroll(kPageUp);
        break;
    case Qt::Key_PageUp:
        OnVScroll(kPageDown);
        break;
    case Qt::Key_PageDown:
        OnVScroll(kPageUp);
        break;
    case Qt::Key_Home:
        OnHScroll(kTrack, 0);
        break;
    case Qt::Key_End:
        OnHScroll(kTrack, std::max(0, total_.width() - GetClientSize().width()));
        break;
    case Qt::Key_Space:
        if (modifiers & Qt::AltModifier) {
            // Alt+Space is the keyboard's context menu, never a press.
            if (!autoRepeat) OnContextMenuKey();
            return;
        }
        // Space is the left button: a press where the cursor is; its release ends the drag it started.
        if (!autoRepeat && !spaceDown_ && !tracker_) {
            spaceDown_ = true;
            OnLButtonDown(fw::MouseKeyFlagsFrom(modifiers), CursorPosition());
        }
        break;
    default:
        break;
    }
    if (key != Qt::Key_Space && !moved) AutoScrollOnKey(key);
    if (modifiers & Qt::KeypadModifier) {
        if (TPreferences* preferences = ::GetPreferences()) {
            if (key == Qt::Key_Plus)
                viewkeys::ChangeKeyboardSteps(*preferences, 2);
            else if (key == Qt::Key_Minus)
                viewkeys::ChangeKeyboardSteps(*preferences, -2);
        }
    }
}
