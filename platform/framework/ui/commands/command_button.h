#pragma once
// A toolbar button that also shows the indeterminate check state (2) of its command, which a plain
// QToolButton cannot: some of the selected objects have the property and some do not.

#include <QToolButton>

namespace fw {

class CommandButton : public QToolButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    int CheckState() const; // of the default action: 0, 1 or 2

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
