/*
 * Stacks a caption button above a content widget and shows or hides the content as the button is
 * toggled. The button's checked state is the only record of whether the group is expanded. A click
 * arrives through the toggled signal and either is undone or goes on to SetExpanded, which code
 * may also call directly.
 */
#include "app/toolbox/TToolboxGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

TToolboxGroup::TToolboxGroup(int id, const QString& caption, QWidget* content, QWidget* parent)
    : QWidget(parent), id_(id), caption_(new QToolButton(this)), content_(content) {
    setObjectName(QStringLiteral("ToolboxGroup%1").arg(id));
    caption_->setText(caption);
    caption_->setCheckable(true);
    caption_->setChecked(true);
    caption_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    caption_->setArrowType(Qt::DownArrow);
    caption_->setAutoRaise(true);
    caption_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    if (content_) {
        content_->setParent(this);
        layout->addWidget(content_);
    }
    // The signal comes after the button has already changed, so refusing means putting the old
    // state back, with signals blocked to keep this handler from running again.
    connect(caption_, &QToolButton::toggled, this, [this](bool on) {
        if (!enabled_ || !expandable_) {
            // A click on a disabled or fixed group changes nothing.
            const QSignalBlocker block(caption_);
            caption_->setChecked(!on);
            return;
        }
        SetExpanded(on);
    });
}

bool TToolboxGroup::IsExpanded() const {
    return caption_->isChecked();
}

// Works on a disabled or fixed group too: with the signals blocked, the toggled handler can't undo
// the change.
void TToolboxGroup::SetExpanded(bool expanded) {
    const QSignalBlocker block(caption_);
    caption_->setChecked(expanded);
    caption_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (content_) content_->setVisible(expanded);
}

void TToolboxGroup::SetGroupEnabled(bool enabled) {
    enabled_ = enabled;
    caption_->setEnabled(enabled);
    if (content_) content_->setEnabled(enabled);
}
