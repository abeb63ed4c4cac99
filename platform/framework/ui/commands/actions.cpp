/*
 * Keeps one shared QAction per command id and builds menus, toolbars and shortcuts from tables
 * around it. Action() creates the object on first use, so the tables can be applied in varying
 * order, and a trigger from whichever place goes to CommandRouter by id. State flows the other
 * way: the update methods ask the router through a CmdUI and apply the result to the action or
 * control. Controls must be bound before the toolbar that shows them is built.
 */
#include "framework/ui/commands/actions.h"

#include "framework/core/strings.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/command_button.h"

#include <QAction>
#include <QBitmap>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace fw {

namespace {

// The first registry built while this is null. When that one is destroyed the pointer becomes
// null, and registries already alive do not take its place.
ActionRegistry* g_main = nullptr;

// Both types are tested because BuildToolBar puts a command on a button of its own: the action is
// then associated with the QToolButton and not with the bar.
bool IsOnToolBar(const QAction* action) {
    for (const QObject* object : action->associatedObjects())
        if (qobject_cast<const QToolBar*>(object) || qobject_cast<const QToolButton*>(object)) return true;
    return false;
}

// The button text of a menu caption: no accelerator marker, no shortcut column.
QString IconTextOf(const QString& menuText) {
    const QString caption = menuText.section(u'\t', 0, 0);
    QString text;
    // "&Save && Close\tCtrl+S" becomes "Save & Close". A lone "&" at the very end has nothing to
    // mark and is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i; // "&&" stands for one "&"
        text += caption[i];
    }
    return text.trimmed();
}

} // namespace

ActionRegistry::ActionRegistry(QObject* parent) : QObject(parent) {
    if (!g_main) g_main = this;
    CommandRouter::Instance().AddClient(this);
}

ActionRegistry::~ActionRegistry() {
    CommandRouter::Instance().RemoveClient(this);
    if (g_main == this) g_main = nullptr;
}

ActionRegistry* ActionRegistry::Main() {
    return g_main;
}

// Null for an unknown id and also for an entry whose pointer is null; in both cases Action() makes
// a new action and stores it under the id.
QAction* ActionRegistry::Find(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.data();
}

QAction* ActionRegistry::Action(int id) {
    if (QAction* existing = Find(id)) return existing;
    auto* action = new QAction(this);
    SetCommandId(action, id);
    // The string of a command id is "status prompt\ntooltip".
    const QString help = Str(static_cast<unsigned>(id));
    // "Saves the file\nSave" gives the status tip "Saves the file" and the tooltip "Save". Without
    // a second part the tooltip and text are left unset.
    const QString prompt = help.section(u'\n', 0, 0);
    const QString tip = help.section(u'\n', 1, 1);
    action->setStatusTip(prompt);
    if (!tip.isEmpty()) {
        action->setToolTip(tip);
        action->setText(tip); // until a menu gives the command its caption
    }
    connect(action, &QAction::triggered, this, [id] { CommandRouter::Instance().Execute(id); });
    actions_[id] = action;
    return action;
}

// The action is shared, so the caption set last shows in every menu that holds the command.
void ActionRegistry::SetMenuText(int id, const QString& text) {
    QAction* action = Action(id);
    action->setText(text);
    action->setIconText(IconTextOf(text));
}

void ActionRegistry::SetAccelerators(const std::vector<AccelSpec>& table, QWidget* window) {
    // Keys are collected per id first because setShortcuts replaces the whole list; setting them
    // row by row would keep only the last key of a command. The first key in the table becomes the
    // primary shortcut.
    std::map<int, QList<QKeySequence>> keys;
    std::vector<int> order;
    for (const AccelSpec& accel : table) {
        if (!keys.count(accel.id)) order.push_back(accel.id);
        keys[accel.id].append(accel.key);
    }
    for (int id : order) {
        QAction* action = Action(id);
        action->setShortcuts(keys[id]);
        action->setShortcutContext(Qt::WindowShortcut);
        // A window shortcut works only through a widget the action belongs to, so this makes keys
        // work for commands that are in no menu or toolbar.
        if (window) window->addAction(action);
    }
}

void ActionRegistry::BindControl(int id, QWidget* control) {
    controls_[id] = control;
}

QWidget* ActionRegistry::BoundControl(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.data();
}

QMenuBar* ActionRegistry::BuildMenuBar(const MenuSpec& menu, QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    for (const MenuSpec& item : menu.sub) {
        if (item.separator)
            bar->addSeparator();
        else if (!item.sub.empty())
            bar->addMenu(BuildMenu(item, bar));
        else if (item.id != 0) {
            if (!item.text.isEmpty()) SetMenuText(item.id, item.text);
            bar->addAction(Action(item.id));
        }
    }
    return bar;
}

