/*
 * Reads RTF into a text document in one forward pass. Braces push and pop a stack of states,
 * control words change the state on top, and characters go where its destination sends them: into
 * the text, the font table, the colour table or nowhere. Text is gathered into runs of one format,
 * and alignment and bullets are set on a paragraph once its text is in. Damage is noted in the
 * status while reading goes on, and input without an RTF header is taken as plain text.
 */
#include "framework/core/rtf/rtfreader.h"

#include "framework/core/codepage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace fw {
namespace {

// numbering: the paragraph-numbering group of a bulleted paragraph.
enum class Dest { text, fontTable, colourTable, numbering, skip };

// Copied at an opening brace and dropped at the closing one, so whatever a group changes here ends
// with the group.
struct State {
    Dest dest = Dest::text;
    // -1 stands for the document's default font, which is looked up when a format is built.
    int font = -1;
    // 24 half-points are 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Both colours are positions in the colour table; 0 leaves the text without a colour of its
    // own.
    int colour = 0;
    int back = 0;
    QTextCharFormat::VerticalAlignment script = QTextCharFormat::AlignNormal;
    // 0 left, 1 centred, 2 right, 3 justified: the index into the table in SetAlignment.
    int align = 0;
    int uc = 1;
};

// Groups whose content must not show up in the text. Nested groups copy the skipping state, so one
// match silences everything down to the closing brace.
bool IsSkippedDestination(const QString& w) {
    static const char* const kWords[] = {"stylesheet",
                                         "info",
                                         "pict",
                                         "pntext",
                                         "header",
                                         "footer",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "object",
                                         "fldinst",
                                         "themedata",
                                         "listtable",
                                         "xmlnstbl",
                                         "rsidtbl",
                                         "generator",
                                         "latentstyles",
                                         "datastore",
                                         "mmathPr",
                                         "pgdsctbl",
                                         "listoverridetable",
                                         "colorschememapping",
                                         "filetbl",
                                         "revtbl",
                                         "bkmkstart",
                                         "bkmkend",
                                         "shp",
                                         "nonshppict",
                                         "template"};
    for (const char* k : kWords)
        if (w == QLatin1String(k)) return true;
    return false;
}

class Reader {
public:
    // A negative limit is raised to 0, because left() returns the whole string for a negative
    // length.
    Reader(const QString& s, QTextDocument& doc, const RtfReadLimits& limits)
        : m_s(s.left(std::max<qsizetype>(limits.maxInput, 0))), m_doc(doc), m_limits(limits), m_cursor(&doc) {
        // Set before reading starts: the first status stays, so the open groups that a cut leaves
        // behind are still reported as truncated.
        if (s.size() > m_s.size()) m_status = RtfStatus::truncated;
    }

    RtfStatus Run() {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        qsizetype i = 0;
        while (i < m_s.size() && m_s.at(i).isSpace())
            ++i;
        // Past this check the first character read is an opening brace, so the stack has a state
        // before any text or control word needs one.
        if (!m_s.mid(i, 5).startsWith(QLatin1String("{\\rtf"))) {
            m_doc.setPlainText(m_s);
            return RtfStatus::notRtf;
        }
        bool ended = false;
        while (i < m_s.size()) {
            const QChar c = m_s.at(i);
            // The outermost group has closed. Space and NULs may follow it; anything else is
            // reported and left out, while the text already read stays.
            if (ended) {
                if (!c.isSpace() && c != QChar(0)) SetStatus(RtfStatus::unbalanced);
                ++i;
                continue;
            }
            if (c == u'{') {
                ++i;
                // Tested before the push, so with maxDepth 2 three nested groups are read and a
                // fourth is skipped whole.
                if (int(m_stack.size()) > m_limits.maxDepth) {
                    SetStatus(RtfStatus::tooDeep);
                    SkipGroup(i);
                    continue;
                }
                m_stack.push_back(m_stack.empty() ? State() : m_stack.back());
                m_dirty = true;
                continue;
            }
            if (c == u'}') {
                ++i;
                CloseGroup();
                if (m_stack.empty()) ended = true;
                continue;
            }
            if (m_stack.empty()) { // text before the document's group: not reachable after the check above
                ++i;
                continue;
            }
            if (c == u'\\') {
                ++i;
                Control(i);
                continue;
            }
            ++i;
            // Bare line breaks only wrap the source; paragraphs come from control words.
            if (c == u'\r' || c == u'\n') continue;
            Char(c);
        }
        if (!m_stack.empty()) {
            SetStatus(RtfStatus::unbalanced);
            // Closing the groups properly also stores a font name that was still being read.
            while (!m_stack.empty())
                CloseGroup();
        }
        // The last paragraph may have no \par, so it is finished here. That works with an empty
        // stack because the run's format, the alignment and the bullet flag are kept outside it.
        Flush();
        SetAlignment();
        SetBullet();
        return m_status;
    }

private:
    // Needs a non-empty stack; Run makes sure of that before it calls Control or Char.
    State& Cur() { return m_stack.back(); }

