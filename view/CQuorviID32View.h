#pragma once
// The label view: the scrolling window inside each label window that shows the document's engine label on
// a grey desk with a page shadow, the grid, the guides, the selection handles and the markup layer on top.
// It owns the per-window editing state: zoom and label origin, selection, undo stack, print options and
// the markup switch. Scrolling is the view's own (the child frame lends it the scroll bars).
//
// Coordinates: label lengths are twips with y up; a length v is drawn at TwipsToPixels(RoundToInt(v × zoom))
// and then shifted by the scroll position. ClientToLabel gives unzoomed pixels of the drawing space.

#include "framework/core/gdi.h"
#include "framework/ui/docview/timer_host.h"
#include "framework/ui/docview/view.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/run/PrintOptions.h"
#include "view/CDoubleBuffer.h"
#include "view/print/TPrintSummary.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CLabelObj;
class CMultiPageView;
class CQVDLabel;
class CQuorviID32Doc;
class CQVDCmdLine;
class QMimeData;
class QScrollBar;
class TComponent;
class TDataSource;
class TDatabaseWizard;
class TGuide;
class TUndoMultiOp;
struct LogFont;
class TPreferences;
struct RefDevice;

class CQuorviID32View : public fw::View, public fw::TimerHost {
    Q_OBJECT
public:
    static constexpr unsigned kAutoSaveTimerId = 1001;
    // Update hints for the rulers (the view itself repaints only on hint 0).
    enum RulerHint {
        kHintHorzMark = 1,
        kHintVertMark = 2,
        kHintOrigin = 3,
        kHintScrollX = 4,
        kHintScrollY = 5,
        kHintGetOriginX = 6,
        kHintGetOriginY = 7,
        kHintScrollPos = 8,
    };
    static constexpr int kHiddenMark = -10;

    explicit CQuorviID32View(fw::Document* document, QWidget* parent = nullptr);
    ~CQuorviID32View() override;

    CQuorviID32Doc* GetDocument() const;

    // ---- members read by the editing code ----
    CDoubleBuffer doubleBuffer;
    QPoint labelOrigin{1440, -1440}; // twips, y up
    float zoom = 1.0f;
    int zoomMode = 0; // 0 free, 1 fit page width, 2 fit whole page
    int currentLayer = 0;
    bool mouseLeaveRequested = false;
    int hoverState = 0; // 0 nothing, 1 horizontal guide, 2 vertical guide, 3-6 a handle
    TSelectList selection;
    TUndoStack undoStack;
    bool clickCreation = false;
    bool annotationMode = false;
    PrintOptions printOptions;
    int printInteractive = 1;
    int suppressPrintSummary = 0;
    bool showMarkup = false;
    bool centredOnce = false;
    std::vector<std::pair<int, bool>> savedLayerStates; // layer id, active
    // The page strip of the label window (null in a view made without one), told after each paint; the
    // strip sets and clears it.
    CMultiPageView* pageStrip = nullptr;

    // ---- coordinates ----
    void ClientToLabel(QPoint& point) const;
    void ClientRectToLabel(QRect& rect) const;
    // Unzoomed pixels of the drawing space back to client pixels.
    QPoint LabelToClient(QPoint label) const;
    bool IsObjectSelectable(const CLabelObj* object) const;
    bool IsAnnotationMode() const { return annotationMode; }
    bool IsMarkupShown() const { return showMarkup; }

