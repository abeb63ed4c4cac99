/*
 * Edits the list of fields that one CMultiSource joins, working on copies in lines_ so that the
 * source itself changes only on OK. SetObject has to come before the dialog opens, because
 * OnInitDialog fills lines_ from the source it reaches through the label. One set of controls
 * serves all lines: current_ says whose values they show, WriteBack stores them in that record and
 * Load shows another one. List rows and lines_ run in parallel and are inserted and deleted
 * together. Merge-file sources enter the label as soon as they are added, so their ids are kept
 * until OK or Cancel decides which ones leave.
 */
#include "datasources/merge/CMergeFieldsDlg.h"

#include "datasources/merge/CMergeFileFieldDlg.h"
#include "datasources/merge/CSelLblFieldDlg.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsFromLabel = 57415;
constexpr unsigned kIdsFromFile = 57416;
constexpr unsigned kIdsMergeFieldsCaption = 91550;
constexpr unsigned kIdsStripLeading = 91551;
constexpr unsigned kIdsStripTrailing = 91552;
constexpr unsigned kIdsMatchingFirst = 91553;
constexpr unsigned kIdsStripCount = 91554;
constexpr unsigned kIdsLeadingCount = 91555;
constexpr unsigned kIdsTrailingCount = 91556;
constexpr unsigned kIdsSkipEmpty = 91557;
constexpr unsigned kIdsSeparatorString = 91558;
constexpr unsigned kIdsInsertAfter = 91559;
constexpr unsigned kIdsAddButton = 91560;
constexpr unsigned kIdsDeleteButton = 91561;
constexpr unsigned kIdsFieldsOfSource = 91562;
constexpr unsigned kIdsCurrentField = 91563;

} // namespace

CMergeFieldsDlg::CMergeFieldsDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CMergeFieldsDlg::SetObject(CDataObject* object, CQVDLabel* label) {
    object_ = object;
    label_ = label;
}

// Null without a label or object, and also when the object's source is of another type.
// OnInitDialog then starts with an empty list and OnOK stores no fields.
CMultiSource* CMergeFieldsDlg::Source() const {
    return label_ && object_ ? dynamic_cast<CMultiSource*>(label_->GetDataSource(object_)) : nullptr;
}

void CMergeFieldsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsMergeFieldsCaption));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(fw::Str(kIdsFieldsOfSource), this));
    auto* fields = AddControl<QListWidget>(IDC_FIELDS);
    fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    left->addWidget(fields, 1);
    auto* addRow = new QHBoxLayout;
    auto* source = AddControl<QComboBox>(IDC_SOURCE);
    // OnAdd branches on the item data, 0 for the label and 1 for a file, not on the text or the
    // position.
    source->addItem(fw::Str(kIdsFromLabel), 0);
    source->addItem(fw::Str(kIdsFromFile), 1);
    addRow->addWidget(source);
    addRow->addWidget(AddControl<QPushButton>(IDC_ADD, fw::Str(kIdsAddButton)));
    addRow->addWidget(AddControl<QPushButton>(IDC_DELETE, fw::Str(kIdsDeleteButton)));
    left->addLayout(addRow);
    left->addWidget(AddControl<QCheckBox>(IDC_INSERT_AFTER, fw::Str(kIdsInsertAfter)));
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* box = new QGroupBox(fw::Str(kIdsCurrentField), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(AddControl<QCheckBox>(IDC_STRIP_LEADING, fw::Str(kIdsStripLeading)), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_LEAD_CHAR), 0, 1);
    grid->addWidget(AddControl<QCheckBox>(IDC_STRIP_TRAILING, fw::Str(kIdsStripTrailing)), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_TRAIL_CHAR), 1, 1);
    grid->addWidget(AddControl<QCheckBox>(IDC_MATCHING_FIRST, fw::Str(kIdsMatchingFirst)), 2, 0, 1, 2);
    grid->addWidget(AddControl<QCheckBox>(IDC_STRIP_COUNT, fw::Str(kIdsStripCount)), 3, 0, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsLeadingCount), this), 4, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_NUM_LEADING), 4, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsTrailingCount), this), 5, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_NUM_TRAILING), 5, 1);
    grid->addWidget(AddControl<QCheckBox>(IDC_SKIP_EMPTY, fw::Str(kIdsSkipEmpty)), 6, 0, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsSeparatorString), this), 7, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_SEPARATOR), 7, 1);
    right->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    right->addStretch(1);
    right->addWidget(buttons);
    layout->addLayout(right);

    // Qt reports a current row set by code as well as one set by the user, so the methods that
    // move the row themselves block the list's signals.
    OnNotify(IDC_FIELDS, fw::Notify::SelChange, [this] { OnSelChange(); });
    OnClicked(IDC_ADD, [this] { OnAdd(); });
    OnClicked(IDC_DELETE, [this] { OnDelete(); });
}

