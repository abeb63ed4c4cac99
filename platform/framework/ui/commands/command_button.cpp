/*
 * Paints a toolbar button by the check state of its default action: QToolButton draws 0 and 1, and
 * this class draws 2 itself.
 */
#include "framework/ui/commands/command_button.h"

#include "framework/ui/commands/action_state.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace fw {

CommandButton::CommandButton(QWidget* parent) : QToolButton(parent) {}

int CommandButton::CheckState() const {
    return CheckStateOf(defaultAction());
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (CheckState() != 2) {
        QToolButton::paintEvent(event);
        return;
    }
    // Indeterminate: drawn pressed but not "on", covered with a light hatch, as the classic toolbars did.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_On;
    option.state |= QStyle::State_NoChange | QStyle::State_Sunken;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // The hatch goes on last, because the button would otherwise paint over it; the partial alpha
    // (110 of 255) and the two-pixel inset keep icon and frame visible.
    QColor hatch = palette().color(QPalette::Highlight);
    hatch.setAlpha(110);
    painter.fillRect(rect().adjusted(2, 2, -2, -2), QBrush(hatch, Qt::Dense5Pattern));
}

} // namespace fw
