#pragma once
// "Drop DB Data": browses a table or view of one of the label's database connections 25 rows at a time,
// searches it by one column and picks one cell, whose text the caller takes after OK (ChosenValue). Each
// page is read by its own query and the search text is bound as a value, so a large table is never loaded
// whole and a search text never changes the statement. The picked cell stays the chosen value while the
// user pages or searches elsewhere.

#include "framework/ui/dialogs/dialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CQVDLabel;
class CEasyRowSelectListCtrl;
class ITRecordPager;
class SqlConnection;

class CDropDataDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1566;
    static constexpr int IDC_DATA_SOURCE = 1155;
    static constexpr int IDC_TABLE = 1156;
    static constexpr int IDC_GRID = 1189;
    static constexpr int IDC_SELECTED_DATA = 1190;
    static constexpr int IDC_PAGE_UP = 1194;
    static constexpr int IDC_PAGE_DOWN = 1195;
    static constexpr int IDC_SEARCH_TEXT = 1066;
    static constexpr int IDC_SEARCH_COLUMN = 1196;
    static constexpr int IDC_SEARCH = 1076;
    static constexpr int IDC_EXACT_SEARCH = 1197;
    static constexpr int kPageSize = 25;

    explicit CDropDataDlg(CQVDLabel* label, QWidget* parent = nullptr);
    ~CDropDataDlg() override;

    // The text of the picked cell, set by OK.
    QString ChosenValue() const { return chosenValue_; }

    CEasyRowSelectListCtrl* Grid() const;
    // The rows the grid shows, as the database gave them (empty cells included).
    const std::vector<QStringList>& ShownRows() const { return shownRows_; }
    QString SearchColumn() const { return searchColumn_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnDataSourceChanged();
    void OnTableChanged();
    void OnSearch();
    void OnColumnClick(int column);
    void OnPageUp();
    void OnPageDown();
    void OnCellSelected(int row, int column);
    void ShowRecords(const std::vector<QStringList>& rows);
    // Shows the chosen cell's row selected when the shown page holds that record.
    void MarkChosenRow();
    QString CurrentTable() const;

    CQVDLabel* label_;
    // The chosen connection's database, opened (with the user's stored password) by the label's connection.
    SqlConnection* database_ = nullptr;
    std::unique_ptr<ITRecordPager> pager_;
    QStringList columns_;
    std::vector<QStringList> shownRows_;
    QString searchColumn_;
    // The picked record and cell, kept apart from the page shown.
    QStringList chosenRecord_;
    int chosenColumn_ = -1;
    QString chosenValue_;
};
