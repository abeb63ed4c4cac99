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
#include "qvd32/run/PrintOptions.h"
#include "view/CDoubleBuffer.h"
#include "view/TPrintSummary.h"
#include "view/TSelectList.h"
#include "view/TUndoStack.h"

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
class CQuorviID32Doc;
class CQVDCmdLine;
class QScrollBar;
class TGuide;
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
    void FitZoom();
    QPoint GetViewCenter() const;
    void ScrollToCenter(QPoint point);
    // Zoom and scroll so that a rectangle of unzoomed pixels fills the window.
    void ZoomToRect(const QRect& rect);
    void OnViewRotateLabelClockwise();
    void OnViewRotateLabelCounterClockwise();
    void ShowObjectPage(CLabelObj* object);
    // A ruler made a new guide at a ruler coordinate; the view shows it where the click put it.
    void StartGuideFromRuler(TGuide* guide, int rulerCoordinate);

    // ---- activation, timers, commands ----
    void RestartAutoSaveTimer();
    void SyncLayersCombo();
    void OnLayersCombo();
    void OnViewShowMarkup();
    void OnPreferencesChanged(const TPreferences& before);
    void OnRemovePrefsUndo(CQuorviID32View* sender);
    void OnEditSetDefault();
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

    // For tests: how long one minute of the auto-save preference lasts (60000 ms normally).
    static void SetAutoSaveMinuteMs(qint64 ms);
    // Replaces what the auto-save tick runs (the document's auto-save); an empty function restores it.
    static void SetAutoSaveAction(std::function<void(CQuorviID32Doc&)> action);

    void OnInitialUpdate() override;
    void OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) override;
    void OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) override;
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

private:
    void RegisterCommands();
    // Command registration of the view's parts, each beside its handlers.
    void RegisterCreateCommands();
    void RegisterPrintCommands();
    // -- private: creation --
    // -- private: printing --
    // One print through the module; true when the module printed.
    bool PrintLabel();
    std::unique_ptr<TPrintSummary> printSummary_;
    bool commandLinePrintOrder_ = false; // a command-line print whose order the command line gave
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
