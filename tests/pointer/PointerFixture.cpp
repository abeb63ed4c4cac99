/*
 * Builds a window on a small label with four objects and turns test calls into Qt events sent
 * straight to the view. Tests name points in label twips; ClientOf converts them to client pixels
 * from the current zoom and scroll position, so a point has to be computed again after either
 * changes. The mouse and key methods deliver their events synchronously, and the view has handled
 * each one when the call returns. SetUp must have run before any of them, since they all go
 * through the window it creates.
 */
#include "PointerFixture.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pointertest {

namespace {

// The label takes over the shape, so the pointer returned is borrowed and is looked up again by
// the id the label gave it.
CLabelObj* AddShape(CQVDLabel& label, std::unique_ptr<CShape> shape, QPoint from, QPoint to) {
    shape->SetPosition(from.x(), from.y());
    shape->SetEndPoint(to);
    const int id = label.AddObject(std::move(shape));
    return label.GetObject(id);
}

} // namespace

PointerTest::PointerTest() = default;
PointerTest::~PointerTest() = default;

void PointerTest::SetUp() {
    // Reads doc_ at the time of the call, so it gives null until the window's callback below has
    // stored the document.
    services.currentDocument = [this] { return doc_; };
    services.labelPageSize = [](CQuorviID32Doc& doc) {
        const QSize s = doc.GetLabel().GetLayout().GetPageSize();
        return fw::Size{s.width(), s.height()};
    };
    ServicesTest::SetUp();

    window_ = std::make_unique<testsupport::LabelWindow>(QSize(460, 320), [this](CQuorviID32Doc& doc) {
        doc_ = &doc; // the current document from before its frame is made
        CQVDLabel& label = doc.GetLabel();
        testsupport::SetOneCellLayout(label, QSize(2880, 1440));
        // Y grows upwards from the label's top, so points on the page have negative y: this box
        // runs from 120 to 600 twips below the top edge.
        a = AddShape(label, std::make_unique<CRectangle>(), {120, -120}, {900, -600});
        b = AddShape(label, std::make_unique<CRectangle>(), {120, -120}, {900, -600});
        c = AddShape(label, std::make_unique<COval>(), {1200, -120}, {1800, -600});
        auto line = std::make_unique<CLine>();
        line->SetEndPoints(QPoint(300, -1000), QPoint(2400, -1000));
        d = label.GetObject(label.AddObject(std::move(line)));
    });
    SetZoom(1.0f);
}

void PointerTest::TearDown() {
    // The window goes first, so currentDocument still returns the document's pointer while it
    // closes.
    window_.reset();
    doc_ = nullptr;
    ServicesTest::TearDown();
    // Finished drags are deleted once their events are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CQuorviID32View& PointerTest::View() const {
    return window_->View();
}

QPoint PointerTest::ClientOf(QPoint p) const {
    const CQuorviID32View& view = View();
    const QPoint raw = doc_->GetLabel().GetLayout().GetRawPosition();
    const double z = view.zoom;
    // Zoom is applied in twips and rounded before the conversion to pixels; the scroll offset is
    // already in pixels and comes off last.
    return QPoint(TwipsToPixelsX(RoundToInt((raw.x() + p.x()) * z)),
                  TwipsToPixelsY(RoundToInt((raw.y() + p.y()) * z))) -
           view.GetScrollPosition();
}

QPoint PointerTest::CentreOf(const CLabelObj* object) const {
    const TwRect box = object->GetBoundingBox();
    // The sum does not depend on which edge is larger. For A this is (120 + 900) / 2 = 510 and
    // (-120 - 600) / 2 = -360.
    return ClientOf(QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
}

namespace {

void SendMouse(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(&view, &event);
}

} // namespace

void PointerTest::Press(QPoint at, Qt::KeyboardModifiers modifiers) {
    SendMouse(View(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
}

void PointerTest::Move(QPoint to, Qt::KeyboardModifiers modifiers, bool buttonDown) {
    // Qt reports no causing button for a move; a held button shows only in the button state.
    SendMouse(View(), QEvent::MouseMove, to, Qt::NoButton, buttonDown ? Qt::LeftButton : Qt::NoButton, modifiers);
}

void PointerTest::Release(QPoint at, Qt::KeyboardModifiers modifiers) {
    // The state describes the buttons after the event, so the released one is no longer in it.
    SendMouse(View(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

void PointerTest::Click(QPoint at, Qt::KeyboardModifiers modifiers) {
    Press(at, modifiers);
    Release(at, modifiers);
}

void PointerTest::Key(int key, bool press, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(&View(), &event);
}

void PointerTest::SetZoom(float zoom) {
    CQuorviID32View& view = View();
    view.zoom = zoom;
    view.zoomMode = 0;
    // The scroll sizes depend on the new zoom and are brought up to date before the label is
    // centred.
    view.UpdateScrollSizes();
    view.CenterLabel();
}

} // namespace pointertest
