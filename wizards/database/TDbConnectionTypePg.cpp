/*
 * Offers the usable connection kinds in a list and gives the chosen one to the wizard on Next. The
 * choice lives in kind_: it starts as the first usable kind, SetKind or a selection in the list
 * changes it, and the list is refilled to match it. The pointer is borrowed from
 * TDbConnectionKinds, which owns the kinds.
 */
#include "wizards/database/TDbConnectionTypePg.h"

#include "framework/core/strings.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionKinds.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsTypeCaption = 90405;
constexpr unsigned kIdsTypeIntro = 90406;
} // namespace

TDbConnectionTypePg::TDbConnectionTypePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsTypeCaption));
    for (const auto& kind : TDbConnectionKinds::All())
        if (kind->IsAvailable()) {
            kind_ = kind.get();
            break;
        }
}

void TDbConnectionTypePg::SetKind(const TDbConnectionKind* kind) {
    // An unusable kind has no row in the list, so taking it would leave a choice the user cannot
    // see. The earlier choice stays instead.
    if (!kind || !kind->IsAvailable()) return;
    kind_ = kind;
    // Once the controls exist the list is filled again, which also moves the selection and the
    // description.
    if (IsCreated()) OnInitDialog();
}

void TDbConnectionTypePg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(fw::Str(kIdsTypeIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(AddControl<QListWidget>(IDC_KINDS), 1);
    auto* description = AddControl<QLabel>(IDC_DESCRIPTION);
    description->setWordWrap(true);
    description->setMinimumHeight(40);
    layout->addWidget(description);
    OnNotify(IDC_KINDS, fw::Notify::SelChange, [this] {
        auto* list = Item<QListWidget>(IDC_KINDS);
        const QListWidgetItem* item = list ? list->currentItem() : nullptr;
        // The item holds a void pointer made from a TDbConnectionKind pointer, so it must be cast
        // back to exactly that type. With no current item the last choice is kept.
        if (item) kind_ = static_cast<const TDbConnectionKind*>(item->data(Qt::UserRole).value<const void*>());
        ShowDescription();
    });
}

bool TDbConnectionTypePg::OnInitDialog() {
    auto* list = Item<QListWidget>(IDC_KINDS);
    // Clearing and filling the list changes its current item; without the blocker the handler
    // could overwrite kind_ before its row is added.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& kind : TDbConnectionKinds::All()) {
        if (!kind->IsAvailable()) continue;
        auto* item = new QListWidgetItem(kind->Title(), list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void*>(kind.get())));
        if (kind.get() == kind_) list->setCurrentItem(item);
    }
    ShowDescription();
    return true;
}

void TDbConnectionTypePg::ShowDescription() {
    SetDlgItemText(IDC_DESCRIPTION, kind_ ? kind_->Description() : QString());
}

bool TDbConnectionTypePg::OnSetActive() {
    // With no usable kind there is nothing to go on with, so no button is enabled.
    SetWizardButtons(kind_ ? fw::PSWIZB_NEXT : 0);
    return true;
}

int TDbConnectionTypePg::OnWizardNext() {
    auto* wizard = dynamic_cast<TDatabaseWizard*>(GetWizard());
    // -1 stays on this page and 0 goes on. The wizard is told the kind before the page changes,
    // because the settings page depends on it.
    if (!kind_ || !wizard) return -1;
    wizard->OnConnectionKindChosen(*kind_);
    return 0;
}
