/*
 * Hangs a SpellHighlighter on a text document and reads the result back from the block layouts
 * instead of keeping its own list. The constructor runs the first pass, Refresh repeats it with
 * the current colour, and Detach takes the highlighter off the document. Both pointers are
 * guarded, because Qt may destroy the document or the highlighter first.
 */
#include "proofread/TextEditUnderliner.h"

#include "proofread/SpellHighlighter.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

TextEditUnderliner::TextEditUnderliner(QWidget* window, QTextDocument* document, Finder finder, QColor color)
    : EditUnderliner(window, finder, color), document_(document) {
    highlighter_ = new SpellHighlighter(this, std::move(finder), color);
    highlighter_->setDocument(document);
    // Setting the document queues a full pass and, until that ran, leaves edits unhighlighted: run it now.
    QCoreApplication::sendPostedEvents(highlighter_, QEvent::MetaCall);
}

void TextEditUnderliner::Detach() {
    if (highlighter_) highlighter_->setDocument(nullptr);
}

void TextEditUnderliner::Refresh() {
    if (!highlighter_) return;
    highlighter_->SetColor(color_);
    highlighter_->rehighlight();
}

std::vector<WordRange> TextEditUnderliner::Underlined() const {
    std::vector<WordRange> ranges;
    if (!document_) return ranges;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        if (!block.layout()) continue;
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() != QTextCharFormat::SpellCheckUnderline) continue;
            // Format ranges count from their block, the result from the document: a block at 20
            // with a range at 3 gives 23.
            const int start = block.position() + range.start;
            ranges.push_back({start, range.length, block.text().mid(range.start, range.length)});
        }
    }
    return ranges;
}
