/*
 * Runs the DDX_ and DDV_ functions against real controls in an ExchangeDlg. A test ties local
 * variables to control ids in dlg.exchange, then calls Load to show the variables or Save to read
 * them back. The lambdas capture by reference, so a variable changed between two calls is seen by
 * the next one without setting the function again. Where a refusal is expected, a MessageScript is
 * in place before Save and holds the messages to compare.
 */
#include "exchange_dialog.h"

#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/ddx.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;

// Typing text into an edit bound to a member of type T: the value read, or the message of the refusal.
template <class T> struct TextCase {
    const char16_t* typed;
    std::optional<T> value; // nullopt: refused
};

// All refused cases of one call share the expected message id, so each call covers one member
// type. A new dialog per case keeps text and focus from leaking into the next, and Save runs
// without a Load before it, so the edit holds just the typed text.
template <class T> void RunTextCases(std::initializer_list<TextCase<T>> cases, unsigned refusal) {
    for (const TextCase<T>& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        ExchangeDlg dlg;
        T member{};
        dlg.exchange = [&](DataExchange& dx) { DDX_Text(dx, IDC_EDIT, member); };
        dlg.Edit()->setText(QString::fromUtf16(c.typed));
        test::MessageScript ms;
        const bool saved = dlg.Save();
        EXPECT_EQ(saved, c.value.has_value());
        if (c.value) {
            EXPECT_EQ(member, *c.value);
            EXPECT_TRUE(ms.Shown().empty());
        } else {
            EXPECT_EQ(ms.ShownIds(), std::vector<unsigned>{refusal});
            // This has to be an ASSERT, because the next line indexes the list. It leaves only
            // this helper; the caller goes on with its next group of cases.
            ASSERT_FALSE(ms.Shown().empty());
            EXPECT_EQ(ms.Shown()[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        }
    }
}

TEST(DdxText, IntegersAreBaseTenWithBlanksAroundAndWithinRange) {
    // Blanks at the ends are skipped, but one between digits refuses the text. 2147483647 is the
    // largest int; one more is refused instead of wrapping to a negative number.
    RunTextCases<int>({{u" 42\t", 42},
                       {u"-7", -7},
                       {u"+3", 3},
                       {u"", {}},
                       {u"4 2", {}},
                       {u"42x", {}},
                       {u"0x1F", {}},
                       {u"2147483647", 2147483647},
                       {u"2147483648", {}}},
                      AFX_IDP_PARSE_INT);
    // The limits are those of the member's own type: 32768 would fit an int but not a short.
    RunTextCases<short>({{u"-32768", -32768}, {u"32768", {}}}, AFX_IDP_PARSE_INT);
    RunTextCases<long long>({{u"9000000000", 9000000000LL}, {u"1.5", {}}}, AFX_IDP_PARSE_INT);
    // For unsigned types the minus sign itself is refused, so "-0" fails although its value would
    // fit.
    RunTextCases<unsigned>({{u"4294967295", 4294967295u}, {u"-1", {}}, {u"-0", {}}}, AFX_IDP_PARSE_UINT);
    RunTextCases<uint8_t>({{u"255", 255}, {u"256", {}}, {u"-1", {}}}, AFX_IDP_PARSE_BYTE);
}

TEST(DdxText, RealsReadTheWholeText) {
    // A comma is no decimal point, and "nan" is refused although C parsers accept it. 1e400
    // exceeds the largest double, about 1.8e308, and is refused instead of becoming infinity.
    RunTextCases<double>(
        {{u" 2.5 ", 2.5}, {u"1e3", 1000.0}, {u"-.5", -0.5}, {u"2,5", {}}, {u"1e400", {}}, {u"nan", {}}},
        AFX_IDP_PARSE_REAL);
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the check has to be
    // against float.
    RunTextCases<float>({{u"2.33", 2.33f}, {u"1e39", {}}, {u"abc", {}}}, AFX_IDP_PARSE_REAL);
}

TEST(DdxText, NumbersAreShownAsPrintfWould) {
    ExchangeDlg dlg;
    float f = 1.0f;
    double d = 1.0 / 3.0;
    int i = -12;
    unsigned u = 4000000000u;
    dlg.exchange = [&](DataExchange& dx) {
        DDX_Text(dx, IDC_EDIT, f);
        DDX_Text(dx, IDC_EDIT2, d);
        DDX_Text(dx, IDC_COMBO, i);
    };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.Edit()->text(), "1");
    EXPECT_EQ(dlg.Edit(IDC_EDIT2)->text(), "0.333333333333333");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO), "-12");
    // A float needs fewer digits than a double. Shown with the 15 digits used for d above, 2.33f
    // would read 2.32999992370605.
    f = 2.33f;
    dlg.exchange = [&](DataExchange& dx) {
        DDX_Text(dx, IDC_EDIT, f);
        DDX_Text(dx, IDC_EDIT2, u);
    };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.Edit()->text(), "2.33");
    EXPECT_EQ(dlg.Edit(IDC_EDIT2)->text(), "4000000000");
}