bool CMergeFieldsDlg::OnInitDialog() {
    auto* list = Item<QListWidget>(IDC_FIELDS);
    // Holds for the whole method; otherwise setCurrentRow(0) below would run OnSelChange in the
    // middle of the setup.
    const QSignalBlocker quiet(list);
    if (const CMultiSource* source = Source())
        for (const CMultiSource::tagFIELDINFO& field : source->GetFields()) {
            // The 0 marks a field that was in the source already, so no merge-file source was made
            // for it here.
            lines_.push_back({field, 0});
            list->addItem(label_->GetFieldName(field.id));
        }
    // Needed even with an empty list, as Load is not reached then and the check box would not show
    // the initial insertAfter_.
    UpdateData(false);
    if (!lines_.empty()) {
        list->setCurrentRow(0);
        Load(0);
    }
    Item<QComboBox>(IDC_SOURCE)->setCurrentIndex(0);
    return true;
}

// Serves both directions: UpdateData(true) reads the controls into the members, UpdateData(false)
// shows the members. All of these values belong to the line current_, except insertAfter_, which
// is a setting of the dialog and is not stored in a record.
void CMergeFieldsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_STRIP_LEADING, stripLeading_);
    fw::DDX_Text(dx, IDC_LEAD_CHAR, leadChar_);
    // One character at most, because WriteBack keeps only the first.
    fw::DDV_MaxChars(dx, leadChar_, 1);
    fw::DDX_Check(dx, IDC_STRIP_TRAILING, stripTrailing_);
    fw::DDX_Text(dx, IDC_TRAIL_CHAR, trailChar_);
    fw::DDV_MaxChars(dx, trailChar_, 1);
    fw::DDX_Check(dx, IDC_MATCHING_FIRST, matchingFirst_);
    fw::DDX_Check(dx, IDC_STRIP_COUNT, stripCount_);
    fw::DDX_Text(dx, IDC_NUM_LEADING, numLeading_);
    fw::DDV_MinMaxUInt(dx, numLeading_, 0, CDataStripper::kMaxCount);
    fw::DDX_Text(dx, IDC_NUM_TRAILING, numTrailing_);
    fw::DDV_MinMaxUInt(dx, numTrailing_, 0, CDataStripper::kMaxCount);
    fw::DDX_Check(dx, IDC_SKIP_EMPTY, skipEmpty_);
    fw::DDX_Text(dx, IDC_SEPARATOR, separator_);
    fw::DDX_Check(dx, IDC_INSERT_AFTER, insertAfter_);
}

// Takes its values from the members, not from the controls, so UpdateData(true) must have
// succeeded before. A line of -1 is ignored, which lets callers pass current_ when no line is
// loaded.
void CMergeFieldsDlg::WriteBack(int line) {
    if (line < 0 || line >= int(lines_.size())) return;
    CMultiSource::tagFIELDINFO& field = lines_[size_t(line)].field;
    field.stripper.SetStripLeadMatching(stripLeading_ != 0, false);
    field.stripper.SetStripTrailMatching(stripTrailing_ != 0, false);
    field.stripper.SetStripLeadTrail(stripCount_ != 0, false);
    // An empty box is stored as 0, and Load turns 0 back into an empty box.
    field.stripper.leadChar = leadChar_.isEmpty() ? 0 : leadChar_[0].unicode();
    field.stripper.trailChar = trailChar_.isEmpty() ? 0 : trailChar_[0].unicode();
    field.stripper.numLeading = numLeading_;
    field.stripper.numTrailing = numTrailing_;
    field.stripper.stripMatchingFirst = matchingFirst_;
    field.separator = separator_;
    // Changes only the kSkipWhenEmpty bit; other flags of the field pass through untouched.
    field.flags =
        skipEmpty_ ? (field.flags | CMultiSource::kSkipWhenEmpty) : (field.flags & ~CMultiSource::kSkipWhenEmpty);
}

