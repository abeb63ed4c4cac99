// The page strip beside the label view: where pages lie in it, thumbnails drawn once and redrawn only for a
// page that changed, pages reordered by dragging, and the page commands of its context menu, each undone.

#include "tests/support/LabelFixture.h"
#include "tests/support/MouseInput.h"
#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/TClipboard.h"
#include "inkmark/Inkmark.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/pagestrip/CMultiPageSplitter.h"
#include "view/pagestrip/CMultiPageView.h"
#include "view/pagestrip/PageStripGeometry.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(PageStripGeometryTest, CellsHitTestsAndInsertionIndexes) {
    // A 1 x 2 inch page (96 x 192 pixels) in a strip 128 pixels wide: thumbnails 96 wide, 192 high.
    const PageStripGeometry geometry(128, QSize(1440, 2880), 14, 3);
    EXPECT_EQ(geometry.ThumbnailSize(), QSize(96, 192));
    const int cell = 192 + 2 * PageStripGeometry::kTopMargin + 14;
    EXPECT_EQ(geometry.CellHeight(), cell);
    EXPECT_EQ(geometry.CellRect(1), QRect(0, 8 + cell, 128, cell));
    EXPECT_EQ(geometry.ThumbnailRect(0), QRect(16, 16, 96, 192));
    EXPECT_EQ(geometry.ContentSize(), QSize(128, 5 * cell + 8));
    struct Case {
        int y;
        int page;
        int insertion;
    };
    const Case cases[] = {
        {0, 0, 0},                  // above the first cell's margin: still page 0, before it
        {8 + cell / 2 - 1, 0, 0},   // upper half of page 0
        {8 + cell / 2 + 1, 0, 1},   // lower half of page 0
        {8 + cell + 3, 1, 1},       // top of page 1
        {8 + 3 * cell - 2, 2, 3},   // bottom of the last page
        {8 + 3 * cell + 40, -1, 3}, // below every page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.HitTestPage({40, c.y}), c.page) << c.y;
        EXPECT_EQ(geometry.InsertionIndex({40, c.y}), c.insertion) << c.y;
    }
}

class PageStripTest : public testsupport::ProgramTest {
protected:
    // A three-page label, one box on each page; the boxes tell the pages apart.
    bool Start() {
        if (!StartProgram()) return false;
        frame_ = dynamic_cast<CChildFrame*>(CMainFrame::Instance()->MDIGetActive());
        view_ = frame_ ? frame_->GetLabelView() : nullptr;
        strip_ = frame_ ? frame_->GetPageStrip() : nullptr;
        doc_ = view_ ? view_->GetDocument() : nullptr;
        if (!doc_ || !strip_) return false;
        CQVDLabel& label = doc_->GetLabel();
        label.GetLayout().SetLabelSize(2 * 1440, 1440);
        for (int page = 0; page < 3; ++page) {
            if (page > 0) label.AddPage();
            label.SetCurPage(page);
            boxes_.push_back(testsupport::AddShape(label, kShapeRectangle, 100 * page, 0, 300, 300)->GetID());
        }
        label.SetCurPage(0);
        doc_->SetModifiedFlag(false);
        strip_->Refresh();
        return true;
    }

    // The page each box lies on, by box.
    std::vector<int> BoxPages() const {
        std::vector<int> pages;
        for (const int id : boxes_) {
            const CLabelObj* box = doc_->GetLabel().GetObject(id);
            pages.push_back(box ? box->GetPage() : -1);
        }
        return pages;
    }
    // A point in the middle of the upper or lower half of a page's cell, in the strip's window.
    QPoint InCell(int page, bool upperHalf) const {
        const QRect cell = strip_->Geometry().CellRect(page);
        return QPoint(cell.center().x(), cell.top() + cell.height() * (upperHalf ? 1 : 3) / 4);
    }

    CChildFrame* frame_ = nullptr;
    CQuorviID32View* view_ = nullptr;
    CMultiPageView* strip_ = nullptr;
    CQuorviID32Doc* doc_ = nullptr;
    std::vector<int> boxes_;
};

