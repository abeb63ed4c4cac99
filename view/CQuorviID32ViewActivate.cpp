// The label view's housekeeping: initial update, activation, the auto-save timer, the layers combo, the
// show-markup switch, the units commands, the preferences undo, the update handlers of view commands and
// the application of the command line.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/CQVDCmdLine.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/child_frame.h"
#include "inkmark/Inkmark.h"
#include "labelstock/sheet/LabelPropertiesCommand.h"
#include "view/ViewCommandLine.h"
#include "view/ViewStringIds.h"
#include "view/pagestrip/CMultiPageView.h"
#include "view/undo/TUndoPrefs.h"

#include <QDockWidget>
#include <QScrollBar>
#include <climits>

namespace {

constexpr int kIdViewZoomIn = 32810;
constexpr int kIdViewZoomOut = 32811;
constexpr int kIdViewZoomPage = 32812;
constexpr int kIdViewZoomPrinterResolution = 32813;
constexpr int kIdViewZoom = 32814;
constexpr int kIdViewCenterLabel = 32844;
constexpr int kIdViewRotateClockwise = 39032;
constexpr int kIdViewRotateCounterClockwise = 39033;
constexpr int kIdLayersCombo = 143;
constexpr int kIdViewShowMarkup = 39028;
constexpr int kIdEditSetDefault = 39000;
constexpr int kIdUnitsFirst = 38976; // inches; the seven units follow in code order
constexpr int kIdUnitsLast = 38982;
constexpr int kIdAnnotationMode = 38964;
constexpr int kIdLayers = 32815;

// One scale for all label views: how many milliseconds a minute of the auto-save preference lasts.
// A change does not touch a timer that is already running; it counts from the next time a view
// arms its timer.
qint64 g_autoSaveMinuteMs = 60000;
std::function<void(CQuorviID32Doc&)> g_autoSaveAction;

} // namespace

// Zero and negative values put the normal 60000 back, so a nonzero preference can't turn into a
// timer with no interval.
void CQuorviID32View::SetAutoSaveMinuteMs(qint64 ms) {
    g_autoSaveMinuteMs = ms > 0 ? ms : 60000;
}

// An empty function is accepted and makes AutoSaveTick go back to the document's own
// AutoSaveDocument.
void CQuorviID32View::SetAutoSaveAction(std::function<void(CQuorviID32Doc&)> action) {
    g_autoSaveAction = std::move(action);
}