TEST(DdxText, FailureFocusesTheEditAndSelectsItsText) {
    ExchangeDlg dlg;
    QString name = "ok";
    int count = 0;
    int later = 5;
    // The order of the three lines is the test: one field before the failing one, the failing one,
    // and one after it. Nothing is rolled back, so a failed Save can leave some members new and
    // others old.
    dlg.exchange = [&](DataExchange& dx) {
        DDX_Text(dx, IDC_EDIT2, name);
        DDX_Text(dx, IDC_EDIT, count);
        DDX_Text(dx, IDC_COMBO, later); // not reached: the exchange ends at the failure
    };
    dlg.Edit()->setText("abc");
    dlg.Edit(IDC_EDIT2)->setText("new name");
    dlg.SetDlgItemText(IDC_COMBO, "7");
    test::MessageScript ms;
    EXPECT_FALSE(dlg.Save());
    EXPECT_EQ(ms.ShownIds(), std::vector<unsigned>{AFX_IDP_PARSE_INT});
    EXPECT_EQ(dlg.focusWidget(), dlg.Edit());
    EXPECT_EQ(dlg.Edit()->selectedText(), "abc");
    EXPECT_EQ(name, "new name"); // exchanged before the failure
    // The combo holds "7", so an unchanged 5 shows that the third line did not run.
    EXPECT_EQ(later, 5);
}

TEST(Ddv, RangeMessagesNameTheBounds) {
    struct Case {
        std::function<void(DataExchange&)> check;
        unsigned id;
        const char* text;
    };
    // Each value lies just outside one end of its range. The bounds 4000000000 and 10000000000 do
    // not fit an int, so their texts also show that they are formatted in their own type. Float
    // bounds appear as 0.1 and 2.33, without the digits a widening to double would add.
    const Case cases[] = {
        {[](DataExchange& dx) { DDV_MinMaxInt(dx, 0, 1, 100); }, AFX_IDP_PARSE_INT_RANGE,
         "Please enter an integer between 1 and 100."},
        {[](DataExchange& dx) { DDV_MinMaxUInt(dx, 5u, 10u, 4000000000u); }, AFX_IDP_PARSE_INT_RANGE,
         "Please enter an integer between 10 and 4000000000."},
        {[](DataExchange& dx) { DDV_MinMaxLongLong(dx, -1, 0, 10000000000LL); }, AFX_IDP_PARSE_INT_RANGE,
         "Please enter an integer between 0 and 10000000000."},
        {[](DataExchange& dx) { DDV_MinMaxFloat(dx, 9001.0f, 0.0f, 9000.0f); }, AFX_IDP_PARSE_REAL_RANGE,
         "Please enter a number between 0 and 9000."},
        {[](DataExchange& dx) { DDV_MinMaxFloat(dx, 0.0f, 0.1f, 2.33f); }, AFX_IDP_PARSE_REAL_RANGE,
         "Please enter a number between 0.1 and 2.33."},
        {[](DataExchange& dx) { DDV_MinMaxDouble(dx, 0.0, 0.1, 1.0 / 3.0); }, AFX_IDP_PARSE_REAL_RANGE,
         "Please enter a number between 0.1 and 0.333333333333333."},
    };
    for (const Case& c : cases) {
        ExchangeDlg dlg;
        dlg.exchange = [&](DataExchange& dx) {
            QString unused;
            // A range check gets a value but no control id, so it relies on the DDX call just
            // before it to name the control for the focus. IDC_EDIT2 is not the first control of
            // the dialog, so focus that merely started on the first one would not pass.
            DDX_Text(dx, IDC_EDIT2, unused);
            c.check(dx);
        };
        test::MessageScript ms;
        EXPECT_TRUE(dlg.Load()) << "range checks run only when saving";
        EXPECT_FALSE(dlg.Save());
        // The script was in place during Load as well, so a count of one also shows that loading
        // gave no message.
        ASSERT_EQ(ms.Shown().size(), 1u);
        EXPECT_EQ(ms.Shown()[0].id, c.id);
        EXPECT_EQ(ms.Shown()[0].text, c.text);
        EXPECT_EQ(dlg.focusWidget(), dlg.Edit(IDC_EDIT2)) << "the control of the DDX before the check";
    }
}

