/*
 * Creates documents with their frames and views, and owns the documents until they are removed.
 * OpenDocumentFile first looks for a document already open under the path; otherwise it makes the
 * document, builds a hidden frame, fills the document and lets InitialUpdateFrame update the views
 * and show the window. A failure on the way goes through DestroyFailed or leaves nothing to undo.
 * The list holds guarded pointers, so a document deleted elsewhere turns into a null entry that is
 * skipped and later swept out.
 */
#include "framework/ui/docview/doc_template.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/docview/view.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace fw {

DocTemplate::DocTemplate(unsigned resourceId, DocFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView,
                         QString docName, QString filter, QString extension)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeFrame_(std::move(makeFrame)),
      makeView_(std::move(makeView)), docName_(std::move(docName)), filter_(std::move(filter)),
      extension_(std::move(extension)) {}

DocTemplate::~DocTemplate() {
    for (const QPointer<Document>& document : documents_) {
        if (!document) continue;
        // Cleared before the delete so that the dying document cannot reach back into this
        // template while its list is being walked.
        document->template_ = nullptr;
        delete document.data();
    }
}

// Returns a copy, so callers can close documents in a loop while RemoveDocument changes the real
// list. Documents already closing are left out.
QList<Document*> DocTemplate::Documents() const {
    QList<Document*> list;
    for (const QPointer<Document>& document : documents_) {
        if (document && !document->closing_) list.append(document.data());
    }
    return list;
}

Document* DocTemplate::FindOpenDocument(const QString& path) const {
    if (path.isEmpty()) return nullptr;
    const QFileInfo wanted(path);
    for (Document* document : Documents()) {
        if (document->GetPathName().isEmpty()) continue;
        const QFileInfo open(document->GetPathName());
        if (open.absoluteFilePath() == wanted.absoluteFilePath()) return document;
        // The absolute paths above also match files that do not exist. This second test finds one
        // file reached by two names, such as through a symbolic link; without the exists() checks
        // two missing files would match, as both canonical paths are empty.
        if (open.exists() && wanted.exists() && open.canonicalFilePath() == wanted.canonicalFilePath()) return document;
    }
    return nullptr;
}

View* DocTemplate::CreateView(Document* document, QWidget* parent) const {
    return makeView_ ? makeView_(document, parent) : nullptr;
}

ChildFrame* DocTemplate::CreateNewFrame(Document* document) {
    ChildFrame* frame = makeFrame_ ? makeFrame_() : new ChildFrame;
    if (!frame) return nullptr;
    App* app = App::Instance();
    // The frame joins the main window before Create, so its views are built inside the final
    // parent chain. It stays hidden until InitialUpdateFrame has placed it.
    if (app && app->GetMainWnd()) app->GetMainWnd()->AddChildFrame(frame);
    frame->hide();
    if (!frame->Create(document, *this)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void DocTemplate::InitialUpdateFrame(ChildFrame* frame, Document* document, bool makeVisible) {
    if (!frame) return;
    // The views are updated even when the window is to stay hidden.
    for (View* view : frame->findChildren<View*>()) {
        if (view->GetDocument() == document) view->OnInitialUpdate();
    }
    if (!makeVisible) return;
    App* app = App::Instance();
    // A new document window takes three quarters of the area and cascades below the windows already open,
    // starting again at the corner where it would reach outside the area.
    if (app && app->GetMainWnd() && !frame->isVisible()) {
        QMdiArea* area = app->GetMainWnd()->MdiArea();
        const QSize space = area->viewport()->size();
        // Below 320 by 240 the window stops shrinking, even if it then exceeds the area.
        const QSize size(std::max(space.width() * 3 / 4, 320), std::max(space.height() * 3 / 4, 240));
        frame->resize(size);
        int others = 0;
        for (QMdiSubWindow* window : area->subWindowList())
            if (window != frame && window->isVisible()) ++others;
        const int step = std::max(frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame), 16) + 4;
        // An area of 1200 by 800 gives a window of 900 by 600; with a step of 28 the spare 300 and
        // 200 allow 10 and 7 moves, so 8 positions fit and the ninth window starts at the corner
        // again. The floor of 0 plus 1 keeps the divisor below from being zero when the window is
        // larger than the area.
        const int fitting =
            std::max(std::min((space.width() - size.width()) / step, (space.height() - size.height()) / step), 0) + 1;
        const int slot = others % fitting;
        frame->move(slot * step, slot * step);
    }
    frame->show();
    if (app && app->GetMainWnd()) app->GetMainWnd()->MDIActivate(frame);
    frame->ActivateView();
}

// The frame goes first, as its views refer to the document; frame may be null.
void DocTemplate::DestroyFailed(Document* document, ChildFrame* frame) {
    delete frame;
    RemoveDocument(document);
    document->template_ = nullptr;
    delete document;
}

Document* DocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    // An open document is brought to the front and returned without being loaded again, whatever
    // makeVisible says.
    if (Document* open = FindOpenDocument(path)) {
        const QList<ChildFrame*> frames = open->Frames();
        if (!frames.isEmpty()) {
            App* app = App::Instance();
            if (app && app->GetMainWnd()) app->GetMainWnd()->MDIActivate(frames.first());
            frames.first()->ActivateView();
        }
        return open;
    }
    Document* document = makeDocument_ ? makeDocument_() : nullptr;
    if (!document) return nullptr;
    document->template_ = this;
    documents_.append(document);
    // The frame and its views exist before the document is filled, so that loading can reach them.
    ChildFrame* frame = CreateNewFrame(document);
    if (!frame) {
        DestroyFailed(document, nullptr);
        return nullptr;
    }
    bool made = false;
    try {
        if (path.isEmpty()) {
            const int number = untitledCount_ + 1;
            // With a count of 2 and the name "Plan" the title is "Plan3"; if OnNewDocument fails,
            // the next attempt is "Plan3" again. Without a name the title carries no number.
            document->SetTitle(docName_.isEmpty() ? Str(AFX_IDS_UNTITLED) : docName_ + QString::number(number));
            made = document->OnNewDocument();
            if (made) untitledCount_ = number; // only a document that was made uses up a number
        } else {
            made = document->OnOpenDocument(path);
            if (made) document->SetPathName(path);
        }
    } catch (...) {
        // Cleans up and passes the error on, so no half-filled document stays in the list.
        DestroyFailed(document, frame);
        throw;
    }
    if (!made) {
        DestroyFailed(document, frame);
        return nullptr;
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void DocTemplate::CloseAllDocuments() {
    for (Document* document : Documents())
        document->OnCloseDocument();
}

void DocTemplate::RemoveDocument(Document* document) {
    documents_.removeAll(QPointer<Document>(document));
    // Runs backwards so that removing an entry does not shift one still to be checked.
    for (qsizetype i = documents_.size() - 1; i >= 0; --i) {
        if (!documents_[i]) documents_.removeAt(i);
    }
}

} // namespace fw
