/*
 * Derives message ids from names and delivers messages by id to handlers kept in a map. Send calls
 * the handler within the sender's call, while Post queues the call on the application object and
 * runs it through GuardDispatch. Both look the handler up at delivery, so one registered after a
 * Post still gets the queued message.
 */
#include "framework/ui/messages.h"

#include "framework/ui/dialogs/dispatch_guard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <unordered_map>

namespace fw {

namespace {

constexpr unsigned kFirstRegisteredMessage = 0xC000;
// Ids run from 0xC000 to 0xFFFF; names whose hashes agree modulo 0x4000 get the same id and so
// share one handler slot.
constexpr unsigned kRegisteredMessageCount = 0x4000;

uint32_t Fnv1a(std::string_view bytes) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

RegisteredMessage::RegisteredMessage(std::string_view name) : name_(name), id_(IdFor(name)) {}

unsigned RegisteredMessage::IdFor(std::string_view name) {
    return kFirstRegisteredMessage + Fnv1a(name) % kRegisteredMessageCount;
}

// Held by shared_ptr so that a queued message can watch it weakly and find out whether the target
// still exists.
struct MessageTarget::State {
    std::unordered_map<unsigned, Handler> handlers;
};

MessageTarget::MessageTarget() : state_(std::make_shared<State>()) {}

MessageTarget::~MessageTarget() = default;

void MessageTarget::Handle(const RegisteredMessage& message, Handler handler) {
    state_->handlers[message.id()] = std::move(handler);
}

intptr_t MessageTarget::Send(const RegisteredMessage& message, const std::any& payload) {
    const auto it = state_->handlers.find(message.id());
    if (it == state_->handlers.end() || !it->second) return 0;
    const Handler handler = it->second; // the handler may replace itself
    return handler(payload);
}

void MessageTarget::Post(const RegisteredMessage& message, std::any payload) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    std::weak_ptr<State> state = state_;
    const unsigned id = message.id();
    QMetaObject::invokeMethod(
        app,
        [state, id, payload = std::move(payload)] {
            // Keeps the map alive while the handler runs, even if the handler destroys the target.
            const std::shared_ptr<State> alive = state.lock();
            if (!alive) return;
            const auto it = alive->handlers.find(id);
            if (it == alive->handlers.end() || !it->second) return;
            const Handler handler = it->second;
            GuardDispatch([&] { handler(payload); });
        },
        Qt::QueuedConnection);
}

namespace detail {

std::vector<QPointer<QWidget>> ChildWidgets(QWidget* parent) {
    std::vector<QPointer<QWidget>> children;
    // QPointers, because a call on one child may destroy a later one in the list.
    for (QObject* child : parent->children())
        if (child->isWidgetType()) children.emplace_back(static_cast<QWidget*>(child));
    return children;
}

} // namespace detail

} // namespace fw