// One DDV_MaxChars call does two jobs by direction: on loading it sets the edit's maxLength, on
// saving it checks the length of the text that DDX_Text has just read. It therefore has to follow
// the DDX_Text of the same control.
TEST(Ddv, MaxCharsLimitsOnLoadAndRefusesOnSave) {
    ExchangeDlg dlg;
    QString text = "abc";
    dlg.exchange = [&](DataExchange& dx) {
        DDX_Text(dx, IDC_EDIT, text);
        DDV_MaxChars(dx, text, 5);
    };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.Edit()->maxLength(), 5);

    text = "abcdefgh"; // longer than the limit: shown whole, refused on saving
    // The first Load left maxLength at 5, and a QLineEdit cuts any text set beyond its limit.
    // Showing all eight characters needs that limit out of the way first; a cut text would pass
    // the check on Save, and the member would silently lose its end.
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.Edit()->text(), "abcdefgh");
    test::MessageScript ms;
    EXPECT_FALSE(dlg.Save());
    ASSERT_EQ(ms.Shown().size(), 1u);
    EXPECT_EQ(ms.Shown()[0].text, "Please enter no more than 5 characters.");
    EXPECT_EQ(dlg.Edit()->selectedText(), "abcdefgh");

    dlg.Edit()->setText("xy");
    EXPECT_TRUE(dlg.Save());
    EXPECT_EQ(text, "xy");
}

TEST(DdxCheck, StatesMapExplicitlyToQt) {
    ExchangeDlg dlg;
    auto* box = dlg.Item<CheckBox>(IDC_CHECK);
    int state = 0;
    dlg.exchange = [&](DataExchange& dx) { DDX_Check(dx, IDC_CHECK, state); };
    const std::pair<int, Qt::CheckState> cases[] = {
        {BST_UNCHECKED, Qt::Unchecked}, {BST_CHECKED, Qt::Checked}, {BST_INDETERMINATE, Qt::PartiallyChecked}};
    for (const auto& [bst, qt] : cases) {
        state = bst;
        ASSERT_TRUE(dlg.Load());
        EXPECT_EQ(box->checkState(), qt);
        // A value that is no state at all, so the result compared below must have been written by
        // Save and can't be left over from Load.
        state = -5;
        ASSERT_TRUE(dlg.Save());
        EXPECT_EQ(state, bst);
    }
    state = 7; // not a state: shown unchecked
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// DDX_Radio takes the id of the group's first button and exchanges a position in the registered
// group: 2 is IDC_RADIO3. With -1, Load has to clear the button the first Load checked.
TEST(DdxRadio, IndexOfTheCheckedButtonAndMinusOneForNone) {
    ExchangeDlg dlg;
    int align = 2;
    dlg.exchange = [&](DataExchange& dx) { DDX_Radio(dx, IDC_RADIO1, align); };
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO3), BST_CHECKED);
    align = -1;
    ASSERT_TRUE(dlg.Load());
    for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    // Set to a valid index first, so that -1 afterwards proves Save wrote it.
    align = 0;
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(align, -1);
    dlg.Item<QRadioButton>(IDC_RADIO2)->click();
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(align, 1);
}

