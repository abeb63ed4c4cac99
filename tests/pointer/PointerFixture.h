#pragma once
// A label window on a small label for the pointer tests, with the program's services stood in (current tool,
// preferences, current document), and synthetic mouse and key input sent to the view as the window system
// would send it.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include <QPoint>
#include <Qt>
#include <memory>

class CLabelObj;
class CQuorviID32Doc;
class CQuorviID32View;

namespace pointertest {

class PointerTest : public testsupport::ServicesTest {
protected:
    PointerTest();
    ~PointerTest() override;
    void SetUp() override;
    void TearDown() override;

    CQuorviID32View& View() const;
    CQuorviID32Doc& Doc() const { return *doc_; }

    // Client pixels of a point of the label in twips (y up, relative to the label's corner).
    QPoint ClientOf(QPoint labelTwips) const;
    // The centre of an object's box, in client pixels.
    QPoint CentreOf(const CLabelObj* object) const;

    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Move(QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool buttonDown = true);
    void Release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Key(int key, bool press, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
    // A free zoom with the page centred in the window.
    void SetZoom(float zoom);

    // Rectangles A and B stacked at the same place (B on top), an ellipse C beside them, and a line D lower
    // down; the page is 2 x 1 inch.
    CLabelObj* a = nullptr;
    CLabelObj* b = nullptr;
    CLabelObj* c = nullptr;
    CLabelObj* d = nullptr;

private:
    std::unique_ptr<testsupport::LabelWindow> window_;
    CQuorviID32Doc* doc_ = nullptr;
};

} // namespace pointertest
