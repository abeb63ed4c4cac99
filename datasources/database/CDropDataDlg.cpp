/*
 * Each choice feeds the next: the data source gives database_, the table gives columns_ and a
 * first page from pager_, and ShowRecords puts that page in the grid. A search replaces pager_
 * with one over its matches, so the page buttons work the same way for a browsed table and for a
 * search result. shownRows_ mirrors the grid row for row, which lets a clicked row number be
 * turned back into a record. The picked record is copied out of it, so later pages do not disturb
 * the pick that OK returns.
 */
#include "datasources/database/CDropDataDlg.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "datasources/database/CEasyRowSelectListCtrl.h"
#include "datasources/database/DatabaseErrorMessage.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "orvanedb/ITRecordPager.h"
#include "orvanedb/SqlConnection.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "wizards/database/DatabaseConnections.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsNoDatabaseConnections = 57506;
constexpr unsigned kIdsNoMatchingRecords = 57691;
constexpr unsigned kIdsDropCaption = 91604;
constexpr unsigned kIdsDropDataSource = 91601;
constexpr unsigned kIdsDropTable = 91602;
constexpr unsigned kIdsDropSelectedData = 91605;
constexpr unsigned kIdsDropPageUp = 91606;
constexpr unsigned kIdsDropPageDown = 91607;
constexpr unsigned kIdsDropDataSearch = 91608;
constexpr unsigned kIdsDropSearchBy = 91609;
constexpr unsigned kIdsDropSearch = 91610;
constexpr unsigned kIdsDropExactSearch = 91611;

