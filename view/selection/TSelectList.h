#pragma once
// The label view's selection: the selected engine objects in a defined order. The objects belong to the
// label; the selection never owns them and removing one from it never deletes it. Views also build
// short-lived selections over other lists (the prototypes, a group's members) to reuse the operations.
//
// Frames and handles are an overlay: Draw paints them on top of the label and the view repaints that
// overlay whenever the selection changes (the selecting calls therefore draw nothing themselves).

#include "framework/core/gdi.h"
#include "properties/TLastPropPage.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDataSource;
class CGroupedObject;
class CLabelLayout;
class CLabelObj;
class CQVDLabel;
class CQuorviID32Doc;
class QPainter;
class QRect;
class QWidget;
class TUndoMultiOp;
class TUndoStack;
class TUndoProps;
struct LogFont;

namespace fw {
struct ClassInfo;
}

class TSelectList {
public:
    // Handles are squares of this size (twips at zoom 1).
    static constexpr int kHandleSize = 90;
    // Handle ids as a hit test returns them (0: none).
    enum Handle {
        kNoHandle = 0,
        kTop = 1,
        kBottom = 2,
        kLeft = 3,
        kRight = 4,
        kTopLeft = 5,
        kBottomRight = 6,
        kBottomLeft = 7,
        kTopRight = 8
    };
    // Cursor kinds of the handles (0: none).
    enum CursorKind {
        kNoCursor = 0,
        kSizeVertical = 1,
        kSizeHorizontal = 2,
        kSizeDiagonalDown = 3,
        kSizeDiagonalUp = 4
    };
    // Object kinds of the context menu, as flags.
    enum MenuKind {
        kMenuLayout = 1,
        kMenuText = 2,
        kMenuBarCode = 4,
        kMenuShape = 8,
        kMenuPicture = 16,
        kMenuRichText = 32
    };
    // The answers of a selection that opened the object property sheet.
    static constexpr int kPropertiesWizard = 1001;

    // comparison(a, b, context): 0 equal, 1 a comes first, 2 b comes first.
    using Comparison = std::function<int(CLabelObj*, CLabelObj*, void*)>;
    // Shows the object context menu (flags as above) at a screen point; set by the view.
    using ContextMenuHook = std::function<void(int flags, QPoint screen, QWidget* parent)>;
    // Tells the object browser which object is selected alone (null: none or several).
    using ObjectBrowserHook = std::function<void(CLabelObj* single)>;
    // Sets the format bar's font name (130) or size (141) combo text.
    using FontComboHook = std::function<void(int controlId, const QString& text)>;

    TSelectList();
    virtual ~TSelectList();
    TSelectList(const TSelectList&) = delete;
    TSelectList& operator=(const TSelectList&) = delete;

    // ---- the list ----
    const std::vector<CLabelObj*>& GetObjects() const { return objects_; }
    int GetCount() const { return int(objects_.size()); }
    bool IsEmpty() const { return objects_.empty(); }
    void RemoveAll() { objects_.clear(); }
    // The index of the object in the selection, -1 when it is not selected itself.
    int FindObject(const CLabelObj* object) const;
    // Null when the selection is empty.
    CLabelObj* GetFirst() const { return objects_.empty() ? nullptr : objects_.front(); }
    CLabelObj* GetLast() const { return objects_.empty() ? nullptr : objects_.back(); }
    void AddList(const std::vector<CLabelObj*>& list);
    // Empties the selection (deselecting the markups when asked), then selects the object when one is given.
    void Reset(CLabelObj* object, bool deselectMarkups);
    void Select(CLabelObj* object, bool deselectMarkups = true) { Reset(object, deselectMarkups); }
    void SelectList(const std::vector<CLabelObj*>& list, bool deselectMarkups = true);
    // An unselected object joins and the selection is sorted by ascending z; a selected one leaves.
    void Toggle(CLabelObj* object);
    // Adding only: the new objects join and the whole selection is sorted by z. When any object leaves,
    // the selection becomes the remaining objects followed by the added ones, unsorted.
    void ToggleList(const std::vector<CLabelObj*>& list);
    // A stable selection sort by the comparison into out.
    void GetSorted(const Comparison& comparison, std::vector<CLabelObj*>& out, void* context) const;

    // ---- frames, handles and hit tests (device pixels: twips mapped by the program's resolution) ----
    // The object's frame in device pixels of the unscrolled view at the zoom: its bounding box, or for a
    // line the rectangle from its first to its second end.
    static fw::Rect GetDeviceFrame(const CLabelObj& object, const CLabelLayout& layout, float zoom, bool scale);
    // Paints every selected object's frame (not for lines) and its handles. clip (device pixels) skips
    // objects whose handles lie outside it.
    void Draw(QPainter& painter, float zoom, const QRect* clip, const CQVDLabel& label) const;
    static void DrawHandles(QPainter& painter, const fw::Rect& frame, bool isLine);
    // The eight handle squares in test order; a line's six middle ones are (-1, -1, -1, -1).
    static void GetHandleRects(fw::Rect rects[8], const fw::Rect& frame, bool isLine, int handleTwips = kHandleSize);
    // point in unzoomed device pixels; the handles keep their size on screen at any zoom.
    int GetHandleCursor(fw::Point point, float zoom, const CQVDLabel& label, CLabelObj** object) const;
    int HitTestHandle(fw::Point point, float zoom, const CQVDLabel& label, CLabelObj** object) const;
    // TRUE when the point (unzoomed device pixels) lies on a selected object, within the hit tolerance.
    bool HitTest(fw::Point point, const CLabelLayout& layout) const;

