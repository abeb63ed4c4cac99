/*
 * Shows a row of labels, one for each pane, whose text comes first from the string table and later
 * from command update handlers. SetIndicators builds the panes; the setters and UpdateCommandUI
 * change the stored state and then the label. The bar stays registered with the command router
 * from construction to destruction. A pane keeps its text apart from its label, so a disabled one
 * can go blank and come back.
 */
#include "framework/ui/status_bar.h"

#include "framework/core/strings.h"
#include "framework/ids.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace fw {

namespace {

constexpr int kTextMargin = 3; // on each side of a pane's text

bool IsKeyIndicator(int id) {
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL;
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    CommandRouter::Instance().AddClient(this);
}

StatusBar::~StatusBar() {
    CommandRouter::Instance().RemoveClient(this);
}

bool StatusBar::SetIndicators(const std::vector<int>& ids) {
    std::vector<QString> texts;
    for (int id : ids) {
        if (id == ID_SEPARATOR) {
            // Only a separator at the front gets the idle text; a later one starts empty and so
            // with width 0.
            texts.push_back(texts.empty() ? Str(AFX_IDS_IDLEMESSAGE) : QString()); // the idle text "Ready"
            continue;
        }
        const std::optional<QString> text = LoadString(static_cast<unsigned>(id));
        if (!text) return false;
        texts.push_back(*text);
    }

    for (Pane& pane : panes_) {
        // removeWidget only takes the label off the bar and does not delete it, so that is done
        // here.
        removeWidget(pane.label);
        delete pane.label;
    }
    panes_.clear();

    const QFontMetrics metrics(font());
    for (size_t i = 0; i < ids.size(); ++i) {
        Pane pane;
        pane.id = ids[i];
        pane.text = texts[i];
        pane.enabled = !IsKeyIndicator(pane.id);
        pane.label = new QLabel(this);
        pane.label->setTextFormat(Qt::PlainText);
        pane.label->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
        if (i == 0) {
            addWidget(pane.label, 1); // a status prompt shown by showMessage() covers this pane only
        } else {
            // The margins are added outside the text width: a string 30 pixels wide gives width 30
            // and a label of 36.
            pane.width = metrics.horizontalAdvance(pane.text);
            pane.label->setFixedWidth(pane.width + 2 * kTextMargin);
            addPermanentWidget(pane.label);
        }
        panes_.push_back(pane);
        Show(panes_.back());
    }
    return true;
}

int StatusBar::PaneId(int index) const {
    return Valid(index) ? panes_[index].id : ID_SEPARATOR;
}

int StatusBar::CommandToIndex(int id) const {
    for (int i = 0; i < PaneCount(); ++i)
        if (panes_[i].id == id) return i;
    return -1;
}

bool StatusBar::SetPaneText(int index, const QString& text) {
    if (!Valid(index)) return false;
    panes_[index].text = text;
    Show(panes_[index]);
    return true;
}

QString StatusBar::GetPaneText(int index) const {
    return Valid(index) ? panes_[index].text : QString();
}

QString StatusBar::ShownPaneText(int index) const {
    return Valid(index) ? panes_[index].label->text() : QString();
}

bool StatusBar::IsPaneEnabled(int index) const {
    return Valid(index) && panes_[index].enabled;
}

int StatusBar::PaneWidth(int index) const {
    return Valid(index) ? panes_[index].width : 0;
}

void StatusBar::SetPaneWidth(int index, int width) {
    // Pane 0 stretches with the bar, so a fixed width is refused.
    if (!Valid(index) || index == 0) return;
    panes_[index].width = std::max(0, width);
    panes_[index].label->setFixedWidth(panes_[index].width + 2 * kTextMargin);
}

void StatusBar::Show(Pane& pane) {
    pane.label->setText(pane.enabled ? pane.text : QString());
}

void StatusBar::UpdateCommandUI() {
    for (Pane& pane : panes_) {
        // Separators have no command to ask, and key indicators stay disabled as SetIndicators
        // left them.
        if (pane.id == ID_SEPARATOR || IsKeyIndicator(pane.id)) continue;
        CmdUI ui(pane.id, CmdUI::Kind::Pane);
        // A pane without an update handler keeps what it shows.
        CommandRouter::Instance().Update(ui, false);
        // Whatever the handler left alone is kept from the pass before.
        if (ui.enableChanged()) pane.enabled = ui.enabled();
        if (const auto text = ui.text()) pane.text = *text;
        Show(pane);
    }
}

} // namespace fw
