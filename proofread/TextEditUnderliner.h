#pragma once
// Check-as-you-type in a QTextEdit or QPlainTextEdit, through a highlighter on its document.

#include "proofread/EditUnderliner.h"

#include <QPointer>

class QTextDocument;
class SpellHighlighter;

class TextEditUnderliner : public EditUnderliner {
    Q_OBJECT
public:
    TextEditUnderliner(QWidget* window, QTextDocument* document, Finder finder, QColor color);

    void Refresh() override;
    void Detach() override;
    std::vector<WordRange> Underlined() const override;

private:
    QPointer<QTextDocument> document_;
    QPointer<SpellHighlighter> highlighter_;
};