void CQuorviID32View::RegisterCommands() {
    RegisterCreateCommands();
    RegisterPrintCommands();
    RegisterPointerCommands();
    RegisterDragCommands();
    RegisterPropertyCommands();
    RegisterEditCommands();
    RegisterFormatCommands();
    RegisterSystemInformationCommand();
    RegisterLayerCommands();
    OnCommand(kIdViewZoomIn, &CQuorviID32View::OnViewZoomIn);
    OnCommand(kIdViewZoomOut, &CQuorviID32View::OnViewZoomOut);
    OnCommand(kIdViewZoomPage, &CQuorviID32View::OnViewZoomPage);
    // Only mode 2 shows the check mark; OnInitialUpdate starts the view in mode 0, so the item
    // begins unchecked.
    OnUpdate(kIdViewZoomPage, [this](fw::CmdUI& ui) { ui.SetCheck(zoomMode == 2 ? 1 : 0); });
    OnCommand(kIdViewZoomPrinterResolution, &CQuorviID32View::OnViewZoomPrinterResolution);
    OnCommand(kIdViewZoom, &CQuorviID32View::OnViewZoom);
    OnCommand(kIdViewCenterLabel, &CQuorviID32View::OnViewCenterLabel);
    OnCommand(kIdViewRotateClockwise, &CQuorviID32View::OnViewRotateLabelClockwise);
    OnCommand(kIdViewRotateCounterClockwise, &CQuorviID32View::OnViewRotateLabelCounterClockwise);
    OnCommand(kIdLayersCombo, &CQuorviID32View::OnLayersCombo);
    OnCommand(kIdViewShowMarkup, &CQuorviID32View::OnViewShowMarkup);
    OnUpdate(kIdViewShowMarkup, [this](fw::CmdUI& ui) { ui.SetCheck(showMarkup ? 1 : 0); });
    OnCommand(kIdEditSetDefault, &CQuorviID32View::OnEditSetDefault);
    // Label Properties (File menu, Ctrl+L) and "Label Layout ... " of the context menu.
    OnCommand(32778, [this] { RunLabelProperties(*this); });
    OnCommand(57688, [this] { RunLabelProperties(*this); });
    RegisterDatabaseCommands();
    RegisterMergeFileCommands();
    RegisterDocumentCommands();
    // The menu id gives the unit code, counted from 1: 38976 becomes 1 and 38982 becomes 7. The
    // update handler below uses the same sum, so the ids must stay consecutive and in code order.
    OnCommandRange(kIdUnitsFirst, kIdUnitsLast, [this](int id) { SetUnits(id - kIdUnitsFirst + 1); });
    OnUpdateRange(kIdUnitsFirst, kIdUnitsLast, [this](fw::CmdUI& ui) {
        const CQuorviID32Doc* doc = GetDocument();
        ui.SetCheck(doc && doc->GetUnits() == ui.id - kIdUnitsFirst + 1 ? 1 : 0);
    });

    // The handlers below keep copies of this lambda after RegisterCommands has returned. It
    // captures only the view and asks for the document on each call, so a change of access shows
    // at the next update. A view without a document counts as not restricted.
    auto restricted = [this] {
        const CQuorviID32Doc* doc = GetDocument();
        return doc && doc->IsRestrictedAccess();
    };
    OnUpdate(fw::ID_FILE_SAVE, [this, restricted](fw::CmdUI& ui) {
        const CQuorviID32Doc* doc = GetDocument();
        ui.Enable(!restricted() && doc && doc->IsModified());
    });
    // Disabled in a print-only document; otherwise the framework decides.
    for (const int id : {38831, int(fw::ID_FILE_SAVE_AS), 38958, 32777, 38952, 32778, 38956}) {
        OnUpdate(id, [restricted](fw::CmdUI& ui) {
            if (restricted())
                ui.Enable(false);
            else
                ui.ContinueRouting();
        });
    }
    OnUpdate(kIdLayers, [this, restricted](fw::CmdUI& ui) {
        if (restricted() || annotationMode)
            ui.Enable(false);
        else
            ui.ContinueRouting();
    });
    // Unlike the handler for the layers command above, this one decides alone and does not route
    // on, so the combo is enabled whenever access is unrestricted and annotation mode is off.
    OnUpdate(kIdLayersCombo, [this, restricted](fw::CmdUI& ui) { ui.Enable(!restricted() && !annotationMode); });
    for (const int id : {38963, 38993})
        OnUpdate(id, [restricted](fw::CmdUI& ui) { ui.Enable(!restricted()); });
    OnUpdate(kIdAnnotationMode, [this](fw::CmdUI& ui) { ui.SetCheck(annotationMode ? 1 : 0); });
    OnUpdate(fw::ID_FILE_PRINT_PREVIEW, [](fw::CmdUI& ui) { ui.Enable(false); });
}

void CQuorviID32View::OnInitialUpdate() {
    fw::View::OnInitialUpdate();
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->EnableFontCombos(true);
        if (QDockWidget* toolbox = frame->GetToolboxPane()) toolbox->setEnabled(true);
    }
    zoom = 1.0f;
    zoomMode = 0;
    currentLayer = 0;
    CQuorviID32Doc* doc = GetDocument();
    // The label gets the view's origin before the scroll sizes, the mapping and the rulers are
    // brought up to date below.
    if (doc) doc->GetLabel().SetScreenPos(labelOrigin);
    UpdateScrollSizes();
    SetScreenMappingDC();
    SendOriginToGridAndRulers();
    // Safe to repeat on a second initial update, because the old timer is killed before a new one
    // is set.
    RestartAutoSaveTimer();
    annotationMode = false;
    // Fills the view's print options from the label. ApplyCommandLine changes the same options, so
    // it has to run after this, or its settings would be overwritten.
    if (doc) doc->GetLabel().GetDefaultPrintOptions(printOptions);
    // A buffer that already exists is kept at the size it has.
    if (!doubleBuffer.IsCreated()) doubleBuffer.Create(width(), height());
    UpdateMarkupTransform();
    showMarkup = true;
    selection.SetMarkupWindow(this);
    centredOnce = false;
}

