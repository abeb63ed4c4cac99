#pragma once
// Messages between windows that are not plain calls: registered messages (one id per name, the same in
// every process, so that two instances of the program agree), a target that handles them synchronously
// or in posting order, and the walk that tells every descendant window of a change.

#include <QPointer>
#include <QWidget>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class RegisteredMessage {
public:
    // The id is 0xC000 + (32-bit FNV-1a of the name's bytes) % 0x4000, the range of registered messages.
    explicit RegisteredMessage(std::string_view name);
    static unsigned IdFor(std::string_view name);

    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    unsigned id_;
};

class MessageTarget {
public:
    using Handler = std::function<intptr_t(const std::any& payload)>;

    MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;
    virtual ~MessageTarget();

    void Handle(const RegisteredMessage& message, Handler handler);
    // Runs the handler at once and returns its result; 0 when the message is not handled. A handler's
    // exception reaches the sender, as from any other call.
    intptr_t Send(const RegisteredMessage& message, const std::any& payload = {});
    // Queues the message; queued messages arrive in the order they were posted, after the current event,
    // and not at all once the target is gone. A handler's exception goes to the unhandled-exception handler.
    void Post(const RegisteredMessage& message, std::any payload = {});

private:
    struct State;
    std::shared_ptr<State> state_;
};

namespace detail {
std::vector<QPointer<QWidget>> ChildWidgets(QWidget* parent);

template <class I, class F> void SendToDescendants(QWidget* parent, F& f) {
    for (const QPointer<QWidget>& child : ChildWidgets(parent)) {
        if (!child) continue; // destroyed by an earlier call
        if (I* target = dynamic_cast<I*>(child.data())) f(target);
        if (child) SendToDescendants<I>(child.data(), f);
    }
}
} // namespace detail

// Calls f(I*) for every descendant widget of root (not root itself) that implements I: depth first, each
// widget before its children, siblings in stacking order from the bottom.
template <class I, class F> void SendToDescendants(QWidget* root, F&& f) {
    if (root) detail::SendToDescendants<I>(root, f);
}

} // namespace fw