// Sorts its own copy without regard to case, so "apple" comes before "Zoo"; a plain comparison
// would put every capital letter first.
QStringList SortedNames(QStringList names) {
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

CDropDataDlg::CDropDataDlg(CQVDLabel* label, QWidget* parent) : fw::Dialog(IDD, parent), label_(label) {}

// Defined here, where ITRecordPager is a complete type, because the unique_ptr in the header knows
// only its forward declaration. The pager goes before the rest of the dialog is torn down.
CDropDataDlg::~CDropDataDlg() {
    pager_.reset();
}

CEasyRowSelectListCtrl* CDropDataDlg::Grid() const {
    return Item<CEasyRowSelectListCtrl>(IDC_GRID);
}

// Builds the controls and wires their notifications, but loads no data; OnInitDialog does that
// afterwards. Each control is registered under its id, since the handlers look it up by that id
// instead of keeping a pointer.
void CDropDataDlg::CreateControls() {
    InstallDatabaseConnections();
    setWindowTitle(fw::Str(kIdsDropCaption));
    auto* layout = new QVBoxLayout(this);
    auto* pickers = new QHBoxLayout;
    // Both pickers are the same titled group around a combo box, so one loop builds them, the data
    // source on the left and the table on the right.
    for (const auto& [caption, id] : {std::pair{kIdsDropDataSource, IDC_DATA_SOURCE}, {kIdsDropTable, IDC_TABLE}}) {
        auto* group = new QGroupBox(fw::Str(caption), this);
        auto* inner = new QVBoxLayout(group);
        auto* combo = new QComboBox(group);
        combo->setMinimumWidth(200);
        RegisterControl(id, combo);
        inner->addWidget(combo);
        pickers->addWidget(group);
    }
    layout->addLayout(pickers);

    auto* grid = new CEasyRowSelectListCtrl(this);
    RegisterControl(IDC_GRID, grid);
    grid->setMinimumSize(560, 300);
    // The grid reports a cell pick and a heading click through these two handlers, not through
    // OnNotify like the combo boxes.
    grid->SetCellSelectedHandler([this](int row, int column) { OnCellSelected(row, column); });
    grid->SetColumnClickHandler([this](int column) { OnColumnClick(column); });
    layout->addWidget(grid, 1);

    auto* chosenRow = new QHBoxLayout;
    chosenRow->addWidget(new QLabel(fw::Str(kIdsDropSelectedData), this));
    auto* chosen = AddControl<QLabel>(IDC_SELECTED_DATA);
    chosen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chosenRow->addWidget(chosen, 1);
    chosenRow->addWidget(AddControl<QPushButton>(IDC_PAGE_UP, fw::Str(kIdsDropPageUp)));
    chosenRow->addWidget(AddControl<QPushButton>(IDC_PAGE_DOWN, fw::Str(kIdsDropPageDown)));
    layout->addLayout(chosenRow);

    auto* search = new QGroupBox(fw::Str(kIdsDropDataSearch), this);
    auto* searchLayout = new QGridLayout(search);
    auto* text = new QLineEdit(search);
    RegisterControl(IDC_SEARCH_TEXT, text);
    // The text spans columns 0 to 2 and the button takes column 3; in the row below, the exact
    // search box spans columns 2 and 3.
    searchLayout->addWidget(text, 0, 0, 1, 3);
    auto* searchButton = new QPushButton(fw::Str(kIdsDropSearch), search);
    RegisterControl(IDC_SEARCH, searchButton);
    searchLayout->addWidget(searchButton, 0, 3);
    searchLayout->addWidget(new QLabel(fw::Str(kIdsDropSearchBy), search), 1, 0);
    auto* column = new QLabel(search);
    RegisterControl(IDC_SEARCH_COLUMN, column);
    searchLayout->addWidget(column, 1, 1);
    auto* exact = new fw::CheckBox(fw::Str(kIdsDropExactSearch), search);
    RegisterControl(IDC_EXACT_SEARCH, exact);
    searchLayout->addWidget(exact, 1, 2, 1, 2);
    layout->addWidget(search);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnNotify(IDC_DATA_SOURCE, fw::Notify::SelChange, [this] { OnDataSourceChanged(); });
    OnNotify(IDC_TABLE, fw::Notify::SelChange, [this] { OnTableChanged(); });
    OnClicked(IDC_SEARCH, [this] { OnSearch(); });
    OnClicked(IDC_PAGE_UP, [this] { OnPageUp(); });
    OnClicked(IDC_PAGE_DOWN, [this] { OnPageDown(); });
}

// Starts with nothing picked and OK disabled, then lists the label's data sources. Without a label
// or without sources it reports that and ends the dialog as cancelled before any database is
// touched.
bool CDropDataDlg::OnInitDialog() {
    SetDlgItemText(IDC_SELECTED_DATA, QString());
    EnableItem(fw::IDOK, false);
    QStringList names;
    if (label_)
        for (int i = 0; i < label_->GetDataSources()->GetCount(); ++i)
            names << label_->GetDataSources()->GetAt(i)->GetName();
    if (names.isEmpty()) {
        fw::AfxMessageBox(kIdsNoDatabaseConnections, fw::MB_OK | fw::MB_ICONERROR);
        EndDialog(fw::IDCANCEL);
        return true;
    }
    auto* sources = Item<QComboBox>(IDC_DATA_SOURCE);
    {
        // Filling the combo box would otherwise announce a selection change and load the source
        // too early; the direct call to OnDataSourceChanged below loads it once, when the list is
        // complete.
        const QSignalBlocker quiet(sources);
        sources->clear();
        sources->addItems(SortedNames(names));
        sources->setCurrentIndex(0);
    }
    OnDataSourceChanged();
    return true;
}

// An empty name stands for no table, and OnTableChanged relies on it to tell a missing table from
// one whose columns could not be read.
QString CDropDataDlg::CurrentTable() const {
    const auto* tables = Item<QComboBox>(IDC_TABLE);
    return tables->currentIndex() >= 0 ? tables->currentText() : QString();
}

// Switches to the selected source: empties the table list, drops what belonged to the old
// database, then lists the new one's tables and views and loads the first of them.
void CDropDataDlg::OnDataSourceChanged() {
    auto* tables = Item<QComboBox>(IDC_TABLE);
    {
        const QSignalBlocker quiet(tables);
        tables->clear();
    }
    TDataSource* source =
        label_ ? label_->GetDataSources()->FindByName(Item<QComboBox>(IDC_DATA_SOURCE)->currentText()) : nullptr;
    // The pager was opened by the previous database, so it is released before database_ moves on
    // to another one.
    pager_.reset();
    columns_.clear();
    // The cast gives null both when the source has no connection and when its connection is not a
    // SqlConnection; either way the error is shown and the grid is emptied.
    database_ = source ? dynamic_cast<SqlConnection*>(source->GetConnection()) : nullptr;
    if (!database_) {
        if (source) ShowDatabaseError(OpenFailureText(source->GetConnectionString()));
        ShowRecords({});
        return;
    }
    {
        const QSignalBlocker quiet(tables);
        // Tables and views are joined before sorting, so they appear in one alphabetical list and
        // are browsed alike.
        tables->addItems(SortedNames(database_->Tables() + database_->Views()));
    }
    if (tables->count() > 0) {
        {
            const QSignalBlocker quiet(tables);
            tables->setCurrentIndex(0);
        }
        OnTableChanged();
    }
}

// Reads the columns of the chosen table and, if the preferences allow it, its first page.
// ShowRecords runs at the end even after an error, with no rows, so the grid does not go on
// showing the previous table.
void CDropDataDlg::OnTableChanged() {
    const fw::WaitCursor wait;
    const QString table = CurrentTable();
    if (!database_) return;
    columns_ = database_->Columns(table);
    if (columns_.isEmpty() && !table.isEmpty()) ShowDatabaseError(database_->LastError());
    std::vector<QStringList> rows;
    const TPreferences* preferences = GetPreferences();
    // Without preferences the rows load automatically. With autoSearchDatabase at 0 only the
    // headings appear and pager_ is empty, so the page buttons do nothing until a search finds
    // something.
    const bool autoSearch = !preferences || preferences->autoSearchDatabase != 0;
    if (autoSearch && !columns_.isEmpty()) {
        pager_ = database_->OpenRecordPages(table, columns_.front(), kPageSize);
        if (!pager_)
            ShowDatabaseError(database_->LastError());
        else if (!pager_->Fetch(rows))
            ShowDatabaseError(pager_->LastError());
    } else {
        pager_.reset();
    }
    // The first column is the search column until the user clicks another heading.
    searchColumn_ = columns_.isEmpty() ? QString() : columns_.front();
    SetDlgItemText(IDC_SEARCH_COLUMN, searchColumn_);
    ShowRecords(rows);
}

// Shows one page and remembers it in shownRows_. columns_ must already hold the headings for these
// rows; cells beyond the last heading are not drawn, though shownRows_ still keeps them.
void CDropDataDlg::ShowRecords(const std::vector<QStringList>& rows) {
    CEasyRowSelectListCtrl* grid = Grid();
    grid->SetColumns(columns_);
    // The grid's cell belongs to the page being replaced, so it is reset here; MarkChosenRow sets
    // it again if the picked record is on the new page.
    grid->row = -1;
    grid->column = -1;
    int r = 0;
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size() && c < columns_.size(); ++c)
            grid->SetCellText(r, c, row[c]);
        ++r;
    }
    shownRows_ = rows;
    MarkChosenRow();
}