TEST(DdxLists, ComboAndListSelections) {
    ExchangeDlg dlg;
    auto* dropList = dlg.Item<QComboBox>(IDC_DROPLIST);
    auto* combo = dlg.Item<QComboBox>(IDC_COMBO);
    auto* list = dlg.Item<QListWidget>(IDC_LIST);
    QString font;
    QString size;
    QString symbology;
    int index = 0;
    int row = 0;

    dlg.exchange = [&](DataExchange& dx) {
        DDX_CBString(dx, IDC_DROPLIST, font);
        DDX_CBString(dx, IDC_COMBO, size);
        DDX_LBString(dx, IDC_LIST, symbology);
    };
    // "ar" fits both "Arial" at 0 and "arial black" at 3; the first match wins.
    font = "ar"; // prefix, case-insensitive
    size = "1";  // an editable combo shows the text itself, not "10"
    // "Code 39" at row 0 does not begin with "code 1", so the search goes on to "Code 128" at row
    // 1.
    symbology = "code 1";
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dropList->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "1");
    EXPECT_EQ(list->currentRow(), 1);
    font = "Helvetica"; // no item: a drop list keeps its selection
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dropList->currentIndex(), 0);
    // Save reads the text of the selected item, whatever the member held. "Helvetica" selected
    // nothing, so it is replaced by "Arial", and the prefix "code 1" by the full item text.
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(font, "Arial");
    EXPECT_EQ(size, "1");
    EXPECT_EQ(symbology, "Code 128");

    dlg.exchange = [&](DataExchange& dx) {
        DDX_CBStringExact(dx, IDC_DROPLIST, font);
        DDX_LBStringExact(dx, IDC_LIST, symbology);
    };
    font = "ARIAL BLACK";
    // "Code" begins two of the items but equals none, so the exact variant finds nothing where the
    // prefix variant would.
    symbology = "Code";
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dropList->currentIndex(), 3);
    EXPECT_EQ(list->currentRow(), 1) << "no exact match: the selection stays";

    dlg.exchange = [&](DataExchange& dx) {
        DDX_CBIndex(dx, IDC_DROPLIST, index);
        DDX_LBIndex(dx, IDC_LIST, row);
    };
    index = -1;
    row = -1;
    ASSERT_TRUE(dlg.Load());
    EXPECT_EQ(dropList->currentIndex(), -1);
    // Item 5 does not exist and no Load follows, so the -1 read below comes from the cleared
    // lists.
    index = 5;
    row = 5;
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(index, -1);
    EXPECT_EQ(row, -1);
    index = 2;
    row = 0;
    ASSERT_TRUE(dlg.Load());
    ASSERT_TRUE(dlg.Save());
    EXPECT_EQ(index, 2);
    EXPECT_EQ(row, 0);
}

// A wrong id or control type can't be put right by the user, so it surfaces as a logic_error from
// Load instead of a message and a false result. 4711 is the id of no control, and IDC_EDIT holds a
// line edit where DDX_Check needs a box.
TEST(DdxText, MissingOrWrongControlIsAProgramFault) {
    ExchangeDlg dlg;
    int value = 0;
    dlg.exchange = [&](DataExchange& dx) { DDX_Text(dx, 4711, value); };
    EXPECT_THROW(dlg.Load(), std::logic_error);
    dlg.exchange = [&](DataExchange& dx) { DDX_Check(dx, IDC_EDIT, value); };
    EXPECT_THROW(dlg.Load(), std::logic_error);
}

} // namespace