    // ---- scrolling (the scroll-view part) ----
    QPoint GetScrollPosition() const { return scroll_; }
    // Scrolls (kept inside the range); the rulers follow.
    void ScrollToPosition(QPoint position);
    QSize GetTotalSize() const { return total_; }
    QSize GetClientSize() const { return size(); }
    QSize GetLineSize() const { return line_; }
    void SetScrollSizes(QSize total, QSize page, QSize line);
    // The child frame's scroll bars; the view keeps their ranges and follows their moves.
    void SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical);
    // Scroll-bar actions as the bars send them.
    enum ScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kTrack };
    void OnHScroll(ScrollAction action, int trackPosition = 0);
    void OnVScroll(ScrollAction action, int trackPosition = 0);
    // One line per message whatever the delta; then the vertical ruler mark follows the cursor at y.
    bool OnMouseWheel(int delta, int cursorY);
    void NotifyRulersScroll();
    void UpdateScrollSizes();
    void UpdateMarkupTransform();
    // The pen layer's transform in the drawing space (before scrolling) as UpdateMarkupTransform set it.
    const QTransform& GetMarkupTransform() const { return markupTransform_; }

    // ---- zoom and centring ----
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewZoomPage();
    void OnViewZoomPrinterResolution();
    void OnViewZoom();
    void OnViewCenterLabel();
    void CenterLabel();
    // Shows the page as a document opens or its maximised window is resized: centred, except that its top-left
    // corner stays in view in a direction where it does not fit.
    void ShowPage();
    void FitZoom();
    QPoint GetViewCenter() const;
    void ScrollToCenter(QPoint point);
    // Zoom and scroll so that a rectangle of unzoomed pixels fills the window.
    void ZoomToRect(const QRect& rect);
    void OnViewRotateLabelClockwise();
    void OnViewRotateLabelCounterClockwise();
    void ShowObjectPage(CLabelObj* object);
    // A ruler made a new guide at a ruler coordinate; the press goes on as a drag of that guide.
    void StartGuideFromRuler(TGuide* guide, int rulerCoordinate);

    // ---- activation, timers, commands ----
    void RestartAutoSaveTimer();
    void SyncLayersCombo();
    void OnLayersCombo();
    void OnViewShowMarkup();
    void OnPreferencesChanged(const TPreferences& before);
    void OnRemovePrefsUndo(CQuorviID32View* sender);
    void OnEditSetDefault();
    // Database Setup (toolbar): the label's database connections, edited in CDatabaseSetupDlg.
    void RegisterDatabaseCommands();
    void OnDatabaseSetup();
    // File > Database: Merge Database Info (38962) runs Database Setup on the label as one undo step (Cancel
    // puts the fields back); Reset Database Field Names (39004) shows each database field's name again. Both
    // are enabled when the label has database fields and the document was not opened to print only.
    void OnFileMergeDatabaseInfo();
    void OnFileResetDatabaseFieldNames();
    void OnUpdateDatabaseCommands(fw::CmdUI& ui);
    // Data objects whose field is gone from the label: listed in a message (one line each); false when none.
    bool CheckOrphanFields(QStringList* orphans);
    // The server data-source connection (CQuorviID32ViewServerSource.cpp): runs the connection wizard on the
    // print-management server's login and keeps it (view/serversource/ServerSourceConnection.h). Arguments:
    // check orphan fields first, save to the preferences, store in the label's server connection, the label's
    // connection to edit (or null), after a refused login with its error code, start from the label's
    // connection, show the wizard (false: only save dataSource's login). True when the user connected.
    bool ConnectServerDataSource(bool checkOrphans, bool savePreferences, bool storeInLabel, TDataSource* dataSource,
                                 bool loginFailed, int errorCode, bool useLabelConnection, bool runWizard);
    void SetWizardWebServiceInfo(TDatabaseWizard& wizard, bool useLabelConnection);
    bool CheckFieldsExistInSource(TDataSource& newSource, const TDataSource& oldSource, bool showMessage);
    // Workflow > Last Saved Settings (39117): the wizard with the preferences' login; on Finish the login goes
    // to the preferences and to the label's server connection.
    void RegisterServerSourceCommands();
    void OnServerDataSourceConnection();
    // File > Merge File Info (38963, F7): the merge file settings of the label, one undo step when they change.
    void RegisterMergeFileCommands();
    void OnFileMergeFileInfo();
    // Document commands (CQuorviID32ViewDocument.cpp): Preferences, Description, Set XML Data, Save as Template,
    // Revert and Export of the selection to a picture file.
    void RegisterDocumentCommands();
    void OnOptionsPreferences();
    void OnFileDescription();
    void OnFileSetXmlData();
    void OnFileSaveAsTemplate();
    void OnFileRevert();
    void OnUpdateFileRevert(fw::CmdUI& ui);
    void OnFileExport();
    void SetUnits(int units);
    // Called once for the first view after start-up with the parsed command line.
    void ApplyCommandLine(const CQVDCmdLine& commandLine);
    void ApplyCommandLineLayers(const CQVDCmdLine& commandLine);
    void RemapMergeFiles(const CQVDCmdLine& commandLine);
    // Draws the view into its buffer for the given client rectangle (the paint cycle without the window).
    void PaintBuffer(const QRect& clip);

    // ---- object creation with the tools, default properties, the Undo command (CQuorviID32ViewCreate*.cpp) ----
    // Points are unzoomed view pixels (ClientToLabel); they are turned into label twips in place. sized: the
    // user dragged the shape out; runEditor: run the picture file dialog and the wizard or property sheet.
    // The new object as the label holds it, or null when nothing was made or the editor was cancelled.
    CLabelObj* CreateFromPoints(QPoint* points, int count, bool sized, bool runEditor);
    // rect: left, top, right, bottom as the drag gave them (not a QRect: its right edge is one short).
    CLabelObj* CreateFromRect(fw::Rect& rect, bool sized, bool runEditor);
    CLabelObj* CreateFromLine(QPoint& from, QPoint& to, bool sized);
    CLabelObj* CreateComponentAtPoint(int tool, int x, int y, bool runEditor);
    int UndoCreationIfWizardCancelled(CLabelObj* object);
    // The picture file dialog of a new picture: nonzero with the chosen path, 0 when cancelled.
    int ChoosePictureFile(QString& path);
    // In annotation mode: the object goes to the annotation layer, on every label, with a constant copy
    // of its data. Nothing otherwise.
    void PutOnAnnotationLayer(CLabelObj* object);
    // Default properties: the prototype of new objects edited on the property sheet, in a scratch label.
    void OnEditDefaultBarCode();
    void OnEditDefaultText();
    void OnEditDefaultRichText();
    void OnEditDefaultPicture();
    void OnEditDefaultRectangle();
    void OnEditDefaultRoundedRectangle();
    void OnEditDefaultEllipse();
    void OnEditDefaultLine();
    void EditDefaultProperties(CLabelObj* prototype);
    // Takes back the newest undo record.
    void OnEditUndo();
    // View > Layers... (32815, CQuorviID32ViewLayers.cpp): the label's layers and the current layer in
    // CLayersDlg; OK puts them back, empties the selection and marks the document modified.
    void OnViewLayers();
    // View > Annotation Mode (38964, CQuorviID32ViewAnnotation.cpp): switches the mode; Undo also calls it.
    void OnViewAnnotationMode();
    void OnUpdateEditUndo(fw::CmdUI& ui);
    // -- end of creation --

    // ---- printing and scanning (CQuorviID32ViewPrint*.cpp) ----
    // Print (57607): the printing password, then the print module loaded from the installation folder for
    // this print only, handed the unrotated label with printOptions; a scan with errors is reported.
    void OnFilePrint();
    // Scan Labels (38998): scans without printing; OK stores the chosen actions in the preferences.
    void OnFileScanLabels();
    // Prints as the command line asks (nothing unless it asked to print); false when printing did not happen.
    bool PrintFromCommandLine(const CQVDCmdLine& commandLine);
    // Print order (unless a command-line print gave one), scan actions and minimum readable resolution.
    void LoadPrintOptionsFromPrefs(PrintOptions& options) const;
    void SavePrintOptionsToPrefs(const PrintOptions& options) const;
    // The option mask of the command line's /H letters (one bit per letter; all bits: -1).
    static int TranslatePrintOptionLetters(uint32_t letters);
    // The report of the last print whose scan found errors (kept until the next one), or null.
    const TPrintSummary* GetPrintSummary() const { return printSummary_.get(); }
    // The report writer of Scan Labels.
    TPrintSummary* GetScanSummary() const { return scanSummary.get(); }
    std::unique_ptr<TPrintSummary> scanSummary;
    // -- end of printing --

    // ---- pointer tool, left button, rubber band, line tool, drag helpers and trackers (CQuorviID32ViewPointer*.cpp) ----
    // Points are client pixels; flags carry fw::MK_SHIFT and fw::MK_CONTROL.
    // The left button: guide drag, line tool, rotation and resize handles, object click, empty area.
    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnLButtonDblClk(unsigned flags, QPoint point);
    // Keys of the view: Space as the left button, the arrow keys moving the selected objects by the keyboard
    // step (the cursor when nothing is selected), the scroll keys, the bracket keys and the keypad's step keys.
    // autoRepeat: the key is held down.
    void OnKeyDown(int key, bool autoRepeat, Qt::KeyboardModifiers modifiers);
    // Alt+Space (39115): the right button at the cursor when the preferences make it so.
    void OnContextMenuKey();
    // The press handlers of the dispatcher: true when they took the press.
    // Over a guide (hover state 1 or 2): drags it (a guide left outside the window is deleted). guide: the
    // guide to drag instead of the one under the point; after: runs when the drag ends.
    bool DragGuide(QPoint point, TGuide* guide = nullptr, std::function<void()> after = {});
    bool ClickObject(QPoint point, bool ctrl, bool shift);
    // Selects the object under the point (cycle: the next one below the last selected; toggle with allowToggle:
    // adds or removes it). True when an object was found.
    bool SelectAtPoint(QPoint point, bool cycle, bool toggle, bool allowToggle);
    // A press on empty space: a creation rectangle, a rubber band or a zoom rectangle, or a click.
    void DragEmptyArea(QPoint point, bool ctrl, bool shift);
    // The end of an empty-space drag; rect in client pixels.
    void FinishDragRect(fw::Rect rect, bool shift);
    void OnLineToolDrag(QPoint point);
    void OnEditSelectAll();
    // Appends the objects that pass the selection filter, in order; true when any was appended.
    bool FilterSelectable(const std::vector<CLabelObj*>& in, std::vector<CLabelObj*>& out) const;
    // Hover state over the handles of the one selected object; the object, or null.
    CLabelObj* ClassifyHandleHover(QPoint point);
    TGuide* ClassifyGuideHover(QPoint point);
    // The cursor for the hover state; false when none was set.
    bool OnSetCursor();
    // Drag helpers. SnapClientPoint: to guides and grid (screen: the point is global).
    void SnapClientPoint(QPoint& point, bool screen = false);
    // Moves out by the snap of probe's edges (probe in scrolled pixels: client + scroll position).
    void SnapDragRect(fw::Rect& out, const fw::Rect& probe);
    // Snaps a page-twips rectangle (y up) to the guides by its edges.
    void SnapRectOffset(fw::Rect& rect);
    void NormalizeDragRect(fw::Rect& out, QPoint anchor, QPoint current, bool limitWidth, bool square) const;
    // Scrolls one line per axis when current lies beyond the client edge (else clamps it); the anchor follows
    // the scroll. Returns the scroll delta.
    QSize AutoScrollDrag(QPoint& anchor, QPoint& current);
    void AutoScrollLineTool(QPoint& anchor, QPoint& current);
    // With nothing selected, the arrow keys move the cursor by the keyboard step, clamped to the client area.
    void AutoScrollOnKey(int key);
    // The tracking position of a client point in twips (what the status bar shows).
    QPoint ShowTrackingPosition(QPoint client) const;
    // The status bar's cursor pane for a position in twips.
    void ReportCursorPosition(QPoint twips);
    // Where the mouse cursor is, in client pixels (the arrow keys move it even where the platform cannot).
    QPoint CursorPosition() const;
    void SetCursorPosition(QPoint client);
    // Runs a drag: the view keeps the tracker until it ends, paints its overlay and repaints what it changes;
    // the tracker's onEnd runs after the input was given back. The tracker is deleted after onEnd.
    void BeginTracking(std::unique_ptr<fw::Tracker> tracker, QPoint press, unsigned flags);
    fw::Tracker* ActiveTracker() const { return tracker_.get(); }
    fw::TrackerHost& TrackingHost();
    // -- end of pointer tool --

    // ---- move, resize, line-end, crop and rotation drags (CQuorviID32ViewDrag*.cpp) ----
    // Drags are tracker objects fed by events, so what the modal loops returned reaches a continuation.
    // Starts the move drag of objects (already taken out of the selection) pressed at a client point; bounds
    // are their page-twips rectangle. onEnd gets 0 (not moved), 1 (moved; the new bounds) or 2 (moved live,
    // the drag already recorded its undo steps).
    void TrackMove(QPoint press, const fw::Rect& bounds, std::vector<CLabelObj*> objects,
                   std::function<void(int result, const fw::Rect& bounds)> onEnd);
    // With the Pointer or Crop tool on a handle of the one selected object: starts the resize, line-end or
    // crop drag and returns true; else false.
    bool DragResizeHandle(QPoint point);
    // With the Rotation tool on a handle of the one selected object: starts the rotation drag; else false.
    bool DragRotateHandle(QPoint point);
    // The line-end drag: anchor (the end that stays) and moving end in page twips. onEnd gets whether any
    // mouse move arrived and both ends in page twips as the drag left them.
    void TrackLineEndpoint(QPoint anchor, QPoint moving,
                           std::function<void(bool moved, QPoint anchor, QPoint moving)> onEnd);
    // One live step of the move drag: the objects' common box is centred on the target (page twips, y up)
    // with one "Move" undo step.
    void MoveObjectsToRect(const fw::Rect& target, const std::vector<CLabelObj*>& objects);
    // The right button (flags: fw::MK_ values): the object under the point becomes the selection unless it
    // is selected already, then the object context menu opens.
    void OnRButtonDown(unsigned flags, QPoint point);
    // The move drag's timer: a tick before the first move switches the drag to live mode.
    static constexpr unsigned kMoveTimerId = 1;
    static constexpr int kMoveTimerMs = 1000;
    // -- end of drags --

    // ---- property commands and Create Secondary Bar Code (CQuorviID32ViewProperties.cpp) ----
    // The property sheet on the selected objects of one kind, members of selected groups included; the
    // selection is restored afterwards. Nothing happens when no object of the kind is selected.
    void OnTextProperties();
    void OnRichTextProperties();
    void OnBarCodeProperties();
    void OnShapeProperties();
    void OnImageProperties();
    // A secondary HIBC bar code one inch right of and below the selected primary, with its sheet; one undo
    // step, taken out again when the sheet is cancelled.
    void OnCreateSecondaryBarCode();
    void RegisterSystemInformationCommand();
    void OnHelpSystemInfo();
    // The HIBC secondary of the first selected bar code, or the primary of a secondary, becomes the selection.
    void OnSelectSecondaryBarCode();
    void OnSelectPrimaryBarCode();
    // Edit > Properties (38974): the sheet on a single selected object, or the menu of the property commands
    // of the selection's kinds at the cursor when several are selected.
    void OnEditProperties();
    // -- end of property commands --

    // ---- edit commands on the selection (CQuorviID32ViewEdit.cpp) ----
    // Delete (38951), Group (38866), Ungroup (38867), Ungroup All (38868), Hidden (38846) and Duplicate: one step
    // each, the document marked modified; refused in a document opened with its printing password only.
    void OnEditDelete();
    void OnUpdateEditDelete(fw::CmdUI& ui);
    void OnEditGroup();
    void OnEditUngroup();
    void OnEditUngroupAll();
    void OnUpdateEditUngroup(fw::CmdUI& ui);
    void OnEditHidden();
    void OnUpdateEditHidden(fw::CmdUI& ui);
    // Replicate > Single Label, All Labels, Current Row, Current Column (38841-38844, the engine's modes 0-3;
    // CQuorviID32ViewReplicate.cpp): the mode given to every selected object and its group members, one step.
    void ReplicateSelection(int mode);
    // The replication mode every selected object shares, or -1 when they differ or nothing is selected.
    int GetSelectionReplication() const;
    // Align Objects (38848-38853), Label Alignment (38854-38859) and Space Objects (38860-38863;
    // CQuorviID32ViewArrange.cpp): how is an arrange::ObjectAlignment or arrange::LabelAlignment.
    void AlignSelectionToObjects(int how);
    void AlignSelectionToLabel(int how);
    // Evenly between the outermost two, or by a gap asked for in the Space Objects dialog.
    void SpaceSelection(bool horizontal, bool byGap);
    // Moves each object by its distance on the page as one undo step; nothing when nothing moves.
    void MoveSelectedObjects(const std::vector<CLabelObj*>& objects, const std::vector<QPoint>& moves,
                             unsigned undoName);
    // Options > Text Tab Stops... (38993, CQuorviID32ViewTabs.cpp): the label's tab stops in CTabStopsDlg.
    void OnOptionsTextTabStops();
    // A guide dropped in stepping mode (CQuorviID32ViewGuides.cpp): the Stepping Guide dialog's guides beyond it.
    void StepGuidesFrom(const TGuide& guide);
    // A second click on the one selected object (CQuorviID32ViewInPlaceEdit.cpp): the in-place editor on a
    // text with a constant source, the property sheet on a text that a source computes, nothing otherwise.
    void OnSecondClick(CLabelObj* object);
    // Opens CLBEditorWnd over the text at the zoom (at least 8 points high); nothing for other objects.
    void StartInPlaceEdit(CLabelObj* object);
    // Duplicate (38845): the dialog's grid of copies of each selected object, all selected afterwards.
    void OnEditDuplicate();
    // 1 when every selected object is hidden at print, else 0.
    int GetSelectionHideAtPrint() const;
    bool IsPrintOnlyDocument() const;
    // Copy (57634), Cut (57635) and Paste (57637) through the program's clipboard of label objects; Paste
    // into a focused text box pastes text there.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Create Custom Object (333, CQuorviID32ViewComponents.cpp): the selection kept as a new custom object of the
    // installation under the first free default name; the label is not changed.
    void OnToolsCreateCustomObject();
    void OnUpdateNeedSelectionObjects(fw::CmdUI& ui);
    // Bring To Front (38864) and Push To Back (38865): the selection above or below every other object.
    enum class Restack { kToFront, kToBack, kForward, kBackward };
    void ReorderSelection(Restack how);
    // -- end of edit commands --

    // ---- drops onto the view and the toolbox's trees (CQuorviID32ViewDrop.cpp, CQuorviID32ViewToolbox.cpp) ----
    // A drag from this program's toolbox (a default object, a custom object, a symbology, database fields)
    // or label objects from another program; each drop lands at the drop point as one undo step. Nothing
    // is taken in a document opened with its printing password only. Points are client pixels.
    enum DropKind { kNoDrop = 0, kDropToolboxItem = 1, kDropDataSources = 2, kDropLabelObjects = 3 };
    DropKind GetDropKind(const QMimeData* data) const;
    // True when something was dropped; the document is then marked modified and the view repainted.
    bool OnDrop(const QMimeData* data, QPoint point);
    bool DropToolboxItem(const QMimeData* data, int x, int y);
    bool DropDataSources(const QMimeData* data, int x, int y);
    bool DropLabelObjects(const QMimeData* data, int x, int y);
    // The custom object's objects pasted with their common frame's top-left corner at the point: one step.
    void DropComponent(TComponent* component, QPoint point);
    // A new object (a symbology of the toolbox) at the point with a constant source, edited at once in its
    // wizard or property sheet; one "Add Bar Code" step when finished, nothing left when cancelled.
    bool DropLabelObject(std::unique_ptr<CLabelObj> object, QPoint point);
    // The toolbox's data-source tree and object browser follow the active view's label.
    void RefreshDataSourceTables();
    static void RegisterDataSourceTreeObserver(CQuorviID32View* view);
    static void RegisterDocumentObserver(CQuorviID32View* view);
    // The toolbox follows the activated view: its groups enabled (all disabled for a print-only document),
    // its trees on this label.
    void UpdateToolboxForView();
    // -- end of drops --

    // ---- formatting commands of the Formatting bar and the Format menu (CQuorviID32ViewFormat.cpp) ----
    // With objects selected and no property sheet open the change goes to the selection as one undo step;
    // otherwise to the text and bar-code prototypes (the colours: every prototype), with no undo step.
    void OnFontComboExecute(const QString& face);
    void ApplyFontName(const LogFont& font);
    void SetPrototypeFontFace(const LogFont& font);
    void OnFontSizeComboExecute(const QString& size);
    // Sizes outside (0, 721) points change nothing.
    void ApplyFontSize(float points);
    // Style codes 1 italic, 2 bold, 4 underline, 5 strikeout; justification 0 left, 1 centre, 2 right, 3 full.
    void OnFormatStyle(int code);
    void OnFormatAlign(int justification);
    void ApplyFontStyle(const std::vector<CLabelObj*>& list, int code);
    void ApplyTextAlignment(const std::vector<CLabelObj*>& list, int justification);
    // The font boxes show the selection's common face and size (the text prototype's with nothing
    // selected) and are disabled while something other than text is selected. always: also when the same
    // state was shown last.
    void UpdateFormatBar(bool always = true);
    // 0xFF000000 is the colour of the prototype of each object's kind; 0x80000000 transparent.
    void ApplyForegroundColor(Colour colour);
    void ApplyBackgroundColor(Colour colour);
    void SetObjectForeColor(CLabelObj& object, Colour colour, TUndoMultiOp& step, CQVDLabel& label);
    void SetObjectBackColor(CLabelObj& object, Colour colour, TUndoMultiOp& step, CQVDLabel& label);
    void OnUpdateFontCombos(fw::CmdUI& ui);
    void OnUpdateForegroundColor(fw::CmdUI& ui);
    void OnUpdateBackgroundColor(fw::CmdUI& ui);
    // -- end of formatting commands --

    // For tests: how long one minute of the auto-save preference lasts (60000 ms normally).
    static void SetAutoSaveMinuteMs(qint64 ms);
    // Replaces what the auto-save tick runs (the document's auto-save); an empty function restores it.
    static void SetAutoSaveAction(std::function<void(CQuorviID32Doc&)> action);

    void OnInitialUpdate() override;
    void OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) override;
    void OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) override;
    // The label window became the one the user works on (its frame was activated): the Formatting bar's
    // combos and the toolbox follow its label.
    void OnLabelWindowActivated();
    void OnDraw(QPainter& painter) override;

