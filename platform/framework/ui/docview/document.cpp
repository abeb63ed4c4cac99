/*
 * Loads, saves and closes a document and tracks the views through which its frames are found. Save
 * and Save As both end in DoSave, which settles the target path, calls OnSaveDocument and takes
 * the new name only on success. File Close asks through SaveModified, and then OnCloseDocument
 * takes down the frames, the contents and the link to the template, in that order. Frames are not
 * stored but derived from views_ on demand, so a frame gets titles and window numbers only once
 * one of its views was added.
 */
#include "framework/ui/docview/document.h"

#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include <QCursor>

#include "framework/ui/dialogs/wait_cursor.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/docview/view.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace fw {

Document::Document() {
    OnCommand(ID_FILE_CLOSE, &Document::OnFileClose);
    OnCommand(ID_FILE_SAVE, &Document::OnFileSave);
    OnCommand(ID_FILE_SAVE_AS, &Document::OnFileSaveAs);
}

// OnCloseDocument clears template_, so a document closed that way is not unregistered a second
// time here.
Document::~Document() {
    if (template_) template_->RemoveDocument(this);
}

// The path is cleared, so the first Save of a new document has to ask for a name.
bool Document::OnNewDocument() {
    DeleteContents();
    pathName_.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString& path) {
    QFile file(path);
    // Opening comes before DeleteContents, so a file that cannot be opened leaves the present
    // contents alone.
    if (!file.open(QIODevice::ReadOnly)) {
        ReportSaveLoadException(path, std::make_exception_ptr(FileException(FileException::fileNotFound, path)), false,
                                AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true); // dirty while loading
    try {
        WaitCursor wait;
        // With zero bytes there is nothing for Serialize to read, so the document keeps the state
        // DeleteContents left.
        if (file.size() != 0) {
            Archive ar(file, Archive::load, this);
            Serialize(ar);
            ar.Close();
        }
    } catch (...) {
        // Serialize may have filled part of the document before it threw; that part is dropped.
        DeleteContents();
        ReportSaveLoadException(path, std::current_exception(), false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const QString& path) {
    // The target is replaced only once the whole archive was written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportSaveLoadException(path, std::make_exception_ptr(FileException(FileException::badPath, path)), true,
                                AFX_IDP_INVALID_FILENAME);
        return false;
    }
    try {
        WaitCursor wait;
        Archive ar(file, Archive::store, this);
        Serialize(ar);
        ar.Close();
        // QSaveFile writes to a temporary file that commit renames over the target, so the archive
        // must be closed before. A failed commit is thrown to share the error path of Serialize.
        if (!file.commit()) throw FileException(FileException::diskFull, path);
    } catch (...) {
        // The temporary file is discarded and an earlier target keeps its content.
        file.cancelWriting();
        ReportSaveLoadException(path, std::current_exception(), true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    // A second call, for instance one set off by hiding a frame, must not queue the deletions
    // again.
    if (closing_) return;
    closing_ = true;
    for (ChildFrame* frame : Frames()) {
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        frame->hide();
        // The frames are queued for deletion ahead of the document, so they go first.
        frame->deleteLater();
    }
    DeleteContents();
    // The template may go before the deferred delete runs.
    if (template_) template_->RemoveDocument(this);
    template_ = nullptr;
    deleteLater();
}

void Document::DeleteContents() {}

void Document::Serialize(Archive&) {}

void Document::SetModifiedFlag(bool modified) {
    modified_ = modified;
}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    const int answer =
        AfxMessageBox(Msg{AFX_IDP_ASK_TO_SAVE, FormatMessage(AFX_IDP_ASK_TO_SAVE, {PromptName()})}, MB_YESNOCANCEL);
    if (answer == IDCANCEL) return false;
    // A cancelled name prompt or a failed write also gives false here, which keeps the document
    // open.
    if (answer == IDYES) return DoFileSave();
    return true;
}

QString Document::PromptName() const {
    if (!pathName_.isEmpty()) return QFileInfo(pathName_).fileName();
    if (!title_.isEmpty()) return title_;
    return Str(AFX_IDS_UNTITLED);
}

bool Document::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        QString proposed = pathName_;
        if (proposed.isEmpty()) {
            proposed = title_;
            // A title can hold characters that do not belong in a file name, so it is cut at the
            // first colon or slash: "Label1:2" becomes "Label1", then "Label1.qvl" with the
            // extension ".qvl". If nothing is left, no extension is added either.
            const qsizetype cut = proposed.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
            if (cut >= 0) proposed.truncate(cut);
            if (template_ && !template_->Extension().isEmpty() && !proposed.isEmpty())
                proposed += template_->Extension();
        }
        FilePromptRequest request;
        request.open = false;
        request.initialPath = proposed;
        if (template_) {
            request.filter = template_->Filter();
            // "label" typed in the dialog saves label.qvl, which Open lists and the program opens as a label.
            request.defaultSuffix = template_->Extension().mid(template_->Extension().startsWith(u'.') ? 1 : 0);
        }
        target = PromptFileName(nullptr, request);
        if (target.isEmpty()) return false;
    }
    // This has to be read before saving; afterwards a leftover of a failed save looks the same as
    // a file the user already had.
    const bool existed = QFileInfo::exists(target);
    if (!OnSaveDocument(target)) {
        // A file that did not exist before is not left behind half-written.
        if (path.isEmpty() && !existed) QFile::remove(target);
        return false;
    }
    // Without replace the document keeps its old path, although OnSaveDocument has already cleared
    // the modified flag.
    if (replace) SetPathName(target);
    return true;
}

