/*
 * Loads all lines of a merge file once and lets the user walk through them while two list views
 * show the same record through one model. The caller runs Setup, then the dialog, then reads the
 * getters. current_ is the 1-based record on screen and startRecord_ its 0-based counterpart,
 * brought up to date on OK. Each change of record goes through ShowRecord, which carries the
 * selected repeat field over the model reset.
 */
#include "datasources/merge/FileBrowseDlg.h"

#include "datasources/merge/MergeFileProblem.h"
#include "datasources/merge/MergeRecordModel.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/MergeFile.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsFileInfoCaption = 91510;
constexpr unsigned kIdsSelectStartingRecord = 91511;
constexpr unsigned kIdsBackwards = 91512;
constexpr unsigned kIdsForwards = 91513;
constexpr unsigned kIdsTimesToUseRecord = 91514;
constexpr unsigned kIdsUseValue = 91515;
constexpr unsigned kIdsUseField = 91516;
constexpr unsigned kIdsValueLabel = 91517;
constexpr unsigned kIdsFieldsLabel = 91518;
constexpr unsigned kIdsMaxRecords = 91519;

} // namespace

FileBrowseDlg::FileBrowseDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

FileBrowseDlg::~FileBrowseDlg() = default;

// Only stores the values; the file is read when the dialog initializes, and the start record is
// checked against its length there. A startRecord of 4 makes record 5 the one shown first.
void FileBrowseDlg::Setup(CQVDLabel*, const QString& path, int startRecord, int repeatType, unsigned repeatCount,
                          int repeatFieldIndex) {
    path_ = path;
    startRecord_ = startRecord;
    current_ = startRecord + 1;
    if (repeatType == 0 || repeatType == 1) repeatMode_ = repeatType;
    repeatCount_ = repeatCount;
    repeatFieldIndex_ = repeatFieldIndex;
}

QStringList FileBrowseDlg::GetShownValues() const {
    return model_ ? model_->GetValues() : QStringList();
}

void FileBrowseDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsFileInfoCaption));
    // Has to exist before the two list views below, which both take it as their model.
    model_ = new MergeRecordModel(this);
    auto* layout = new QVBoxLayout(this);
    auto* values = AddControl<QListView>(IDC_VALUES);
    values->setModel(model_);
    values->setSelectionMode(QAbstractItemView::SingleSelection);
    values->setMinimumHeight(140);
    layout->addWidget(values, 1);

    auto* startBox = new QGroupBox(fw::Str(kIdsSelectStartingRecord), this);
    auto* startRow = new QHBoxLayout(startBox);
    startRow->addWidget(AddControl<QPushButton>(IDC_BACKWARDS, fw::Str(kIdsBackwards)));
    startRow->addWidget(AddControl<QLineEdit>(IDC_RECORD));
    startRow->addWidget(AddControl<QPushButton>(IDC_FORWARDS, fw::Str(kIdsForwards)));
    layout->addWidget(startBox);

    auto* repeatBox = new QGroupBox(fw::Str(kIdsTimesToUseRecord), this);
    auto* repeatGrid = new QGridLayout(repeatBox);
    repeatGrid->addWidget(AddControl<QRadioButton>(IDC_USE_VALUE, fw::Str(kIdsUseValue)), 0, 0);
    repeatGrid->addWidget(AddControl<QRadioButton>(IDC_USE_FIELD, fw::Str(kIdsUseField)), 1, 0);
    // The order of the ids gives the value of repeatMode_: 0 for the fixed number, 1 for the
    // field.
    RegisterRadioGroup(IDC_USE_VALUE, {IDC_USE_VALUE, IDC_USE_FIELD});
    repeatGrid->addWidget(AddControl<QLabel>(IDC_VALUE_LABEL, fw::Str(kIdsValueLabel)), 0, 1);
    repeatGrid->addWidget(AddControl<QLineEdit>(IDC_REPEAT_COUNT), 0, 2);
    repeatGrid->addWidget(AddControl<QLabel>(IDC_FIELDS_LABEL, fw::Str(kIdsFieldsLabel)), 1, 1);
    fields_ = AddControl<QListView>(IDC_FIELDS);
    // Sharing the model makes each row here the field whose value stands in the same row above;
    // the selection still belongs to this view alone.
    fields_->setModel(model_);
    fields_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Showing the field list for "Use Field" must not squeeze the record above it.
    fields_->setMaximumHeight(110);
    repeatGrid->addWidget(fields_, 1, 2);
    layout->addWidget(repeatBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnClicked(IDC_BACKWARDS, [this] { Step(-1); });
    OnClicked(IDC_FORWARDS, [this] { Step(1); });
    OnNotify(IDC_RECORD, fw::Notify::Change, [this] { OnRecordTyped(); });
    // The mode is set at once, without waiting for a data exchange, because ShowRepeatControls
    // decides by repeatMode_.
    OnClicked(IDC_USE_VALUE, [this] {
        repeatMode_ = 0;
        ShowRepeatControls();
    });
    OnClicked(IDC_USE_FIELD, [this] {
        repeatMode_ = 1;
        ShowRepeatControls();
    });
}

