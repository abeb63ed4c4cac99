#pragma once
// The main window's status bar: a row of panes named by command ids. Pane 0 (id 0) holds the message
// text and stretches; every other pane is as wide as the string of its id and shows what the update
// handler of that id gives it. A pane its handler disables keeps its text but shows none, which is how
// the keyboard indicators CAP, NUM and SCRL stay blank (their lock states are not available here).

#include "framework/ui/commands/router.h"

#include <QStatusBar>
#include <QString>
#include <initializer_list>
#include <vector>

class QLabel;

namespace fw {

class StatusBar : public QStatusBar, public CommandUIClient {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // Replaces the panes. False, and nothing changed, when an id other than 0 has no string.
    bool SetIndicators(const std::vector<int>& ids);
    bool SetIndicators(std::initializer_list<int> ids) { return SetIndicators(std::vector<int>(ids)); }

    int PaneCount() const { return static_cast<int>(panes_.size()); }
    int PaneId(int index) const;
    int CommandToIndex(int id) const; // -1 when no pane has that id

    bool SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const; // the text, also while the pane is disabled
    QString ShownPaneText(int index) const;
    bool IsPaneEnabled(int index) const;
    // The width available to the text, in pixels (the widest text of the pane's string to begin with).
    int PaneWidth(int index) const;
    void SetPaneWidth(int index, int width);

    // The idle pass: runs the update handler of every pane's id (CmdUI::Kind::Pane).
    void UpdateCommandUI() override;

private:
    struct Pane {
        int id = 0;
        QString text;
        bool enabled = true;
        int width = 0;
        QLabel* label = nullptr;
    };
    bool Valid(int index) const { return index >= 0 && index < PaneCount(); }
    void Show(Pane& pane);

    std::vector<Pane> panes_;
};

} // namespace fw
