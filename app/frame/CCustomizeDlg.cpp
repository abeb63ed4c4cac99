/*
 * Shows the toolbars and their buttons as a tree of check boxes and applies the ticks when the
 * user confirms. OnInitDialog reads the state from the live bars of the frame, and OnOK walks the
 * same tree back to them, finding each bar again by the id kept in its item. Nothing on the bars
 * changes before OnOK.
 */
#include "app/frame/CCustomizeDlg.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/MainFrameBars.h"
#include "app/frame/ToolbarButtons.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/profile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsCustomizeTitle = 90100;
constexpr unsigned kIdsCustomizePrompt = 90101;
constexpr int kCustomizeIdRole = Qt::UserRole;

// What a user calls a button: its menu or tooltip text without the mnemonic.
QString CustomizeButtonName(int id, QAction* entry) {
    // The sources are tried in order: the action's text, the last line of the command's string,
    // the bar entry's own text and at last the number. An action text of "&Open...\tCtrl+O" ends
    // as "Open...", since the part from the tab on and the ampersands are cut.
    QString name;
    if (fw::ActionRegistry* registry = fw::ActionRegistry::Main()) name = registry->Action(id)->text();
    if (name.isEmpty()) name = fw::Str(unsigned(id)).section(QLatin1Char('\n'), -1);
    if (name.isEmpty()) name = entry->text();
    name = name.section(QLatin1Char('\t'), 0, 0);
    name.remove(QLatin1Char('&'));
    return name.isEmpty() ? QString::number(id) : name;
}

} // namespace

CCustomizeDlg::CCustomizeDlg(CMainFrame& frame, QWidget* parent) : fw::Dialog(IDD, parent), frame_(frame) {}

void CCustomizeDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsCustomizeTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsCustomizePrompt), this));
    bars_ = AddControl<QTreeWidget>(IDC_BARS);
    bars_->setHeaderHidden(true);
    bars_->setMinimumSize(320, 360);
    layout->addWidget(bars_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

bool CCustomizeDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    for (const fw::ToolbarSpec& spec : MainToolbars()) {
        QToolBar* bar = frame_.findChild<QToolBar*>(QStringLiteral("Bar%1").arg(spec.barId));
        // A bar that the frame does not have gets no item, so OnOK leaves it alone too.
        if (!bar) continue;
        auto* barItem = new QTreeWidgetItem(bars_, {fw::Str(spec.titleId)});
        barItem->setData(0, kCustomizeIdRole, spec.barId);
        // isHidden() reports the bar's own state, while isVisible() would also be false for a
        // shown bar whose window is not on screen.
        barItem->setCheckState(0, bar->isHidden() ? Qt::Unchecked : Qt::Checked);
        for (const auto& [id, entry] : ToolbarEntries(*bar, spec.ids)) {
            auto* item = new QTreeWidgetItem(barItem, {CustomizeButtonName(id, entry)});
            item->setData(0, kCustomizeIdRole, id);
            item->setCheckState(0, entry->isVisible() ? Qt::Checked : Qt::Unchecked);
            if (QAction* action = fw::ActionRegistry::Main() ? fw::ActionRegistry::Main()->Action(id) : nullptr)
                item->setIcon(0, action->icon());
        }
    }
    bars_->expandAll();
    return true;
}

void CCustomizeDlg::OnOK() {
    fw::App* app = fw::App::Instance();
    for (int i = 0; i < bars_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* barItem = bars_->topLevelItem(i);
        const int barId = barItem->data(0, kCustomizeIdRole).toInt();
        QToolBar* bar = frame_.findChild<QToolBar*>(QStringLiteral("Bar%1").arg(barId));
        if (!bar) continue;
        QList<int> hidden;
        for (int j = 0; j < barItem->childCount(); ++j)
            if (barItem->child(j)->checkState(0) != Qt::Checked)
                hidden.append(barItem->child(j)->data(0, kCustomizeIdRole).toInt());
        // The item knows only the bar's id, so the command ids that ApplyHiddenButtons needs are
        // looked up in the toolbar table again.
        for (const fw::ToolbarSpec& spec : MainToolbars())
            if (spec.barId == barId) ApplyHiddenButtons(*bar, spec.ids, hidden);
        bar->setVisible(barItem->checkState(0) == Qt::Checked);
        // Only the hidden buttons are stored here. Without an application object the choice still
        // takes effect on the bars but is not kept.
        if (app) SaveHiddenButtons(app->GetProfile(), barId, hidden);
    }
    EndDialog(fw::IDOK);
}
