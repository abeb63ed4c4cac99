/*
 * Covers message ids derived from names, widgets that handle sent and posted messages, and a typed
 * walk over a widget's descendants. Send gives back the handler's result at once, while Post
 * leaves the message for the event loop, so those tests call processEvents before they look at the
 * outcome. Payloads travel as std::any, so the sender and the handler have to agree on the exact
 * type.
 */
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/messages.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// Every message the program registers by name.
const char* const kProgramMessages[] = {
    "QuorviID32_VANTIR_MESSAGE_AREYOUME", "QuorviID32_VANTIR_MESSAGE_OPENFILE",  "TToolbox::WM_REPLACE_COMPONENT",
    "TDataSourceTree::WM_ADD_DATABASE",   "TDataSourceTree::WM_DELETE_DATABASE", "TDataSourceTree::WM_KDW_ERROR",
    "CDownloadTemplateDlg::WM_KDW_ERROR", "CUploadTemplateDlg::WM_KDW_ERROR",    "CLayersDlg::WM_KDW_ERROR",
    "CPromptOptionsDlg::WM_KDW_ERROR",
};

// The range 0xC000 to 0xFFFF is the one Windows uses for messages registered by name. The set
// drops duplicates, so two names with the same id would leave it smaller than the list.
TEST(RegisteredMessages, ProgramNamesHaveDistinctIdsInTheRegisteredRange) {
    std::set<unsigned> ids;
    for (const char* name : kProgramMessages) {
        const fw::RegisteredMessage message(name);
        EXPECT_GE(message.id(), 0xC000u) << name;
        EXPECT_LE(message.id(), 0xFFFFu) << name;
        EXPECT_EQ(message.id(), fw::RegisteredMessage(std::string(name)).id()) << name;
        ids.insert(message.id());
    }
    EXPECT_EQ(ids.size(), std::size(kProgramMessages));
}

TEST(RegisteredMessages, IdsAreFixedAcrossProcessesAndVersions) {
    // A running instance and a newer one starting up must agree on the single-instance messages.
    EXPECT_EQ(fw::RegisteredMessage::IdFor("QuorviID32_VANTIR_MESSAGE_AREYOUME"), 0xD5DEu);
    EXPECT_EQ(fw::RegisteredMessage::IdFor("QuorviID32_VANTIR_MESSAGE_OPENFILE"), 0xECBBu);
}

class Toolbox : public QWidget, public fw::MessageTarget {};

const fw::RegisteredMessage kReplace("TToolbox::WM_REPLACE_COMPONENT");
const fw::RegisteredMessage kError("CDownloadTemplateDlg::WM_KDW_ERROR");

TEST(MessageTarget, SendReturnsTheHandlersResultOrZero) {
    Toolbox target;
    // No handler is registered yet, so the result falls back to 0.
    EXPECT_EQ(target.Send(kError, 5), 0);
    target.Handle(kError, [](const std::any& payload) { return std::any_cast<int>(payload) * 2; });
    EXPECT_EQ(target.Send(kError, 21), 42);
}

TEST(MessageTarget, PostedMessagesArriveLaterInOrder) {
    Toolbox target;
    QStringList seen;
    // any_cast needs the exact type, which is why the posts below pass a QString and not a plain
    // literal.
    target.Handle(kReplace, [&](const std::any& payload) {
        seen << std::any_cast<QString>(payload);
        return intptr_t(0);
    });
    target.Post(kReplace, QStringLiteral("first"));
    target.Post(kReplace, QStringLiteral("second"));
    target.Post(kReplace, QStringLiteral("third"));
    EXPECT_TRUE(seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"first", "second", "third"}));
}

// The inner scope destroys the target while its message is still waiting. The counter lives
// outside that scope, so a late call would be counted.
TEST(MessageTarget, PostedMessagesToADestroyedTargetAreDropped) {
    int calls = 0;
    {
        Toolbox target;
        target.Handle(kReplace, [&](const std::any&) { return intptr_t(++calls); });
        target.Post(kReplace);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(MessageTarget, APostedHandlersExceptionGoesToTheHandler) {
    int caught = 0;
    // The lambda refers to a local counter, so the previous handler is put back before the test
    // ends.
    auto previous = fw::SetUnhandledExceptionHandler([&](std::exception_ptr) { ++caught; });
    Toolbox target;
    target.Handle(kReplace, [](const std::any&) -> intptr_t { throw std::runtime_error("replace failed"); });
    target.Post(kReplace);
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    fw::SetUnhandledExceptionHandler(previous);
    EXPECT_EQ(caught, 1);
}

// The interface does not derive from QWidget, so the walk has to pick out the widgets that also
// implement it.
class IPrefsListener {
public:
    virtual ~IPrefsListener() = default;
    virtual void OnPreferencesChanging(QStringList& log) = 0;
};

class Listener : public QWidget, public IPrefsListener {
public:
    Listener(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
    void OnPreferencesChanging(QStringList& log) override { log << objectName(); }
};

TEST(SendToDescendants, VisitsListenersDepthFirstWithoutTheRoot) {
    Listener root("root", nullptr);
    auto* a = new Listener("a", &root);
    new Listener("a1", a);
    // Children are visited in the order they were created, which is what fixes the expected list.
    auto* a2 = new QWidget(a); // not a listener, but its children are reached
    new Listener("a21", a2);
    auto* b = new Listener("b", &root);
    new Listener("b1", b);

    QStringList log;
    fw::SendToDescendants<IPrefsListener>(&root, [&](IPrefsListener* l) { l->OnPreferencesChanging(log); });
    EXPECT_EQ(log, (QStringList{"a", "a1", "a21", "b", "b1"}));

    // A listener that destroys a later sibling: the walk goes on without it.
    log.clear();
    fw::SendToDescendants<IPrefsListener>(&root, [&](IPrefsListener* l) {
        l->OnPreferencesChanging(log);
        // Deleting b also deletes its child b1 and detaches b from the root. The walk must still
        // reach a21, which comes after a1 but before the removed branch.
        if (log.last() == "a1") delete b;
    });
    EXPECT_EQ(log, (QStringList{"a", "a1", "a21"}));
}

} // namespace