    // ---- questions ----
    // Every selected object is of the class (a bar code is no text here); true for an empty selection.
    bool IsAllKindOf(const fw::ClassInfo& kind) const;
    // Not empty, and every object (group members in their place) is a text; bar codes count as text.
    bool IsAllText() const;
    // Selected itself or inside a selected group.
    bool IsSelected(const CLabelObj* object) const;
    bool HasPDFOrMaxiCode() const;
    // The layer every selected object is on; -1 when empty or different.
    int GetCommonLayer() const;
    int GetReplicationSummary() const;
    // Flags: bar code, text, shape, picture, rich text (see the context menu).
    void GetMixedKinds(bool& barCode, bool& text, bool& shape, bool& picture, bool& richText,
                       const std::vector<CLabelObj*>& list) const;
    // The context menu's flags for the selection (1 always set).
    int GetContextMenuFlags() const;
    static int GetObjectMenuKind(const CLabelObj* object);
    // Hands the flags to the context-menu hook; true.
    bool ShowContextMenu(QPoint screen, QWidget* parent);
    void UpdateObjectBrowser() const;
    // Moves the selection so that its common frame's corner lies on the point (drawing twips). No undo.
    void MoveTo(QPoint point, CQVDLabel& label);

    // ---- text formatting questions ----
    QString GetCommonFaceName() const;
    QString GetCommonFontSize() const;
    int GetCommonFontStyle() const;
    // what 0-3 justification, 4 underline, 5 strikeout: 1 all, -1 some, 0 none.
    int GetTextFormatState(int what) const;

    // ---- commands (each records one undo step unless said otherwise) ----
    // One "Properties" snapshot per object; the data source only for a single object. Not pushed.
    static TUndoMultiOp* CreatePropertiesUndo(const std::vector<CLabelObj*>& list, CQVDLabel& label);
    void Delete(CQVDLabel& label, TUndoStack* undo);
    // The link check of Delete: proceed false when the user said No. The record (or null) is the caller's.
    TUndoMultiOp* CheckFieldLinks(CQVDLabel& label, bool& proceed);
    void BringToFront(CQVDLabel& label, TUndoStack* undo);
    void PushToBack(CQVDLabel& label, TUndoStack* undo);
    // One step up or down the stacking order, one undo step.
    void BringForward(CQVDLabel& label, TUndoStack* undo);
    void SendBackward(CQVDLabel& label, TUndoStack* undo);
    // A new group of the selected objects, not in the label (borrowing them unless duplicated).
    std::unique_ptr<CGroupedObject> CreateGroup(CQVDLabel& label, bool duplicate);
    // Groups the selection; the caller records TUndoGroup with the returned id.
    int Group(CQVDLabel& label);
    void Ungroup(CQVDLabel& label, TUndoStack* undo);
    void UngroupAll(CQVDLabel& label, TUndoStack* undo);
    void SetReplication(int mode, TUndoStack* undo, CQVDLabel& label);
    // Works on the current document's label.
    void SetLayer(int layerId, TUndoStack* undo);
    void SetLayer(int layerId, TUndoStack* undo, CQVDLabel& label);
    void SetFontStyle(int change, TUndoStack* undo, CQVDLabel& label);
    int SetFontSize(float points, TUndoStack* undo, CQVDLabel& label);
    void SetFontFace(const LogFont& font, TUndoStack* undo, CQVDLabel& label);
    void SetTextAlignment(int justification, TUndoStack* undo, CQVDLabel& label);
    // TRUE when the label has no orphaned HIBC secondary bar code; the orphans go to out.
    static bool FindOrphanSecondaryCodes(const CQVDLabel& label, std::vector<CLabelObj*>& out);
    // Opens the object property sheet on the selection: 0 (cancelled, failed, group menu shown), 1 or 1001.
    int Properties(CQVDLabel& label, int dpi, TUndoStack* undo, bool annotationMode, bool readOnly, int x, int y,
                   QWidget* parent, CQuorviID32Doc* document = nullptr);

    // ---- state ----
    bool IsSheetOpen() const { return sheetOpen_; }
    TLastPropPage& GetLastPages() { return lastPages_; }
    QWidget* GetMarkupWindow() const { return markupWindow_; }
    void SetMarkupWindow(QWidget* window) { markupWindow_ = window; }

    // ---- hooks to the parts of the program that show what the selection asks for ----
    static void SetContextMenuHook(ContextMenuHook hook);
    static void SetObjectBrowserHook(ObjectBrowserHook hook);
    static void SetFontComboHook(FontComboHook hook);

private:
    void SortByZ();
    // The text objects of the selection, group members at every depth in their place.
    std::vector<CLabelObj*> FlattenedTexts() const;
    void UngroupObject(CGroupedObject* group, CQVDLabel& label, TUndoMultiOp* record);

    std::vector<CLabelObj*> objects_;
    bool sheetOpen_ = false;
    TLastPropPage lastPages_;
    QWidget* markupWindow_ = nullptr;
};
