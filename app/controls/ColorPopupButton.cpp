/*
 * Builds two toolbar buttons with pop-up menus that feed the command router or the action
 * registry. In the colour button, a swatch or a click on the button itself goes through Choose,
 * which stores the colour, emits the signal and runs the button's command with it. The
 * "Transparent" and "More Colors..." entries run their own commands directly and leave the stored
 * colour alone. The pen-width button only gathers actions, taken from the main registry when there
 * is one.
 */
#include "app/controls/ColorPopupButton.h"

#include "framework/core/strings.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>
#include <array>

namespace {

// Listed row by row for a grid eight wide; the constructor derives each place from the index, so
// the order here is the order on screen.
const std::array<QRgb, 40> kSwatches{0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
                                     0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
                                     0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
                                     0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
                                     0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel outline reaches one pixel past the given width and height, so 13 covers the
    // 14-pixel icon to its edge.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

ColorPopupButton::ColorPopupButton(int commandId, int selectorId, int moreId, int transparentId, QWidget* parent)
    : QToolButton(parent), commandId_(commandId) {
    setObjectName(QStringLiteral("ColorPopup%1").arg(commandId));
    setPopupMode(QToolButton::MenuButtonPopup);
    setAutoRaise(true);
    auto* menu = new QMenu(this);
    if (transparentId != 0) {
        QAction* transparent = menu->addAction(fw::Str(static_cast<unsigned>(transparentId)));
        connect(transparent, &QAction::triggered, this,
                [transparentId] { fw::CommandRouter::Instance().Execute(transparentId); });
    }
    auto* grid = new QWidget(menu);
    grid->setObjectName(QStringLiteral("ColorSelector%1").arg(selectorId));
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    for (size_t i = 0; i < kSwatches.size(); ++i) {
        const QColor color = QColor::fromRgb(kSwatches[i]);
        auto* swatch = new QToolButton(grid);
        swatch->setIcon(Swatch(color));
        swatch->setAutoRaise(true);
        swatch->setToolTip(color.name());
        connect(swatch, &QToolButton::clicked, this, [this, color, menu] {
            // A click on a widget inside a QWidgetAction does not close the menu by itself. It is
            // closed before the command runs.
            menu->close();
            Choose(color);
        });
        // Index 10, for example, goes to row 1, column 2.
        layout->addWidget(swatch, static_cast<int>(i / 8), static_cast<int>(i % 8));
    }
    auto* gridAction = new QWidgetAction(menu);
    // The action takes ownership of the grid.
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();
    QAction* more = menu->addAction(fw::Str(static_cast<unsigned>(moreId)));
    connect(more, &QAction::triggered, this, [moreId] { fw::CommandRouter::Instance().Execute(moreId); });
    setMenu(menu);
    // In MenuButtonPopup mode only the arrow part opens the menu; the main part emits clicked and
    // applies the current colour again.
    connect(this, &QToolButton::clicked, this, [this] { Choose(color_); });
    // Draws the icon for the starting colour. SetColor, unlike Choose, emits nothing and runs no
    // command.
    SetColor(color_);
}

void ColorPopupButton::SetColor(const QColor& color) {
    color_ = color;
    setIcon(Swatch(color));
}

// The colour and icon are updated first, so a listener or command that calls GetColor already sees
// the new colour.
void ColorPopupButton::Choose(const QColor& color) {
    SetColor(color);
    emit colorChosen(color);
    fw::CommandRouter::Instance().Execute(commandId_, QVariant::fromValue(color));
}

PenWidthPopupButton::PenWidthPopupButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("PenWidthPopup"));
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    // Takes the part after the first line break of the string; a string without one gives an empty
    // text.
    setText(fw::Str(39019).section(QLatin1Char('\n'), 1));
    auto* menu = new QMenu(this);
    const std::array<const char*, 5> captions{"1 pt", "2 pt", "5 pt", "10 pt", "18 pt"};
    for (int i = 0; i < 5; ++i) {
        // Runs from 39020 for "1 pt" to 39024 for "18 pt", so the captions must stay in command
        // order.
        const int id = 39020 + i;
        QAction* action =
            fw::ActionRegistry::Main() ? fw::ActionRegistry::Main()->Action(id) : menu->addAction(QString());
        // A text the action already has wins over the caption. A registry action is shared, so a
        // caption set here shows wherever else that action appears.
        if (action->text().isEmpty()) action->setText(QString::fromLatin1(captions[static_cast<size_t>(i)]));
        // Adding an action the menu already holds moves it to the end instead of doubling it, so
        // both sources can pass through here.
        menu->addAction(action);
    }
    setMenu(menu);
}
