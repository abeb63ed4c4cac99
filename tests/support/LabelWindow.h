#pragma once
// A label window as the program makes it, without a main window: a new document, a document template, a
// child frame with rulers and the label view, shown offscreen, sized and initially updated like an opened
// document. The small sample label that most view tests draw on, and the one-cell page every test label uses.

#include <QSize>

#include <functional>
#include <memory>

class CChildFrame;
class CQVDLabel;
class CQuorviID32Doc;
class CQuorviID32View;

namespace fw {
class DocTemplate;
}

namespace testsupport {

// One label cell that covers the whole page (size in twips), without margins.
void SetOneCellLayout(CQVDLabel& label, QSize size);

// Fills the document's label: page 2880 x 1440 twips, one label, a rectangle, an ellipse, a line, a text
// and a Code 128 bar code.
void FillSmallLabel(CQuorviID32Doc& doc);

class LabelWindow {
public:
    // Fills the new document before its frame is made; an empty one leaves the document empty.
    using Fill = std::function<void(CQuorviID32Doc&)>;

    explicit LabelWindow(QSize size = QSize(420, 300), const Fill& fill = &FillSmallLabel);
    ~LabelWindow();
    LabelWindow(const LabelWindow&) = delete;
    LabelWindow& operator=(const LabelWindow&) = delete;

    CQuorviID32Doc& Doc() const { return *doc_; }
    CQVDLabel& Label() const;
    CChildFrame& Frame() const { return *frame_; }
    CQuorviID32View& View() const;

private:
    std::unique_ptr<fw::DocTemplate> template_;
    CQuorviID32Doc* doc_ = nullptr;
    CChildFrame* frame_ = nullptr;
};

} // namespace testsupport
