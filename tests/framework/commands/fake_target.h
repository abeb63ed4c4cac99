#pragma once
// A command target for tests: handlers are registered from outside, every command it runs is logged
// with the target's name, and it passes what it does not handle to the next target.

#include "framework/ui/commands/command_target.h"

#include <QString>
#include <QStringList>

namespace cmdtest {

class FakeTarget : public fw::CommandTarget {
public:
    FakeTarget(QString name, QStringList& log, FakeTarget* next = nullptr)
        : name_(std::move(name)), log_(log), next_(next) {}

    bool OnCmdMsg(int id, fw::CmdUI* ui, const QVariant& param) override {
        return CommandTarget::OnCmdMsg(id, ui, param) || RouteToNext(id, ui, param, {next_});
    }

    // A command handler that logs "<name>:<id>".
    void Command(int id) {
        OnCommand(id, [this, id] { log_ << QStringLiteral("%1:%2").arg(name_).arg(id); });
    }
    void CommandRange(int first, int last) {
        OnCommandRange(first, last, [this](int id) { log_ << QStringLiteral("%1:%2").arg(name_).arg(id); });
    }
    using CommandTarget::OnCommand;
    using CommandTarget::OnCommandValue;
    using CommandTarget::OnControlNotify;
    using CommandTarget::OnUpdate;
    using CommandTarget::OnUpdateRange;

private:
    QString name_;
    QStringList& log_;
    FakeTarget* next_;
};

// view → document → frame, with the view as the router's root.
struct Chain {
    QStringList log;
    FakeTarget frame{QStringLiteral("frame"), log};
    FakeTarget document{QStringLiteral("document"), log, &frame};
    FakeTarget view{QStringLiteral("view"), log, &document};
};

} // namespace cmdtest