    void SetStatus(RtfStatus s) {
        // The first problem is the one reported; later ones are often only its consequences.
        if (m_status == RtfStatus::ok) m_status = s;
    }

    // Skips a group whose opening brace was just read (escapes honoured, no recursion).
    void SkipGroup(qsizetype& i) {
        int depth = 1;
        while (i < m_s.size() && depth > 0) {
            const QChar c = m_s.at(i++);
            // An escaped brace must not count. A backslash at the very end moves i one past the
            // input, which the "less than" tests here and in Run tolerate.
            if (c == u'\\')
                ++i;
            else if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
        }
    }

    void CloseGroup() {
        if (m_stack.empty()) return;
        const State leaving = m_stack.back();
        // Catches a font name that ends with its group and has no semicolon.
        if (leaving.dest == Dest::fontTable) EndFont();
        m_stack.pop_back();
        m_dirty = true;
    }

    // Stores the name gathered so far under the current font number. An empty name stores nothing,
    // so being called at the semicolon and again at the closing brace does not wipe the entry.
    void EndFont() {
        const QString name = m_fontName.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty() && m_fonts.size() < 4096) m_fonts[m_fontNumber] = name;
        m_fontName.clear();
    }

    void Char(QChar c) {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        switch (Cur().dest) {
        case Dest::text:
            Text(QString(c));
            break;
        case Dest::fontTable:
            if (c == u';')
                EndFont();
            else if (m_fontName.size() < 256)
                m_fontName += c;
            break;
        case Dest::numbering:
            break;
        case Dest::colourTable:
            // The semicolon ends an entry, and an entry without components is stored as an invalid
            // colour to keep the numbering right. In \colortbl;\red255\green0\blue0; entry 0 is
            // invalid and entry 1 is red.
            if (c == u';' && m_colours.size() < 4096) {
                m_colours.push_back(m_colourSet ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourSet = false;
            }
            break;
        case Dest::skip:
            break;
        }
    }

    void Text(const QString& t) {
        // A format is built only after something may have changed it, not for each character. The
        // old run has to be flushed before m_pendingFormat is replaced, or its text would take the
        // new format.
        if (m_dirty) {
            const QTextCharFormat f = Format();
            if (f != m_pendingFormat) Flush();
            m_pendingFormat = f;
            m_dirty = false;
        }
        m_pending += t;
    }

    QTextCharFormat Format() const {
        const State& s = m_stack.back();
        QTextCharFormat f;
        const int font = s.font >= 0 ? s.font : m_defaultFont;
        // A font number missing from the table leaves the family unset, so the document's own font
        // applies.
        const auto it = m_fonts.find(font);
        if (it != m_fonts.end()) f.setFontFamilies(QStringList{it->second});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        // Indexes beyond the table and entries without components fall back to the document's
        // default colour.
        if (s.colour > 0 && s.colour < int(m_colours.size()) && m_colours[size_t(s.colour)].isValid())
            f.setForeground(m_colours[size_t(s.colour)]);
        if (s.back > 0 && s.back < int(m_colours.size()) && m_colours[size_t(s.back)].isValid())
            f.setBackground(m_colours[size_t(s.back)]);
        if (s.script != QTextCharFormat::AlignNormal) f.setVerticalAlignment(s.script);
        return f;
    }

    void Flush() {
        if (m_pending.isEmpty()) return;
        // Uses the format fixed when the text was gathered; the state on the stack may have moved
        // on since.
        m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    void SetAlignment() {
        static const Qt::Alignment kAlign[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        QTextBlockFormat bf = m_cursor.blockFormat();
        // Without AlignAbsolute, Qt would swap left and right in right-to-left paragraphs.
        bf.setAlignment(kAlign[std::clamp(m_align, 0, 3)] | Qt::AlignAbsolute);
        m_cursor.setBlockFormat(bf);
    }

    // A bulleted paragraph joins the bullet list of the paragraph before it, or starts one.
    void SetBullet() {
        if (!m_bullet) return;
        // Runs while the cursor is still in the finished paragraph, so the block before it has
        // already received its own bullet.
        const QTextBlock previous = m_cursor.block().previous();
        if (QTextList* list = previous.isValid() ? previous.textList() : nullptr;
            list && list->format().style() == QTextListFormat::ListDisc)
            list->add(m_cursor.block());
        else
            m_cursor.createList(QTextListFormat::ListDisc);
    }

    // Ends the current paragraph. The text goes in first, and alignment and bullet are set before
    // insertBlock moves the cursor on, since afterwards they would hit the next paragraph. The new
    // block starts with a blank format; a bullet that is still in force is applied again when that
    // block ends.
    void Paragraph() {
        Flush();
        m_align = Cur().align;
        SetAlignment();
        SetBullet();
        // The new paragraph's characters take the current format even when it starts empty.
        m_cursor.insertBlock(QTextBlockFormat(), Format());
    }

    void Control(qsizetype& i) {
        if (i >= m_s.size()) return;
        const QChar c = m_s.at(i);
        // A letter starts a control word; any other character is a symbol of exactly one
        // character.
        if (!(c.unicode() < 128 && c.isLetter())) {
            ++i;
            Symbol(c, i);
            return;
        }
        const qsizetype start = i;
        while (i < m_s.size() && m_s.at(i).unicode() < 128 && m_s.at(i).isLetter())
            ++i;
        // Only the first 32 letters are kept, but i has passed them all, so the rest does not leak
        // into the text.
        const QString word = m_s.mid(start, std::min<qsizetype>(i - start, 32));
        bool hasParam = false;
        bool negative = false;
        qint64 param = 0;
        // A hyphen is a sign only when a digit follows; otherwise it is left to be read as text.
        if (i < m_s.size() && m_s.at(i) == u'-' && i + 1 < m_s.size() && m_s.at(i + 1).isDigit()) {
            negative = true;
            ++i;
        }
        while (i < m_s.size() && m_s.at(i).unicode() < 128 && m_s.at(i).isDigit()) {
            hasParam = true;
            // Stops adding digits before the 64-bit value can overflow, while the loop still
            // consumes them.
            if (param < 100000000000LL) param = param * 10 + (m_s.at(i).unicode() - '0');
            ++i;
        }
        // One space belongs to the control word as its delimiter; further ones are text. Thus \b
        // x, with two spaces, shows one space before the x.
        if (i < m_s.size() && m_s.at(i) == u' ') ++i;
        param = std::clamp<qint64>(negative ? -param : param, -2147483647LL, 2147483647LL);
        Word(word, hasParam, int(param));
    }

    void Symbol(QChar c, qsizetype& i) {
        switch (c.unicode()) {
        case '\'': {
            const QString hex = m_s.mid(i, 2);
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            // If two hex digits do not follow, i stays put and those characters are read as
            // ordinary text.
            if (ok && hex.size() == 2) {
                i += 2;
                const char b = char(byte);
                const QString decoded = DecodeAnsi(QByteArrayView(&b, 1));
                if (!decoded.isEmpty()) Char(decoded.at(0));
            }
            break;
        }
        case '\\':
        case '{':
        case '}':
            Char(c);
            break;
        case '~':
            Char(QChar(0x00A0));
            break;
        case '_':
            Char(QChar(0x2011));
            break;
        case '*':
            // Skips in advance, so an unknown optional destination disappears; Word takes this
            // back for the one it knows.
            Cur().dest = Dest::skip;
            m_starred = true; // the destination's word may still be one this reader knows
            break;
        case '\r':
        case '\n':
            // A backslash before a line break counts as \par, but inside a table or a skipped
            // group it must not start a paragraph.
            if (Cur().dest == Dest::text) Paragraph();
            break;
        default:
            break; // \- (optional hyphen), \| and others: nothing to show
        }
    }

    // Applies one control word. The order of the checks matters: skipped groups and tables deal
    // with their words first, then pending fallbacks are counted, and only then does a word act on
    // the text.
    void Word(const QString& w, bool hasParam, int param) {
        State& s = Cur();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        // Cleared with every word, so only the word right after \* is treated as an optional
        // destination.
        const bool starred = std::exchange(m_starred, false);
        if (starred && w == QLatin1String("pn") && s.dest == Dest::skip) {
            s.dest = Dest::numbering;
            return;
        }
        if (s.dest == Dest::skip) return;
        if (s.dest == Dest::numbering) {
            // Kept outside the state, because the numbering group closes before the paragraph's
            // text begins.
            if (w == QLatin1String("pnlvlblt")) m_bullet = true;
            return;
        }
        if (s.dest == Dest::fontTable) {
            if (w == QLatin1String("f")) {
                // A new number also ends the name before it, in case its semicolon is missing.
                EndFont();
                m_fontNumber = param;
            }
            return;
        }
        if (s.dest == Dest::colourTable) {
            const int v = std::clamp(param, 0, 255);
            if (w == QLatin1String("red")) m_colour.setRed(v), m_colourSet = true;
            if (w == QLatin1String("green")) m_colour.setGreen(v), m_colourSet = true;
            if (w == QLatin1String("blue")) m_colour.setBlue(v), m_colourSet = true;
            return;
        }
        if (m_ucSkip > 0 && w != QLatin1String("u")) {
            // A control word stands for one skipped fallback character.
            --m_ucSkip;
            return;
        }
        m_dirty = true;
        if (w == QLatin1String("fonttbl")) {
            s.dest = Dest::fontTable;
            // With -1, a name that comes before any \f is not stored.
            m_fontNumber = -1;
            m_fontName.clear();
        } else if (w == QLatin1String("colortbl")) {
            s.dest = Dest::colourTable;
            m_colour = QColor(0, 0, 0);
            m_colourSet = false;
        } else if (IsSkippedDestination(w)) {
            s.dest = Dest::skip;
        } else if (w == QLatin1String("deff")) {
            m_defaultFont = param;
        } else if (w == QLatin1String("par") || w == QLatin1String("sect")) {
            Paragraph();
        } else if (w == QLatin1String("line")) {
            Text(QString(QChar(QChar::LineSeparator)));
        } else if (w == QLatin1String("tab")) {
            Text(QStringLiteral("\t"));
        } else if (w == QLatin1String("pard")) {
            // Set in both places: the state's copy serves the next \par in this group, m_align the
            // last paragraph, which may end after all groups have closed.
            m_align = s.align = 0;
            m_bullet = false;
        } else if (w == QLatin1String("ql")) {
            m_align = s.align = 0;
        } else if (w == QLatin1String("qc")) {
            m_align = s.align = 1;
        } else if (w == QLatin1String("qr")) {
            m_align = s.align = 2;
        } else if (w == QLatin1String("qj")) {
            m_align = s.align = 3;
        } else if (w == QLatin1String("plain")) {
            // Resets character formatting only; alignment and the fallback count stay.
            s.font = -1;
            s.halfPoints = 24;
            s.bold = s.italic = s.underline = s.strike = false;
            s.colour = s.back = 0;
            s.script = QTextCharFormat::AlignNormal;
        } else if (w == QLatin1String("f")) {
            s.font = param;
        } else if (w == QLatin1String("fs")) {
            s.halfPoints = std::clamp(hasParam ? param : 24, 1, 3276);
        } else if (w == QLatin1String("b")) {
            s.bold = on;
        } else if (w == QLatin1String("i")) {
            s.italic = on;
        } else if (w == QLatin1String("ul") || w == QLatin1String("uld") || w == QLatin1String("uldb") ||
                   w == QLatin1String("ulw") || w == QLatin1String("uldash") || w == QLatin1String("ulth")) {
            s.underline = on;
        } else if (w == QLatin1String("ulnone")) {
            s.underline = false;
        } else if (w == QLatin1String("strike") || w == QLatin1String("striked")) {
            s.strike = on;
        } else if (w == QLatin1String("cf")) {
            s.colour = std::max(param, 0);
        } else if (w == QLatin1String("highlight") || w == QLatin1String("cb") || w == QLatin1String("chcbpat")) {
            s.back = std::max(param, 0);
        } else if (w == QLatin1String("super")) {
            s.script = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        } else if (w == QLatin1String("sub")) {
            s.script = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        } else if (w == QLatin1String("nosupersub")) {
            s.script = QTextCharFormat::AlignNormal;
        } else if (w == QLatin1String("uc")) {
            // Without a number the parameter is 0, so no fallback is skipped.
            s.uc = std::clamp(param, 0, 16);
        } else if (w == QLatin1String("u")) {
            const int code = param < 0 ? param + 65536 : param;
            if (code > 0 && code <= 0xFFFF) {
                // Any skip left over must go first, or Char would swallow this very character; the
                // new skip is set after it for the same reason. A character beyond U+FFFF arrives
                // as two such words, whose surrogate halves meet in m_pending.
                m_ucSkip = 0;
                Char(QChar(char16_t(code)));
            }
            m_ucSkip = s.uc;
        } else {
            static const struct {
                const char* word;
                char16_t ch;
            } kChars[] = {{"emdash", 0x2014},    {"endash", 0x2013},  {"bullet", 0x2022},
                          {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
                          {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}};
            // A word found in neither the chain above nor this table has no effect.
            for (const auto& k : kChars)
                if (w == QLatin1String(k.word)) Char(QChar(k.ch));
        }
    }

    const QString m_s;
    QTextDocument& m_doc;
    const RtfReadLimits m_limits;
    QTextCursor m_cursor;
    RtfStatus m_status = RtfStatus::ok;
    std::vector<State> m_stack;
    // Keyed by the file's own font numbers, which may have gaps; colours are numbered by position
    // instead.
    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    QString m_fontName;
    std::vector<QColor> m_colours;
    QColor m_colour{0, 0, 0};
    bool m_colourSet = false;
    int m_ucSkip = 0;
    int m_align = 0;
    bool m_bullet = false;  // the paragraph being read is bulleted
    bool m_starred = false; // a \* was just read
    bool m_dirty = true;
    QString m_pending;
    // Belongs to m_pending and can lag behind the state on top of the stack.
    QTextCharFormat m_pendingFormat;
};

} // namespace

// Replaces whatever doc held, also when the status reports a problem. Each call gets its own
// Reader, so no fonts, colours or pending skips carry over to the next.
RtfStatus ReadRtf(const QString& rtf, QTextDocument& doc, const RtfReadLimits& limits) {
    return Reader(rtf, doc, limits).Run();
}

} // namespace fw
