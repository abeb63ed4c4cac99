// The RTF reader and writer: a formatted document survives a round trip, known RTF reads as the rich
// text pages and the clipboard write it, and damaged input is read without harm.

#include "framework/core/rtf/rtfreader.h"
#include "framework/core/rtf/rtfwriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// Returns the format of the character at index pos, counted in UTF-16 units with one for each
// paragraph break. Indexes into toPlainText() can therefore be used directly.
QTextCharFormat CharAt(QTextDocument& doc, int pos) {
    QTextCursor c(&doc);
    c.setPosition(pos + 1); // the format of the character before the cursor
    return c.charFormat();
}

} // namespace

TEST(RtfCodec, FormattedDocumentSurvivesRoundTrip) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("Liberation Sans")});
    plain.setFontPointSize(10);
    c.insertText(QStringLiteral("plain {braces} \\ Caf\u00e9 \u20ac \u03a9 \U0001F600\t"), plain);
    QTextCharFormat rich = plain;
    rich.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    // RTF gives sizes in half points, so 17.5 is written as 35 and survives exactly; a finer
    // fraction would not.
    rich.setFontPointSize(17.5);
    rich.setFontWeight(QFont::Bold);
    rich.setFontItalic(true);
    rich.setFontUnderline(true);
    rich.setFontStrikeOut(true);
    rich.setForeground(QColor(200, 10, 30));
    c.insertText(QStringLiteral("rich"), rich);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred, plain);
    c.insertText(QStringLiteral("second"), plain);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    c.insertText(QStringLiteral("third"), plain);

    const QString rtf = fw::WriteRtf(doc);
    QTextDocument back;
    ASSERT_EQ(fw::ReadRtf(rtf, back), fw::RtfStatus::ok) << rtf.toStdString();
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    ASSERT_EQ(back.blockCount(), 3);
    // alignment() is a set of flags, so the wanted bit is tested instead of comparing the whole
    // value.
    EXPECT_TRUE(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(back.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignRight);
    // The index is found in the source document and used in the copy, which works because both
    // texts were just compared.
    const int richAt = int(doc.toPlainText().indexOf(QStringLiteral("rich")));
    const QTextCharFormat r = CharAt(back, richAt);
    EXPECT_EQ(r.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(r.fontPointSize(), 17.5);
    EXPECT_EQ(r.fontWeight(), QFont::Bold);
    EXPECT_TRUE(r.fontItalic());
    EXPECT_TRUE(r.fontUnderline());
    EXPECT_TRUE(r.fontStrikeOut());
    EXPECT_EQ(r.foreground().color(), QColor(200, 10, 30));
    // The plain text before "rich" must not have picked up any of its attributes.
    const QTextCharFormat p = CharAt(back, 0);
    EXPECT_EQ(p.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(p.fontPointSize(), 10);
    EXPECT_NE(p.fontWeight(), QFont::Bold);
    EXPECT_FALSE(p.fontItalic());
    // Writing what was read gives the same RTF.
    EXPECT_EQ(fw::WriteRtf(back), rtf);
}

TEST(RtfCodec, ReadsTheSubsetEditorsWrite) {
    struct Case {
        const char* rtf;
        const char16_t* text;
    } cases[] = {
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Caf\'e9\par next})", u"Caf\u00e9\u2029next"},
        {R"({\rtf1\uc1 \u8364?\u-3913? end})", u"\u20ac\uf0b7 end"},
        {R"({\rtf1\uc2 \u937??x})", u"\u03a9x"},
        {R"({\rtf1{\*\generator Riched20;}{\stylesheet{\s0 Normal;}}a\tab b\line c\~d})", u"a\tb\nc d"},
        {R"({\rtf1 \{\}\\ {\b inner}outer})", u"{}\\ innerouter"},
        {R"({\rtf1{\info{\title secret}}{\pict\pngblip 89504e47}shown})", u"shown"},
    };
    // Generator, style sheet, info and picture groups must leave no text behind, while the text
    // after them is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        EXPECT_EQ(fw::ReadRtf(QString::fromLatin1(c.rtf), doc), fw::RtfStatus::ok);
        // The table writes a paragraph break as U+2029, but toPlainText() gives a newline for it.
        // It also turns the \line break into a newline and a no-break space into a plain blank.
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(c.text).replace(QChar(0x2029), u'\n'));
    }
    QTextDocument doc;
    // The empty entry before the first semicolon is colour 0, the default, so \cf1 is the red one.
    // \fs48 counts half points and gives 24.
    fw::ReadRtf(QStringLiteral(R"({\rtf1{\colortbl ;\red255\green0\blue0;}\qc\cf1\b\fs48 big\b0\cf0 \par})"), doc);
    const QTextCharFormat f = CharAt(doc, 0);
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 24);
    EXPECT_TRUE(doc.begin().blockFormat().alignment() & Qt::AlignHCenter);
}

