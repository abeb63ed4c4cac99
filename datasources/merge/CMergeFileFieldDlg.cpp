/*
 * Lists a label's merge files and the fields of the selected one, and returns the field picked at
 * OK. In file info mode it also edits each file's record settings, swaps one file for another and
 * adds label objects for fields. Record settings live in infos_ between SetFileSources and
 * ApplyFileSources, whereas replacing a file and adding fields change the label at once. For those
 * changes replaced_ and addedGroups_ hold what is needed to go back: Cancel undoes them, and OK
 * passes the added groups to the undo stack.
 */
#include "datasources/merge/CMergeFileFieldDlg.h"

#include "datasources/merge/CAddMergeFieldsDlg.h"
#include "datasources/merge/FileBrowseDlg.h"
#include "datasources/merge/MergeFileSourcesAdded.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataStripper.h"
#include "qvd32/objects/CImage.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsNotValidCsv = 39107;
constexpr unsigned kIdsAddLabelFields = 57694;
constexpr unsigned kIdsMergeFileFilter = 90479;
constexpr unsigned kIdsMergeFileFieldCaption = 91530;
constexpr unsigned kIdsMergeFilesLabel = 91531;
constexpr unsigned kIdsMergeFieldsLabel = 91532;
constexpr unsigned kIdsAddFileButton = 91533;
constexpr unsigned kIdsFileInfoButton = 91534;
constexpr unsigned kIdsReplaceFileButton = 91535;
constexpr unsigned kIdsAddFieldsButton = 91536;
constexpr unsigned kIdsMatchingSourceNotFound = 91537;
// The backslashes are escaped, so this is the eight-character text itself and not two control
// characters. CMergeFieldsDlg starts with the same default.
const QString kNewFieldSeparator = QStringLiteral("\\013\\010");

// Placement of Add Fields' objects: one inch square, one inch right of and below the label's corner,
// each further object half an inch lower.
constexpr int kFieldObjectInset = 1440;
constexpr int kFieldObjectSize = 1440;
constexpr int kFieldObjectStep = 720;

