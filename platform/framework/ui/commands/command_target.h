#pragma once
// An object that takes commands: its handler table stands for a message map. OnCmdMsg handles a command
// with the object's own table; classes that pass commands on (view → document, frame → active view →
// self → application) override OnCmdMsg and use RouteToNext.

#include "framework/ui/commands/cmdui.h"

#include <QMetaType>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

namespace fw {

// The parameter of a control notification (CBN_DROPDOWN and the like), routed like a command.
struct ControlNotification {
    int code = 0;
};

class CommandTarget {
public:
    CommandTarget();
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget();

    // ui == nullptr: execute the command (param carries a control's value or a ControlNotification);
    // ui != nullptr: run its update handler (or, for CmdUI::HandlerQuery, report a command handler).
    // Returns true when this object (or one it routed to) handled it.
    virtual bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param);

protected:
    template <class C> void OnCommand(int id, void (C::*handler)()) {
        C* self = static_cast<C*>(this);
        OnCommand(id, [self, handler] { (self->*handler)(); });
    }
    void OnCommand(int id, std::function<void()> handler);

    template <class C> void OnCommandRange(int first, int last, void (C::*handler)(int id)) {
        C* self = static_cast<C*>(this);
        OnCommandRange(first, last, [self, handler](int id) { (self->*handler)(id); });
    }
    void OnCommandRange(int first, int last, std::function<void(int id)> handler);

    template <class C> void OnUpdate(int id, void (C::*handler)(CmdUI&)) {
        C* self = static_cast<C*>(this);
        OnUpdateRange(id, id, [self, handler](CmdUI& ui) { (self->*handler)(ui); });
    }
    void OnUpdate(int id, std::function<void(CmdUI&)> handler);
    template <class C> void OnUpdateRange(int first, int last, void (C::*handler)(CmdUI&)) {
        C* self = static_cast<C*>(this);
        OnUpdateRange(first, last, [self, handler](CmdUI& ui) { (self->*handler)(ui); });
    }
    void OnUpdateRange(int first, int last, std::function<void(CmdUI&)> handler);

    // A command that carries a value (a combo's text, a colour).
    void OnCommandValue(int id, std::function<void(const QVariant&)> handler);
    void OnControlNotify(int id, int code, std::function<void()> handler);

    // Offers the message to each target in turn; the first that handles it ends the walk.
    static bool RouteToNext(int id, CmdUI* ui, const QVariant& param, std::initializer_list<CommandTarget*> next);

private:
    enum class EntryKind { Command, Update, Notify };
    struct Entry {
        EntryKind kind;
        int first;
        int last;
        int code;
        std::function<void(int id, CmdUI* ui, const QVariant& param)> call;
    };
    const Entry* Find(EntryKind kind, int id, int code = 0) const;

    std::vector<Entry> entries_;
};

} // namespace fw

Q_DECLARE_METATYPE(fw::ControlNotification)
