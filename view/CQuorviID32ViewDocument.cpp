// The view's commands on the document as a whole: Preferences, Description, Set XML Data, Save as Template,
// Revert and Export of the selection to a picture file. (Label Properties lives with the label stock.)

#include "view/CQuorviID32View.h"

#include "app/ErrorReporting.h"
#include "app/TException.h"
#include "app/helpers/TextFiles.h"
#include "app/preferences/PreferencesCommand.h"
#include "app/settings/InstallKey.h"
#include "app/settings/TPreferences.h"
#include "document/CLblDescDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/export/ExportPicture.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kIdOptionsPreferences = 38953;
constexpr int kIdFileDescription = 32777;
constexpr int kIdFileSetXmlData = 38956;
constexpr int kIdFileSaveAsTemplate = 38958;
constexpr int kIdFileRevert = 32774;
constexpr int kIdFileExport = 38983;

constexpr unsigned kIdsTemplateFilter = 91890;
constexpr unsigned kIdsXmlMergeFilter = 91891;
constexpr uint32_t kErrorLoadingFile = 5;
constexpr uint32_t kErrorXmlFormat = 14;

// A merge file larger than this is not label data; it is refused before it is read into memory.
constexpr qint64 kMaxXmlDataBytes = 16 * 1024 * 1024;

} // namespace

void CQuorviID32View::RegisterDocumentCommands() {
    OnCommand(kIdOptionsPreferences, &CQuorviID32View::OnOptionsPreferences);
    OnCommand(kIdFileDescription, &CQuorviID32View::OnFileDescription);
    OnCommand(kIdFileSetXmlData, &CQuorviID32View::OnFileSetXmlData);
    OnCommand(kIdFileSaveAsTemplate, &CQuorviID32View::OnFileSaveAsTemplate);
    OnCommand(kIdFileRevert, &CQuorviID32View::OnFileRevert);
    OnUpdate(kIdFileRevert, [this](fw::CmdUI& ui) { OnUpdateFileRevert(ui); });
    OnCommand(kIdFileExport, &CQuorviID32View::OnFileExport);
    OnUpdate(kIdFileExport, [this](fw::CmdUI& ui) { ui.Enable(!selection.IsSheetOpen() && !selection.IsEmpty()); });
}

void CQuorviID32View::OnOptionsPreferences() {
    RunPreferencesCommand();
    RestartAutoSaveTimer();
    UpdateScrollSizes();
    if (Prefs().centerLabel)
        CenterLabel();
    else
        ScrollToPosition(QPoint(0, 0));
    update();
}

void CQuorviID32View::OnFileDescription() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CQVDLabel& label = doc->GetLabel();
    CLblDescDlg dialog;
    label.GetDescription(dialog.m_description, dialog.m_author, dialog.m_editPassword, dialog.m_printPassword);
    if (dialog.DoModal() != fw::IDOK) return;
    label.SetDescription(dialog.m_description, dialog.m_author, dialog.m_editPassword, dialog.m_printPassword);
    doc->SetModifiedFlag(true);
}

void CQuorviID32View::OnFileSetXmlData() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    const QString path = fw::PromptFileName(this, {true, {}, fw::Str(kIdsXmlMergeFilter)});
    if (path.isEmpty()) return;
    QString text;
    const bool read = QFile(path).size() <= kMaxXmlDataBytes && ReadTextFile(path, text);
    if (!read || !doc->GetLabel().SetBatchXMLData(text, 1200)) {
        ReportError(kErrorXmlFormat);
        return;
    }
    update();
}

void CQuorviID32View::OnFileSaveAsTemplate() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    QString root;
    try {
        root = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return;
    }
    const QString templates = QDir(root).filePath(QStringLiteral("Template"));
    QString path = fw::PromptFileName(this, {false, templates, fw::Str(kIdsTemplateFilter)});
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String("ovt"))) path += QStringLiteral(".ovt");
    // A copy in the document's own format: the document keeps its name, its modified state and its auto-save
    // file, since its own file was not saved. Paths relative to the document that would name other files
    // from the template's folder are stored absolute, as a Save As would store them.
    const QString folder = doc->RebaseStoredPathsFor(path);
    doc->SaveToFile(path); // reports its own failure
    doc->GetLabel().SetDocumentFolder(folder);
}

void CQuorviID32View::OnUpdateFileRevert(fw::CmdUI& ui) {
    const CQuorviID32Doc* doc = GetDocument();
    ui.Enable(doc && !doc->IsRestrictedAccess() && doc->IsModified() && !doc->GetPathName().isEmpty());
}

void CQuorviID32View::OnFileRevert() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->GetPathName().isEmpty()) return;
    // Every view of the document lets go of the objects about to be replaced, not only this one.
    for (fw::View* view : doc->Views()) {
        if (auto* labelView = dynamic_cast<CQuorviID32View*>(view)) {
            labelView->selection.RemoveAll();
            labelView->undoStack.Clear();
        }
    }
    if (!doc->OnOpenDocument(doc->GetPathName())) {
        ReportError(kErrorLoadingFile);
        doc->OnCloseDocument();
        return;
    }
    doc->SetModifiedFlag(false);
    for (fw::View* view : doc->Views()) {
        if (auto* labelView = dynamic_cast<CQuorviID32View*>(view)) {
            labelView->currentLayer = 0;
            labelView->undoStack.Clear();
        }
    }
    doc->GetLabel().SetScreenPos(labelOrigin);
    UpdateScrollSizes();
    doc->UpdateAllViews(nullptr);
    update();
}

void CQuorviID32View::OnFileExport() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsEmpty()) return;
    const std::vector<CLabelObj*> objects = selection.GetObjects();
    SaveExportedPicture(this, objects, doc->GetLabel());
}
