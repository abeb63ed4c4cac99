/*
 * Checks the markers that stand for "the objects disagree" in a field edited for several objects
 * at once. Merge and MergeString build such a field object by object; the mixed DDX_ and DDV_
 * functions then show it, and on saving either keep the marker or replace it with what the user
 * entered. What they do depends on whether the member holds the marker when Save begins, so most
 * tests start from a marker and one starts from a plain value for contrast.
 */
#include "exchange_dialog.h"

#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/ddx_mixed.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;
using mixed::OnMixedParseError;

TEST(MixedMerge, AFieldBecomesMixedOnceAnObjectDisagrees) {
    struct Case {
        std::vector<int> objects;
        int expected;
    };
    const Case cases[] = {
        {{1, 1, 2}, mixed::kByte},
        {{1, 2, 1}, mixed::kByte}, // a mixed field never returns to a value
        {{2, 2, 2}, 2},
        {{7}, 7}, // one object never makes a marker
        {{mixed::kByte}, mixed::kByte},
    };
    for (const Case& c : cases) {
        // The 0 is no object's value. With loaded false the first Merge overwrites it without
        // comparing; compared, {2, 2, 2} would end as mixed.
        uint8_t field = 0;
        bool loaded = false;
        for (int v : c.objects) {
            mixed::Merge<uint8_t>(loaded, field, uint8_t(v), mixed::kByte);
            loaded = true;
        }
        EXPECT_EQ(field, c.expected);
    }

    float f = 0;
    mixed::Merge(false, f, 1.5f, mixed::kFloat);
    mixed::Merge(true, f, 1.5f, mixed::kFloat);
    EXPECT_EQ(f, 1.5f);
    // 1.5000001f is the next float above 1.5, so the smallest difference a float can hold already
    // makes the field mixed.
    mixed::Merge(true, f, 1.5000001f, mixed::kFloat); // exact comparison
    EXPECT_EQ(f, mixed::kFloat);

    QString text;
    mixed::MergeString(false, text, "Label");
    mixed::MergeString(true, text, "Label");
    EXPECT_EQ(text, "Label");
    mixed::MergeString(true, text, "label"); // case-sensitive
    EXPECT_TRUE(mixed::IsMixed(text));
    // Agreeing with the first object again does not bring the value back, as with the numbers
    // above.
    mixed::MergeString(true, text, "Label");
    EXPECT_EQ(text, mixed::Text());
    EXPECT_EQ(mixed::Text().size(), 1);
    // The first character decides, so a marker with text behind it still counts as mixed. An empty
    // text is an ordinary value that all objects may share.
    EXPECT_TRUE(mixed::IsMixed(QString(QChar(0xFFFF)) + "tail"));
    EXPECT_FALSE(mixed::IsMixed(""));
}

TEST(MixedNumber, ShownEmptyAndKeptUnlessTheUserTypesANumber) {
    struct Case {
        const char* typed;
        OnMixedParseError onError;
        float expected;
        std::vector<unsigned> messages;
    };
    // An edit left empty keeps the marker without a message under either policy's rules for bad
    // text. "abc" keeps it too, and there the policy decides only whether a message appears.
    const Case cases[] = {
        {"", OnMixedParseError::ShowMessageKeepMarker, mixed::kFloat, {}},
        {"2.5", OnMixedParseError::ShowMessageKeepMarker, 2.5f, {}},
        {"abc", OnMixedParseError::ShowMessageKeepMarker, mixed::kFloat, {AFX_IDP_PARSE_REAL}},
        {"abc", OnMixedParseError::SilentKeepMarker, mixed::kFloat, {}},
        {"3", OnMixedParseError::SilentKeepMarker, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ExchangeDlg dlg;
        float value = mixed::kFloat;
        int after = 0;
        dlg.exchange = [&](DataExchange& dx) {
            mixed::DDX_Number(dx, IDC_EDIT, value, mixed::kFloat, c.onError);
            // The check is told the marker as well, so a field that is still mixed passes without
            // a range message.
            mixed::DDV_MinMax(dx, value, 0.0f, 10.0f, mixed::kFloat);
            DDX_Text(dx, IDC_EDIT2, after); // the exchange goes on after a mixed field's refusal
        };
        ASSERT_TRUE(dlg.Load());
        EXPECT_EQ(dlg.Edit()->text(), "") << "a marker leaves the edit untouched";
        dlg.Edit()->setText(c.typed);
        dlg.Edit(IDC_EDIT2)->setText("9");
        test::MessageScript ms;
        // Save succeeds even after "abc": unlike a plain field, a mixed one does not end the
        // exchange, so the field after it is still read.
        EXPECT_TRUE(dlg.Save());
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(after, 9);
        EXPECT_EQ(ms.ShownIds(), c.messages);
    }
}

TEST(MixedNumber, AFieldWithAValueIsExchangedAsUsual) {
    ExchangeDlg dlg;
    // An ordinary value, so the policy passed below has no effect: bad text gives a message, the
    // focus and a failed Save, as with plain DDX_Text.
    int value = 12;
    dlg.exchange = [&](DataExchange& dx) {
        mixed::DDX_Number(dx, IDC_EDIT, value, mixed::kInt, OnMixedParseError::ShowMessageKeepMarker);
        mixed::DDV_MinMax(dx, value, 0, 100, mixed::kInt);
    };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.Edit()->text(), "12");
    dlg.Edit()->setText("abc");
    test::MessageScript ms;
    EXPECT_FALSE(dlg.Save());
    EXPECT_EQ(ms.ShownIds(), std::vector<unsigned>{AFX_IDP_PARSE_INT});
    EXPECT_EQ(dlg.focusWidget(), dlg.Edit());
    EXPECT_EQ(dlg.Edit()->selectedText(), "abc");
    EXPECT_EQ(value, 12);

    dlg.Edit()->setText("101"); // the range check runs on values
    EXPECT_FALSE(dlg.Save());
    // The script keeps the messages of both Saves, so the newest is at the back.
    EXPECT_EQ(ms.Shown().back().text, "Please enter an integer between 0 and 100.");
    // In a mixed field an empty edit means untouched. Here the member holds a number, so the same
    // empty edit is refused.
    dlg.Edit()->setText("");
    EXPECT_FALSE(dlg.Save()) << "an emptied value field is no number";
}

