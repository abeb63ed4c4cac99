#pragma once
// A window of the multiple-document frame: it holds the views of one document, passes commands to its
// active view first, and asks the document to save when its last window closes.

#include "framework/ui/commands/command_target.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace fw {

class DocTemplate;
class Document;
class View;

class ChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);
    ~ChildFrame() override;

    Document* GetActiveDocument() const;
    View* GetActiveView() const;
    void SetActiveView(View* view);
    // Gives the focus back to the active view (after a click on a pane beside it).
    void ActivateView();

    // Window number when several windows show one document (0 = only one): the title gets ":n".
    void SetWindowNumber(int number);
    void OnUpdateFrameTitle();

    virtual void OnMDIActivate(bool activate, ChildFrame* activated, ChildFrame* deactivated);
    bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param) override;

protected:
    // Builds the client area for the document: by default one view made by the template.
    virtual bool OnCreateClient(Document* document, DocTemplate& docTemplate);
    void closeEvent(QCloseEvent* event) override;

private:
    friend class DocTemplate;
    bool Create(Document* document, DocTemplate& docTemplate);

    QPointer<Document> document_;
    QPointer<View> activeView_;
    int windowNumber_ = 0;
};

} // namespace fw
