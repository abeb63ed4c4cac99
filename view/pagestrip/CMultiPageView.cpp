/*
 * Paints a captioned thumbnail for each page and turns clicks, drags and menu commands into page
 * changes of the label. Geometry() is rebuilt for each use and maps between pages and content
 * coordinates, which are viewport coordinates plus the scroll position. A page command changes the
 * label, pushes its undo record, then calls SelectPage and AfterPageChange. The label view holds
 * the markup of the page on screen, so it must be stored before the label's current page changes
 * and loaded afterwards. Paints of the label view only start a timer, and Refresh does the work
 * when it fires.
 */
#include "view/pagestrip/CMultiPageView.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/TClipboard.h"
#include "framework/core/strings.h"
#include "inkmark/Inkmark.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"
#include "view/SingleLabelPage.h"
#include "view/pagestrip/CMultiPageSplitter.h"
#include "view/undo/TUndoAddPage.h"
#include "view/undo/TUndoDelete.h"
#include "view/undo/TUndoDeletePage.h"
#include "view/undo/TUndoMovePage.h"
#include "view/undo/TUndoMultiOp.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

namespace {

constexpr QRgb kStripBackground = 0xFFAAAAAA;
constexpr unsigned kIdsPageCaption = 91720; // "Page %1"
constexpr unsigned kIdsMovePageStep = 57711;
// The thumbnail of the page being edited is redrawn this long after the label view's last paint, so a drag
// on the label does not wait for the strip.
constexpr int kThumbnailDelayMs = 150;

// The label view's markup layer and the label's current page trade markup on every page change.
void StoreViewMarkup(CQuorviID32View& view, CQVDLabel& label) {
    QByteArray data;
    // When the view yields no data, the markup already held by the label's current page stays as
    // it is.
    if (Inkmark::GetFileData(&view, data)) label.SetMarkupData(data);
}

void LoadViewMarkup(CQuorviID32View& view, const CQVDLabel& label) {
    Inkmark::SetFileData(&view, label.GetMarkupData());
}

} // namespace

CMultiPageView::CMultiPageView(CQuorviID32View* labelView, CMultiPageSplitter* splitter)
    : QAbstractScrollArea(splitter), labelView_(labelView), splitter_(splitter) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::ClickFocus);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kThumbnailDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &CMultiPageView::Refresh);
    // The label view reaches the strip through this pointer; the destructor clears it again.
    if (labelView_) labelView_->pageStrip = this;
}

CMultiPageView::~CMultiPageView() {
    // The pointer is cleared only while it still names this strip, so another strip registered
    // since then is left alone.
    if (labelView_ && labelView_->pageStrip == this) labelView_->pageStrip = nullptr;
}

CQuorviID32Doc* CMultiPageView::Document() const {
    return labelView_ ? labelView_->GetDocument() : nullptr;
}

QSize CMultiPageView::DesignPageSize() const {
    const CQuorviID32Doc* doc = Document();
    // Without a document one square inch (1440 twips each way) stands in, so the geometry still
    // gets a page size above zero.
    if (!doc) return QSize(1440, 1440);
    const CLabelLayout& layout = doc->GetLabel().GetLayout();
    // In full page design a thumbnail shows the whole page, otherwise one label with its margins.
    // PaintStrip chooses by the same preference, and the two must agree.
    if (CurrentPreferences().fullPageDesign != 0) return layout.GetPageSize();
    return layout.GetLabelSize() + layout.GetMargins();
}

PageStripGeometry CMultiPageView::Geometry() const {
    // No document counts as no pages, so loops over the geometry do nothing.
    const CQuorviID32Doc* doc = Document();
    return PageStripGeometry(viewport()->width(), DesignPageSize(), fontMetrics().height(),
                             doc ? doc->GetLabel().GetNumPages() : 0);
}

QPoint CMultiPageView::ContentPoint(QPoint viewportPoint) const {
    // With the strip scrolled down by 300, viewport y 20 is content y 320.
    return viewportPoint + QPoint(0, verticalScrollBar()->value());
}

