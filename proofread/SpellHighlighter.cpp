/*
 * Asks the finder for the misspelt words of one text block at a time and underlines them; the
 * ranges count from the block's start, as setFormat expects.
 */
#include "proofread/SpellHighlighter.h"

SpellHighlighter::SpellHighlighter(QObject* parent, EditUnderliner::Finder finder, QColor color)
    : QSyntaxHighlighter(parent), finder_(std::move(finder)), color_(color) {}

void SpellHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(color_);
    for (const WordRange& range : finder_(text))
        setFormat(range.start, range.length, format);
}
