/*
 * Builds a new label window with three objects for every test and converts label positions to view
 * pixels for synthetic mouse input. SetUp arranges the services first and then creates the window,
 * whose callback fills the label and keeps the object ids. Tests get a point from ClientOf or
 * HandlePoint, which use the view's current zoom and scroll, and pass it to the input methods. The
 * mapping is shared state that painting can change, so Settle paints and then sets it back to 96
 * dpi.
 */
#include "DragFixture.h"

#include "tests/support/LabelFingerprint.h"
#include "tests/support/MouseInput.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CQuorviID32View.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoOp.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace dragtest {

DragTest::DragTest() = default;

DragTest::~DragTest() = default;

void DragTest::SetUp() {
    prefs.centerLabel = 0;
    // The member is read at each call and not copied now, since the document does not exist yet.
    services.currentDocument = [this] { return doc_; };
    // Undo records remember the label's quarter turn, as the main frame arranges it.
    services.storeUndoRotation = [](TUndoOp& op, CQuorviID32Doc& doc) { op.SetRotation(doc.GetRotation()); };
    ServicesTest::SetUp();
    TUndoOp::SetCreateHook(&RecordUndoRotation);

    // The callback works on the document it is given, because window_ is not assigned until the
    // window is complete and Label() would fail here.
    window_ = std::make_unique<testsupport::LabelWindow>(QSize(640, 480), [this](CQuorviID32Doc& doc) {
        doc_ = &doc; // the current document from before its frame is made
        CQVDLabel& label = doc.GetLabel();
        testsupport::SetOneCellLayout(label, QSize(4320, 2880));

        auto box = std::make_unique<CRectangle>();
        // Label y grows upwards, so positions below the top edge are negative. At 15 twips a pixel
        // the box runs from 20 to 80 across and 20 to 60 down.
        box->SetPosition(300, -300);
        box->SetEndPoint(QPoint(1200, -900));
        boxId_ = label.AddObject(std::move(box));

        auto line = std::make_unique<CLine>();
        line->SetEndPoints(QPoint(300, -1500), QPoint(1500, -1500));
        lineId_ = label.AddObject(std::move(line));

        // The image has 60 by 40 pixels, the same as its box of 900 by 600 twips at zoom 1.
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        auto picture = std::make_unique<CImage>();
        picture->Create(image);
        picture->SetBoundingBox(TwRect{1800, -300, 2700, -900});
        pictureId_ = label.AddObject(std::move(picture), std::make_unique<CDataSource>());
    });
    SetMappingDC(96, 96);
    View().ScrollToPosition(QPoint(0, 0));
    Settle();
}

void DragTest::TearDown() {
    // The window goes first, while doc_ and the undo hook are still set for whatever closing it
    // may call; then the pointer, which would otherwise dangle, is cleared.
    window_.reset();
    doc_ = nullptr;
    TUndoOp::SetCreateHook(nullptr);
    ServicesTest::TearDown();
}

CQVDLabel& DragTest::Label() const {
    return window_->Label();
}

CQuorviID32View& DragTest::View() const {
    return window_->View();
}

// Looks the object up by id on each call instead of keeping a pointer, and gives null if the
// object found is not a rectangle.
CRectangle* DragTest::Box() const {
    return dynamic_cast<CRectangle*>(Label().GetObject(boxId_));
}

CLine* DragTest::Line() const {
    return dynamic_cast<CLine*>(Label().GetObject(lineId_));
}

CImage* DragTest::Picture() const {
    return dynamic_cast<CImage*>(Label().GetObject(pictureId_));
}

std::vector<std::string> DragTest::Fingerprint() const {
    return testsupport::Fingerprint(Label());
}

void DragTest::Settle() {
    View().PaintBuffer(View().rect());
    // The view maps with the screen's resolution; the offscreen screen has 96 dpi like the tests.
    SetMappingDC(96, 96);
}

void DragTest::SetZoom(float zoom) {
    // The zoom is written directly to the view, so the scroll sizes have to be worked out again
    // before scrolling to the origin and painting.
    View().zoom = zoom;
    View().UpdateScrollSizes();
    View().ScrollToPosition(QPoint(0, 0));
    Settle();
}

void DragTest::SelectOnly(CLabelObj* object) {
    View().selection.Select(object, true);
    View().update();
}

QPoint DragTest::ClientOf(QPoint labelTwips) const {
    // Adds the label's offset on the page, converts to pixels, applies the zoom, rounds once and
    // then subtracts the scroll. With no offset or scroll, x 300 is 20 pixels, or 40 at zoom 2.
    QPoint page = labelTwips + Label().GetLayout().GetLabelOffset(QPoint(0, 0));
    const float zoom = View().zoom;
    const QPoint scroll = View().GetScrollPosition();
    return {RoundToInt(TwipsToPixelsX(page.x()) * double(zoom)) - scroll.x(),
            RoundToInt(TwipsToPixelsY(page.y()) * double(zoom)) - scroll.y()};
}

QPoint DragTest::HandlePoint(const CLabelObj& object, int handle) const {
    if (dynamic_cast<const CLine*>(&object)) {
        // The ends as drawn (turned with the line).
        QPoint ends[2];
        quint8 types[2];
        object.GetOutline(ends, types, 2);
        // A line has just two handles; any number but the bottom right one gives the first end.
        return ClientOf(handle == TSelectList::kBottomRight ? ends[1] : ends[0]);
    }
    const TwRect box = object.GetBoundingBox();
    const QPoint topLeft = ClientOf({box.left, box.top});
    const QPoint bottomRight = ClientOf({box.right, box.bottom});
    // Middles are taken between the rounded corners in whole pixels: corners at 20 and 81 give 50.
    const int midX = topLeft.x() + (bottomRight.x() - topLeft.x()) / 2;
    const int midY = topLeft.y() + (bottomRight.y() - topLeft.y()) / 2;
    switch (handle) {
    case 1:
        return {midX, topLeft.y()};
    case 2:
        return {midX, bottomRight.y()};
    case 3:
        return {topLeft.x(), midY};
    case 4:
        return {bottomRight.x(), midY};
    case 5:
        return topLeft;
    case 6:
        return bottomRight;
    case 7:
        return {topLeft.x(), bottomRight.y()};
    // Handle 8, and any number outside 1 to 7, gives the top right corner.
    default:
        return {bottomRight.x(), topLeft.y()};
    }
}

void DragTest::Hover(QPoint point) {
    testsupport::Hover(View(), point);
}

void DragTest::Press(QPoint point, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(&View(), Qt::LeftButton, modifiers, point);
}

void DragTest::MoveTo(QPoint point, Qt::KeyboardModifiers modifiers) {
    // Qt gives move events no button of their own, hence NoButton even in the middle of a drag.
    QTest::mouseEvent(QTest::MouseMove, &View(), Qt::NoButton, modifiers, point);
}

void DragTest::Release(QPoint point, Qt::KeyboardModifiers modifiers) {
    QTest::mouseRelease(&View(), Qt::LeftButton, modifiers, point);
    // Trackers go once the event that ended them is done.
    QApplication::processEvents();
}

void DragTest::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    testsupport::DragWithMouse(View(), from, to, modifiers);
}

} // namespace dragtest
