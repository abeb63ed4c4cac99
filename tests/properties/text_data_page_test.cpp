// The text Data page on real labels: one text takes a typed constant at OK and the undo step gives the old one
// back, Cancel leaves the label byte-identical also after the kind was switched, and several texts show mixed
// flags and widths and get only what the user changed, nothing of it before OK.

#include "tests/support/LabelFixture.h"

#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CLocationPageBase.h"
#include "properties/CNamePropPage.h"
#include "properties/CObjPropSheet.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CText.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddData;
using testsupport::Capture;
using testsupport::LabelState;

// Drives the text Data page, the first page of the sheet, and checks how its edits reach the
// label. OpenSheet hands the callback the page object, a driver for its controls and a driver for
// the whole sheet, so a test can look at the members of the page and at the label while the sheet
// is still open. Typed values and the word-wrap switch wait for OK, but a change of the data kind
// replaces the source on the label at once, so Cancel has work to do. Tests compare captured label
// states to cover this.
class TextDataPageTest : public ::testing::Test {
protected:
    int OpenSheet(const std::function<int(CTextDataPage&, DialogDriver& page, DialogDriver& sheet)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto* page = dynamic_cast<CTextDataPage*>(d.Dialog<CObjPropSheet>().GetPage(0));
            EXPECT_TRUE(page);
            // EXPECT_TRUE records the failure but does not stop, and ASSERT_TRUE cannot be used in
            // a function that returns a value. Cancel closes the sheet before the null page would
            // be used.
            if (!page) return d.Press(fw::IDCANCEL);
            EXPECT_TRUE(d.Dialog<CObjPropSheet>().SetActivePage(0));
            DialogDriver pageDriver(*page);
            return user(*page, pageDriver, d);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    CText* AddText(const QString& data, int y = 0) {
        return static_cast<CText*>(AddData(label, kKindText, data, 0, y));
    }
    // The data of a text belongs to a source that the label looks up for the object, so a test
    // always asks the label and sees the source that is current at that moment.
    QString DataOf(const CLabelObj* object) const { return label.GetDataSource(object)->GetData(); }

    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(TextDataPageTest, ATypedConstantReachesTheTextAtOkAndUndoGivesTheOldOneBack) {
    CText* text = AddText(QStringLiteral("Old text"));
    selection.Select(text);
    const LabelState before = Capture(label);
    const int result = OpenSheet([&](CTextDataPage& data, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CTextDataPage::IDC_VALUE), QStringLiteral("Old text"));
        EXPECT_EQ(data.kind, kSourceConstant);
        EXPECT_TRUE(page.Enabled(CTextDataPage::IDC_VALUE));
        EXPECT_TRUE(page.Enabled(CTextDataPage::IDC_DATA_TYPE));
        page.SetText(CTextDataPage::IDC_VALUE, QStringLiteral("New text\nsecond line"));
        EXPECT_EQ(DataOf(text), QStringLiteral("Old text")); // nothing before OK
        return sheet.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    // Read from the label again and not through the pointer from before OK; there is just one
    // object, so the front one is the edited text.
    const CLabelObj* edited = label.GetAllLabelObjs().front();
    EXPECT_EQ(DataOf(edited), QStringLiteral("New text\nsecond line"));
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(TextDataPageTest, CancelLeavesTheLabelByteIdenticalAfterTypingAndSwitchingKinds) {
    // Also when an OK went through this page and a later page refused it: the first source comes back.
    for (const bool refusedOkFirst : {false, true}) {
        // Each round starts with a fresh label and an empty undo stack, so the check for no undo
        // steps at the end speaks for this round alone.
        label.ResetContents();
        undo.Clear();
        CText* text = AddText(QStringLiteral("Keep me"));
        selection.Select(text);
        const LabelState before = Capture(label);
        // The numbers are kept because the pointers may not outlive the sheet; the IDs let the
        // text and its source be found again on the label.
        const int sourceId = label.GetDataSource(text)->GetID();
        const int textId = text->GetID();
        const int result = OpenSheet([&](CTextDataPage& data, DialogDriver& page, DialogDriver& sheet) {
            page.SetText(CTextDataPage::IDC_VALUE, QStringLiteral("typed"));
            page.SetCheck(CTextDataPage::IDC_DISABLE_WORD_WRAP, 1);
            page.SetText(CTextDataPage::IDC_WRAP_WIDTH, QStringLiteral("2.5"));
            page.SelectItemData(CTextDataPage::IDC_DATA_TYPE, int(kSourceSerialNumber));
            EXPECT_EQ(data.kind, kSourceSerialNumber);
            // Still before OK, yet the label already holds a serial number for this text. Cancel
            // therefore has to put the constant back, not merely drop what the page holds.
            EXPECT_TRUE(dynamic_cast<CSerialNumber*>(label.GetDataSource(text)));
            EXPECT_FALSE(page.Enabled(CTextDataPage::IDC_VALUE));
            EXPECT_TRUE(page.Enabled(CTextDataPage::IDC_DATA_TYPE_OPTIONS));
            // A second switch makes the serial number the previous source. Cancel must go back to
            // the one from before the sheet opened, not just one step.
            page.SelectItemData(CTextDataPage::IDC_DATA_TYPE, int(kSourceDateTime));
            if (refusedOkFirst) {
                auto& sheetDialog = sheet.Dialog<CObjPropSheet>();
                EXPECT_TRUE(sheetDialog.SetActivePage(2)); // Name and Location, after Data and Font
                // Letters in a number box make this later page refuse the OK after the Data page
                // has had its turn, which is the state the Cancel below has to unwind.
                DialogDriver(*sheetDialog.GetPage(2)).SetText(CLocationPageBase::IDC_X, QStringLiteral("abc"));
                sheet.Click(fw::IDOK);
                EXPECT_FALSE(sheet.IsEnded());
            }
            return sheet.Press(fw::IDCANCEL);
        });
        EXPECT_EQ(result, 0) << refusedOkFirst;
        EXPECT_EQ(Capture(label), before) << refusedOkFirst;
        const CLabelObj* kept = label.GetObject(textId); // a refused OK may have put copies back
        ASSERT_TRUE(kept);
        // The same ID as at the start: the first source itself is back, not a new constant that
        // happens to have the same text.
        EXPECT_EQ(label.GetDataSource(kept)->GetID(), sourceId) << refusedOkFirst;
        EXPECT_EQ(DataOf(kept), QStringLiteral("Keep me")) << refusedOkFirst;
        EXPECT_TRUE(undo.IsEmpty()) << refusedOkFirst;
        // Lets go of the text before the next round resets the label, so the selection does not
        // carry an object of the old contents into it.
        selection.RemoveAll();
    }
}

TEST_F(TextDataPageTest, SeveralTextsShowMixedValuesAndOkWritesOnlyWhatChanged) {
    CText* first = AddText(QStringLiteral("first"));
    CText* second = AddText(QStringLiteral("second"), -1440);
    // The widths and the switches both differ, so the page has to show a blank box and an
    // indeterminate check at the same time.
    first->SetWordWrapWidth(1440);
    second->SetWordWrapWidth(2880);
    first->SetWordWrapDisabled(false);
    second->SetWordWrapDisabled(true);
    selection.SelectList({first, second});
    const LabelState before = Capture(label);
    const int result = OpenSheet([&](CTextDataPage&, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CTextDataPage::IDC_VALUE), QString());
        // These controls act on the data of a single text, so with several selected they are
        // switched off and the two texts keep their own sources.
        for (int id : {CTextDataPage::IDC_VALUE, CTextDataPage::IDC_DATA_TYPE, CTextDataPage::IDC_PROMPT,
                       CTextDataPage::IDC_SPELL_AT_PRINT})
            EXPECT_FALSE(page.Enabled(id)) << id;
        EXPECT_EQ(page.Text(CTextDataPage::IDC_WRAP_WIDTH), QString()); // widths differ
        EXPECT_EQ(page.Check(CTextDataPage::IDC_DISABLE_WORD_WRAP), 2); // indeterminate
        page.SetCheck(CTextDataPage::IDC_DISABLE_WORD_WRAP, 1);
        EXPECT_EQ(Capture(label), before); // the word-wrap switch waits for OK
        return sheet.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    const std::vector<CLabelObj*> objects = label.GetAllLabelObjs();
    ASSERT_EQ(objects.size(), 2u);
    const auto* a = dynamic_cast<const CText*>(label.GetObject(first->GetID()));
    const auto* b = dynamic_cast<const CText*>(label.GetObject(second->GetID()));
    ASSERT_TRUE(a && b);
    // Only the first text really changes, since the second had word wrap off already; the step
    // must restore that difference and not switch both on.
    EXPECT_TRUE(a->GetWordWrapDisabled());
    EXPECT_TRUE(b->GetWordWrapDisabled());
    EXPECT_EQ(a->GetWordWrapWidth(), 1440); // each keeps its own width
    EXPECT_EQ(b->GetWordWrapWidth(), 2880);
    EXPECT_EQ(DataOf(a), QStringLiteral("first"));
    EXPECT_EQ(DataOf(b), QStringLiteral("second"));
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(TextDataPageTest, SwitchingWordWrapShowsTheMovedOriginAndOkKeepsTheTextInPlace) {
    // One way a text can be justified and turned, with the distance its origin has to move so that
    // the letters stay where they are.
    struct Case {
        const char* what;
        quint8 justification;
        float angle;
        QPoint shift; // of the origin in label twips (y up) when word wrap is switched off
    };
    // The wrap box is 1440 wide. Left-justified text starts at the origin and needs no move,
    // centred text moves by half the width, 720, and right-justified text by all of it. At 90
    // degrees the same 720 runs along y instead of x.
    const Case cases[] = {
        {"left", CText::kLeft, 0.0f, {0, 0}},
        {"centre", CText::kCentre, 0.0f, {720, 0}},
        {"right", CText::kRight, 0.0f, {1440, 0}},
        {"centre at 90 degrees", CText::kCentre, 90.0f, {0, 720}},
    };
    for (const Case& c : cases) {
        label.ResetContents();
        undo.Clear();
        CText* text = AddText(QStringLiteral("wrapped"), -1440);
        text->SetPosition(1440, -1440);
        text->SetWordWrapWidth(1440);
        text->SetWordWrapDisabled(false);
        text->SetJustification(c.justification);
        text->SetRotation(c.angle);
        selection.Select(text);
        // Taken after all the setters have run, so it is the origin the sheet really starts from.
        const QPoint origin = text->GetPosition();
        const LabelState before = Capture(label);
        // The Name and Location page shows the page's point in inches, y down.
        const QPointF shown(c.shift.x() / 1440.0, -c.shift.y() / 1440.0);
        EXPECT_EQ(OpenSheet([&](CTextDataPage&, DialogDriver& page, DialogDriver& sheet) {
                      auto* name = dynamic_cast<CNamePropPage*>(sheet.Dialog<CObjPropSheet>().GetPage(2));
                      EXPECT_TRUE(name);
                      if (!name) return sheet.Press(fw::IDCANCEL);
                      // The starting point is read from the page itself, so the checks below
                      // measure just the move and do not depend on how the page counts its origin.
                      const QPointF at(name->x, name->y);
                      page.Click(CTextDataPage::IDC_DISABLE_WORD_WRAP);
                      // The tolerance of 0.001 inch is a little more than one twip, 1/1440 or
                      // about 0.0007, so rounding to whole twips passes.
                      EXPECT_NEAR(name->x - at.x(), shown.x(), 0.001) << c.what;
                      EXPECT_NEAR(name->y - at.y(), shown.y(), 0.001) << c.what;
                      EXPECT_EQ(Capture(label), before) << c.what;      // the text waits for OK
                      // Switching back must undo the move exactly. If the shift were added at each
                      // click, the point would drift, and the third click, which leaves word wrap
                      // off for OK, would end in the wrong place.
                      page.Click(CTextDataPage::IDC_DISABLE_WORD_WRAP); // and back
                      EXPECT_NEAR(name->x, at.x(), 0.001) << c.what;
                      EXPECT_NEAR(name->y, at.y(), 0.001) << c.what;
                      page.Click(CTextDataPage::IDC_DISABLE_WORD_WRAP);
                      return sheet.Press(fw::IDOK);
                  }),
                  fw::IDOK);
        const auto* edited = dynamic_cast<const CText*>(label.GetAllLabelObjs().front());
        ASSERT_TRUE(edited);
        EXPECT_TRUE(edited->GetWordWrapDisabled()) << c.what;
        // The label stores twips with y up, so the shift is added as it stands in the table,
        // without the conversion used for the page.
        EXPECT_EQ(edited->GetPosition(), origin + c.shift) << c.what;
        ASSERT_EQ(undo.GetCount(), 1);
        // The step has to take back the switch and the moved origin together, since either one
        // alone would leave the text in another place.
        undo.Pop()->Undo(label);
        EXPECT_EQ(Capture(label), before) << c.what;
        selection.RemoveAll();
    }
}

} // namespace