void CQuorviID32View::OnDestroy() {
    KillTimer(kAutoSaveTimerId);
}

// Call this after the preference changes to make the new interval count at once. A preference of 0
// leaves the view with no timer; 5 gives 5 * 60000 = 300000 ms at the normal scale.
void CQuorviID32View::RestartAutoSaveTimer() {
    KillTimer(kAutoSaveTimerId);
    const int minutes = Prefs().autoSaveMinutes;
    if (minutes != 0) SetTimer(kAutoSaveTimerId, qint64(minutes) * g_autoSaveMinuteMs);
}

void CQuorviID32View::OnTimer(unsigned id) {
    if (id == kAutoSaveTimerId) AutoSaveTick();
}

void CQuorviID32View::AutoSaveTick() {
    CMainFrame* frame = CMainFrame::Instance();
    // Read before the auto-save message replaces it, so that the last line can put it back.
    const QString kept = frame ? frame->GetStatusText() : QString();
    // The timer stays off while the save runs, so a slow save can't be entered again by its own
    // next tick. The new interval therefore counts from the end of the save.
    KillTimer(kAutoSaveTimerId);
    if (frame) frame->SetStatusText(fw::Str(kIdsAutoSaving));
    if (CQuorviID32Doc* doc = GetDocument()) {
        if (g_autoSaveAction)
            g_autoSaveAction(*doc);
        else
            doc->AutoSaveDocument();
    }
    // The preference as it is now: a change to 0 stops the timer at this tick.
    const int minutes = Prefs().autoSaveMinutes;
    if (minutes != 0) SetTimer(kAutoSaveTimerId, qint64(minutes) * g_autoSaveMinuteMs);
    if (frame) frame->SetStatusText(kept);
}

void CQuorviID32View::OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) {
    // A window still being made (its frame not shown yet, its document maybe never read: a cancelled label
    // wizard deletes it) must not take the bars and the toolbox; its frame's activation hands them over.
    const fw::ChildFrame* frame = GetParentFrame();
    // The bars are left alone only when there is a main frame and this view's own frame exists and
    // is hidden. If either frame is missing, activation goes ahead. Deactivation does nothing here
    // beyond the base class call.
    if (activate && !(CMainFrame::Instance() && frame && frame->isHidden())) OnLabelWindowActivated();
    fw::View::OnActivateView(activate, activated, deactivated);
}

void CQuorviID32View::OnLabelWindowActivated() {
    CMainFrame* frame = CMainFrame::Instance();
    CQuorviID32Doc* doc = GetDocument();
    if (frame && doc) {
        // The list must hold this label's layers before SyncLayersCombo picks one of them.
        if (TLayersCombo* combo = frame->GetLayersCombo()) combo->LoadLayers(&doc->GetLabel().GetLayers());
        frame->FillFontCombo(&doc->GetLabel());
    }
    SyncLayersCombo();
    UpdateToolboxForView();
    const int tool = GetCurrentTool();
    // The tool is set globally while showMarkup belongs to each view, so a pen or comment tool
    // chosen in another window could otherwise stay current in a view that hides its markup.
    if (!showMarkup && (tool == ID_TOOL_PEN || tool == ID_TOOL_COMMENT)) ::SetCurrentTool(ID_TOOL_POINTER);
}

// The test for whose layer to show must match the one in OnLayersCombo; if they differed, the
// combo would show one thing and change another.
void CQuorviID32View::SyncLayersCombo() {
    CMainFrame* frame = CMainFrame::Instance();
    TLayersCombo* combo = frame ? frame->GetLayersCombo() : nullptr;
    if (!combo) return;
    // The layer the selected objects share (-1 when mixed), else the one new objects go to.
    if (!selection.IsEmpty() && !selection.IsSheetOpen())
        combo->SelectLayer(selection.GetCommonLayer());
    else
        combo->SelectLayer(currentLayer);
}