TEST(RtfCodec, BulletsScriptsAndBackColoursSurviveRoundTripAndReadFromOtherEditors) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("H"));
    QTextCharFormat low;
    low.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    low.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("2"), low);
    QTextCharFormat high;
    high.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("O x"), QTextCharFormat());
    c.insertText(QStringLiteral("3"), high);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The bullet inside the text must stay a character and not be taken for a list marker.
    c.insertText(QStringLiteral("first • item"));
    c.createList(QTextListFormat::ListDisc);
    // Without a format of its own the new block takes over that of the block before, and so joins
    // the same list.
    c.insertBlock();
    c.insertText(QStringLiteral("second item"));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    if (QTextList* list = c.block().textList()) list->remove(c.block());
    c.insertText(QStringLiteral("after"));
    // Checks the source document first, so that a failure further down points to the reader or
    // writer and not to the set-up.
    ASSERT_TRUE(doc.findBlockByNumber(2).textList());
    ASSERT_FALSE(doc.findBlockByNumber(3).textList());

    const QString rtf = fw::WriteRtf(doc);
    QTextDocument back;
    ASSERT_EQ(fw::ReadRtf(rtf, back), fw::RtfStatus::ok) << rtf.toStdString();
    EXPECT_EQ(back.toPlainText(), doc.toPlainText()); // the bullets are no text of their own
    // The first line is "H2O x3": index 1 is the lowered 2, index 5 the raised 3 and index 0 the
    // normal H.
    EXPECT_EQ(CharAt(back, 1).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(CharAt(back, 1).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(CharAt(back, 0).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(CharAt(back, 5).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    const std::vector<bool> bulleted{false, true, true, false};
    for (int i = 0; i < back.blockCount(); ++i) {
        const QTextList* list = back.findBlockByNumber(i).textList();
        EXPECT_EQ(list != nullptr, bulleted[size_t(i)]) << i;
        // A count of 2 shows that both items are in one list, not in two lists of one item each.
        if (list) EXPECT_EQ(list->count(), 2);
    }
    EXPECT_EQ(fw::WriteRtf(back), rtf);

    // Another editor's legacy paragraph numbering, with its fallback text, and its back-colour words.
    QTextDocument other;
    // \pntext holds the bullet as text for readers that do not know \pn; here it must vanish,
    // because the paragraph becomes a list item. \pard ends the list, and the last \par leaves the
    // empty paragraph behind the final newline.
    ASSERT_EQ(fw::ReadRtf(
                  QStringLiteral(R"({\rtf1{\colortbl ;\red0\green255\blue0;})"
                                 R"(\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}})"
                                 R"(\fi-360\li720 one\par\pard plain {\cb1 green} {\super up\nosupersub  down}\par})"),
                  other),
              fw::RtfStatus::ok);
    EXPECT_EQ(other.toPlainText(), QStringLiteral("one\nplain green up down\n"));
    EXPECT_TRUE(other.findBlockByNumber(0).textList());
    EXPECT_FALSE(other.findBlockByNumber(1).textList());
    // In "one\nplain green up down\n" index 10 is the g of "green", 16 the u of "up" and 20 the o
    // of "down". Of the two blanks after \nosupersub the first only ends the control word; the
    // second is text.
    EXPECT_EQ(CharAt(other, 10).background().color(), QColor(0, 255, 0));
    EXPECT_EQ(CharAt(other, 16).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(CharAt(other, 20).verticalAlignment(), QTextCharFormat::AlignNormal);
}

// Text that is not RTF is still inserted as it stands, and what follows the closed outer group is
// dropped. In the deep nesting case the b after 100000 closed groups must still appear, so levels
// beyond the limit have to be counted even though they are refused. When the input is both too
// deep and unclosed, tooDeep is the status reported.
TEST(RtfCodec, DamagedInputIsReadWithoutHarm) {
    struct Case {
        const char* name;
        QString rtf;
        fw::RtfStatus status;
        const char* text; // expected plain text, or null when anything goes
    } cases[] = {
        {"empty", QString(), fw::RtfStatus::notRtf, ""},
        {"plain text", QStringLiteral("hello"), fw::RtfStatus::notRtf, "hello"},
        {"unclosed", QStringLiteral("{\\rtf1 abc"), fw::RtfStatus::unbalanced, "abc"},
        {"extra closing braces", QStringLiteral("{\\rtf1 abc}}}x"), fw::RtfStatus::unbalanced, "abc"},
        {"deep nesting",
         QStringLiteral("{\\rtf1 a") + QString(100000, u'{') + QString(100000, u'}') + QStringLiteral("b}"),
         fw::RtfStatus::tooDeep, "ab"},
        {"unclosed deep nesting", QStringLiteral("{\\rtf1 a") + QString(100000, u'{'), fw::RtfStatus::tooDeep, "a"},
        {"huge numbers", QStringLiteral("{\\rtf1\\fs99999999999999999999\\uc99999999\\u99999999999 x\\cf-5 y}"),
         fw::RtfStatus::ok, nullptr},
        {"bad hex", QStringLiteral("{\\rtf1 a\\'zzb\\'}"), fw::RtfStatus::ok, nullptr},
        {"backslash at the end", QStringLiteral("{\\rtf1 a\\"), fw::RtfStatus::unbalanced, "a"},
        {"long control word", QStringLiteral("{\\rtf1 \\") + QString(100000, u'a') + QStringLiteral(" z}"),
         fw::RtfStatus::ok, "z"},
        {"font table without end", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial"), fw::RtfStatus::unbalanced, ""},
        {"colour table overflow",
         QStringLiteral("{\\rtf1{\\colortbl ") + QString(100000, u';') + QStringLiteral("}\\cf99999 x}"),
         fw::RtfStatus::ok, "x"},
        {"nul and controls", QStringLiteral("{\\rtf1 a") + QChar(0) + QStringLiteral("\\\x01 b}"), fw::RtfStatus::ok,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new document, so text from one cannot make the next one pass.
        QTextDocument doc;
        EXPECT_EQ(fw::ReadRtf(c.rtf, doc), c.status);
        if (c.text) {
            EXPECT_EQ(doc.toPlainText(), QString::fromLatin1(c.text));
        }
    }
    fw::RtfReadLimits small;
    // The input below has 20 characters, and the first ten end at "{\rtf1 abc". The closing brace
    // lies beyond the limit, yet the status must be truncated and not unbalanced.
    small.maxInput = 10;
    QTextDocument doc;
    EXPECT_EQ(fw::ReadRtf(QStringLiteral("{\\rtf1 abcdefghijkl}"), doc, small), fw::RtfStatus::truncated);
}
