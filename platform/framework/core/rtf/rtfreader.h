#pragma once
// Reads the RTF that rich-text editing, the clipboard and the data wizards produce into a
// QTextDocument: font and colour tables, font, size (points), bold, italic, underline, strike-out,
// colours, back colours, superscript and subscript, paragraph alignment, bulleted paragraphs (legacy
// paragraph numbering), paragraphs and line breaks, tabs, \uN Unicode and \'hh bytes (Windows-1252).
// Unknown control words are ignored and destinations marked \* are skipped.
//
// Damaged input never fails hard: nesting is bounded, numbers are clamped and the text read so far is
// kept. The result says whether the input was sound.

#include <QString>

class QTextDocument;

namespace fw {

struct RtfReadLimits {
    int maxDepth = 64;            // deeper groups are skipped
    qsizetype maxInput = 8 << 20; // characters read; the rest is ignored
};

enum class RtfStatus {
    ok,
    notRtf,     // does not start with "{\rtf"
    unbalanced, // groups left open at the end, or text after the document's closing brace
    tooDeep,    // groups nested beyond the limit (skipped)
    truncated,  // input longer than the limit
};

// Replaces the document's contents. Point sizes are set with QTextCharFormat::setFontPointSize.
RtfStatus ReadRtf(const QString& rtf, QTextDocument& doc, const RtfReadLimits& limits = {});
inline bool IsSoundRtf(RtfStatus s) {
    return s == RtfStatus::ok;
}

} // namespace fw