void CQuorviID32View::OnLayersCombo() {
    CMainFrame* frame = CMainFrame::Instance();
    TLayersCombo* combo = frame ? frame->GetLayersCombo() : nullptr;
    if (!combo) return;
    const int layer = combo->GetSelectedLayer();
    // With nothing selected (or a property sheet open) the combo chooses where new objects go.
    if (selection.IsSheetOpen() || selection.IsEmpty()) {
        currentLayer = layer;
        return;
    }
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // Moving the selected objects leaves currentLayer as it was, so new objects still go to the
    // layer chosen earlier.
    selection.SetLayer(layer, &undoStack, doc->GetLabel());
    doc->SetModifiedFlag(true);
    // Objects moved to a layer that is not active do not stay selected. This has to follow the
    // move, which works on the selection.
    if (!doc->GetLabel().GetLayers().IsActive(layer)) selection.RemoveAll();
    update();
}

// Hiding also deselects the markups and returns to the pointer tool. Showing them again restores
// neither the selection nor the former tool.
void CQuorviID32View::OnViewShowMarkup() {
    showMarkup = !showMarkup;
    if (!showMarkup) {
        Inkmark::SelectAllMarkups(this, false);
        ::SetCurrentTool(ID_TOOL_POINTER);
    }
    update();
    // The thumbnails show the markup as the view does.
    if (pageStrip) pageStrip->viewport()->update();
}

void CQuorviID32View::OnPreferencesChanged(const TPreferences& before) {
    // The undo record owns its own copy of the earlier preferences, so the caller may change or
    // destroy its object afterwards.
    undoStack.Push(std::make_unique<TUndoPrefs>(std::make_unique<TPreferences>(before), fw::Str(kIdsPreferencesUndo)));
}

// The sender is skipped and keeps its record; another view that gets this call drops the first
// preferences record from its own stack.
void CQuorviID32View::OnRemovePrefsUndo(CQuorviID32View* sender) {
    if (sender == this) return;
    undoStack.DiscardFirstPrefsRecord();
}

void CQuorviID32View::OnEditSetDefault() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // The old defaults go first, sources and then objects, so that the deletions can't reach the
    // newly created ones.
    doc->DeleteDefaultDataSources();
    doc->DeleteDefaultObjects();
    doc->CreateDefaultObjects();
}

// The view keeps no copy of the unit; the check marks in the menu read it back from the document.
void CQuorviID32View::SetUnits(int units) {
    if (CQuorviID32Doc* doc = GetDocument()) doc->SetUnits(units);
}

void CQuorviID32View::ApplyCommandLineLayers(const CQVDCmdLine& commandLine) {
    if (CQuorviID32Doc* doc = GetDocument()) ViewCommandLine::ApplyLayers(doc->GetLabel(), commandLine);
}

void CQuorviID32View::RemapMergeFiles(const CQVDCmdLine& commandLine) {
    if (CQuorviID32Doc* doc = GetDocument()) ViewCommandLine::RemapMergeFiles(doc->GetLabel(), commandLine);
}

// Layers, merge files and print settings are applied before printing, so the print job uses them.
// The exit mode comes last and thus also covers changes made by the earlier steps.
void CQuorviID32View::ApplyCommandLine(const CQVDCmdLine& commandLine) {
    ApplyCommandLineLayers(commandLine);
    RemapMergeFiles(commandLine);
    ViewCommandLine::ApplyPrintSettings(printOptions, commandLine);
    PrintFromCommandLine(commandLine);
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // Mode 0 marks the document as unmodified without saving it, mode 1 sends the ordinary Save
    // command, and other values leave the document as it stands.
    if (commandLine.exitMode == 0)
        doc->SetModifiedFlag(false);
    else if (commandLine.exitMode == 1)
        OnCmdMsg(fw::ID_FILE_SAVE, nullptr, {});
    update();
}
