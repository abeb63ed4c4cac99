// Opening, creating and saving label documents: the file checks, the password check and the steps around
// the framework's own reading and writing.

#include "document/CQuorviID32Doc.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "document/CPasswordDlg.h"
#include "document/DocumentStringIds.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/objects/CLabelObj.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

std::optional<QString> commandLinePasswordOverride;

// Three entries in the password dialog, then the file is refused.
constexpr int kPasswordTries = 3;
// Engine files below this version hold a bare label, read by the engine itself.
constexpr int kFirstDocumentVersion = 300;

// The creating document is set for the whole of OnNewDocument and cleared on every way out.
class CreatingDocumentScope {
public:
    explicit CreatingDocumentScope(CQuorviID32Doc* doc) { SetCreatingDocument(doc); }
    ~CreatingDocumentScope() { SetCreatingDocument(nullptr); }
    CreatingDocumentScope(const CreatingDocumentScope&) = delete;
    CreatingDocumentScope& operator=(const CreatingDocumentScope&) = delete;
};

// Restores the status-bar text around a save.
class StatusTextScope {
public:
    explicit StatusTextScope(unsigned id) : frame_(CMainFrame::Instance()) {
        if (!frame_) return;
        saved_ = frame_->GetStatusText();
        frame_->SetStatusText(fw::Str(id));
    }
    ~StatusTextScope() {
        if (frame_) frame_->SetStatusText(saved_);
    }
    StatusTextScope(const StatusTextScope&) = delete;
    StatusTextScope& operator=(const StatusTextScope&) = delete;

private:
    CMainFrame* frame_;
    QString saved_;
};

} // namespace

void CQuorviID32Doc::SetCommandLinePassword(const std::optional<QString>& password) {
    commandLinePasswordOverride = password;
}

QString CQuorviID32Doc::GetCommandLinePassword() {
    if (commandLinePasswordOverride) return *commandLinePasswordOverride;
    if (const CQuorviID32App* app = CQuorviID32App::Instance()) return app->GetCommandLinePassword();
    return {};
}

bool CQuorviID32Doc::OnNewDocument() {
    CreatingDocumentScope creating(this);
    if (!fw::Document::OnNewDocument()) return false;
    UpdateDefaultPrinter(true);
    CreateReferenceIC();
    const TPreferences& prefs = CurrentPreferences();
    units_ = int(prefs.units);
    if (const CMainFrame* frame = CMainFrame::Instance()) {
        if (const auto* layout = dynamic_cast<const CLabelLayout*>(frame->GetDefaultLayout())) label_.SetLayout(layout);
    }
    MatchPrinterPaperToPage();
    AssignAutoSaveName();
    label_.GetPreferences()->SetPrintEmptyBarCodes(prefs.printEmptyBarCodes != 0);
    // With wizards on, the new label is laid out in the label wizard; any end but Finish abandons it.
    if (prefs.enableWizards != 0 && TLabelWizard::IsEnabledForNewDocuments())
        return TLabelWizard::RunForNewDocument(*this);
    return true;
}

