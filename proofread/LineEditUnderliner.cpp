/*
 * Shows underlines in a line edit by sending it formats whenever its text changes. Refresh asks
 * the finder for the words, and Apply records and sends them; each call replaces the earlier set,
 * so an empty list clears the underlines.
 */
#include "proofread/LineEditUnderliner.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>

LineEditUnderliner::LineEditUnderliner(QLineEdit* edit, Finder finder, QColor color)
    : EditUnderliner(edit, std::move(finder), color), edit_(edit) {
    connect(edit, &QLineEdit::textChanged, this, &LineEditUnderliner::Refresh);
    Refresh();
}

void LineEditUnderliner::Detach() {
    if (!edit_) return;
    // The signal is cut before clearing, so later typing cannot bring the underlines back.
    disconnect(edit_, nullptr, this, nullptr);
    Apply({});
}

void LineEditUnderliner::Refresh() {
    if (!edit_) return;
    Apply(finder_(edit_->text()));
}

void LineEditUnderliner::Apply(const std::vector<WordRange>& ranges) {
    // A read-only line edit takes no input-method events, so it shows no underlines.
    underlined_ = edit_->isReadOnly() ? std::vector<WordRange>{} : ranges;
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(color_);
    QList<QInputMethodEvent::Attribute> attributes;
    // The event's positions count from the cursor.
    const int cursor = edit_->cursorPosition();
    // With the cursor at 4, a word starting at 10 is sent as 6 and one starting at 2 as -2.
    for (const WordRange& range : underlined_)
        attributes.append({QInputMethodEvent::TextFormat, range.start - cursor, range.length, format});
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(edit_, &event);
}