// Overwrites the members and the controls, so edits of the line shown before must have gone
// through WriteBack first. An index out of range leaves both the controls and current_ as they
// are.
void CMergeFieldsDlg::Load(int line) {
    if (line < 0 || line >= int(lines_.size())) return;
    const CMultiSource::tagFIELDINFO& field = lines_[size_t(line)].field;
    stripLeading_ = field.stripper.GetStripLeadMatching() ? 1 : 0;
    stripTrailing_ = field.stripper.GetStripTrailMatching() ? 1 : 0;
    stripCount_ = field.stripper.GetStripLeadTrail() ? 1 : 0;
    leadChar_ = field.stripper.leadChar ? QString(QChar(field.stripper.leadChar)) : QString();
    trailChar_ = field.stripper.trailChar ? QString(QChar(field.stripper.trailChar)) : QString();
    numLeading_ = field.stripper.numLeading;
    numTrailing_ = field.stripper.numTrailing;
    matchingFirst_ = field.stripper.stripMatchingFirst ? 1 : 0;
    separator_ = field.separator;
    skipEmpty_ = (field.flags & CMultiSource::kSkipWhenEmpty) ? 1 : 0;
    current_ = line;
    UpdateData(false);
}

void CMergeFieldsDlg::OnSelChange() {
    const int row = Item<QListWidget>(IDC_FIELDS)->currentRow();
    if (row < 0 || row >= int(lines_.size())) return;
    // After a delete current_ is -1 and the controls belong to no line, so there is nothing to
    // store. If UpdateData rejects an entry, current_ keeps the old line, whose values are still
    // on show.
    if (current_ >= 0) {
        if (!UpdateData(true)) return;
        WriteBack(current_);
    }
    Load(row);
}

void CMergeFieldsDlg::OnAdd() {
    const int from = Item<QComboBox>(IDC_SOURCE)->currentData().toInt();
    if (Item<QComboBox>(IDC_SOURCE)->currentIndex() < 0 || !label_) return;
    if (from == 0) {
        CSelLblFieldDlg picker(this);
        picker.SetLabel(label_, object_);
        if (picker.DoModal() != fw::IDOK || picker.GetDataSourceId() < 0) return;
        Insert(picker.GetDataSourceId(), 0);
        return;
    }
    CMergeFileFieldDlg chooser(this);
    chooser.SetLabel(label_);
    // GetFilePath gives "-1" when the chooser was closed with OK but without a selected field.
    if (chooser.DoModal() != fw::IDOK || chooser.GetFilePath() == QStringLiteral("-1")) return;
    std::unique_ptr<CDataSource> made = CObjectFactory::CreateDataSource(kSourceMergeFile);
    auto* file = dynamic_cast<CFileSource*>(made.get());
    if (!file) return;
    file->Create(label_->GetNextRunningSourceNumber(), chooser.GetFilePath(), chooser.GetFieldName(),
                 chooser.GetFieldIndex());
    // Named as the merge/link wizard names a file's fields, so the list shows which file and column it is.
    file->SetName(QFileInfo(chooser.GetFilePath()).fileName() + QStringLiteral("::") + chooser.GetFieldName());
    // The move hands the source to the label, so path, field and name have to be set through the
    // raw pointer before it.
    const int id = label_->AddDataSource(std::move(made), false);
    // Noted before Insert, which returns early when UpdateData fails. The source is in the label
    // by then, and without this entry neither OK nor Cancel would take it out.
    addedFileSources_.push_back(id);
    Insert(id, id);
}