TEST_F(PageStripTest, ThumbnailsAreDrawnOnceAndOnlyTheEditedPageIsDrawnAgain) {
    ASSERT_TRUE(Start());
    auto* splitter = dynamic_cast<CMultiPageSplitter*>(strip_->parentWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_TRUE(splitter->IsPageStripShown());
    const int before = strip_->Thumbnails().DrawCount();
    const QImage first = strip_->viewport()->grab().toImage();
    EXPECT_EQ(strip_->Thumbnails().DrawCount(), before + 3);
    // The thumbnails show their pages on the strip's grey.
    const QRect thumbnail = strip_->Geometry().ThumbnailRect(1);
    EXPECT_EQ(first.pixel(2, thumbnail.center().y()), qRgb(0xAA, 0xAA, 0xAA));
    EXPECT_NE(first.pixel(thumbnail.center()), qRgb(0xAA, 0xAA, 0xAA));

    strip_->viewport()->grab();
    EXPECT_EQ(strip_->Thumbnails().DrawCount(), before + 3);
    // The label view painted (an edit on its page): that page alone is drawn again.
    view_->grab();
    strip_->Refresh();
    strip_->viewport()->grab();
    EXPECT_EQ(strip_->Thumbnails().DrawCount(), before + 4);

    // One page left: the strip goes away.
    doc_->GetLabel().DeletePage(2);
    doc_->GetLabel().DeletePage(1);
    strip_->Refresh();
    EXPECT_FALSE(splitter->IsPageStripShown());
}

TEST_F(PageStripTest, TheStripIs137PixelsWideAfterAResizeAndStaysBetween75And200) {
    ASSERT_TRUE(Start());
    auto* splitter = dynamic_cast<CMultiPageSplitter*>(strip_->parentWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->resize(900, 600);
    EXPECT_EQ(splitter->sizes().at(1), CMultiPageSplitter::kStripAfterResize);
    // Dragging the bar stops where the strip reaches its limits.
    EXPECT_EQ(strip_->maximumWidth(), CMultiPageSplitter::kStripMaximum);
    EXPECT_EQ(strip_->minimumWidth(),
              CMultiPageSplitter::kStripMinimum - splitter->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST_F(PageStripTest, DraggingAPageReordersThePagesAsOneUndoStep) {
    ASSERT_TRUE(Start());
    QWidget& viewport = *strip_->viewport();
    // Dropped on its own cell or on the upper half of the next one, the page stays and nothing is recorded.
    testsupport::DragWithMouse(viewport, InCell(0, true), InCell(1, true));
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view_->undoStack.GetCount(), 0);
    EXPECT_FALSE(doc_->IsModified());

    // The first page dropped on the lower half of the last goes last, and becomes the current page.
    testsupport::DragWithMouse(viewport, InCell(0, true), InCell(2, false));
    EXPECT_EQ(BoxPages(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(doc_->GetLabel().GetCurPage(), 2);
    EXPECT_EQ(strip_->GetSelectedPage(), 2);
    EXPECT_TRUE(doc_->IsModified());
    ASSERT_EQ(view_->undoStack.GetCount(), 1);
    EXPECT_EQ(view_->undoStack.GetTop()->GetDescription(), QStringLiteral("Move Page"));

    // The last page dragged to the top of the first.
    testsupport::DragWithMouse(viewport, InCell(2, true), InCell(0, true));
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, 1, 2}));
    view_->OnEditUndo();
    EXPECT_EQ(BoxPages(), (std::vector<int>{2, 0, 1}));
    view_->OnEditUndo();
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PageStripTest, PageCommandsAreOfferedAsThePagesAllowAndEachIsUndone) {
    ASSERT_TRUE(Start());
    const testsupport::LabelState start = testsupport::Capture(doc_->GetLabel());
    auto offered = [this] {
        std::vector<std::pair<QString, bool>> items;
        std::unique_ptr<QMenu> menu(strip_->CreateContextMenu(nullptr));
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) items.emplace_back(action->text(), action->isEnabled());
        return items;
    };
    if (TClipboard* clipboard = GetClipboard()) clipboard->SetPasteOnNewPage(false);
    EXPECT_EQ(offered(),
              (std::vector<std::pair<QString, bool>>{
                  {"Cut", true}, {"Copy", true}, {"Paste", false}, {"New Page", true}, {"Delete Page", true}}));

    // New Page adds an empty last page and makes it current; undo takes it away.
    strip_->OnNewPage();
    EXPECT_EQ(doc_->GetLabel().GetNumPages(), 4);
    EXPECT_EQ(strip_->GetSelectedPage(), 3);
    EXPECT_TRUE(doc_->IsModified());
    view_->OnEditUndo();
    EXPECT_EQ(testsupport::Capture(doc_->GetLabel()), start);

    // Delete Page takes the page and its box; undo brings both back.
    strip_->SelectPage(1);
    strip_->OnDeletePage();
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(strip_->GetSelectedPage(), 0);
    view_->OnEditUndo();
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc_->GetLabel().GetNumPages(), 3);

    // Copy changes nothing saved; Paste makes a new last page with a copy of the box.
    doc_->SetModifiedFlag(false);
    strip_->SelectPage(2);
    strip_->OnCopyPage();
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_TRUE(strip_->IsCommandEnabled(CMultiPageView::ID_PASTE_PAGE));
    strip_->OnPastePage();
    EXPECT_EQ(doc_->GetLabel().GetNumPages(), 4);
    EXPECT_EQ(doc_->GetLabel().GetAllLabelObjs().size(), 4u);
    EXPECT_EQ(strip_->GetSelectedPage(), 3);
    view_->OnEditUndo();
    EXPECT_EQ(doc_->GetLabel().GetNumPages(), 3);
    EXPECT_EQ(doc_->GetLabel().GetAllLabelObjs().size(), 3u);

    // Cut copies and deletes; its undo brings the page back.
    strip_->SelectPage(0);
    strip_->OnCutPage();
    EXPECT_EQ(BoxPages(), (std::vector<int>{-1, 0, 1}));
    view_->OnEditUndo();
    EXPECT_EQ(BoxPages(), (std::vector<int>{0, 1, 2}));

    // With two pages neither Cut nor Delete Page is offered.
    doc_->GetLabel().DeletePage(2);
    strip_->SelectPage(0);
    EXPECT_FALSE(strip_->IsCommandEnabled(CMultiPageView::ID_CUT_PAGE));
    EXPECT_FALSE(strip_->IsCommandEnabled(CMultiPageView::ID_DELETE_PAGE));
    EXPECT_TRUE(strip_->IsCommandEnabled(CMultiPageView::ID_COPY_PAGE));
}

