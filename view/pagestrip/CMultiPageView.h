#pragma once
// The page strip beside the label view: a thumbnail and a caption ("Page n") for every page of the label,
// the current page framed. A click makes a page current, a drag moves it, the context menu cuts, copies,
// pastes, adds and deletes pages; each change is a step on the label view's undo stack.
//
// Thumbnails are kept between paints and redrawn only for pages that changed: after each paint of the label
// view its current page is redrawn a moment later, and page changes, undo and layer changes redraw all.

#include "view/pagestrip/PageStripGeometry.h"
#include "view/pagestrip/PageThumbnails.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

class CMultiPageSplitter;
class CQuorviID32Doc;
class CQuorviID32View;
class QMenu;

class CMultiPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int ID_NEW_PAGE = 57706;
    static constexpr int ID_DELETE_PAGE = 57707;
    static constexpr int ID_CUT_PAGE = 57708;
    static constexpr int ID_COPY_PAGE = 57709;
    static constexpr int ID_PASTE_PAGE = 57710;

    CMultiPageView(CQuorviID32View* labelView, CMultiPageSplitter* splitter);
    ~CMultiPageView() override;

    // Shows the strip while the label has more than one page (after selecting its current page).
    void ShowPageStrip(bool show);
    // Makes a page current: the label view's markup goes into the label, the page's comes out, the
    // selection is emptied; -1 selects none.
    void SelectPage(int page);
    int GetSelectedPage() const { return selectedPage; }
    void UpdateScrollSizes();
    // Moves a page to an insertion index (0 to the page count) as one undo step.
    void MovePage(int from, int insertIndex);

    // The page commands of the context menu.
    void OnNewPage();
    void OnDeletePage();
    void OnCutPage();
    void OnCopyPage();
    void OnPastePage();
    // Whether a context-menu command is offered now.
    bool IsCommandEnabled(int id) const;
    // The context menu for the selected page (the caller runs it).
    QMenu* CreateContextMenu(QWidget* parent);

    // The label view painted: its current page's thumbnail is redrawn a moment later.
    void OnLabelViewPainted();
    // Every thumbnail is redrawn (pages moved, undo, layers changed).
    void InvalidateAll();
    // Brings the strip in line with the label at once: shown or hidden for its page count, sizes, a repaint.
    void Refresh();

    PageStripGeometry Geometry() const;
    const PageThumbnails& Thumbnails() const { return thumbnails_; }
    // Paints the strip's content (the visible part) onto a painter, as the window does.
    void PaintStrip(QPainter& painter, const QRect& visible);

    int selectedPage = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CQuorviID32Doc* Document() const;
    // The page size as the label view shows it (one label and its margins unless full-page design).
    QSize DesignPageSize() const;
    QPoint ContentPoint(QPoint viewportPoint) const;
    void EndPageDrag(bool move);
    void AfterPageChange();
    void ActivateLabelView();

    QPointer<CQuorviID32View> labelView_;
    CMultiPageSplitter* splitter_;
    PageThumbnails thumbnails_;
    QTimer refreshTimer_;
    int knownPageCount_ = -1;
    QSize knownPageSize_;
    // A page drag: the page pressed, where the press was, whether the drag began, the insertion index shown.
    int dragPage_ = -1;
    QPoint dragStart_;
    bool dragging_ = false;
    int insertionIndex_ = -1;
};