void CMultiPageView::ShowPageStrip(bool show) {
    // The frame follows the label's current page, so a page change made elsewhere shows up at the
    // next refresh.
    if (const CQuorviID32Doc* doc = Document()) selectedPage = doc->GetLabel().GetCurPage();
    // The splitter is called only on a real change, because showing the strip also resets the
    // column widths and would undo a dragged bar.
    if (splitter_ && splitter_->IsPageStripShown() != show) splitter_->ShowPageStrip(show);
    viewport()->update();
}

void CMultiPageView::UpdateScrollSizes() {
    const PageStripGeometry geometry = Geometry();
    QScrollBar* bar = verticalScrollBar();
    // Content 1000 high in a viewport of 400 scrolls from 0 to 600; content that fits gives the
    // range 0 to 0.
    bar->setRange(0, std::max(geometry.ContentSize().height() - viewport()->height(), 0));
    bar->setPageStep(std::max(viewport()->height(), 1));
    bar->setSingleStep(std::max(geometry.CellHeight() / 4, 1));
}

void CMultiPageView::OnLabelViewPainted() {
    // Only the page being edited can look different after a paint, so the other thumbnails stay
    // cached.
    if (const CQuorviID32Doc* doc = Document()) thumbnails_.Invalidate(doc->GetLabel().GetCurPage());
    // Starting a running timer begins its delay again, so a series of paints leads to one refresh
    // after the last of them.
    refreshTimer_.start();
}

void CMultiPageView::InvalidateAll() {
    thumbnails_.InvalidateAll();
    refreshTimer_.start();
}

void CMultiPageView::Refresh() {
    // A direct call does the pending work too, so the timer need not fire again.
    refreshTimer_.stop();
    const CQuorviID32Doc* doc = Document();
    if (!doc) return;
    const int pages = doc->GetLabel().GetNumPages();
    const QSize pageSize = DesignPageSize();
    // A changed page count can shift the page indices and a changed size alters the scale, so
    // either one makes the whole cache stale.
    if (pages != knownPageCount_ || pageSize != knownPageSize_) {
        thumbnails_.InvalidateAll();
        knownPageCount_ = pages;
        knownPageSize_ = pageSize;
    }
    // Visibility is settled before the scroll range, which depends on the viewport's size.
    ShowPageStrip(pages > 1);
    UpdateScrollSizes();
    viewport()->update();
}

void CMultiPageView::PaintStrip(QPainter& painter, const QRect& visible) {
    painter.fillRect(visible, QColor::fromRgb(kStripBackground));
    CQuorviID32Doc* doc = Document();
    if (!doc) return;
    CQVDLabel& label = doc->GetLabel();
    const PageStripGeometry geometry = Geometry();
    const int scroll = verticalScrollBar()->value();
    painter.save();
    painter.translate(0, -scroll);
    // The painter now works in content coordinates, so the exposed rectangle is moved into them as
    // well before cells are tested against it.
    const QRect content = visible.translated(0, scroll);
    {
        const TPreferences& prefs = CurrentPreferences();
        // This object exists only within the block, so the thumbnails are drawn during its life
        // and the frame and insertion line after it.
        std::optional<SingleLabelPage> singleLabel;
        if (prefs.fullPageDesign == 0) singleLabel.emplace(label.GetLayout());
        label.SetShowNonPrintableArea(prefs.showNonPrintableArea != 0);
        const RefDevice& ref = doc->GetReferenceDevice();
        // The page on screen in the label view is drawn with the markup the user is drawing now.
        std::optional<ThumbnailMarkup> markup;
        if (labelView_ && labelView_->IsMarkupShown()) {
            // The strokes are copied into the label first, since the thumbnails are drawn from the
            // label and not from the view.
            StoreViewMarkup(*labelView_, label);
            markup.emplace(ThumbnailMarkup{viewport(), doc->GetRotation()});
        }
        for (int page = 0; page < geometry.PageCount(); ++page) {
            const QRect cell = geometry.CellRect(page);
            // Cells outside the exposed area are skipped, so a long document does not render every
            // page for a small repaint.
            if (!cell.intersects(content)) continue;
            const QRect thumbnail = geometry.ThumbnailRect(page);
            painter.drawImage(thumbnail.topLeft(),
                              thumbnails_.Thumbnail(label, ref, page, thumbnail.size(), geometry.Scale(),
                                                    markup ? &*markup : nullptr));
            painter.setPen(Qt::black);
            painter.drawText(geometry.CaptionRect(page), Qt::AlignHCenter | Qt::AlignBottom,
                             fw::Str(kIdsPageCaption).arg(page + 1));
        }
    }
    if (selectedPage >= 0 && selectedPage < geometry.PageCount()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(geometry.SelectionFrame(selectedPage));
    }
    // The line runs along the top of the cell at the insertion index, which is the gap where the
    // page would be dropped.
    if (dragging_ && insertionIndex_ >= 0) {
        const QRect cell = geometry.CellRect(insertionIndex_);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawLine(cell.left() + 2, cell.top(), cell.right() - 1, cell.top());
    }
    painter.restore();
}

void CMultiPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintStrip(painter, event->rect());
}

void CMultiPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CMultiPageView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CMultiPageView::SelectPage(int page) {
    CQuorviID32Doc* doc = Document();
    if (!doc) return;
    CQVDLabel& label = doc->GetLabel();
    // A page out of range clears the selection to -1. The label then keeps its current page, as
    // the function returns before changing it.
    selectedPage = page >= 0 && page < label.GetNumPages() ? page : -1;
    if (selectedPage >= 0) {
        // The selected page comes into view (a new page is added below the last).
        UpdateScrollSizes();
        const QRect cell = Geometry().CellRect(selectedPage);
        QScrollBar* bar = verticalScrollBar();
        // Scrolls no further than needed. With a viewport of 400 at scroll 100, a cell from 450 to
        // 549 gives 549 - 400 + 1 = 150, which makes 549 the last visible row.
        if (cell.top() < bar->value())
            bar->setValue(cell.top());
        else if (cell.bottom() > bar->value() + viewport()->height())
            bar->setValue(cell.bottom() - viewport()->height() + 1);
    }
    viewport()->update();
    if (selectedPage < 0 || !labelView_) return;
    // The order matters: the view's markup goes to the page being left, then the page changes,
    // then its markup is loaded. Storing after SetCurPage would write the old strokes onto the new
    // page.
    StoreViewMarkup(*labelView_, label);
    label.SetCurPage(selectedPage);
    LoadViewMarkup(*labelView_, label);
    // A selection made on the page just left does not carry over to the new one.
    labelView_->selection.Reset(nullptr, true);
    labelView_->update();
}

void CMultiPageView::AfterPageChange() {
    CQuorviID32Doc* doc = Document();
    if (!doc) return;
    doc->SetModifiedFlag(true);
    // Thumbnails are kept by page index, and adding, moving or removing a page can give an index
    // to another page.
    thumbnails_.InvalidateAll();
    // Called directly and not through the timer, so the strip shows the new pages at once.
    Refresh();
    if (labelView_) labelView_->update();
}

void CMultiPageView::MovePage(int from, int insertIndex) {
    CQuorviID32Doc* doc = Document();
    if (!doc || !labelView_) return;
    CQVDLabel& label = doc->GetLabel();
    // The markup of the page being edited travels with it.
    StoreViewMarkup(*labelView_, label);
    // insertIndex names a gap between pages, while the result is the index where the page ended
    // up. The undo record needs that index; a negative one means that nothing moved.
    const int moved = label.MovePage(from, insertIndex);
    if (moved < 0 || moved == from) return;
    // SelectPage stores the view's markup into the current page, so the current page must already
    // be the moved one. This relies on from being the page being edited, which the press that
    // starts a drag ensures.
    label.SetCurPage(moved);
    labelView_->undoStack.Push(
        std::make_unique<TUndoMovePage>(uint32_t(from), uint32_t(moved), fw::Str(kIdsMovePageStep)));
    SelectPage(moved);
    AfterPageChange();
}