TEST_F(PageStripTest, APagesMarkupShowsOnItsThumbnailAndComesBackWithUndoingDeletePage) {
    ASSERT_TRUE(Start());
    strip_->SelectPage(1);
    Inkmark::SetCurTool(Inkmark::kPenTool);
    const int penWidth = Inkmark::GetPenWidth();
    Inkmark::SetPenWidth(12);
    // A stroke across the middle of the page, wide enough to show on a thumbnail.
    const QTransform toWindow = view_->GetMarkupTransform();
    const QSize page = doc_->GetLabel().GetPageSize() / 15; // twips to pixels at 96 dpi
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        const QPointF at =
            toWindow.map(type == QEvent::MouseButtonPress ? QPointF(page.width() * 0.2, page.height() * 0.2)
                                                          : QPointF(page.width() * 0.8, page.height() * 0.6));
        QMouseEvent event(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        Inkmark::HandleMessage(view_, &event);
    }
    Inkmark::SetCurTool(Inkmark::kNoTool);
    Inkmark::SetPenWidth(penWidth);
    QByteArray drawn;
    ASSERT_TRUE(Inkmark::GetFileData(view_, drawn));
    ASSERT_FALSE(drawn.isEmpty());

    // The page's thumbnail shows the markup while the view shows markup, and not otherwise.
    ASSERT_TRUE(view_->IsMarkupShown());
    const QRect thumbnail = strip_->Geometry().ThumbnailRect(1);
    const QRect other = strip_->Geometry().ThumbnailRect(0);
    const QImage withMarkup = strip_->viewport()->grab().toImage();
    view_->OnViewShowMarkup();
    const QImage without = strip_->viewport()->grab().toImage();
    EXPECT_NE(withMarkup.copy(thumbnail), without.copy(thumbnail));
    EXPECT_EQ(withMarkup.copy(other), without.copy(other));
    view_->OnViewShowMarkup();

    strip_->OnDeletePage();
    view_->OnEditUndo();
    EXPECT_EQ(doc_->GetLabel().GetCurPage(), 1);
    QByteArray shown;
    Inkmark::GetFileData(view_, shown);
    EXPECT_EQ(shown, drawn);
    // Away to another page and back: the label keeps it too.
    strip_->SelectPage(0);
    strip_->SelectPage(1);
    Inkmark::GetFileData(view_, shown);
    EXPECT_EQ(shown, drawn);
}

} // namespace