bool FileBrowseDlg::OnInitDialog() {
    // No lines are loaded yet, so a change notice from the record box would be answered with the
    // "too many" message; the flag holds it back.
    writingRecord_ = true;
    UpdateData(false);
    writingRecord_ = false;
    const MergeFile::Text text = MergeFile::Read(path_);
    lines_ = std::make_shared<const QStringList>(text.lines);
    model_->SetLines(lines_);
    const int records = GetRecordCount();
    if (records == 0) {
        // Nothing to browse: the start record stays the first one after the field names, never -1.
        ReportMergeFileProblem(path_, text);
        // Matches the model's number for "no record yet", so the box shows 0 and ShowRecord asks
        // for a record that has no line.
        current_ = 0;
        startRecord_ = kEmptyFileStartRecord;
        for (const int id : {IDC_BACKWARDS, IDC_RECORD, IDC_FORWARDS})
            EnableItem(id, false);
    } else if (current_ > records) {
        // A start record past the end moves to the last line: with startRecord 12 and 10 lines,
        // current_ goes from 13 to 10 and startRecord_ becomes 9.
        current_ = records;
        startRecord_ = records - 1;
    } else if (current_ < 1) {
        current_ = 1;
        startRecord_ = 0;
    }
    ShowRecord();
    WriteRecordNumber();
    ShowRepeatControls();
    return true;
}

void FileBrowseDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_USE_VALUE, repeatMode_);
    fw::DDX_Text(dx, IDC_REPEAT_COUNT, repeatCount_);
    // Only read when saving. When loading, the list has no record yet, and ShowRecord makes the
    // first selection instead.
    if (dx.IsSaving()) repeatFieldIndex_ = SelectedField();
}

// The selection must be read before the model changes, because the reset drops it; it is then set
// again by row. Moving from record 3 to 4 with field 2 selected leaves field 2 selected.
void FileBrowseDlg::ShowRecord() {
    // Before the first record is shown the field to select is the one the dialog was given.
    const int remembered = model_->GetRecord() == 0 ? repeatFieldIndex_ : SelectedField();
    model_->ShowRecord(current_);
    SelectField(remembered);
}

int FileBrowseDlg::SelectedField() const {
    const QModelIndexList picked =
        fields_ && fields_->selectionModel() ? fields_->selectionModel()->selectedIndexes() : QModelIndexList();
    // Gives -1 when nothing is selected, the same value Setup takes for "no field".
    return picked.isEmpty() ? -1 : picked.front().row();
}

void FileBrowseDlg::SelectField(int index) {
    if (!fields_->selectionModel()) return;
    // Records can differ in their number of values: with index 5 and a record of four values the
    // selection is cleared, and the next record starts without one.
    if (index >= 0 && index < model_->rowCount())
        fields_->setCurrentIndex(model_->index(index));
    else
        fields_->selectionModel()->clearSelection();
}

void FileBrowseDlg::ShowRepeatControls() {
    ShowItem(IDC_VALUE_LABEL, repeatMode_ == 0);
    ShowItem(IDC_REPEAT_COUNT, repeatMode_ == 0);
    ShowItem(IDC_FIELDS_LABEL, repeatMode_ == 1);
    ShowItem(IDC_FIELDS, repeatMode_ == 1);
}

// Setting the text can raise the same change notice as typing, so the flag must cover the whole
// write; otherwise OnRecordTyped would run on the dialog's own output.
void FileBrowseDlg::WriteRecordNumber() {
    writingRecord_ = true;
    SetDlgItemText(IDC_RECORD, QString::number(current_));
    writingRecord_ = false;
}

void FileBrowseDlg::Step(int by) {
    const int next = current_ + by;
    // Steps beyond either end are ignored without a message; with no records both directions end
    // here.
    if (next < 1 || next > GetRecordCount()) return;
    current_ = next;
    WriteRecordNumber();
    ShowRecord();
}

void FileBrowseDlg::OnRecordTyped() {
    if (writingRecord_) return;
    // Text without a leading number counts as 0 and is handled like a number out of range.
    const qint64 typed = MergeFile::LeadingInteger(GetDlgItemText(IDC_RECORD)).value_or(0);
    if (typed >= 1 && typed <= GetRecordCount()) {
        current_ = int(typed);
    } else {
        fw::AfxMessageBox(
            fw::Msg{kIdsMaxRecords, fw::FormatMessage(kIdsMaxRecords, {QString::number(GetRecordCount())})}, fw::MB_OK);
        // Puts the last valid number back: with 250 records and record 7 shown, typing 300 brings
        // the message and then 7 again.
        WriteRecordNumber();
    }
    ShowRecord();
}

void FileBrowseDlg::OnOK() {
    // Back to counting from 0, so record 5 is returned as 4. Without records the value set at
    // initialization stays, as current_ - 1 would be -1.
    if (GetRecordCount() > 0) startRecord_ = current_ - 1;
    fw::Dialog::OnOK();
}