// Ignores case but does not normalise: C:/a.csv and C:\a.csv count as two files.
bool SamePath(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CMergeFileFieldDlg::CMergeFileFieldDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

// Covers a dialog destroyed without OK or Cancel having emptied the list.
CMergeFileFieldDlg::~CMergeFileFieldDlg() {
    for (auto& group : addedGroups_)
        if (group) group->Discard();
}

// Keeps one record per path, taken from the first source that has it. If C:\data\a.csv and
// C:\DATA\A.CSV both occur, the second is skipped and its own settings are not read.
void CMergeFileFieldDlg::SetFileSources(CQVDLabel* label, const std::vector<CDataSource*>& sources) {
    label_ = label;
    fileInfoMode_ = true;
    for (const CDataSource* source : sources) {
        const auto* file = dynamic_cast<const CFileSource*>(source);
        if (!file || InfoFor(file->GetPath())) continue;
        infos_.push_back({file->GetPath(), file->GetStartRecord(), file->GetRepeatType(), file->GetRepeatCount(),
                          file->GetRepeatFieldIndex()});
    }
}

// Writes each record to every source of the same path, so sources of one file end up with equal
// settings. Returns true if at least one value differed before; the comparison must therefore stay
// ahead of the setters.
bool CMergeFileFieldDlg::ApplyFileSources(const std::vector<CDataSource*>& sources) const {
    bool changed = false;
    for (const tagMergeInfo& info : infos_)
        for (CDataSource* source : sources) {
            auto* file = dynamic_cast<CFileSource*>(source);
            if (!file || !SamePath(file->GetPath(), info.path)) continue;
            changed = changed || file->GetStartRecord() != info.startRecord ||
                      file->GetRepeatType() != info.repeatType || file->GetRepeatCount() != info.repeatCount ||
                      file->GetRepeatFieldIndex() != info.repeatFieldIndex;
            file->SetStartRecord(info.startRecord);
            file->SetRepeatType(info.repeatType);
            file->SetRepeatCount(info.repeatCount);
            file->SetRepeatFieldIndex(info.repeatFieldIndex);
        }
    return changed;
}

QString CMergeFileFieldDlg::GetFilePath() const {
    // The text "-1" stands for no choice, and callers compare against it.
    return chosenPath_ >= 0 && chosenPath_ < paths_.size() ? paths_[chosenPath_] : QStringLiteral("-1");
}

bool CMergeFileFieldDlg::ValidateMergeFile(const QString& path) {
    if (CFileSource::IsCsvFile(path)) return true;
    fw::AfxMessageBox(kIdsNotValidCsv, fw::MB_OK | fw::MB_ICONERROR);
    return false;
}

QString CMergeFileFieldDlg::ShortName(const QString& path) {
    // Cuts at whichever separator comes last: C:\data\list.csv has it at position 7 and gives
    // list.csv. A bare name has none and comes back whole.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

// For opening the file only. paths_, infos_ and the sources keep the path as stored, and SamePath
// compares those stored forms.
QString CMergeFileFieldDlg::Resolved(const QString& path) const {
    return label_ ? label_->ResolvePath(path) : path;
}

// The pointer goes into infos_ and is invalid once a record is added there.
CMergeFileFieldDlg::tagMergeInfo* CMergeFileFieldDlg::InfoFor(const QString& path) {
    for (tagMergeInfo& info : infos_)
        if (SamePath(info.path, path)) return &info;
    return nullptr;
}

void CMergeFileFieldDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsMergeFileFieldCaption));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(fw::Str(kIdsMergeFilesLabel), this), 0, 0);
    grid->addWidget(new QLabel(fw::Str(kIdsMergeFieldsLabel), this), 0, 1);
    auto* files = AddControl<QListWidget>(IDC_FILES);
    auto* fields = AddControl<QListWidget>(IDC_FIELDS);
    files->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(files, 1, 0);
    grid->addWidget(fields, 1, 1);
    auto* side = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    RegisterControl(fw::IDOK, buttons->addButton(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->addButton(QDialogButtonBox::Cancel));
    side->addWidget(buttons);
    side->addWidget(AddControl<QPushButton>(IDC_ADD_FILE, fw::Str(kIdsAddFileButton)));
    side->addWidget(AddControl<QPushButton>(IDC_FILE_INFO, fw::Str(kIdsFileInfoButton)));
    side->addWidget(AddControl<QPushButton>(IDC_REPLACE_FILE, fw::Str(kIdsReplaceFileButton)));
    side->addWidget(AddControl<QPushButton>(IDC_ADD_FIELDS, fw::Str(kIdsAddFieldsButton)));
    side->addStretch(1);
    grid->addLayout(side, 0, 2, 2, 1);

    OnNotify(IDC_FILES, fw::Notify::SelChange, [this] { OnFileSelChange(); });
    OnClicked(IDC_ADD_FILE, [this] { OnAddFile(); });
    OnClicked(IDC_REPLACE_FILE, [this] { OnReplaceFile(); });
    OnClicked(IDC_FILE_INFO, [this] { OnFileInfo(); });
    OnClicked(IDC_ADD_FIELDS, [this] { OnAddFields(); });
}

bool CMergeFileFieldDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    auto* files = Item<QListWidget>(IDC_FILES);
    if (label_)
        for (const QString& path : label_->GetMergeFilePaths())
            paths_ << path;
    const QSignalBlocker quiet(files);
    for (int i = 0; i < paths_.size(); ++i) {
        auto* item = new QListWidgetItem(ShortName(paths_[i]), files);
        // The item carries its index in paths_, because the row is no substitute: OnReplaceFile
        // lengthens paths_ without adding a row. With two files and one replaced, paths_ has three
        // entries, and the next added file gets index 3 in row 2.
        item->setData(Qt::UserRole, i);
        item->setToolTip(paths_[i]);
    }
    if (files->count() > 0) files->setCurrentRow(0);
    // Without file info mode the dialog is a plain field picker, with Add File as its only extra
    // button.
    for (const int id : {IDC_FILE_INFO, IDC_REPLACE_FILE, IDC_ADD_FIELDS})
        ShowItem(id, fileInfoMode_);
    // Called directly because the signals are blocked. With no files it also disables the three
    // buttons.
    OnFileSelChange();
    return true;
}