bool CQuorviID32Doc::ReadFile(const QString& path) {
    label_.ResetContents(true);
    restrictedAccess_ = false;
    damagedParts_.clear();
    // "Unexpected File Format" is for a file that is there but is no label.
    if (ReportUnopenableFile(path)) return false;
    const int version = CQVDLabel::GetFileVersion(path);
    if (version == -1) {
        fw::AfxMessageBox(kIdpUnexpectedFileFormat);
        return false;
    }
    if (version > CQVDLabel::GetQVDFileSchema()) {
        fw::AfxMessageBox(kIdpLaterVersion);
        return false;
    }
    if (version >= kFirstDocumentVersion) return fw::Document::OnOpenDocument(path);
    // A bare label: the document keeps its own defaults.
    DeleteContents();
    if (!label_.Load(path, 0)) {
        fw::AfxMessageBox(kIdpUnexpectedFileFormat);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CQuorviID32Doc::CheckPasswordOnOpen() {
    if (!label_.HasEditPassword()) return true;
    const QString given = GetCommandLinePassword();
    if (!given.isEmpty()) {
        // The printing password does not count here: a command line opens for editing or not at all.
        if (label_.CheckEditPassword(given)) return true;
        fw::AfxMessageBox(kIdpInsufficientAccess);
        return false;
    }
    for (int attempt = 1; attempt <= kPasswordTries; ++attempt) {
        CPasswordDlg dialog(nullptr);
        if (dialog.DoModal() != fw::IDOK) return false;
        if (label_.CheckEditPassword(dialog.m_password)) return true;
        if (label_.HasPrintPassword() && label_.CheckPrintPassword(dialog.m_password)) {
            restrictedAccess_ = true;
            return true;
        }
        fw::AfxMessageBox(attempt < kPasswordTries ? kIdpPasswordIncorrect : kIdpPasswordDenied,
                          fw::MB_ICONINFORMATION);
    }
    return false;
}

bool CQuorviID32Doc::OnOpenDocument(const QString& path) {
    label_.SetDocumentFolder(QFileInfo(path).absolutePath());
    if (!ReadFile(path)) return false;
    if (!CheckPasswordOnOpen()) {
        // Nothing of a refused file stays in memory.
        DeleteContents();
        label_.ResetContents(true);
        return false;
    }
    // The field names a document only inside an auto-save file; opened as a document, such a file gets an
    // auto-save file of its own instead (closing deletes that file).
    autoSavePath_.clear();
    LoadPrinterFromLabel();
    CreateReferenceIC();
    AssignAutoSaveName();
    // The damaged parts stay reset in memory only: the document opens unmodified, so the file changes only
    // when the user saves over it.
    ReportDamagedParts();
    PromptAfterOpen();
    return true;
}

void CQuorviID32Doc::ReportSaveLoadException(const QString& path, std::exception_ptr error, bool saving,
                                             unsigned defaultId) {
    if (!saving && error) {
        try {
            std::rethrow_exception(error);
        } catch (const fw::ArchiveException&) {
            fw::AfxMessageBox(kIdpUnexpectedFileFormat);
            return;
        } catch (...) {
        }
    }
    fw::Document::ReportSaveLoadException(path, error, saving, defaultId);
}

bool CQuorviID32Doc::LoadForRecovery(const QString& path) {
    label_.ResetContents(true);
    restrictedAccess_ = false;
    damagedParts_.clear();
    if (ReportUnopenableFile(path)) return false;
    const int version = CQVDLabel::GetFileVersion(path);
    if (version < 0) {
        fw::AfxMessageBox(kIdpUnexpectedFileFormat);
        return false;
    }
    if (version > CQVDLabel::GetQVDFileSchema()) {
        fw::AfxMessageBox(kIdpLaterVersion);
        return false;
    }
    DeleteContents();
    if (version < kFirstDocumentVersion) {
        if (!label_.Load(path, 0)) return false;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        try {
            fw::Archive ar(file, fw::Archive::load, this);
            Serialize(ar);
            ar.Close();
        } catch (const fw::Exception&) {
            DeleteContents();
            label_.ResetContents(true);
            return false;
        }
    }
    // The printer stored with the label is kept, so that saving the recovered document does not replace it
    // with the default printer.
    LoadPrinterFromLabel();
    CreateReferenceIC();
    return true;
}

bool CQuorviID32Doc::OnSaveDocument(const QString& path) {
    SavePrinterToLabel();
    // A saved document carries an empty auto-save field.
    const QString autoSave = autoSavePath_;
    autoSavePath_.clear();
    for (CLabelObj* object : label_.GetAllLabelObjs())
        if (object->GetLayerID() == annotationLayerId_) object->SetAnnotation(true);
    const QString folder = RebaseStoredPathsFor(path);
    const bool saved = fw::Document::OnSaveDocument(path);
    label_.SetDocumentFolder(folder);
    autoSavePath_ = autoSave;
    // The auto-save copy is the user's only other copy until the save went through.
    if (saved) DeleteAutoSaveFile();
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SaveDefaultLayout(label_.GetLayout());
    return saved;
}

bool CQuorviID32Doc::SaveToFile(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportSaveLoadException(path, std::make_exception_ptr(fw::FileException(fw::FileException::badPath, path)),
                                true, fw::AFX_IDP_INVALID_FILENAME);
        return false;
    }
    if (!SaveToFile(&file)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        ReportSaveLoadException(path, std::make_exception_ptr(fw::FileException(fw::FileException::diskFull, path)),
                                true, fw::AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    return true;
}

bool CQuorviID32Doc::SaveToFile(QIODevice* file) {
    if (!file || !file->isWritable()) {
        ReportSaveLoadException({}, std::make_exception_ptr(fw::FileException(fw::FileException::badPath)), true,
                                fw::AFX_IDP_INVALID_FILENAME);
        return false;
    }
    fw::WaitCursor wait;
    fw::Archive ar(*file, fw::Archive::store, this);
    try {
        Serialize(ar);
        ar.Close();
    } catch (...) {
        ar.Abort();
        ReportSaveLoadException({}, std::current_exception(), true, fw::AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    return true;
}

void CQuorviID32Doc::OnFileSave() {
    fw::WaitCursor wait;
    StatusTextScope status(kIdsSavingLabel);
    fw::Document::OnFileSave();
}

void CQuorviID32Doc::OnFileSaveAs() {
    fw::WaitCursor wait;
    StatusTextScope status(kIdsSavingLabel);
    fw::Document::OnFileSaveAs();
}