bool CMultiPageView::IsCommandEnabled(int id) const {
    const CQuorviID32Doc* doc = Document();
    if (!doc || doc->IsRestrictedAccess()) return false;
    const int pages = doc->GetLabel().GetNumPages();
    const bool selected = selectedPage >= 0 && selectedPage < pages;
    switch (id) {
    case ID_CUT_PAGE:
    case ID_DELETE_PAGE:
        // With two pages both commands are off; three pages are the fewest from which one can be
        // taken.
        return selected && pages >= 3;
    case ID_COPY_PAGE:
        return selected;
    case ID_PASTE_PAGE: {
        const TClipboard* clipboard = GetClipboard();
        // Pasting a page depends on the flag that OnCopyPage sets, not merely on the clipboard
        // having content.
        return clipboard && clipboard->GetPasteOnNewPage();
    }
    case ID_NEW_PAGE:
        return true;
    default:
        return false;
    }
}

void CMultiPageView::OnNewPage() {
    CQuorviID32Doc* doc = Document();
    // A true result from IsCommandEnabled also means that there is a document, so doc needs no
    // test of its own.
    if (!labelView_ || !IsCommandEnabled(ID_NEW_PAGE)) return;
    const int page = doc->GetLabel().AddPage();
    labelView_->undoStack.Push(std::make_unique<TUndoAddPage>(uint32_t(page), fw::Str(ID_NEW_PAGE)));
    // The page left behind gets its markup stored here, before the new page becomes current.
    SelectPage(page);
    AfterPageChange();
}

void CMultiPageView::OnDeletePage() {
    CQuorviID32Doc* doc = Document();
    if (!labelView_ || !IsCommandEnabled(ID_DELETE_PAGE)) return;
    CQVDLabel& label = doc->GetLabel();
    // Kept in a local because SelectPage changes selectedPage before this function ends.
    const int page = selectedPage;
    // The page's markup goes with it into the undo record.
    StoreViewMarkup(*labelView_, label);
    const int current = label.GetCurPage();
    // Markup is read through the current page only, so the label switches to the doomed page for a
    // moment and back again.
    label.SetCurPage(page);
    QByteArray markup = label.GetMarkupData();
    label.SetCurPage(current);
    // The label gives up ownership of the page's objects, which the undo record takes over below.
    std::vector<std::unique_ptr<CLabelObj>> objects = label.DeletePage(page);
    // The view still shows the deleted page's strokes. They are replaced now, or the store inside
    // SelectPage(0) would write them onto a remaining page.
    LoadViewMarkup(*labelView_, label);
    const QString step = fw::Str(ID_DELETE_PAGE);
    auto record = std::make_unique<TUndoMultiOp>(step);
    // Undo puts the page back before its objects.
    record->Add(std::make_unique<TUndoDeletePage>(uint32_t(page), step, std::move(markup)));
    for (std::unique_ptr<CLabelObj>& object : objects)
        record->Add(std::make_unique<TUndoDelete>(std::move(object), step));
    labelView_->undoStack.Push(std::move(record));
    SelectPage(0);
    AfterPageChange();
}

void CMultiPageView::OnCopyPage() {
    CQuorviID32Doc* doc = Document();
    TClipboard* clipboard = GetClipboard();
    if (!clipboard || !IsCommandEnabled(ID_COPY_PAGE)) return;
    CQVDLabel& label = doc->GetLabel();
    // Copies the label's current page, which is also the selected one because SelectPage sets
    // both.
    clipboard->Copy(label, label.GetAllLabelObjsOnCurPage(), this);
    clipboard->SetPasteOnNewPage(true);
    // Copying changes nothing that is saved, so the document stays as it was.
}

void CMultiPageView::OnCutPage() {
    // Tested before copying: otherwise a cut on a label with too few pages would replace the
    // clipboard and then delete nothing.
    if (!IsCommandEnabled(ID_CUT_PAGE)) return;
    OnCopyPage();
    OnDeletePage();
}

void CMultiPageView::OnPastePage() {
    CQuorviID32Doc* doc = Document();
    if (!labelView_ || !IsCommandEnabled(ID_PASTE_PAGE)) return;
    labelView_->OnEditPaste();
    // The label view does the pasting, and the pasted page is taken to be the last one.
    SelectPage(doc->GetLabel().GetNumPages() - 1);
    AfterPageChange();
}

