#pragma once
// Accessors to the single objects that the main frame and the application object own. The main frame
// lends them through AppServices while it exists; without it the accessors answer null (or tool 0).

#include "framework/core/gdi.h"

#include <functional>

class CQuorviID32Doc;
class IProofreader;
class TClipboard;
class TComponents;
class TDataSources;
class TPreferences;
class TToolbox;
class TUndoOp;

struct AppServices {
    std::function<TPreferences*()> preferences;
    std::function<TClipboard*()> clipboard;
    std::function<TComponents*()> components;
    std::function<TToolbox*()> toolbox;
    std::function<int()> currentTool;
    std::function<int(int toolId)> setCurrentTool; // the main frame's SetCurrentTool: returns the former tool
    std::function<IProofreader*()> spellingChecker;
    std::function<CQuorviID32Doc*()> currentDocument;       // document of the active frame's active view, or null
    std::function<fw::Size(CQuorviID32Doc&)> labelPageSize; // page size of the document's label, twips
    std::function<TDataSources*(CQuorviID32Doc&)> dataSources;
    std::function<void(TUndoOp&, CQuorviID32Doc&)> storeUndoRotation; // the document's label rotation
};

// The main frame installs its services when it is created and removes them (nullptr) when it goes.
// The services are borrowed, not copied.
void InstallAppServices(const AppServices* services);

TPreferences* GetPreferences();
// The main frame's preferences, or the defaults without a main frame (tests, tools).
const TPreferences& CurrentPreferences();
TClipboard* GetClipboard();
TComponents* GetComponents();
TToolbox* GetToolbox();
int GetCurrentTool();
// Makes toolId the main frame's tool; returns the tool that was current before.
int SetCurrentTool(int toolId);
IProofreader* GetSpellingChecker();
CQuorviID32Doc* GetCurrentDocument();
// The upper bound that position and size fields accept: three times the larger page dimension of the
// current document's label (twips); 0 without a current document.
int GetMaxObjectExtent();
TDataSources* GetDocumentDataSources();

// Makes the twips/pixel conversions use the resolution of the primary screen (logical dots per inch).
void SetScreenMappingDC();

// Creation hook of undo records: stores the current document's label rotation into the new record.
void RecordUndoRotation(TUndoOp* op);
