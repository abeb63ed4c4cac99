#pragma once
// The state request of one command for one user-interface element (a menu item, a toolbar button or
// control, a status pane) or for the check that runs before a command executes. Update handlers call
// Enable/SetCheck/SetRadio/SetText; the caller that built the CmdUI applies what they asked for.

#include <QString>
#include <optional>

class QAction;
class QWidget;

namespace fw {

class CmdUI {
public:
    // Probe: the check before a command runs; only Enable is recorded.
    enum class Kind { Menu, Toolbar, Pane, Probe };

    CmdUI(int id, Kind kind, QAction* action = nullptr, QWidget* control = nullptr);
    // A request that only asks whether some target has a command handler for id; nothing runs.
    static CmdUI HandlerQuery(int id);

    const int id;
    const Kind kind;

    void Enable(bool on = true);
    void SetCheck(int state = 1); // 0 unchecked, 1 checked, 2 indeterminate
    void SetRadio(bool on = true);
    void SetText(const QString& text); // menu items and panes only; a "\t" starts the shortcut column
    // The handler leaves the decision to the next target in the chain.
    void ContinueRouting();

    QAction* action() const { return action_; }
    QWidget* control() const { return control_; } // a value control bound to the command, or null

    bool enabled() const { return enabled_; }
    bool enableChanged() const { return enableChanged_; }
    std::optional<int> check() const { return check_; }
    bool radio() const { return radio_; }
    std::optional<QString> text() const { return text_; }

    bool IsHandlerQuery() const { return handlerQuery_; }
    // Used by the dispatch: clears the continue flag and returns whether it was set.
    bool TakeContinueRouting();

private:
    QAction* action_;
    QWidget* control_;
    bool enabled_ = true;
    bool enableChanged_ = false;
    bool radio_ = false;
    bool continueRouting_ = false;
    bool handlerQuery_ = false;
    std::optional<int> check_;
    std::optional<QString> text_;
};

} // namespace fw