int CMergeFileFieldDlg::SelectedPathIndex() const {
    const QListWidgetItem* item = Item<QListWidget>(IDC_FILES)->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CMergeFileFieldDlg::OnFileSelChange() {
    const int index = SelectedPathIndex();
    for (const int id : {IDC_REPLACE_FILE, IDC_ADD_FIELDS, IDC_FILE_INFO})
        EnableItem(id, index >= 0);
    if (index < 0) return;
    auto* fields = Item<QListWidget>(IDC_FIELDS);
    fields->clear();
    // The file is read through its resolved path. Each item's data is the field index that OnOK
    // returns and OnAddFields passes on.
    for (const ListItem& field : CFileSource::FillMergeFileFieldsList(Resolved(paths_[index]))) {
        auto* item = new QListWidgetItem(field.text, fields);
        item->setData(Qt::UserRole, field.data);
    }
}

void CMergeFileFieldDlg::OnAddFile() {
    fw::FilePromptRequest request;
    request.open = true;
    request.filter = fw::Str(kIdsMergeFileFilter);
    const QString path = fw::PromptFileName(this, request);
    if (path.isEmpty() || !ValidateMergeFile(path)) return;
    paths_ << path;
    // A new file starts at record 1 with repeat type 0, repeat count 1 and repeat field index -1.
    // A path that is already known keeps its settings. The label itself is not touched here.
    if (!InfoFor(path)) infos_.push_back({path, 1, 0, 1, -1});
    auto* files = Item<QListWidget>(IDC_FILES);
    auto* item = new QListWidgetItem(ShortName(path), files);
    item->setData(Qt::UserRole, int(paths_.size() - 1));
    item->setToolTip(path);
    const QSignalBlocker quiet(files);
    files->setCurrentItem(item);
    OnFileSelChange();
}

void CMergeFileFieldDlg::OnReplaceFile() {
    auto* files = Item<QListWidget>(IDC_FILES);
    const int row = files->currentRow();
    const int index = SelectedPathIndex();
    if (!label_ || index < 0) return;
    fw::FilePromptRequest request;
    request.open = true;
    request.filter = fw::Str(kIdsMergeFileFilter);
    const QString path = fw::PromptFileName(this, request);
    if (path.isEmpty() || !ValidateMergeFile(path)) return;
    // A copy, since paths_[index] is overwritten below while the old path is still needed.
    const QString oldPath = paths_[index];
    // The sources moved to the new file, so that Cancel can move exactly them back.
    std::vector<int> moved;
    for (const CDataSource* source : label_->GetAllDataSources())
        if (const auto* file = dynamic_cast<const CFileSource*>(source); file && SamePath(file->GetPath(), oldPath))
            moved.push_back(file->GetID());
    replaced_.emplace_back(std::move(moved), oldPath);
    paths_ << path;
    paths_[index] = path;
    // The ids had to be collected before this call. If sources 4 and 7 use the old file and 9
    // already uses the new one, all three share a path afterwards, and Cancel could not tell that
    // 9 must stay.
    label_->RemapMergeFile(oldPath, path);
    changedLabel_ = true;
    // The record follows the file to its new path, so the settings carry over and OnFileInfo still
    // finds them.
    if (tagMergeInfo* info = InfoFor(oldPath)) info->path = path;
    const QSignalBlocker quiet(files);
    auto* item = new QListWidgetItem(ShortName(path));
    item->setData(Qt::UserRole, index);
    item->setToolTip(path);
    // The new item goes in front of the old one, which moves to row + 1 and is deleted there once
    // the new one is current. With row 1, the old item is removed from row 2.
    files->insertItem(row, item);
    files->setCurrentRow(row);
    delete files->takeItem(row + 1);
    OnFileSelChange();
}

void CMergeFileFieldDlg::OnFileInfo() {
    const int index = SelectedPathIndex();
    if (index < 0) return;
    const QString path = paths_[index];
    tagMergeInfo* info = InfoFor(path);
    if (!info) {
        fw::AfxMessageBox(kIdsMatchingSourceNotFound, fw::MB_OK);
        return;
    }
    FileBrowseDlg browser(this);
    // The browser takes an unsigned count, so a negative stored one is passed as 0.
    browser.Setup(label_, Resolved(path), info->startRecord, info->repeatType, unsigned(std::max(0, info->repeatCount)),
                  info->repeatFieldIndex);
    if (browser.DoModal() != fw::IDOK) return;
    // Goes through all records because OnReplaceFile can leave two with the same path.
    // ApplyFileSources applies them one after the other, so they must agree or the later one would
    // win.
    for (tagMergeInfo& entry : infos_)
        if (SamePath(entry.path, path)) {
            entry.startRecord = browser.GetStartRecord();
            entry.repeatType = browser.GetRepeatType();
            // Capped at the largest int before the conversion: 3000000000 becomes 2147483647
            // instead of turning negative.
            entry.repeatCount = int(std::min(browser.GetRepeatCount(), 0x7fffffffu));
            entry.repeatFieldIndex = browser.GetRepeatFieldIndex();
        }
}

// Makes one file source for each chosen field and links it to an object, either one object per
// field or one for all. The objects and sources of one run form a single undo group.
void CMergeFileFieldDlg::OnAddFields() {
    const int index = SelectedPathIndex();
    if (!label_ || index < 0) return;
    auto* fields = Item<QListWidget>(IDC_FIELDS);
    QStringList names;
    std::vector<quint16> indexes;
    for (int i = 0; i < fields->count(); ++i) {
        names << fields->item(i)->text();
        indexes.push_back(quint16(fields->item(i)->data(Qt::UserRole).toUInt()));
    }
    CAddMergeFieldsDlg chooser(names, indexes, this);
    if (chooser.DoModal() != fw::IDOK) return;

    const QString path = paths_[index];
    const QPoint screen = label_->GetScreenPos();
    // Vertical values fall towards the bottom, hence the subtraction. With the corner at 0,0 the
    // first object spans 1440 to 2880 across and -1440 to -2880 down; the second starts at -2160
    // and so overlaps the first by half.
    TwRect place{screen.x() + kFieldObjectInset, screen.y() - kFieldObjectInset,
                 screen.x() + kFieldObjectInset + kFieldObjectSize, screen.y() - kFieldObjectInset - kFieldObjectSize};
    auto group = std::make_unique<TUndoMultiOp>(fw::Str(kIdsAddLabelFields));
    std::vector<int> fileSourceIds;
    auto addObject = [&](std::unique_ptr<CDataSource> link) {
        quint16 kind = chooser.GetObjectKind();
        // The bar code type is merged into the kind before the factory sees it, which makes these
        // objects Code 39.
        if (kind == kKindBarCode) kind = quint16(kKindBarCode | quint16(kCode39));
        std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
        if (!object) return;
        QPoint origin;
        QPoint corners[4];
        label_->GetLayout().GetObjLabelCoord(place, origin, corners);
        // A CImage is created with one more argument than other objects, so it needs its own call.
        if (auto* picture = dynamic_cast<CImage*>(object.get()))
            picture->Create(corners, 4, origin, QString());
        else
            object->Create(corners, 4, origin);
        const int id = label_->AddObject(std::move(object), std::move(link));
        group->Add(std::make_unique<TUndoAdd>(id, QString()));
    };
    auto newLink = [] {
        std::unique_ptr<CDataSource> link = CObjectFactory::CreateDataSource(kSourceLink);
        link->Create();
        return link;
    };
    // Set only when all fields share one object. It then collects a field in each pass and is
    // placed after the loop; otherwise each pass makes its own link.
    std::unique_ptr<CDataSource> combined = chooser.GetCombine() ? newLink() : nullptr;
    for (const quint16 fieldIndex : chooser.GetChosenFields()) {
        // The index is used as the row in the field list as well as the field index of the source,
        // so the list must hold the fields in index order.
        if (fieldIndex >= fields->count()) continue;
        auto file = CObjectFactory::CreateDataSource(kSourceMergeFile);
        auto* fileSource = dynamic_cast<CFileSource*>(file.get());
        if (!fileSource) continue;
        fileSource->Create(0, path, fields->item(fieldIndex)->text(), fieldIndex);
        fileSource->SetName(QFileInfo(path).fileName() + QStringLiteral("::") + fields->item(fieldIndex)->text());
        // New sources take over the settings held for this file, including changes made in the
        // browser that have not reached the label's sources yet.
        if (const tagMergeInfo* info = InfoFor(path)) {
            fileSource->SetStartRecord(info->startRecord);
            fileSource->SetRepeatType(info->repeatType);
            fileSource->SetRepeatCount(info->repeatCount);
            fileSource->SetRepeatFieldIndex(info->repeatFieldIndex);
        }
        // The id returned here is the one the link refers to, so the source has to join the label
        // before AddField.
        const int sourceId = label_->AddDataSource(std::move(file), false);
        fileSourceIds.push_back(sourceId);
        std::unique_ptr<CDataSource> single = combined ? nullptr : newLink();
        auto* link = dynamic_cast<CMultiSource*>(combined ? combined.get() : single.get());
        if (!link) continue;
        link->AddField(sourceId, kNewFieldSeparator, 0, CDataStripper());
        if (single) {
            addObject(std::move(single));
            // addObject sees place by reference, so this shift applies to the next object.
            place.top -= kFieldObjectStep;
            place.bottom -= kFieldObjectStep;
        }
    }
    if (combined) addObject(std::move(combined));
    // TUndoAdd covers the objects only; the file sources need this step of their own in the group.
    group->Add(std::make_unique<MergeFileSourcesAdded>(std::move(fileSourceIds)));
    label_->UpdateMultiSources();
    changedLabel_ = true;
    addedGroups_.push_back(std::move(group));
}

void CMergeFileFieldDlg::OnOK() {
    auto* files = Item<QListWidget>(IDC_FILES);
    auto* fields = Item<QListWidget>(IDC_FIELDS);
    const QListWidgetItem* field = fields->currentItem();
    // A current item can be unselected in Qt, so both are checked. Without a selected field the
    // dialog still closes with OK, and GetFilePath then returns "-1".
    if (files->currentItem() && field && field->isSelected()) {
        chosenPath_ = SelectedPathIndex();
        chosenField_ = field->text();
        chosenFieldIndex_ = field->data(Qt::UserRole).toInt();
    } else {
        chosenPath_ = -1;
        chosenField_.clear();
        chosenFieldIndex_ = 0;
    }
    // Add Fields' steps join the caller's undo stack now; without one they are dropped.
    for (auto& group : addedGroups_) {
        if (undo_) {
            // The move leaves a null pointer in the list, which is cleared right after the loop.
            undo_->Push(std::move(group));
        } else {
            group->Discard();
            group.reset();
        }
    }
    addedGroups_.clear();
    // From here on the file replacements are final; they get no undo step.
    replaced_.clear();
    EndDialog(fw::IDOK);
}

void CMergeFileFieldDlg::OnCancel() {
    TakeBackLabelChanges();
    EndDialog(fw::IDCANCEL);
}

void CMergeFileFieldDlg::TakeBackLabelChanges() {
    if (!label_) return;
    // Last group first, and all groups before the replaced files, so the label goes back through
    // its states in reverse order.
    for (auto group = addedGroups_.rbegin(); group != addedGroups_.rend(); ++group)
        (*group)->Undo(*label_);
    addedGroups_.clear();
    // Backwards as well: after a.csv to b.csv and then b.csv to c.csv, the paths return to b.csv
    // and then a.csv, whereas forwards they would end at b.csv. An id that no longer yields a file
    // source is skipped.
    for (auto step = replaced_.rbegin(); step != replaced_.rend(); ++step)
        for (const int id : step->first)
            if (auto* file = dynamic_cast<CFileSource*>(label_->GetDataSource(id))) file->SetPath(step->second);
    replaced_.clear();
    label_->UpdateMultiSources();
    changedLabel_ = false;
}
