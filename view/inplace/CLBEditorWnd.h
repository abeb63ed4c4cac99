#pragma once
// The in-place text editor: a multi-line box over a text object of the label view, in the text's font and
// colours at the view's zoom, holding its data source's text. Esc closes it without a change; a click elsewhere
// in the view or the loss of focus writes the text into the source as one "Properties" undo step (none when the
// text is unchanged). The box deletes itself once it has ended; only one is open at a time.

#include <QPlainTextEdit>
#include <QPointer>

class CDataObject;
class CQuorviID32View;

class CLBEditorWnd : public QPlainTextEdit {
    Q_OBJECT
public:
    CLBEditorWnd(CQuorviID32View* view, CDataObject* object, const QFont& font, const QRect& rect);
    ~CLBEditorWnd() override;

    // Shows the box with the source's text selected and the focus on it; false when there is nothing to edit.
    bool CreateEditor();
    // Ends the edit once: commit writes the text (when changed), then the box goes.
    void EndEdit(bool commit);

    static bool IsOpen();
    // The open editor; null when none.
    static CLBEditorWnd* Current();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<CQuorviID32View> view_;
    CDataObject* object_;
    int objectId_ = 0;
    QString initialText_;
    bool ending_ = false;
};
