#pragma once
// A window that shows a document. It belongs to one document for its whole life, passes the commands it
// does not handle to the document and repaints on update hint 0.

#include "framework/ui/commands/command_target.h"
#include "framework/ui/docview/document.h"

#include <QPointer>
#include <QWidget>

class QPainter;

namespace fw {

class ChildFrame;

class View : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    explicit View(Document* document, QWidget* parent = nullptr);
    ~View() override;

    Document* GetDocument() const { return document_; }
    ChildFrame* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(View* sender, int hint, UpdateHint data);
    virtual void OnActivateView(bool activate, View* activated, View* deactivated);
    virtual void OnDraw(QPainter& painter);

    bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<Document> document_;
};

} // namespace fw