// Finds the picked record by comparing whole rows, since its row number means nothing on another
// page. Of several identical rows the first is marked.
void CDropDataDlg::MarkChosenRow() {
    CEasyRowSelectListCtrl* grid = Grid();
    for (int r = 0; r < int(shownRows_.size()); ++r)
        if (!chosenRecord_.isEmpty() && shownRows_[size_t(r)] == chosenRecord_) {
            grid->row = r;
            grid->column = chosenColumn_;
            grid->ShowRowSelected(r);
            return;
        }
    grid->ShowRowSelected(-1);
}

void CDropDataDlg::OnPageUp() {
    const fw::WaitCursor wait;
    std::vector<QStringList> rows;
    // The pager has to move before it fetches. When it cannot move, or the fetch fails, the grid
    // keeps the page it shows.
    if (pager_ && pager_->PreviousPage() && pager_->Fetch(rows)) ShowRecords(rows);
}

void CDropDataDlg::OnPageDown() {
    const fw::WaitCursor wait;
    std::vector<QStringList> rows;
    if (pager_ && pager_->NextPage() && pager_->Fetch(rows)) ShowRecords(rows);
}

// Makes the clicked heading's text, cut to 260 characters, the column for the next search. The
// shown rows stay as they are until that search runs.
void CDropDataDlg::OnColumnClick(int column) {
    const QTreeWidgetItem* headings = Grid()->headerItem();
    if (!headings || column < 0 || column >= Grid()->columnCount()) return;
    searchColumn_ = headings->text(column).left(260);
    SetDlgItemText(IDC_SEARCH_COLUMN, searchColumn_);
}

void CDropDataDlg::OnSearch() {
    if (!database_) return;
    const fw::WaitCursor wait;
    const auto mode = IsDlgButtonChecked(IDC_EXACT_SEARCH) ? SqlConnection::SearchMode::ExactMatch
                                                           : SqlConnection::SearchMode::Contains;
    // The new pager stays local until its first page has proved to hold rows. A failed or empty
    // search therefore leaves pager_ and the grid matching each other.
    std::unique_ptr<ITRecordPager> found =
        database_->SearchRecords(CurrentTable(), searchColumn_, GetDlgItemText(IDC_SEARCH_TEXT), mode, kPageSize);
    if (!found) {
        ShowDatabaseError(database_->LastError());
        return;
    }
    std::vector<QStringList> rows;
    if (!found->Fetch(rows)) {
        ShowDatabaseError(found->LastError());
        return;
    }
    if (rows.empty()) {
        // The grid keeps its rows, and paging keeps turning the pages it shows.
        fw::AfxMessageBox(kIdsNoMatchingRecords, fw::MB_OK);
        return;
    }
    pager_ = std::move(found);
    ShowRecords(rows);
}

// Called by the grid for every left click. A row outside the shown page, such as -1 for a click
// below the rows, undoes the pick and disables OK again.
void CDropDataDlg::OnCellSelected(int row, int column) {
    if (row < 0 || row >= int(shownRows_.size())) {
        chosenRecord_.clear();
        chosenColumn_ = -1;
        SetDlgItemText(IDC_SELECTED_DATA, QString());
        EnableItem(fw::IDOK, false);
        return;
    }
    // A copy, because the next page overwrites shownRows_. The row number fits shownRows_ directly
    // since the grid does not sort its rows.
    chosenRecord_ = shownRows_[size_t(row)];
    chosenColumn_ = column;
    // value() gives an empty text when the record has fewer cells than the clicked column number,
    // where indexing would run past its end.
    SetDlgItemText(IDC_SELECTED_DATA, chosenRecord_.value(column));
    EnableItem(fw::IDOK, true);
}

// The dialog stays open while nothing is picked. The value comes from the copied record, so it is
// right even if the grid now shows another page.
void CDropDataDlg::OnOK() {
    if (chosenColumn_ < 0 || chosenRecord_.isEmpty()) return;
    chosenValue_ = chosenRecord_.value(chosenColumn_);
    EndDialog(fw::IDOK);
}