bool Document::DoFileSave() {
    const QFileInfo info(pathName_);
    // A file that has vanished or become read-only is handled like a missing name: the empty path
    // makes DoSave prompt, with the old path as its proposal.
    if (pathName_.isEmpty() || !info.exists() || !info.isWritable()) return DoSave({});
    return DoSave(pathName_);
}

bool Document::CanCloseFrame(ChildFrame* frame) {
    for (ChildFrame* other : Frames()) {
        if (other != frame) return true; // another window still shows the document
    }
    return SaveModified();
}

void Document::SetPathName(const QString& path, bool addToMru) {
    // Made absolute so that a later change of the working directory does not redirect Save.
    pathName_ = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(pathName_).fileName());
    if (addToMru) {
        if (App* app = App::Instance()) app->AddToRecentFileList(pathName_);
    }
}

void Document::SetTitle(const QString& title) {
    title_ = title;
    for (ChildFrame* frame : Frames())
        frame->OnUpdateFrameTitle();
}

QList<View*> Document::Views() const {
    return views_;
}

void Document::AddView(View* view) {
    // A view listed twice would get every OnUpdate twice.
    if (view && !views_.contains(view)) views_.append(view);
}

void Document::RemoveView(View* view) {
    views_.removeAll(view);
}

// Frames come in the order of their first view. A frame holding two views counts once, and a view
// without a parent frame is skipped.
QList<ChildFrame*> Document::Frames() const {
    QList<ChildFrame*> frames;
    for (View* view : views_) {
        ChildFrame* frame = view->GetParentFrame();
        if (frame && !frames.contains(frame)) frames.append(frame);
    }
    return frames;
}

void Document::UpdateAllViews(View* sender, int hint, UpdateHint data) {
    // The loop runs over a copy, so a view added or removed during OnUpdate does not upset the
    // iteration. A null sender updates all views.
    const QList<View*> views = views_;
    for (View* view : views) {
        if (view != sender) view->OnUpdate(sender, hint, data);
    }
}

// Two frames get the numbers 1 and 2; a frame left alone gets 0.
void Document::UpdateFrameCounts() {
    const QList<ChildFrame*> frames = Frames();
    for (int i = 0; i < frames.size(); ++i)
        frames[i]->SetWindowNumber(frames.size() > 1 ? i + 1 : 0);
}

bool Document::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (CommandTarget::OnCmdMsg(id, ui, param)) return true;
    return template_ && template_->OnCmdMsg(id, ui, param);
}

// Rethrows the stored exception to sort it by type. UserException ends silently, an Exception with
// a text shows that text, and anything else falls through to the default message.
void Document::ReportSaveLoadException(const QString& path, std::exception_ptr error, bool, unsigned defaultId) {
    try {
        std::rethrow_exception(error);
    } catch (const UserException&) {
        return;
    } catch (const Exception& e) {
        const QString text = e.Message();
        if (!text.isEmpty()) {
            AfxMessageBox(Msg{defaultId, text}, MB_ICONEXCLAMATION);
            return;
        }
    } catch (...) {
    }
    Q_UNUSED(path);
    AfxMessageBox(defaultId, MB_ICONEXCLAMATION);
}

void Document::OnFileClose() {
    // Asks even when several frames are open, unlike CanCloseFrame, because this closes all of
    // them.
    if (!SaveModified()) return;
    OnCloseDocument();
}

void Document::OnFileSave() {
    DoFileSave();
}

void Document::OnFileSaveAs() {
    DoSave({});
}

} // namespace fw