protected:
    // The command table's update entries, beside the view's update hints.
    using fw::CommandTarget::OnUpdate;
    void OnTimer(unsigned id) override;
    bool event(QEvent* event) override;
    // Offers mouse and key events to the markup layer first; true when the layer took the event.
    bool PreTranslateMessage(QEvent* event);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RegisterCommands();
    // Command registration of the view's parts, each beside its handlers.
    void RegisterCreateCommands();
    void RegisterPrintCommands();
    void RegisterPointerCommands();
    void RegisterDragCommands();
    void RegisterPropertyCommands();
    // The sheet on the selected objects of a TSelectList::MenuKind; the sheet's result (0 when none was opened).
    int PropertiesOfKind(int menuKind);
    // After a sheet: with a nonzero result the objects go to the annotation layer in annotation mode and the
    // document is marked modified; the other views are updated in any case.
    void AfterPropertiesChanged(int result);
    void RegisterEditCommands();
    void RegisterClipboardCommands();
    void RegisterReplicateCommands();
    void RegisterArrangeCommands();
    void RegisterTextTabStopsCommand();
    void RegisterGuideCommands();
    void RegisterLayerCommands();
    void RegisterAnnotationModeCommand();
    void RegisterFormatCommands();
    // Nothing selected or the property sheet open: the formatting commands change the prototypes.
    bool FormatsPrototypes() const;
    // The objects whose format the style buttons show (the text prototype or the selection); false when
    // the buttons are disabled.
    bool FormatStateList(TSelectList& list) const;
    void OnUpdateFormatStyle(fw::CmdUI& ui, int code);
    void OnUpdateFormatAlign(fw::CmdUI& ui, int justification);
    void ApplyColour(Colour colour, bool foreground);
    void OnUpdateColourButton(fw::CmdUI& ui, bool foreground);
    // Marks the document modified and repaints after an edit of the selection.
    void FinishSelectionEdit();
    // -- private: creation --
    // -- private: printing --
    // One print through the module; true when the module printed.
    bool PrintLabel();
    std::unique_ptr<TPrintSummary> printSummary_;
    bool commandLinePrintOrder_ = false; // a command-line print whose order the command line gave
    // -- private: pointer tool --
    class PointerTrackerHost;
    class EmptyAreaTracker;
    class LineToolTracker;
    class GuideTracker;
    void PaintTrackerOverlay(QPainter& painter);
    void EndEmptyAreaDrag(QPoint press, bool creating, const fw::Rect& frame, const fw::TrackEnd& end);
    void EndLineToolDrag(QPoint start, QPoint end, const fw::TrackEnd& how);
    std::shared_ptr<PointerTrackerHost> trackingHost_; // shared: its type is complete only in the pointer files
    std::unique_ptr<fw::Tracker> tracker_;
    QPoint cursorPosition_{-1, -1};
    bool spaceDown_ = false;
    // -- private: drags --
    class MoveTracker;
    class ResizeTracker;
    class LineEndTracker;
    class RotateTracker;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The automatic scroll of the move drag; accumulated (scrolled pixels) follows the scroll. True when the
    // view scrolled.
    bool AutoScrollMove(fw::Rect& accumulated, QPoint& current, bool live);
    // outline := accumulated moved by current - previous, in client pixels and snapped; accumulated moves too.
    void OffsetMoveOutline(fw::Rect& outline, QPoint current, QPoint previous, fw::Rect& accumulated);
    // The two kinds of handle drag; the press was checked by DragResizeHandle.
    void DragLineEnd(CLabelObj* line, int handle, QPoint press);
    void DragResizeRect(CLabelObj* object, int handle, QPoint press);
    // The frame drag of a handle: rect (page twips) in; onEnd gets whether the frame changed and the new
    // rectangle in page twips.
    void TrackResize(QPoint press, const fw::Rect& rect, int handle, CLabelObj* object,
                     std::function<void(bool changed, const fw::Rect& rect)> onEnd);
    // The widest object a drag may make: three times the larger page side, in twips.
    int MaxObjectExtent() const;
    // The markup layer and the selection handles of the paint cycle.
    void DrawMarkup(QPainter& painter);
    void DrawSelection(QPainter& painter, const QRect& clip);
    void OnSize(QSize size);
    void OnMouseLeave();
    void OnDestroy();
    void AutoSaveTick();
    void UpdateScrollBars();
    // Moves the scroll position inside the range without telling the rulers; true when it moved.
    bool MoveScroll(QPoint position);
    void ApplyMarkupTransform();
    void ScrollBy(QPoint delta);
    void SendRulers(int hint, fw::UpdateHint data);
    void SendRulersScrollPos();
    void SendOriginToGridAndRulers();
    QSize UsedExtent() const;
    const TPreferences& Prefs() const;
    RefDevice ReferenceDevice() const;

    QPoint scroll_;
    QSize total_;
    QSize page_;
    QSize line_{16, 16};
    QPointer<QScrollBar> hBar_;
    QPointer<QScrollBar> vBar_;
    bool syncingBars_ = false;
    bool redraw_ = true;
    QRect paintClip_;
    QTransform markupTransform_;
};

// The active view of the main frame's active label window, or null.
CQuorviID32View* GetActiveLabelView();