// Reads the controls first, both to get the present insertAfter_ and to have the shown line's
// edits ready for WriteBack further down.
void CMergeFieldsDlg::Insert(int sourceId, int addedFileSource) {
    if (!UpdateData(true)) return;
    auto* list = Item<QListWidget>(IDC_FIELDS);
    // The current row counts only while it is highlighted as well; otherwise this is -1, as it is
    // after OnDelete.
    const int selected = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    tagFIELDINFO line;
    line.addedFileSource = addedFileSource;
    line.field.flags = CMultiSource::kSkipWhenEmpty;
    line.field.separator = defaultSeparator_;
    line.field.stripper.mode = 0;
    int position = int(lines_.size());
    const tagFIELDINFO* model = nullptr;
    if (insertAfter_ && selected >= 0) {
        position = selected + 1;
        model = &lines_[size_t(selected)];
    } else if (!insertAfter_) {
        position = 0;
        if (!lines_.empty()) model = &lines_.front();
    }
    // Copied before lines_.insert, which may move the vector's storage and leave model dangling.
    // The copy brings separator, flags and strip rules; the id is replaced right after.
    if (model) line.field = model->field;
    line.field.id = sourceId;
    const QString text = label_->GetFieldName(sourceId) + QStringLiteral(" - %1,").arg(sourceId) +
                         label_->GetLayerNameForDataID(sourceId);
    lines_.insert(lines_.begin() + position, line);
    const int previous = current_ >= position ? current_ + 1 : current_;
    {
        // A selection signal here would make OnSelChange write the shown values to current_, which
        // is not yet adjusted for the insertion.
        const QSignalBlocker quiet(list);
        list->insertItem(position, text);
        list->setCurrentRow(position);
    }
    // What the controls show still belongs to the line that was current, wherever it now stands.
    WriteBack(previous);
    Load(position);
}

// Drops the line only. A merge-file source made for it stays in the label until OK or Cancel.
void CMergeFieldsDlg::OnDelete() {
    auto* list = Item<QListWidget>(IDC_FIELDS);
    const int row = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (row < 0 || row >= int(lines_.size())) return;
    lines_.erase(lines_.begin() + row);
    const QSignalBlocker quiet(list);
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete list->takeItem(row);
    list->setCurrentRow(-1);
    // The controls still show the deleted line's values. With a stale current_ the next selection
    // change would write them into the line that moved up into this row.
    current_ = -1;
}

void CMergeFieldsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Edits of the shown line are in the controls only until now, as no selection change has
    // stored them.
    WriteBack(current_);
    if (CMultiSource* source = Source()) {
        std::vector<CMultiSource::tagFIELDINFO> fields;
        for (const tagFIELDINFO& line : lines_)
            fields.push_back(line.field);
        source->SetFields(std::move(fields));
    }
    // Comes after SetFields, so the source has given up its old list before unused sources leave
    // the label, and before UpdateMultiSources, which then works on the final set.
    RemoveAddedFileSources(true);
    if (label_) label_->UpdateMultiSources();
    EndDialog(fw::IDOK);
}

// The edited lines were never written to the source, so only the merge-file sources need to be
// taken out again.
void CMergeFieldsDlg::OnCancel() {
    RemoveAddedFileSources(false);
    EndDialog(fw::IDCANCEL);
}

// With sources 12 and 15 added and the line of 15 deleted again, OK (onlyUnused) removes 15 and
// keeps 12, while Cancel removes both. Use is judged by lines_, not by the stored source.
void CMergeFieldsDlg::RemoveAddedFileSources(bool onlyUnused) {
    if (!label_) return;
    for (const int id : addedFileSources_) {
        const bool used =
            std::any_of(lines_.begin(), lines_.end(), [id](const tagFIELDINFO& l) { return l.field.id == id; });
        if (!onlyUnused || !used) label_->RemoveDataSource(id);
    }
    addedFileSources_.clear();
}
