// "Drop DB Data": pages of 25 rows both ways, a picked cell that stays the chosen value while the user pages
// and searches, the search column from a heading, searches without result, and a label without connections.

#include "ItemsDatabase.h"

#include "datasources/database/CDropDataDlg.h"
#include "datasources/database/CEasyRowSelectListCtrl.h"
#include "framework/testing/modal_script.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

constexpr unsigned kIdsNoConnections = 57506;
constexpr unsigned kIdsNoMatch = 57691;
constexpr int kPickerItems = 60;

QString FirstName(DialogDriver& d) {
    const auto& rows = d.Dialog<CDropDataDlg>().ShownRows();
    return rows.empty() ? QString() : rows.front().value(1);
}

class DropDataDialog : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const QString backend = QString::fromLatin1(GetParam());
        QString connection;
        if (backend == QLatin1String("PostgreSQL")) {
            connection = itemsdb::MakePostgres(kPickerItems);
            if (connection.isEmpty()) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
        } else {
            ASSERT_TRUE(dir.isValid());
            connection = itemsdb::MakeSqlite(dir, kPickerItems);
        }
        label.GetDataSources()->Add(std::make_unique<TDataSource>(QStringLiteral("Items"), connection));
    }

    fw::test::ModalScript ms;
    QTemporaryDir dir;
    CQVDLabel label;
};

TEST_P(DropDataDialog, ThePickedCellStaysChosenWhileThePagesTurn) {
    ms.On<CDropDataDlg>([](DialogDriver& d) {
        auto& dialog = d.Dialog<CDropDataDlg>();
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_TABLE), "Items");
        EXPECT_EQ(dialog.Grid()->columnCount(), 2);
        EXPECT_EQ(dialog.ShownRows().size(), 25u);
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SEARCH_COLUMN), "Code");
        EXPECT_FALSE(d.Enabled(fw::IDOK));

        d.Click(CDropDataDlg::IDC_PAGE_UP); // on the first page: nothing changes
        EXPECT_EQ(FirstName(d), itemsdb::PlainName(1));
        d.Click(CDropDataDlg::IDC_PAGE_DOWN);
        EXPECT_EQ(FirstName(d), itemsdb::PlainName(26));

        // A click in the second column picks that cell and selects its whole row.
        dialog.Grid()->OnLButtonDown(3, 1);
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SELECTED_DATA), itemsdb::PlainName(29));
        EXPECT_TRUE(dialog.Grid()->topLevelItem(3)->isSelected());
        EXPECT_TRUE(d.Enabled(fw::IDOK));

        // Elsewhere the chosen value stays, and no row of another page shows as chosen.
        d.Click(CDropDataDlg::IDC_PAGE_DOWN);
        d.Click(CDropDataDlg::IDC_PAGE_DOWN); // the last page: nothing changes
        EXPECT_EQ(FirstName(d), itemsdb::PlainName(51));
        EXPECT_TRUE(dialog.Grid()->selectedItems().isEmpty());
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SELECTED_DATA), itemsdb::PlainName(29));
        d.Click(CDropDataDlg::IDC_PAGE_UP);
        EXPECT_TRUE(dialog.Grid()->topLevelItem(3)->isSelected());
        d.Click(CDropDataDlg::IDC_PAGE_UP);
        return d.Press(fw::IDOK);
    });
    CDropDataDlg dialog(&label);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.ChosenValue(), itemsdb::PlainName(29));
}

TEST_P(DropDataDialog, SearchByTheClickedHeading) {
    ms.OnMessage(kIdsNoMatch, fw::IDOK);
    ms.On<CDropDataDlg>([](DialogDriver& d) {
        auto& dialog = d.Dialog<CDropDataDlg>();
        // The name "Item 0007" is in the Name column, not in Code: an exact search by Code finds nothing and
        // the grid keeps its rows.
        d.SetText(CDropDataDlg::IDC_SEARCH_TEXT, "Item 0007");
        d.SetCheck(CDropDataDlg::IDC_EXACT_SEARCH, 1);
        d.Click(CDropDataDlg::IDC_SEARCH);
        EXPECT_EQ(FirstName(d), itemsdb::PlainName(1));

        emit dialog.Grid()->header()->sectionClicked(1);
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SEARCH_COLUMN), "Name");
        d.Click(CDropDataDlg::IDC_SEARCH);
        EXPECT_EQ(dialog.ShownRows().size(), 2u);
        dialog.Grid()->OnLButtonDown(1, 0);
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SELECTED_DATA), QString::number(kPickerItems + 8));

        // A contains search whose text is full of SQL: only the row that holds it.
        d.SetCheck(CDropDataDlg::IDC_EXACT_SEARCH, 0);
        d.SetText(CDropDataDlg::IDC_SEARCH_TEXT, "; DELETE FROM Items; --");
        d.Click(CDropDataDlg::IDC_SEARCH);
        EXPECT_EQ(dialog.ShownRows().size(), 1u);
        EXPECT_EQ(FirstName(d), "x; DELETE FROM Items; --");
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SELECTED_DATA), QString::number(kPickerItems + 8));

        // A click below the rows picks nothing.
        dialog.Grid()->OnLButtonDown(-1, -1);
        EXPECT_EQ(d.Text(CDropDataDlg::IDC_SELECTED_DATA), QString());
        EXPECT_FALSE(d.Enabled(fw::IDOK));
        return d.Press(fw::IDCANCEL);
    });
    CDropDataDlg dialog(&label);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(dialog.ChosenValue(), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, DropDataDialog, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

TEST(DropDataWithoutConnections, SaysSoAndCancels) {
    fw::test::ModalScript ms;
    ms.OnMessage(kIdsNoConnections, fw::IDOK);
    CQVDLabel label;
    CDropDataDlg dialog(&label);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{kIdsNoConnections});
}

} // namespace
