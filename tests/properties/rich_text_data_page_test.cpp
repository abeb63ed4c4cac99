// The rich-text Data page on real labels: a text with several fonts, sizes, colours and non-Latin characters
// edited in the page's editor reads back equal from the label, two texts take the sample's header only when
// the user formatted it and keep their own data, and Cancel and the undo step leave the label as it was.

#include "tests/support/LabelFixture.h"

#include "app/controls/CAutoRichEditCtrl.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/rtf/rtfreader.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/richtext/CRichTextDlg.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/CRichText.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::Capture;
using testsupport::LabelState;

void SelectRange(CAutoRichEditCtrl& editor, int from, int to) {
    // Positions lie between characters, so the range runs from the character at from up to, but
    // not including, the one at to. The cursor is a separate copy and selects nothing in the
    // editor until it is set there.
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// The label's first page as the screen draws it at 96 dots per inch.
QImage DrawRichLabel(CQVDLabel& label) {
    QImage image(480, 320, QImage::Format_RGB32);
    // Qt wants dots per metre: 96 / 0.0254 is about 3779.5, rounded to 3780. At this resolution
    // the image covers 5 by 3.33 inches.
    const int dotsPerMetre = int(std::lround(96 / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels; without the fill, two drawings of the same label could
    // compare as different.
    image.fill(Qt::white);
    QPainter painter(&image);
    label.Draw(painter, RefDevice{}, 1.0f);
    return image;
}

// The tests look at a text in two forms, as the RTF stored in header and data source and as the
// document built from it, because equal text alone would not show lost formatting.
class RichTextDataPageTest : public ::testing::Test {
protected:
    // The body is RTF without its frame: the header opens the outer group, and the closing brace
    // is not part of the data.
    CRichText* AddRich(const QString& body) {
        auto* rich = testsupport::Add<CRichText>(label, kKindRichText, testsupport::Constant(body));
        rich->SetHeader(CRichText::DEFAULT_HEADER);
        rich->SetSize(2880, -1440);
        return rich;
    }
    int OpenSheet(const std::function<int(DialogDriver&, CRichTextDlg&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            auto* page = dynamic_cast<CRichTextDlg*>(sheet.GetPage(0));
            EXPECT_TRUE(page);
            // A failed EXPECT does not stop the script, so a missing page ends the sheet with
            // Cancel before it is used.
            if (!page) return d.Press(fw::IDCANCEL);
            EXPECT_TRUE(sheet.SetActivePage(0));
            return user(d, *page);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    // Works like OpenSheet for a label other than the fixture's, and leaves the sheet on the page
    // it opened with.
    int OpenSheetOn(CQVDLabel& on, const std::function<int(DialogDriver&, CRichTextDlg&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto* page = dynamic_cast<CRichTextDlg*>(d.Dialog<CObjPropSheet>().GetPage(0));
            EXPECT_TRUE(page);
            if (!page) return d.Press(fw::IDCANCEL);
            return user(d, *page);
        });
        return selection.Properties(on, 96, &undo, false, false, 0, 0, nullptr);
    }
    // Joins header and body and adds the brace that closes the group the header opened. The data
    // is looked up in the fixture's label, so this does not serve objects of another one.
    QString RtfOf(const CRichText& rich) {
        return rich.GetHeader() + label.GetDataSource(&rich)->GetData() + QStringLiteral("}");
    }
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(RichTextDataPageTest, AFormattedTextEditedOnThePageReadsBackEqual) {
    CRichText* rich = AddRich(QStringLiteral("{\\b Hello}\\par"));
    // A setting for the whole text, which would cover the bold set on single words; editing on the
    // page has to clear it.
    rich->boldAll = 1;
    selection.Select(rich);
    const LabelState before = Capture(label);
    QString written;
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  CAutoRichEditCtrl& editor = *page.GetEditor();
                  EXPECT_TRUE(editor.isEnabled());
                  EXPECT_TRUE(editor.toPlainText().startsWith(QStringLiteral("Hello")));
                  editor.selectAll();
                  // Replaces the selected text. Grün takes positions 0 to 4, 日本 5 to 7, and the
                  // second paragraph starts at 12, just after the line break at 11.
                  editor.textCursor().insertText(QStringLiteral("Grün 日本 При\nzweite Zeile"));
                  SelectRange(editor, 0, 4);
                  page.RunCommand(CRichTextDlg::ID_BOLD);
                  editor.SetFontSize(20);
                  SelectRange(editor, 5, 7);
                  editor.SetFontName(QStringLiteral("Courier New"));
                  QTextCharFormat red;
                  red.setForeground(QColor(255, 0, 0));
                  // Merging changes the colour alone; setting the format outright would throw away
                  // the Courier New chosen just before.
                  editor.textCursor().mergeCharFormat(red);
                  SelectRange(editor, 12, 20);
                  // Alignment belongs to the paragraph, so a selection of part of the second line
                  // centres all of it.
                  page.RunCommand(CRichTextDlg::ID_ALIGN_CENTER);
                  // Taken from the editor before OK, as the form that the label and the reopened
                  // page must both give back.
                  editor.GetRTFText(written);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The label holds the edited text; its whole-text settings gave way to the text's own formatting.
    EXPECT_EQ(RtfOf(*rich), written);
    EXPECT_EQ(rich->GetClipData(), QStringLiteral("Grün 日本 При\nzweite Zeile"));
    // The whole-text bold no longer overrides the text's own formatting.
    EXPECT_EQ(rich->boldAll, CRichText::kUnset);
    QTextDocument drawn;
    const QString body = label.GetDataSource(rich)->GetData();
    EXPECT_TRUE(rich->BuildDocument(&body, drawn));
    QTextCursor first(&drawn);
    // A cursor reports the format of the character before it, so position 1 reads the first
    // letter. It must be bold through its own run, as the setting for the whole text is unset by
    // now.
    first.setPosition(1);
    EXPECT_GE(first.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(rich->GetFontFaceAll(), QString());
    // Opened again, the page shows the same text.
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  QString shown;
                  page.GetEditor()->GetRTFText(shown);
                  EXPECT_EQ(shown, written);
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    // The second sheet was cancelled and recorded nothing, so the single step is that of the
    // first.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(RichTextDataPageTest, TwoTextsTakeTheSamplesSettingsAndKeepTheirData) {
    CRichText* a = AddRich(QStringLiteral("one\\par"));
    CRichText* b = AddRich(QStringLiteral("two\\par"));
    // The two texts disagree on this flag: a has it set and b leaves it unset. An OK that does not
    // touch bold must keep it that way.
    a->boldAll = 1;
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  // With several texts the editor shows a sample that is neither of them, and the
                  // data type is locked because the texts keep their own data.
                  EXPECT_EQ(page.GetEditor()->toPlainText(), QStringLiteral("Enter Text Here"));
                  EXPECT_FALSE(DialogDriver(page).Enabled(CRichTextDlg::IDC_DATA_TYPE));
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  DialogDriver driver(page);
                  driver.SelectString(CRichTextDlg::IDC_FONT_NAME, page.findChild<QComboBox*>()->itemText(0));
                  auto* sizes = dynamic_cast<QComboBox*>(page.GetDlgItem(CRichTextDlg::IDC_FONT_SIZE));
                  sizes->setCurrentIndex(sizes->findText(QStringLiteral("14")));
                  // QComboBox emits activated on a user's choice, not when the index is set in
                  // code, so the signal is sent by hand to let the page act on size 14.
                  emit sizes->activated(sizes->currentIndex());
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // Texts with constant data keep their sizes (the sample's formatting goes into the header they share).
    for (CRichText* rich : {a, b})
        EXPECT_EQ(rich->sizeAll, CRichText::kUnset);
    // Formatting the sample gives both texts the same new header. The words stay apart because
    // they are in the data sources, which remain "one" and "two".
    EXPECT_EQ(a->GetHeader(), b->GetHeader());
    EXPECT_NE(a->GetHeader(), CRichText::DEFAULT_HEADER);
    EXPECT_EQ(label.GetDataSource(a)->GetData(), QStringLiteral("one\\par"));
    EXPECT_EQ(label.GetDataSource(b)->GetData(), QStringLiteral("two\\par"));
    // A flag the texts disagreed on stays each text's own.
    EXPECT_EQ(a->boldAll, 1);
    EXPECT_EQ(b->boldAll, CRichText::kUnset);
}

TEST_F(RichTextDataPageTest, BulletsScriptsAndBackColoursSurviveASaveAndDrawTheSamePixelsAfterReopening) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CQuorviID32Doc document;
    CQVDLabel& onDocument = document.GetLabel();
    auto* rich = testsupport::Add<CRichText>(onDocument, kKindRichText, testsupport::Constant(QString()));
    rich->SetHeader(CRichText::DEFAULT_HEADER);
    rich->SetPosition(0, 0);
    // 3 by 2 inches, or 288 by 192 pixels at 96 dots per inch, which leaves room for four lines
    // within the drawn image.
    rich->SetSize(4320, -2880);
    selection.Select(rich);
    // Answers the colour dialog that ChooseBackColor opens further down. This pure yellow is used
    // nowhere else in the text, so it can be counted in the drawing.
    ms.OnColor(fw::RGB(255, 255, 0));
    EXPECT_EQ(OpenSheetOn(onDocument,
                          [&](DialogDriver& d, CRichTextDlg& page) {
                              CAutoRichEditCtrl& editor = *page.GetEditor();
                              editor.selectAll();
                              // Each line break takes one position: the title fills 0 to 11, the
                              // items start at 12 and 23, and the last line at 35. The ranges
                              // below are counted from these.
                              editor.textCursor().insertText(
                                  QStringLiteral("Title Ωμέγα\nfirst item\nsecond item\nH2O and x2 日本"));
                              SelectRange(editor, 0, 5);
                              editor.SetFontName(QStringLiteral("Liberation Serif"));
                              editor.SetFontSize(18);
                              SelectRange(editor, 6, 11);
                              QTextCharFormat blue;
                              blue.setForeground(QColor(0, 0, 255));
                              editor.textCursor().mergeCharFormat(blue);
                              SelectRange(editor, 12, 34); // the two items
                              page.RunCommand(CRichTextDlg::ID_BULLETS);
                              SelectRange(editor, 36, 37); // the 2 of H2O
                              page.RunCommand(CRichTextDlg::ID_SUBSCRIPT);
                              SelectRange(editor, 44, 45); // the 2 of x2
                              page.RunCommand(CRichTextDlg::ID_SUPERSCRIPT);
                              // Covers H2O including its subscript, so the 2 has to carry two
                              // kinds of formatting through the file at once.
                              SelectRange(editor, 35, 38);
                              editor.ChooseBackColor();
                              return d.Press(fw::IDOK);
                          }),
              fw::IDOK);
    const QImage drawn = DrawRichLabel(onDocument);
    // The text's own formatting is drawn: the back colour, and the bullets laid out as a list.
    int backPixels = 0;
    // Counts exact matches only, so edge pixels blended with the yellow are left out; one fully
    // yellow pixel is enough.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            backPixels += drawn.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(backPixels, 0);

    const QString path = folder.filePath(QStringLiteral("rich.qvl"));
    ASSERT_TRUE(document.OnSaveDocument(path));
    CQuorviID32Doc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    // Equal contents and equal pixels are separate checks: the first compares what was stored, the
    // second what is made of it when drawn.
    EXPECT_EQ(Capture(reopened.GetLabel()), Capture(onDocument));
    EXPECT_EQ(DrawRichLabel(reopened.GetLabel()), drawn);

    // The text is the one object that was added, so it is the first in the reopened label.
    const auto* back = dynamic_cast<const CRichText*>(reopened.GetLabel().GetAllLabelObjs().front());
    ASSERT_TRUE(back);
    QTextDocument read;
    const QString body = reopened.GetLabel().GetDataSource(back)->GetData();
    ASSERT_TRUE(back->BuildDocument(&body, read));
    ASSERT_EQ(read.blockCount(), 4);
    for (int block : {1, 2}) {
        const QTextList* list = read.findBlockByNumber(block).textList();
        ASSERT_TRUE(list) << block;
        EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
        // A count of 2 at both paragraphs means that they share one list; two lists of one item
        // each would look alike but fail here.
        EXPECT_EQ(list->count(), 2);
    }
    EXPECT_FALSE(read.findBlockByNumber(3).textList());
    QTextCursor at(&read);
    // Just after the 2 of H2O, whose format the cursor reports; 45 is likewise just after the 2 of
    // x2.
    at.setPosition(37);
    EXPECT_EQ(at.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(at.charFormat().background().color(), QColor(255, 255, 0));
    at.setPosition(45);
    EXPECT_EQ(at.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Title Ωμέγα\nfirst item\nsecond item\nH2O and x2 日本"));
}

TEST_F(RichTextDataPageTest, TextTypedIntoANewRichTextTakesTheFaceAndSizeTheCombosShow) {
    // With an empty body there is no run whose format the typed text could take over, so face and
    // size have to come from what the page sets up.
    CRichText* rich = AddRich(QString());
    selection.Select(rich);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  EXPECT_EQ(dynamic_cast<QComboBox*>(page.GetDlgItem(CRichTextDlg::IDC_FONT_NAME))->currentText(),
                            QStringLiteral("Arial"));
                  EXPECT_EQ(dynamic_cast<QComboBox*>(page.GetDlgItem(CRichTextDlg::IDC_FONT_SIZE))->currentText(),
                            QStringLiteral("12"));
                  page.GetEditor()->textCursor().insertText(QStringLiteral("typed"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    QTextDocument stored;
    // Read with the RTF reader directly, so face and size are checked in the stored text itself
    // and not as the object would draw it.
    EXPECT_EQ(fw::ReadRtf(RtfOf(*rich), stored), fw::RtfStatus::ok);
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("typed"));
    QTextCursor first(&stored);
    first.setPosition(1);
    // The families come as a list in a variant; value(0) gives an empty string for an empty list,
    // which fails the comparison instead of reading past the end.
    EXPECT_EQ(first.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(first.charFormat().fontPointSize(), 12.0);
}

// In a dialog, Return commonly presses the default button. Here the editor has to take the key, or
// the sheet would close in the middle of typing.
TEST_F(RichTextDataPageTest, EnterInTheEditorStartsANewLineAndLeavesTheSheetOpen) {
    CRichText* rich = AddRich(QStringLiteral("one\\par"));
    selection.Select(rich);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  CAutoRichEditCtrl& editor = *page.GetEditor();
                  editor.moveCursor(QTextCursor::End);
                  // Counted beforehand rather than assumed, as the \par at the end of the body may
                  // make a paragraph of its own.
                  const int lines = editor.document()->blockCount();
                  d.Dialog<CObjPropSheet>().show(); // keys reach shown windows only
                  QCoreApplication::processEvents();
                  QTest::keyClicks(&editor, "xy");
                  QTest::keyClick(&editor, Qt::Key_Return);
                  EXPECT_FALSE(d.IsEnded());
                  EXPECT_EQ(editor.document()->blockCount(), lines + 1);
                  return d.Press(fw::IDCANCEL);
              }),
              0);
}

TEST_F(RichTextDataPageTest, TheDataTypeComboReplacesTheSourceUntilCancelAndAnEmptyFormulaIsRefused) {
    CRichText* rich = AddRich(QStringLiteral("kept\\par"));
    selection.Select(rich);
    const LabelState before = Capture(label);
    // Kept to show that Cancel brings back the original source: a new one with the same content
    // would have another id.
    const int sourceId = label.GetDataSource(rich)->GetID();
    ms.OnMessage(146, fw::IDOK);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, CRichTextDlg& page) {
                  DialogDriver driver(page);
                  EXPECT_TRUE(driver.Enabled(CRichTextDlg::IDC_DATA_TYPE));
                  // The entries are found by their item data, which is the kind of source. Text
                  // from a database is not typed here, so editor and spelling check are switched
                  // off.
                  driver.SelectItemData(CRichTextDlg::IDC_DATA_TYPE, int(kSourceDatabase));
                  EXPECT_FALSE(page.GetEditor()->isEnabled());
                  EXPECT_FALSE(driver.Enabled(CRichTextDlg::IDC_CHECK_SPELLING));
                  driver.SelectItemData(CRichTextDlg::IDC_DATA_TYPE, int(kSourceFormula));
                  // The label gets the new source at once, while the sheet is still open, so
                  // Cancel has real changes to take back.
                  EXPECT_TRUE(dynamic_cast<CFormulaDS*>(label.GetDataSource(rich)));
                  d.Click(fw::IDOK); // no expression: message 146, the sheet stays open
                  EXPECT_FALSE(d.IsEnded());
                  // A second way out of the refused state: choosing constant data again makes the
                  // editor usable, though the source is not yet the original one that Cancel must
                  // restore.
                  driver.SelectItemData(CRichTextDlg::IDC_DATA_TYPE, int(kSourceConstant));
                  EXPECT_TRUE(page.GetEditor()->isEnabled());
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(label.GetDataSource(rich)->GetID(), sourceId);
    EXPECT_TRUE(undo.IsEmpty());
}

} // namespace
