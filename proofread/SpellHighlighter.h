#pragma once
// Underlines misspelt words in a text document, block by block as the user types.

#include "proofread/EditUnderliner.h"

#include <QSyntaxHighlighter>

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellHighlighter(QObject* parent, EditUnderliner::Finder finder, QColor color);

    void SetColor(const QColor& color) { color_ = color; }

protected:
    void highlightBlock(const QString& text) override;

private:
    EditUnderliner::Finder finder_;
    QColor color_;
};