TEST(MixedNumber, DoubleMarkerOfTheShapePages) {
    ExchangeDlg dlg;
    double angle = mixed::kDouble4122;
    dlg.exchange = [&](DataExchange& dx) {
        mixed::DDX_Number(dx, IDC_EDIT, angle, mixed::kDouble4122, OnMixedParseError::SilentKeepMarker);
    };
    ASSERT_TRUE(dlg.Load());
    dlg.Edit()->setText("x");
    test::MessageScript ms;
    EXPECT_TRUE(dlg.Save());
    EXPECT_EQ(angle, mixed::kDouble4122);
    // The failed text left the marker in place, so this Save still treats the field as mixed.
    // Typing 45 replaces the marker, and from then on angle is a plain value.
    dlg.Edit()->setText("45");
    EXPECT_TRUE(dlg.Save());
    EXPECT_EQ(angle, 45.0);
    EXPECT_TRUE(ms.Shown().empty());
}

TEST(MixedText, EmptyKeepsTheMarkerAndTypingReplacesIt) {
    struct Case {
        QString member;
        const char* typed;
        QString expected;
    };
    // The same empty edit gives two results, and the member's state before Save tells them apart:
    // a marker stays a marker, while "Name" becomes empty.
    const Case cases[] = {
        {mixed::Text(), "", mixed::Text()}, // loaded into an empty edit and left empty
        {mixed::Text(), "a", "a"},
        {"Name", "", ""}, // a value the user cleared is the empty text
        {"Name", "Other", "Other"},
    };
    for (const Case& c : cases) {
        ExchangeDlg dlg;
        QString member = c.member;
        dlg.exchange = [&](DataExchange& dx) {
            mixed::DDX_Text(dx, IDC_EDIT, member);
            mixed::DDV_MaxChars(dx, member, 10);
        };
        ASSERT_TRUE(dlg.Load());
        EXPECT_EQ(dlg.Edit()->text(), mixed::IsMixed(c.member) ? "" : c.member);
        // 32767 is QLineEdit's default limit, so finding it shows that DDV_MaxChars left the edit
        // alone.
        EXPECT_EQ(dlg.Edit()->maxLength(), mixed::IsMixed(c.member) ? 32767 : 10)
            << "no limit is put on an edit showing the marker";
        dlg.Edit()->setText(c.typed);
        EXPECT_TRUE(dlg.Save());
        EXPECT_EQ(member, c.expected);
    }
}

TEST(MixedCheck, ATriStateBoxClickedRoundStaysMixed) {
    ExchangeDlg dlg;
    auto* box = dlg.Item<CheckBox>(IDC_CHECK);
    int bold = mixed::kInt;
    dlg.exchange = [&](DataExchange& dx) {
        // A two-state box leaves the mixed state at the first click and can't be clicked back to
        // it. This runs on Load and on Save, and setting it twice changes nothing.
        box->SetAuto3State(true); // several objects: the user may go back to "mixed"
        mixed::DDX_Check(dx, IDC_CHECK, bold);
    };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // Three clicks are one full round: partially checked, unchecked, checked, partially checked.
    for (int click = 0; click < 3; ++click)
        box->click();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(dlg.Save());
    // The box shows the marker as partially checked, and Save turns that state back into the
    // marker, so the round trip changes no object.
    EXPECT_EQ(bold, mixed::kInt);

    box->click(); // indeterminate → unchecked
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(bold, BST_UNCHECKED);
}

} // namespace
