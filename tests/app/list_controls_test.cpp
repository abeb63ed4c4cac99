// The sortable report list and the checked list: cells, sorting by heading clicks with two lists alive,
// and checking all, none and the inverse.

#include "app/controls/CCheckedList.h"
#include "app/controls/CListCtrlPlus.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Reads one column from the top row down through topLevelItem, so the result is the order the rows
// stand in now. The sort checks compare it with the order expected after each click.
QStringList ListColumn(const CListCtrlPlus& list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(column);
    return texts;
}

TEST(ListCtrlPlus, CellsAreAddedOnlyAsTheNextRowOrSetOnTheLastRow) {
    CListCtrlPlus list;
    ASSERT_TRUE(list.SetColumns({QStringLiteral("Name"), QStringLiteral("Size")}));
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_TRUE(list.SetCellText(0, 0, QString()));
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral(" "));
    EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(list.SetCellText(0, 1, QStringLiteral("12")));
    EXPECT_FALSE(list.SetCellText(0, 1, QStringLiteral("12"))); // unchanged
    // Row 1 equals the row count at this point, so the call appends a row. That closes row 0 to
    // further writes, which is why "99" is refused although it differs from the stored "12".
    EXPECT_TRUE(list.SetCellText(1, 0, QStringLiteral("second")));
    EXPECT_FALSE(list.SetCellText(0, 1, QStringLiteral("99"))); // an earlier row
    // With two rows only index 1 (the last) or 2 (the next) is accepted. Index 5 would leave rows
    // 2 to 4 without content, so nothing is added and the count stays at 2.
    EXPECT_FALSE(list.SetCellText(5, 0, QStringLiteral("gap")));
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("12"));
    // A long text widens its column.
    const int before = list.columnWidth(0);
    // Row 1 is still the last row, so its text may be replaced as well as first set.
    EXPECT_TRUE(list.SetCellText(1, 0, QStringLiteral("a much longer name than the heading")));
    EXPECT_GT(list.columnWidth(0), before);
}

TEST(ListCtrlPlus, EachListSortsItsOwnRowsAscendingThenDescendingByTheClickedColumn) {
    CListCtrlPlus first;
    CListCtrlPlus second; // made last: the first list still sorts by its own rows
    first.SetColumns({QStringLiteral("Name"), QStringLiteral("Kind")});
    second.SetColumns({QStringLiteral("Other")});
    const char* rows[][2] = {{"pear", "b"}, {"Apple", "c"}, {"fig", "a"}};
    // The cells have to be filled row by row. Going column by column would come back to row 0
    // while row 2 is the last row, and SetCellText would refuse it.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            first.SetCellText(r, c, QString::fromLatin1(rows[r][c]));
    second.SetCellText(0, 0, QStringLiteral("z"));
    second.SetCellText(1, 0, QStringLiteral("y"));

    struct Step {
        int column;
        int state;
        QStringList names;
    };
    // The steps build on each other. The state is the column plus one, negative when descending:
    // column 0 gives 1 and then -1, column 1 gives 2 and then -2. Changing the column starts
    // ascending again. By the second column the rows read fig (a), pear (b), Apple (c).
    const Step steps[] = {{0, 1, {"Apple", "fig", "pear"}},
                          {0, -1, {"pear", "fig", "Apple"}},
                          {1, 2, {"fig", "pear", "Apple"}},
                          {1, -2, {"Apple", "pear", "fig"}}};
    for (const Step& step : steps) {
        first.OnColumnClick(step.column);
        EXPECT_EQ(first.GetSortState(), step.state);
        EXPECT_EQ(ListColumn(first, 0), step.names);
    }
    // Four clicks on the first list have left this one in the order it was filled.
    EXPECT_EQ(ListColumn(second, 0), (QStringList{"z", "y"}));
    second.OnColumnClick(0);
    EXPECT_EQ(ListColumn(second, 0), (QStringList{"y", "z"}));
    EXPECT_EQ(ListColumn(first, 0), (QStringList{"Apple", "pear", "fig"}));
}

TEST(CheckedList, ChecksAllNoneAndTheInverse) {
    CCheckedList list;
    for (const char* text : {"Bar Code", "Text Field", "Rectangle"})
        list.AddItem(QString::fromLatin1(text));
    // Only the middle item is checked before the toggle, so the result must be checked, unchecked,
    // checked. Setting every item alike would fail one of the three expectations.
    list.SetCheck(1, true);
    list.ToggleAll();
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.GetCheck(2));
    // Starts from the mixed state the toggle left, so checked and unchecked items both have to end
    // up checked.
    list.SetAllChecks(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(list.GetCheck(i));
    list.ClearAllChecks();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list.GetCheck(i));
}

} // namespace
