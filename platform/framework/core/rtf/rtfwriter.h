#pragma once
// Writes a QTextDocument as RTF in the subset ReadRtf reads back: a font table, a colour table and
// per run the font, size, bold, italic, underline, strike-out, colour, back colour, superscript and
// subscript; paragraphs with their alignment and bullets. Characters outside Windows-1252 are written as
// \uN with a '?' fallback.

#include <QString>

class QTextDocument;

namespace fw {

QString WriteRtf(const QTextDocument& doc);
// Text escaped for an RTF body (backslash, braces, tabs, line breaks, non-ASCII characters).
QString EscapeRtfText(const QString& text);

} // namespace fw