QMenu* ActionRegistry::BuildMenu(const MenuSpec& popup, QWidget* parent) {
    auto* menu = new QMenu(popup.text, parent);
    // A submenu is recognised by its entries before its id is looked at, and an entry with neither
    // is skipped. An empty text keeps the caption the command already has.
    for (const MenuSpec& item : popup.sub) {
        if (item.separator)
            menu->addSeparator();
        else if (!item.sub.empty())
            menu->addMenu(BuildMenu(item, menu));
        else if (item.id != 0) {
            if (!item.text.isEmpty()) SetMenuText(item.id, item.text);
            menu->addAction(Action(item.id));
        }
    }
    // Submenus come through this method too, so each level is attached to the router by itself.
    CommandRouter::Instance().AttachMenu(menu);
    return menu;
}

QToolBar* ActionRegistry::BuildToolBar(const ToolbarSpec& table, QWidget* parent) {
    auto* bar = new QToolBar(Str(table.titleId), parent);
    // QMainWindow's saveState and restoreState identify toolbars by object name, so it must stay
    // the same between runs.
    bar->setObjectName(QStringLiteral("Bar%1").arg(table.barId));
    if (table.button.isValid()) bar->setIconSize(table.button);
    const QPixmap strip(QStringLiteral(":/bitmaps/%1.png").arg(table.bitmapId));
    if (!strip.isNull()) SetIconsFromStrip(table, strip);
    for (int id : table.ids) {
        if (id == 0) {
            bar->addSeparator();
        } else if (QWidget* control = BoundControl(id)) {
            bar->addWidget(control);
        } else {
            // Our own button, as QToolBar's would not show the indeterminate state.
            auto* button = new CommandButton(bar);
            button->setDefaultAction(Action(id));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setIconSize(bar->iconSize());
            button->setToolButtonStyle(bar->toolButtonStyle());
            // The bar does not pass its icon size and style on to widgets added with addWidget, so
            // the values are copied above and later changes followed here.
            connect(bar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
            connect(bar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
            bar->addWidget(button);
        }
    }
    return bar;
}

void ActionRegistry::SetIconsFromStrip(const ToolbarSpec& table, const QPixmap& strip) {
    const int width = table.button.width();
    if (width <= 0 || strip.isNull()) return;
    QPixmap images = strip;
    // Pixels of exactly this grey become transparent.
    images.setMask(strip.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
    int index = 0;
    for (int id : table.ids) {
        // Separators have no image in the strip, while bound controls use one up. With width 16
        // and ids 10, 0, 20, command 10 gets the pixels from x = 0 and command 20 those from x =
        // 16.
        if (id == 0) continue;
        // Stops at the first image that does not fit completely: in a strip 40 wide, a third image
        // of 16 would need 48, so that command and those after it keep their icons.
        if ((index + 1) * width > images.width()) break;
        Action(id)->setIcon(QIcon(images.copy(index * width, 0, width, images.height())));
        ++index;
    }
}

void ActionRegistry::UpdateAction(int id, QAction* action) {
    // With the Toolbar kind ApplyToAction leaves the text alone, so an update here cannot change a
    // menu caption.
    CmdUI ui(id, CmdUI::Kind::Toolbar, action);
    CommandRouter::Instance().Update(ui, true);
    ApplyToAction(ui, action);
}

void ActionRegistry::UpdateCommandUI() {
    // Menus update when they open; here the toolbar buttons, the accelerators and the bound controls.
    for (const auto& [id, action] : actions_)
        if (action && (IsOnToolBar(action) || !action->shortcuts().isEmpty())) UpdateAction(id, action);
    for (const auto& [id, control] : controls_) {
        if (!control) continue;
        // Find is used instead of Action, so a control without an action gets null and none is
        // created for it. Only the enabled state is carried over.
        CmdUI ui(id, CmdUI::Kind::Toolbar, Find(id), control);
        CommandRouter::Instance().Update(ui, true);
        if (ui.enableChanged()) control->setEnabled(ui.enabled());
    }
}

// Qt ignores the shortcut of a disabled action, so the enabled state has to be current before a
// key is handled. Actions without shortcuts and bound controls are left to UpdateCommandUI.
void ActionRegistry::UpdateShortcutCommands() {
    for (const auto& [id, action] : actions_)
        if (action && !action->shortcuts().isEmpty()) UpdateAction(id, action);
}

} // namespace fw
