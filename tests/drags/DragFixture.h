#pragma once
// A label window for the drag tests: a 3 x 2 inch label with a rectangle, a line and a picture, the
// program's services (preferences, current tool) without a main frame, and synthetic mouse and key input
// on the offscreen view. The mapping is 96 dpi (15 twips a pixel) and every object edge lies on a pixel.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include "framework/core/gdi.h"

#include <QPoint>
#include <Qt>

#include <memory>
#include <string>
#include <vector>

class CImage;
class CLabelObj;
class CLine;
class CQVDLabel;
class CQuorviID32Doc;
class CQuorviID32View;
class CRectangle;

namespace dragtest {

class DragTest : public testsupport::ServicesTest {
protected:
    DragTest();
    ~DragTest() override;
    void SetUp() override;
    void TearDown() override;

    CQuorviID32Doc& Doc() const { return window_->Doc(); }
    CQVDLabel& Label() const;
    CQuorviID32View& View() const;

    CRectangle* Box() const;
    CLine* Line() const;
    CImage* Picture() const;
    std::vector<std::string> Fingerprint() const;

    // Paints the view once, so that the label's place on screen follows the view's zoom and scroll.
    void Settle();
    void SetZoom(float zoom);
    // Selects one object (as a click would).
    void SelectOnly(CLabelObj* object);

    // A label point (twips, y up) in client pixels.
    QPoint ClientOf(QPoint labelTwips) const;
    // The point of a selection handle (1 top ... 8 top-right; a line: 5 first end, 6 second end).
    QPoint HandlePoint(const CLabelObj& object, int handle) const;

    // Synthetic input on the view.
    void Hover(QPoint point);
    void Press(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void MoveTo(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Hover, press, a few moves on the way, release.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    std::unique_ptr<testsupport::LabelWindow> window_;
    CQuorviID32Doc* doc_ = nullptr;
    int boxId_ = 0;
    int lineId_ = 0;
    int pictureId_ = 0;
};

} // namespace dragtest
