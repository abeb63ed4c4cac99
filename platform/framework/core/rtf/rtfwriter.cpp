/*
 * Turns a QTextDocument into RTF text in one pass over its blocks and fragments. The body is built
 * first, because font and colour numbers are handed out as runs first use them; the header with
 * the finished tables is then put in front of it. Each run becomes its own brace group, so its
 * formatting ends with the group, and its text goes through EscapeRtfText.
 */
#include "framework/core/rtf/rtfwriter.h"

#include "framework/core/codepage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>
#include <vector>

namespace fw {
namespace {

// Returns the position of v and appends it when it is new. Entries are never moved or removed, so
// a number already written into the body stays valid.
int IndexOf(std::vector<QString>& list, const QString& v) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == v) return int(i);
    list.push_back(v);
    return int(list.size()) - 1;
}

// The same for colours. The result counts from 0, while the callers write it plus 1, since entry 0
// of the RTF colour table is the automatic colour.
int IndexOf(std::vector<QRgb>& list, QRgb v) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == v) return int(i);
    list.push_back(v);
    return int(list.size()) - 1;
}

QString FamilyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return doc.defaultFont().family();
}

// Strips the characters that would end a font table entry or be read as RTF syntax. A name left
// empty becomes Arial, so no entry is nameless.
QString FontName(const QString& name) {
    QString out = name;
    out.remove(u';').remove(u'{').remove(u'}').remove(u'\\');
    return out.isEmpty() ? QStringLiteral("Arial") : out;
}

} // namespace

QString EscapeRtfText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += u'\\';
            out += c;
        } else if (u == '\t') {
            // The trailing space ends the control word and is swallowed by the reader; without it,
            // following letters would join the word.
            out += QLatin1String("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += QLatin1String("\\line ");
        } else if (u == '\r') {
            // Dropped so that "\r\n" gives one line break rather than two.
            continue;
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else {
            bool lossy = false;
            const QByteArray b = EncodeAnsi(QStringView(&c, 1), &lossy);
            if (!lossy && b.size() == 1 && u >= 0x20) {
                out += QStringLiteral("\\'%1").arg(quint8(b[0]), 2, 16, QLatin1Char('0'));
            } else {
                out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
            }
        }
    }
    return out;
}

QString WriteRtf(const QTextDocument& doc) {
    std::vector<QString> fonts;
    std::vector<QRgb> colours;
    QString body;
    bool firstBlock = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \par separates paragraphs rather than ending them; writing it after the last one would
        // add an empty paragraph.
        if (!firstBlock) body += QLatin1String("\\par\n");
        firstBlock = false;
        const Qt::Alignment a = block.blockFormat().alignment();
        // Paragraph formatting carries over in RTF, so without this reset a bullet's indent would
        // continue into the next paragraph.
        body += QLatin1String("\\pard");
        if (a & Qt::AlignHCenter)
            body += QLatin1String("\\qc");
        else if (a & Qt::AlignRight)
            body += QLatin1String("\\qr");
        else if (a & Qt::AlignJustify)
            body += QLatin1String("\\qj");
        else
            body += QLatin1String("\\ql");
        // A bulleted paragraph: the numbering group readers that know paragraph numbering take, and the bullet as
        // text for the others.
        if (const QTextList* list = block.textList(); list && list->format().style() == QTextListFormat::ListDisc)
            body += QLatin1String("{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\bullet}}"
                                  "\\fi-360\\li360");
        body += u' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            // The name is cleaned before the lookup, so families that differ only in stripped
            // characters share one entry.
            const int font = IndexOf(fonts, FontName(FamilyOf(f, doc)));
            double pt = f.fontPointSize();
            // A format without a point size reports 0; the document's default font then decides,
            // and 12 if that has no point size either.
            if (pt <= 0) pt = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
            // \fs counts half points, so 10.5 pt becomes \fs21; the lower bound keeps tiny sizes
            // from rounding to 0.
            body += QStringLiteral("{\\plain\\f%1\\fs%2").arg(font).arg(std::max(1L, std::lround(pt * 2)));
            if (f.fontWeight() >= QFont::DemiBold) body += QLatin1String("\\b");
            if (f.fontItalic()) body += QLatin1String("\\i");
            if (f.fontUnderline()) body += QLatin1String("\\ul");
            if (f.fontStrikeOut()) body += QLatin1String("\\strike");
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                body += QStringLiteral("\\cf%1").arg(IndexOf(colours, f.foreground().color().rgb()) + 1);
            // Back colours share the table with text colours, so a colour used for both is listed
            // once.
            if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                body += QStringLiteral("\\highlight%1").arg(IndexOf(colours, f.background().color().rgb()) + 1);
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) body += QLatin1String("\\super");
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) body += QLatin1String("\\sub");
            // Ends the last control word. Without it, a run "5" after \fs24 would be read as
            // \fs245.
            body += u' ';
            body += EscapeRtfText(frag.text());
            body += u'}';
        }
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    // \deff0 refers to font 0, which has to exist even when the document has no text runs.
    if (fonts.empty()) fonts.push_back(QStringLiteral("Arial"));
    for (size_t i = 0; i < fonts.size(); ++i)
        out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(fonts[i]);
    out += u'}';
    if (!colours.empty()) {
        // The lone ';' is the empty entry 0, so the first collected colour is entry 1, matching
        // the plus 1 in the body.
        out += QLatin1String("{\\colortbl ;");
        for (QRgb c : colours)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
        out += u'}';
    }
    out += u'\n';
    out += body;
    out += u'}';
    return out;
}

} // namespace fw
