/*
 * Picks the underliner that suits an edit control and holds the word finder and colour it works
 * with. The control becomes the QObject parent, so the underliner dies with it unless it is
 * detached and deleted earlier.
 */
#include "proofread/EditUnderliner.h"

#include "proofread/LineEditUnderliner.h"
#include "proofread/TextEditUnderliner.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

EditUnderliner::EditUnderliner(QWidget* window, Finder finder, QColor color)
    : QObject(window), finder_(std::move(finder)), color_(color) {}

EditUnderliner* EditUnderliner::Create(QWidget* window, Finder finder, QColor color) {
    if (auto* line = qobject_cast<QLineEdit*>(window)) return new LineEditUnderliner(line, std::move(finder), color);
    // QTextEdit and QPlainTextEdit are unrelated classes, so each needs its own cast, but both
    // share one underliner through their document.
    if (auto* text = qobject_cast<QTextEdit*>(window))
        return new TextEditUnderliner(window, text->document(), std::move(finder), color);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(window))
        return new TextEditUnderliner(window, plain->document(), std::move(finder), color);
    return nullptr;
}

void EditUnderliner::SetColor(const QColor& color) {
    color_ = color;
    // The colour is part of the formats already applied, so they must be built again.
    Refresh();
}
