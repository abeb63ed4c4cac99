/*
 * Drives the check box, the list helpers and the value combo directly, with no dialog or data
 * exchange in between. Each test builds its widgets on the stack, acts on them by click, call or
 * emitted signal, and compares what they then report. Steps within a test build on the state left
 * by the step before, so their order matters; no state is shared between tests.
 */
#include "framework/ids.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/controls/list_helpers.h"
#include "framework/ui/controls/value_combo.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace fw;

// Records the state after each click, so a cycle in the wrong order can't pass by ending in the
// right place. The box keeps its state between calls: a second call goes on where the first
// stopped.
std::vector<Qt::CheckState> Clicks(CheckBox& box, int n) {
    std::vector<Qt::CheckState> states;
    for (int i = 0; i < n; ++i) {
        box.click();
        states.push_back(box.checkState());
    }
    return states;
}

TEST(CheckBox, ClickCycles) {
    CheckBox three;
    three.SetAuto3State(true);
    EXPECT_EQ(Clicks(three, 3), (std::vector<Qt::CheckState>{Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked}));

    CheckBox two;
    EXPECT_EQ(Clicks(two, 2), (std::vector<Qt::CheckState>{Qt::Checked, Qt::Unchecked}));
    two.SetCheck(BST_INDETERMINATE); // a mixed value shown in a two-state box
    EXPECT_EQ(two.GetCheck(), BST_INDETERMINATE);
    // The first click leaves the mixed state for checked, and later clicks alternate between the
    // two plain states without coming back to it.
    EXPECT_EQ(Clicks(two, 3), (std::vector<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));

    EXPECT_EQ(ToBst(Qt::PartiallyChecked), BST_INDETERMINATE);
    EXPECT_EQ(ToQtCheckState(BST_CHECKED), Qt::Checked);
    EXPECT_EQ(ToQtCheckState(3), Qt::Unchecked);
}

TEST(ListHelpers, SearchIgnoresCaseAndWrapsAfterTheStartItem) {
    QComboBox combo;
    combo.addItems({"Apple", "banana", "apple", "Cherry"});
    struct Case {
        const char* text;
        int start;
        int exact;
        int prefix;
    };
    // The search begins at the item after start, wraps, and tries the start item last. "APPLE"
    // from 0 passes "banana" and finds 2; "cherry" from 3 goes round and finds 3 itself. A start
    // of 99, beyond the four items, gives the same result as -1.
    const Case cases[] = {
        {"apple", -1, 0, 0}, {"APPLE", 0, 2, 2},   {"apple", 2, 0, 0},  {"ban", -1, -1, 1},
        {"cherry", 3, 3, 3}, {"kiwi", -1, -1, -1}, {"apple", 99, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindStringExact(&combo, c.text, c.start), c.exact) << c.text << " " << c.start;
        EXPECT_EQ(FindStringPrefix(combo.model(), c.text, c.start), c.prefix) << c.text << " " << c.start;
    }

    combo.setCurrentIndex(3);
    EXPECT_EQ(SelectStringPrefix(&combo, -1, "kiwi"), -1);
    EXPECT_EQ(combo.currentIndex(), 3) << "no match keeps the selection";
    // Item 0 also begins with "a", but the search starts behind it, skips "banana" and selects 2.
    EXPECT_EQ(SelectStringPrefix(&combo, 0, "a"), 2);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST(ListHelpers, SortedInsertionKeepsDataAndPutsNewItemsAfterEqualOnes) {
    QComboBox combo;
    // The list grows as b, then A b, then A b c, and "a" goes behind its equal "A", so the data
    // reads 2, 4, 1, 3.
    for (const auto& [text, data] : std::vector<std::pair<QString, int>>{{"b", 1}, {"A", 2}, {"c", 3}, {"a", 4}})
        InsertSorted(&combo, text, data);
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
        data << combo.itemData(i).toInt();
    }
    EXPECT_EQ(texts, (QStringList{"A", "a", "b", "c"}));
    EXPECT_EQ(data, (QList<int>{2, 4, 1, 3}));

    QListWidget list;
    EXPECT_EQ(InsertSorted(&list, "Zeta", 9), 0);
    // By character code "Z" would sort before "a"; row 0 for "alpha" shows that case is ignored
    // here too. "Zeta" moves to row 1 with its data.
    EXPECT_EQ(InsertSorted(&list, "alpha", 8), 0);
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toInt(), 9);
}

TEST(ListHelpers, MinusOneClearsTheSelection) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"8", "10"});
    SetCurSel(&combo, 1);
    EXPECT_EQ(combo.currentText(), "10");
    // An editable combo has a text of its own beside the index, so both must be cleared.
    SetCurSel(&combo, -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");

    QListWidget list;
    list.addItems({"x", "y"});
    SetCurSel(&list, 1);
    EXPECT_EQ(GetCurSel(&list), 1);
    SetCurSel(&list, -1);
    EXPECT_EQ(GetCurSel(&list), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST(ValueCombo, KeepsAValueBesideTheList) {
    ValueCombo<uint8_t> combo({{"None", 0}, {"Mod 10", 1}, {"Mod 10 again", 1}, {"Mod 43", 2}}, uint8_t(2));
    EXPECT_EQ(combo.currentIndex(), 3);
    combo.SetValue(1);
    EXPECT_EQ(combo.currentIndex(), 2) << "the last item with the value";
    combo.SetValue(0xFF); // mixed, or a value no item carries: the selection stays
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.Value(), 0xFF) << "and the value is kept";

    int notified = 0;
    combo.onValueChanged = [&](uint8_t v) { notified = v; };
    // setCurrentIndex does not emit activated, so the test emits it by hand to reach the code that
    // takes over a pick.
    combo.setCurrentIndex(0);
    Q_EMIT combo.activated(0); // a user's pick
    EXPECT_EQ(combo.Value(), 0);
    combo.setCurrentIndex(3);
    Q_EMIT combo.activated(3);
    EXPECT_EQ(notified, 2);

    ValueCombo<int32_t> ecc({{"L", 140}, {"M", 141}}, std::nullopt, false);
    EXPECT_EQ(ecc.currentIndex(), -1) << "the selection is left to the first exchange";
    EXPECT_FALSE(ecc.property("fwNotifyParent").toBool());
}

} // namespace
