/*
 * Builds a label window with a small fixed label, drives it with key events and commands, and
 * reports the resulting state. SetUp fills the label in two stages: the window's callback stores
 * the document and adds the single objects, then the group is made through the finished view's
 * selection. Doc() and View() therefore work only between SetUp and TearDown. Key, Command and
 * IsEnabled all go to the view directly, without the command router.
 */
#include "KeysFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode39.h"
#include "tests/support/LabelFixture.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QKeyEvent>

namespace keystest {

void KeysTest::SetUp() {
    // The lambda reads doc_ when it is called, so it can be installed before the document exists
    // and gives null until then.
    services.currentDocument = [this] { return doc_; };
    services.labelPageSize = [](CQuorviID32Doc& doc) {
        const QSize s = doc.GetLabel().GetLayout().GetPageSize();
        return fw::Size{s.width(), s.height()};
    };
    prefs.keyboardStepX = 10;
    prefs.keyboardStepY = 10;
    ServicesTest::SetUp();
    window_ = std::make_unique<testsupport::LabelWindow>(QSize(460, 320), [this](CQuorviID32Doc& doc) {
        doc_ = &doc;
        CQVDLabel& label = doc.GetLabel();
        testsupport::SetOneCellLayout(label, QSize(2880, 1440));
        text = testsupport::AddData(label, kKindText, QStringLiteral("Keys"), 200, -200);
        barCode = testsupport::AddData(label, testsupport::BarCode(kCode39), QStringLiteral("A123"), 200, -600);
        dynamic_cast<CCode39&>(*barCode).type = CCode39::kHIBC;
        rectangle = testsupport::AddShape(label, kShapeRectangle, 1500, -100, 400, 300);
    });
    // Grouping goes through View(), which needs window_, and that is not assigned until the
    // window's constructor has returned. So these objects cannot be added in the callback above.
    CQVDLabel& label = Doc().GetLabel();
    groupedText = testsupport::AddData(label, kKindText, QStringLiteral("Grouped"), 1500, -700);
    groupedEllipse = testsupport::AddShape(label, kShapeEllipse, 2000, -700, 300, 300);
    View().selection.SelectList({groupedText, groupedEllipse});
    group = label.GetObject(View().selection.Group(label));
    View().selection.Select(nullptr);
    // Tests count undo steps from 0 and expect an unmodified document, so traces of the setup are
    // dropped.
    View().undoStack.Clear();
    Doc().SetModifiedFlag(false);
}

void KeysTest::TearDown() {
    window_.reset();
    // Cleared once the document is gone, so currentDocument gives null rather than a dangling
    // pointer.
    doc_ = nullptr;
    ServicesTest::TearDown();
    // Objects released with deleteLater are destroyed here instead of lingering into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CQuorviID32View& KeysTest::View() const {
    return window_->View();
}

std::vector<std::string> KeysTest::Print() const {
    return testsupport::Fingerprint(Doc().GetLabel());
}

void KeysTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&View(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&View(), &release);
}

bool KeysTest::IsEnabled(int commandId) const {
    // Passing a CmdUI asks about the command's state; Command passes null in its place to run it.
    fw::CmdUI ui(commandId, fw::CmdUI::Kind::Probe);
    View().OnCmdMsg(commandId, &ui, QVariant());
    return ui.enabled();
}

void KeysTest::Command(int commandId) {
    View().OnCmdMsg(commandId, nullptr, QVariant());
}

} // namespace keystest
