#pragma once
// The Workflow commands: Download Template (the main frame's), Upload Template and Revise Template (on the
// active label's document), and the main window's answer to the server dialogs' error messages.

#include "framework/ui/resources.h"

#include <functional>

class CMainFrame;
namespace fw {
class CmdUI;
}

// The main frame's handler table, which only the frame itself may fill.
struct WorkflowCommandTable {
    std::function<void(int id, std::function<void()> handler)> onCommand;
    std::function<void(int id, std::function<void(fw::CmdUI&)> enabler)> onUpdate;
};

inline constexpr int kIdUploadTemplate = 39112;
inline constexpr int kIdDownloadTemplate = 39113;
inline constexpr int kIdReviseTemplate = 39114;
inline constexpr int kIdServerDataSourceConnection = 39117; // Workflow > Last Saved Settings

void RegisterServerWorkflowCommands(CMainFrame& frame, const WorkflowCommandTable& table);

// The Workflow menu of the menu bar: Download Template and Last Saved Settings, and with a label open Upload
// and Revise Template.
fw::MenuSpec WorkflowMenu(bool withDocument);

// Download Template: checks that some server login exists, runs the download dialog and opens the
// downloaded template as a new, untitled label named after the server's file.
void OnDownloadTemplate(CMainFrame& frame);
// Upload Template: the upload dialog for the active label's document.
void OnUploadTemplate();
// Revise Template: choose the template, see the labels it changes, then send the active label as its revision.
void OnReviseTemplate();
