// The rich-text editor's formatting commands on whole, partial and mixed selections, and its RTF round trip.

#include "app/controls/CAutoRichEditCtrl.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace {

// Text is put into an editor, a range is selected by character positions, a formatting command is
// run, and the outcome is read from the underlying QTextDocument rather than from the editor's own
// state. Commands act on the current selection, so the selection has to be set before each change
// of target and stays in force for the commands that follow it. The last test feeds the written
// RTF to a second editor.
void Select(CAutoRichEditCtrl& edit, int from, int to) {
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// Uses a cursor of its own, so looking at a format leaves the editor's selection alone. The
// position must be that of an existing character.
QTextCharFormat FormatAt(const CAutoRichEditCtrl& edit, int position) {
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

TEST(AutoRichEditTest, TogglesSetAMixedSelectionAndFlipAUniformOne) {
    // Pairs each command with a test for its effect, so one loop puts all six styles through the
    // same steps.
    struct Case {
        const char* what;
        void (CAutoRichEditCtrl::*toggle)();
        std::function<bool(const QTextCharFormat&)> has;
    };
    const Case cases[] = {
        {"bold", &CAutoRichEditCtrl::ToggleBold,
         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"italic", &CAutoRichEditCtrl::ToggleItalic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"underline", &CAutoRichEditCtrl::ToggleUnderline, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
        {"strike-out", &CAutoRichEditCtrl::ToggleStrikeOut, [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
        {"superscript", &CAutoRichEditCtrl::ToggleSuperscript,
         [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"subscript", &CAutoRichEditCtrl::ToggleSubscript,
         [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    };
    for (const Case& c : cases) {
        // A new editor for each style, so no formatting carries over from the case before.
        CAutoRichEditCtrl edit;
        edit.setPlainText(QStringLiteral("Hello World"));
        Select(edit, 0, 5); // "Hello" gets the style
        (edit.*c.toggle)();
        EXPECT_TRUE(c.has(FormatAt(edit, 0))) << c.what;
        EXPECT_FALSE(c.has(FormatAt(edit, 7))) << c.what;
        Select(edit, 0, 11); // mixed: the toggle sets it everywhere
        (edit.*c.toggle)();
        // The first and last letters of both words: 0 and 4 in "Hello", 6 and 10 in "World". Only
        // "Hello" had the style before, so 6 and 10 show that a mixed selection is filled, not
        // inverted.
        for (int i : {0, 4, 6, 10})
            EXPECT_TRUE(c.has(FormatAt(edit, i))) << c.what << " at " << i;
        (edit.*c.toggle)(); // throughout: the toggle takes it off everywhere
        for (int i : {0, 4, 6, 10})
            EXPECT_FALSE(c.has(FormatAt(edit, i))) << c.what << " at " << i;
    }
}

TEST(AutoRichEditTest, BulletsAlignmentFontAndSize) {
    CAutoRichEditCtrl edit;
    edit.setPlainText(QStringLiteral("one\ntwo"));
    // The paragraph break takes one position, so 0 to 7 covers both lines, and the bullet and
    // alignment commands reach both blocks.
    Select(edit, 0, 7);
    edit.ToggleBullets();
    EXPECT_TRUE(edit.document()->firstBlock().textList());
    EXPECT_TRUE(edit.document()->lastBlock().textList());
    edit.ToggleBullets();
    EXPECT_FALSE(edit.document()->firstBlock().textList());
    EXPECT_FALSE(edit.document()->lastBlock().textList());

    edit.AlignCenter();
    // The mask drops the vertical alignment bits, which are not under test.
    EXPECT_EQ(edit.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    edit.SetFontName(QStringLiteral("A face name that is much longer than thirty-one characters"));
    // A longer face name is cut to the limit, not refused.
    EXPECT_EQ(FormatAt(edit, 0).fontFamilies().toStringList().value(0).size(), CAutoRichEditCtrl::kMaxFaceLength);
    edit.SetFontSize(10.52f); // 210.4 twips: 10.5 points
    EXPECT_DOUBLE_EQ(FormatAt(edit, 1).fontPointSize(), 10.5);
    edit.MoveCaretToEnd();
    EXPECT_EQ(edit.textCursor().position(), 7);
}

TEST(AutoRichEditTest, WhatItWritesReadsBackEqual) {
    CAutoRichEditCtrl edit;
    edit.setPlainText(QStringLiteral("Grün 日本 При\nsecond line"));
    Select(edit, 0, 4);
    edit.ToggleBold();
    edit.SetFontSize(18);
    // Positions 5 and 6 are the two Japanese characters. The font goes on them alone, while the
    // alignment applies to the whole first paragraph.
    Select(edit, 5, 7);
    edit.SetFontName(QStringLiteral("Courier New"));
    edit.AlignRight();
    QString rtf;
    edit.GetRTFText(rtf);
    CAutoRichEditCtrl again;
    again.SetRTFText(rtf);
    QString back;
    again.GetRTFText(back);
    // Writing the text again must give the same RTF, so anything the reader drops or alters shows
    // up as a difference. A loss in the writer would be the same both times, which is why the
    // plain text, weight and size are checked separately.
    EXPECT_EQ(back, rtf);
    QString plain;
    again.GetText(plain);
    EXPECT_EQ(plain, QStringLiteral("Grün 日本 При\nsecond line"));
    EXPECT_TRUE(FormatAt(again, 0).fontWeight() >= QFont::Bold);
    EXPECT_DOUBLE_EQ(FormatAt(again, 0).fontPointSize(), 18.0);
}

} // namespace
