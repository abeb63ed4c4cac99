/*
 * Builds the window around a label view and answers questions about that view. OnCreateClient
 * makes the panes and keeps guarded pointers to them, which turn null when Qt destroys a pane;
 * until it has run, the getters return null. The zoom, printer, layer and rotation queries go from
 * the view to its document and label, and leave the caller's variable unchanged when a link in
 * that chain is missing. Ruler input goes the other way, to the view or to the ruler that takes
 * the guide, and OnMDIActivate keeps the shared toolbox in step with the active window.
 */
#include "view/CChildFrame.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/doc_template.h"
#include "qvd32/run/PrintOptions.h"
#include "view/CQuorviID32View.h"
#include "view/pagestrip/CMultiPageSplitter.h"
#include "view/pagestrip/CMultiPageView.h"
#include "view/rulers/CRulerCornerView.h"
#include "view/rulers/CRulerView.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QMdiArea>
#include <QScrollBar>
#include <cmath>

CChildFrame::CChildFrame(QWidget* parent) : fw::ChildFrame(parent) {}

CChildFrame::~CChildFrame() = default;

bool CChildFrame::OnCreateClient(fw::Document* document, fw::DocTemplate& docTemplate) {
    // The label view with its rulers on the left, the page strip on the right.
    auto* splitter = new CMultiPageSplitter(this);
    // Everything in the grid is a child of `client`, and `client` of the splitter, so deleting the
    // splitter deletes them all.
    auto* client = new QWidget(splitter);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pixel between the panes, as the ruler splitter leaves.
    grid->setSpacing(1);

    corner_ = new CRulerCornerView(document, client);
    horzRuler_ = new CRulerView(document, client);
    vertRuler_ = new CRulerView(document, client);
    horzRuler_->SetVertical(false);
    vertRuler_->SetVertical(true);
    corner_->setFixedSize(CRulerView::kThickness, CRulerView::kThickness);

    fw::View* view = docTemplate.CreateView(document, client);
    if (!view) {
        // Takes the corner box and the rulers with it, and their guarded pointers go back to null.
        delete splitter;
        return false;
    }
    view_ = view;
    hBar_ = new QScrollBar(Qt::Horizontal, client);
    vBar_ = new QScrollBar(Qt::Vertical, client);
    // Clicking a scroll bar leaves the keyboard focus where it was.
    hBar_->setFocusPolicy(Qt::NoFocus);
    vBar_->setFocusPolicy(Qt::NoFocus);

    grid->addWidget(corner_, 0, 0);
    grid->addWidget(horzRuler_, 0, 1);
    grid->addWidget(vertRuler_, 1, 0);
    grid->addWidget(view, 1, 1);
    grid->addWidget(vBar_, 1, 2);
    grid->addWidget(hBar_, 2, 1);
    // Only the cell at row 1, column 1 stretches: the view takes all the extra space while rulers
    // and scroll bars keep their thickness.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // The template may create another kind of view. The scroll bars are then not handed over, and
    // the page strip gets a null label view.
    auto* labelView = dynamic_cast<CQuorviID32View*>(view);
    if (labelView) labelView->SetScrollBars(hBar_, vBar_);
    pageStrip_ = new CMultiPageView(labelView, splitter);
    splitter->SetPanes(client, pageStrip_);
    splitter->ShowPageStrip(false);
    setWidget(splitter);
    SetActiveView(view);
    return true;
}

CQuorviID32View* CChildFrame::GetLabelView() const {
    // Cast on each call: null when the view is gone or is not a label view.
    return dynamic_cast<CQuorviID32View*>(view_.data());
}

CMultiPageView* CChildFrame::GetPageStrip() const {
    return pageStrip_;
}

CRulerView* CChildFrame::GetHorzRuler() const {
    return horzRuler_;
}

CRulerView* CChildFrame::GetVertRuler() const {
    return vertRuler_;
}

CRulerCornerView* CChildFrame::GetCornerBox() const {
    return corner_;
}

QScrollBar* CChildFrame::GetHorzScrollBar() const {
    return hBar_;
}

QScrollBar* CChildFrame::GetVertScrollBar() const {
    return vBar_;
}

void CChildFrame::GetZoom(float& zoom) {
    // Callers should set a default first, since `zoom` is not written without a label view.
    if (const CQuorviID32View* view = GetLabelView()) zoom = view->zoom;
}

void CChildFrame::GetPrintOption(QString& printer) {
    const CQuorviID32View* view = GetLabelView();
    const CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) return;
    PrintOptions options;
    doc->GetLabel().GetDefaultPrintOptions(options);
    printer = options.printerDisplay;
}

void CChildFrame::GetLayerName(QString& layer) {
    const CQuorviID32View* view = GetLabelView();
    const CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
    // The current layer belongs to the view, the layer names to the label.
    if (doc) layer = doc->GetLabel().GetLayers().GetLayerName(view->currentLayer);
}

void CChildFrame::GetRotation(int& degrees) {
    const CQuorviID32View* view = GetLabelView();
    const CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
    // 89.9 gives 89 and -89.9 gives -89.
    if (doc) degrees = int(std::trunc(doc->GetRotation()));
}

void CChildFrame::OnRulerGuide(TGuide* guide, int rulerCoordinate) {
    if (CQuorviID32View* view = GetLabelView()) view->StartGuideFromRuler(guide, rulerCoordinate);
}

void CChildFrame::OnRulerClick(bool horizontal, QPoint point) {
    CRulerView* ruler = horizontal ? horzRuler_.data() : vertRuler_.data();
    if (ruler) ruler->AddGuideAt(point);
}

void CChildFrame::OnActivateLabelView() {
    if (view_) {
        SetActiveView(view_);
        ActivateView();
    }
}

void CChildFrame::OnMDIActivate(bool activate, fw::ChildFrame* activated, fw::ChildFrame* deactivated) {
    fw::ChildFrame::OnMDIActivate(activate, activated, deactivated);
    // Done on deactivation too, so the frame's active view is the label view again when the window
    // comes back.
    if (view_) SetActiveView(view_);
    // Switching label windows moves the Formatting bar's combos and the toolbox to this window's label.
    if (CQuorviID32View* label = activate ? GetLabelView() : nullptr) label->OnLabelWindowActivated();
    CMainFrame* frame = CMainFrame::Instance();
    QDockWidget* toolbox = frame ? frame->GetToolboxPane() : nullptr;
    if (!toolbox) return;
    // An activated window enables the toolbox unless its document has restricted access; without a
    // document it is enabled. When another window takes over, nothing is done here, because that
    // window's own activation decides.
    if (activate) {
        const CQuorviID32View* view = GetLabelView();
        const CQuorviID32Doc* doc = view ? view->GetDocument() : nullptr;
        if (QWidget* panel = toolbox->widget()) panel->setEnabled(!(doc && doc->IsRestrictedAccess()));
    } else if (!activated) {
        // The last label window went away.
        if (QWidget* panel = toolbox->widget()) panel->setEnabled(false);
    }
}
