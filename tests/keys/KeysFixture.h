#pragma once
// A label window for the keyboard and property-command tests: a text, an HIBC Code 39 bar code, a rectangle,
// and a group of a second text and an ellipse on a one-cell 2 x 1 inch page, with the program's services
// stood in, and key presses sent to the view as the window system sends them.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include <Qt>
#include <memory>
#include <string>
#include <vector>

class CLabelObj;
class CQuorviID32Doc;
class CQuorviID32View;

namespace keystest {

class KeysTest : public testsupport::ServicesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CQuorviID32View& View() const;
    CQuorviID32Doc& Doc() const { return *doc_; }
    std::vector<std::string> Print() const;
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The command's enabled state as menus and the context menu ask for it.
    bool IsEnabled(int commandId) const;
    void Command(int commandId);

    CLabelObj* text = nullptr;
    CLabelObj* barCode = nullptr;
    CLabelObj* rectangle = nullptr;
    CLabelObj* group = nullptr;
    CLabelObj* groupedText = nullptr;
    CLabelObj* groupedEllipse = nullptr;

private:
    std::unique_ptr<testsupport::LabelWindow> window_;
    CQuorviID32Doc* doc_ = nullptr;
};

} // namespace keystest
