#pragma once
// Makes documents with their frames and views: one template per kind of document. It owns the documents
// it made; a closed document goes away once control returns to the event loop.

#include "framework/ui/commands/command_target.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace fw {

class ChildFrame;
class Document;
class View;

class DocTemplate : public CommandTarget {
public:
    using DocFactory = std::function<Document*()>;
    using FrameFactory = std::function<ChildFrame*()>;
    using ViewFactory = std::function<View*(Document*, QWidget* parent)>;

    // docName: the default title of new documents; filter: the file dialog's filter; extension: ".qvl".
    DocTemplate(unsigned resourceId, DocFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView,
                QString docName = {}, QString filter = {}, QString extension = {});
    ~DocTemplate() override;

    unsigned ResourceId() const { return resourceId_; }
    QString DocName() const { return docName_; }
    QString Filter() const { return filter_; }
    QString Extension() const { return extension_; }

    // An empty path makes a new document; a path already open activates its window. Null on failure (the
    // failure was reported; the document and its frame are gone).
    Document* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // Makes one more frame (with its views) for an open document.
    ChildFrame* CreateNewFrame(Document* document);
    void InitialUpdateFrame(ChildFrame* frame, Document* document, bool makeVisible = true);

    QList<Document*> Documents() const;
    Document* FindOpenDocument(const QString& path) const;
    void CloseAllDocuments();

    View* CreateView(Document* document, QWidget* parent) const;

private:
    friend class Document;
    void RemoveDocument(Document* document);
    void DestroyFailed(Document* document, ChildFrame* frame);

    unsigned resourceId_;
    DocFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    QString docName_;
    QString filter_;
    QString extension_;
    int untitledCount_ = 0;
    QList<QPointer<Document>> documents_;
};

} // namespace fw