QMenu* CMultiPageView::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto add = [this, menu](int id, void (CMultiPageView::*command)()) {
        QAction* action = menu->addAction(fw::Str(unsigned(id)));
        action->setData(id);
        // The state is fixed when the menu is built, so the menu is created anew for each use.
        action->setEnabled(IsCommandEnabled(id));
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    add(ID_CUT_PAGE, &CMultiPageView::OnCutPage);
    add(ID_COPY_PAGE, &CMultiPageView::OnCopyPage);
    add(ID_PASTE_PAGE, &CMultiPageView::OnPastePage);
    menu->addSeparator();
    add(ID_NEW_PAGE, &CMultiPageView::OnNewPage);
    add(ID_DELETE_PAGE, &CMultiPageView::OnDeletePage);
    return menu;
}

void CMultiPageView::contextMenuEvent(QContextMenuEvent* event) {
    if (dragging_) return;
    const int page = Geometry().HitTestPage(ContentPoint(viewport()->mapFrom(this, event->pos())));
    // The clicked page is selected before the menu is built, so that the enabled states and the
    // commands apply to it.
    if (page != selectedPage) SelectPage(page);
    QMenu* menu = CreateContextMenu(this);
    // exec returns once the menu has closed, after which it can be deleted and the focus given
    // back to the label view.
    menu->exec(event->globalPos());
    delete menu;
    ActivateLabelView();
}

void CMultiPageView::ActivateLabelView() {
    if (labelView_) labelView_->setFocus();
}

void CMultiPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragging_) return;
    const int page = Geometry().HitTestPage(ContentPoint(event->pos()));
    if (page != selectedPage) SelectPage(page);
    // A press only arms the drag. When no page is selected this is -1, and mouseMoveEvent then
    // ignores the movement.
    dragPage_ = selectedPage;
    dragStart_ = event->pos();
}

void CMultiPageView::mouseMoveEvent(QMouseEvent* event) {
    if (dragPage_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    if (!dragging_) {
        // Small movements below the platform's drag distance still count as a click.
        if ((event->pos() - dragStart_).manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    // Beyond the top or bottom edge the strip scrolls a line at a time.
    QScrollBar* bar = verticalScrollBar();
    if (event->pos().y() < 0) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (event->pos().y() > viewport()->height()) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Computed after the scrolling above, so the index matches what is now under the pointer.
    const int index = Geometry().InsertionIndex(ContentPoint(event->pos()));
    if (index != insertionIndex_) {
        insertionIndex_ = index;
        viewport()->update();
    }
}

void CMultiPageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Without a drag this only disarms the press; the page was already selected when the button
    // went down.
    EndPageDrag(dragging_);
}

void CMultiPageView::keyPressEvent(QKeyEvent* event) {
    if (dragging_ && event->key() == Qt::Key_Escape) {
        EndPageDrag(false);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CMultiPageView::EndPageDrag(bool move) {
    const int page = dragPage_;
    const int index = insertionIndex_;
    const bool wasDragging = dragging_;
    // The drag state is cleared before MovePage runs, so the repaints it causes show no insertion
    // line and no drag is left open.
    dragPage_ = -1;
    dragging_ = false;
    insertionIndex_ = -1;
    viewport()->unsetCursor();
    viewport()->update();
    // Dropping a page on its own cell or on the upper half of the next one leaves it where it is.
    if (move && page >= 0 && index >= 0 && index != page && index != page + 1) MovePage(page, index);
    // A plain click leaves the focus on the strip; only a finished or cancelled drag returns it to
    // the label view.
    if (wasDragging) ActivateLabelView();
}

void CMultiPageView::wheelEvent(QWheelEvent* event) {
    // One line per message, down when the wheel turns toward the user.
    verticalScrollBar()->triggerAction(event->angleDelta().y() <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                                    : QAbstractSlider::SliderSingleStepSub);
    // Accepting the event keeps the wheel from also reaching the parent widget.
    event->accept();
}
