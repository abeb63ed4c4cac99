#pragma once
// A small label document for the view tests: a 2 x 1 inch page with one object of each drawn kind, and a
// label window (frame, rulers, view) made through a document template without a main window.

#include <QImage>
#include <QString>

#include <memory>

class CChildFrame;
class CQuorviID32Doc;
class CQuorviID32View;

namespace fw {
class DocTemplate;
}

namespace viewtest {

// Fills the document's label: page 2880 x 1440 twips, one label, a rectangle, an ellipse, a line, a text
// and a Code 128 bar code.
void FillSmallLabel(CQuorviID32Doc& doc);

// A label window on a new document, sized and initially updated like an opened document.
class LabelWindow {
public:
    explicit LabelWindow(QSize size = QSize(420, 300), bool fill = true);
    ~LabelWindow();
    LabelWindow(const LabelWindow&) = delete;
    LabelWindow& operator=(const LabelWindow&) = delete;

    CQuorviID32Doc& Doc() const { return *doc_; }
    CChildFrame& Frame() const { return *frame_; }
    CQuorviID32View& View() const;

private:
    std::unique_ptr<fw::DocTemplate> template_;
    CQuorviID32Doc* doc_ = nullptr;
    CChildFrame* frame_ = nullptr;
};

// The reference images beside the tests; QUORVI_UPDATE_VIEW_REFERENCES=1 rewrites them.
QString ReferencePath(const QString& name);
bool UpdatingReferences();
// Pixels whose channels differ by more than `tolerance` from the same pixel of the other image.
int CountDifferentPixels(const QImage& a, const QImage& b, int tolerance);

} // namespace viewtest
