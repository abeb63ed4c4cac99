/*
 * Joins several fields into one CMultiSource, with a separator and flags per field. The vectors
 * fields_ and fieldTexts_ and the linked list show the same sequence and are matched by index, so
 * adding, removing or moving a link has to change them together. A label field is known by its
 * source id; a field of a chosen file is not in the label yet and carries a negative number that
 * leads into fileSources_. SaveTo copies the ids as they stand, so AddFileSourcesTo has to run
 * before it for file fields to be saved with label ids.
 */
#include "wizards/dataobject/TWizMergeLinkPg.h"

#include "datasources/merge/CMergeFileFieldDlg.h"
#include "framework/core/strings.h"
#include "framework/ui/docview/file_prompt.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr unsigned kIdsMergeCaption = 90474;
constexpr unsigned kIdsLabelFields = 90475;
constexpr unsigned kIdsFileFields = 90476;
constexpr unsigned kIdsSeparator = 39085;
constexpr unsigned kIdsSkipEmpty = 39086;
constexpr unsigned kIdsSeparatorHelp = 39083;
constexpr unsigned kIdsSkipHelp = 39084;
constexpr unsigned kIdsMoveUp = 90477;
constexpr unsigned kIdsMoveDown = 90478;
constexpr unsigned kIdsMergeFileTitle = 39087;
constexpr unsigned kIdsMergeFileFilter = 90479;
// Holds the id that goes into a link: a source id of the label, or a negative number for a field
// of the chosen file.
constexpr int kIdRole = Qt::UserRole;
} // namespace

TWizMergeLinkPg::TWizMergeLinkPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsMergeCaption));
}

void TWizMergeLinkPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* sources = new QHBoxLayout;
    sources->addWidget(AddControl<QRadioButton>(IDC_LABEL_FIELDS, fw::Str(kIdsLabelFields)));
    sources->addWidget(AddControl<QRadioButton>(IDC_FILE_FIELDS, fw::Str(kIdsFileFields)));
    sources->addStretch(1);
    RegisterRadioGroup(IDC_LABEL_FIELDS, {IDC_LABEL_FIELDS, IDC_FILE_FIELDS});
    layout->addLayout(sources);

    auto* lists = new QGridLayout;
    auto* available = AddControl<QListWidget>(IDC_AVAILABLE);
    // With sorting on, an item's row says nothing about the order in which the fields were read,
    // which is why the id travels in the item itself.
    available->setSortingEnabled(true);
    lists->addWidget(available, 0, 0, 6, 1);
    int row = 0;
    for (const auto& [id, text] : {std::pair{IDC_ADD, QStringLiteral(">")},
                                   {IDC_ADD_ALL, QStringLiteral(">>")},
                                   {IDC_REMOVE, QStringLiteral("<")},
                                   {IDC_REMOVE_ALL, QStringLiteral("<<")}})
        lists->addWidget(AddControl<QPushButton>(id, text), row++, 1);
    lists->addWidget(AddControl<QListWidget>(IDC_LINKED), 0, 2, 6, 1);
    lists->addWidget(AddControl<QPushButton>(IDC_MOVE_UP, fw::Str(kIdsMoveUp)), 0, 3);
    lists->addWidget(AddControl<QPushButton>(IDC_MOVE_DOWN, fw::Str(kIdsMoveDown)), 1, 3);
    layout->addLayout(lists, 1);

    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(new QLabel(fw::Str(kIdsSeparator), this));
    auto* separator = AddControl<QLineEdit>(IDC_SEPARATOR);
    separator->setToolTip(fw::Str(kIdsSeparatorHelp));
    separatorRow->addWidget(separator, 1);
    auto* skip = AddControl<QCheckBox>(IDC_SKIP, fw::Str(kIdsSkipEmpty));
    skip->setToolTip(fw::Str(kIdsSkipHelp));
    separatorRow->addWidget(skip);
    layout->addLayout(separatorRow);
    auto* preview = AddControl<QPlainTextEdit>(IDC_PREVIEW);
    preview->setReadOnly(true);
    preview->setMaximumHeight(70);
    layout->addWidget(preview);

    OnClicked(IDC_LABEL_FIELDS, [this] {
        // A click on the choice already shown keeps the list and its selected row.
        if (!labelFieldsShown_) ShowLabelFields();
    });
    // Asks for a file even when a file's fields are already listed, so that another one can be
    // chosen.
    OnClicked(IDC_FILE_FIELDS, [this] { ChooseFile(); });
    OnClicked(IDC_ADD, [this] { Link(Item<QListWidget>(IDC_AVAILABLE)->currentRow()); });
    OnClicked(IDC_ADD_ALL, [this] {
        // Link takes nothing out of the available list, so rows and count hold still during the
        // loop. A field that is already linked is linked once more.
        for (int i = 0; i < Item<QListWidget>(IDC_AVAILABLE)->count(); ++i)
            Link(i);
    });
    OnClicked(IDC_REMOVE, [this] {
        const int linked = Item<QListWidget>(IDC_LINKED)->currentRow();
        if (linked < 0 || linked >= int(fields_.size())) return;
        fields_.erase(fields_.begin() + linked);
        fieldTexts_.erase(fieldTexts_.begin() + linked);
        // takeItem gives up the list's ownership of the item, so it has to be deleted here.
        delete Item<QListWidget>(IDC_LINKED)->takeItem(linked);
        UpdateButtons();
        UpdatePreview();
    });
    OnClicked(IDC_REMOVE_ALL, [this] {
        fields_.clear();
        fieldTexts_.clear();
        Item<QListWidget>(IDC_LINKED)->clear();
        UpdateButtons();
        UpdatePreview();
    });
    OnClicked(IDC_MOVE_UP, [this] { MoveLinked(-1); });
    OnClicked(IDC_MOVE_DOWN, [this] { MoveLinked(1); });
    OnNotify(IDC_AVAILABLE, fw::Notify::SelChange, [this] { UpdateButtons(); });
    OnNotify(IDC_LINKED, fw::Notify::SelChange, [this] {
        UpdateButtons();
        ShowSelectedField();
    });
    OnNotify(IDC_SEPARATOR, fw::Notify::Change, [this] {
        const int linked = Item<QListWidget>(IDC_LINKED)->currentRow();
        // While showing_ is set the text comes from ShowSelectedField and not from the user. The
        // row is -1 when no link is selected, and then there is no field to write to.
        if (showing_ || linked < 0 || linked >= int(fields_.size())) return;
        fields_[size_t(linked)].separator = GetDlgItemText(IDC_SEPARATOR);
        UpdatePreview();
    });
    OnClicked(IDC_SKIP, [this] {
        const int linked = Item<QListWidget>(IDC_LINKED)->currentRow();
        if (linked < 0 || linked >= int(fields_.size())) return;
        // Changes the one bit and keeps the field's other flags as they were loaded.
        int& flags = fields_[size_t(linked)].flags;
        flags = IsDlgButtonChecked(IDC_SKIP) ? (flags | CMultiSource::kSkipWhenEmpty)
                                             : (flags & ~CMultiSource::kSkipWhenEmpty);
    });
}

bool TWizMergeLinkPg::OnInitDialog() {
    CheckDlgButton(IDC_LABEL_FIELDS, 1);
    ShowLabelFields();
    auto* linked = Item<QListWidget>(IDC_LINKED);
    linked->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    fieldTexts_.clear();
    for (const CMultiSource::tagFIELDINFO& field : fields_) {
        // A name is pushed for each field, empty if there is no label, so that the index still
        // fits fields_.
        const QString name = wizard && wizard->GetLabel() ? wizard->GetLabel()->GetFieldName(field.id) : QString();
        fieldTexts_.push_back(name);
        linked->addItem(name);
    }
    UpdateButtons();
    return true;
}

bool TWizMergeLinkPg::OnSetActive() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    // Next is offered while KindPagesEnd is false; otherwise, and outside a TDataObjectWizard, the
    // page shows Finish.
    SetWizardButtons(fw::PSWIZB_BACK | (wizard && !wizard->KindPagesEnd() ? fw::PSWIZB_NEXT : fw::PSWIZB_FINISH));
    return true;
}

void TWizMergeLinkPg::ShowLabelFields() {
    auto* available = Item<QListWidget>(IDC_AVAILABLE);
    available->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    if (label) {
        // A field cannot link itself: the object's own source is left out.
        const int own = wizard->GetObjectDataSource() ? wizard->GetObjectDataSource()->GetID() : 0;
        for (const auto& item : label->FillMergeFieldsList()) {
            if (item.data == own) continue;
            auto* row = new QListWidgetItem(item.text, available);
            row->setData(kIdRole, item.data);
        }
    }
    // ChooseFile reads this to decide whether the radio button has to go back when no file is
    // taken.
    labelFieldsShown_ = true;
    UpdateButtons();
}

void TWizMergeLinkPg::ChooseFile() {
    fw::FilePromptRequest request;
    request.open = true;
    request.filter = fw::Str(kIdsMergeFileFilter);
    const QString path = fw::PromptFileName(this, request);
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (path.isEmpty() || !wizard || !wizard->GetLabel()) {
        // The click has already moved the mark to the file choice. It goes back while the list
        // still shows label fields; if an earlier file's fields are listed, the mark is right as
        // it stands.
        if (labelFieldsShown_) CheckDlgButton(IDC_LABEL_FIELDS, 1);
        return;
    }
    // A binary, damaged or empty file is refused with a message, as everywhere a merge file is chosen.
    if (!CMergeFileFieldDlg::ValidateMergeFile(path)) {
        if (labelFieldsShown_) CheckDlgButton(IDC_LABEL_FIELDS, 1);
        return;
    }
    auto* available = Item<QListWidget>(IDC_AVAILABLE);
    available->clear();
    const QString fileName = QFileInfo(path).fileName();
    // Releases the earlier file's sources. A link that kept its negative id would from then on
    // lead to a field of the new file, so the loop below drops such links. It runs from the end
    // because an erase shifts the entries behind it.
    fileSources_.clear();
    // Links to the fields of an earlier file go with it.
    for (size_t i = fields_.size(); i-- > 0;)
        if (fields_[i].id < 0) {
            fields_.erase(fields_.begin() + long(i));
            fieldTexts_.erase(fieldTexts_.begin() + long(i));
            delete Item<QListWidget>(IDC_LINKED)->takeItem(int(i));
        }
    for (const ListItem& field : CFileSource::FillMergeFileFieldsList(path)) {
        // The page owns these sources until AddFileSourcesTo hands the linked ones to a label.
        auto made = CObjectFactory::CreateDataSource(kSourceMergeFile);
        auto* file = dynamic_cast<CFileSource*>(made.get());
        if (!file) continue;
        file->Create(0, path, field.text, field.data, false);
        file->SetName(fileName + QStringLiteral("::") + field.text);
        fileSources_.push_back(std::move(made));
        auto* row = new QListWidgetItem(fileName + QStringLiteral("::") + field.text, available);
        // The number is the index plus one, negated: the first field gets -1 for index 0, the
        // third -3 for index 2. Since it is below 0, the sign alone tells a file field from a
        // label id.
        row->setData(kIdRole, -int(fileSources_.size()));
    }
    labelFieldsShown_ = false;
    UpdateButtons();
}

void TWizMergeLinkPg::Link(int availableRow) {
    const QListWidgetItem* item = Item<QListWidget>(IDC_AVAILABLE)->item(availableRow);
    // item() gives null for row -1, which is what currentRow() returns when nothing is selected.
    if (!item) return;
    CMultiSource::tagFIELDINFO field;
    field.id = item->data(kIdRole).toInt();
    field.separator = kNewSeparator;
    fields_.push_back(field);
    fieldTexts_.push_back(item->text());
    Item<QListWidget>(IDC_LINKED)->addItem(item->text());
    UpdateButtons();
    UpdatePreview();
}

void TWizMergeLinkPg::MoveLinked(int by) {
    auto* linked = Item<QListWidget>(IDC_LINKED);
    const int from = linked->currentRow();
    const int to = from + by;
    // With three links, moving row 0 up gives -1 and moving row 2 down gives 3; both end here, as
    // does a move with no row selected.
    if (from < 0 || to < 0 || to >= int(fields_.size())) return;
    std::swap(fields_[size_t(from)], fields_[size_t(to)]);
    std::swap(fieldTexts_[size_t(from)], fieldTexts_[size_t(to)]);
    // The items keep their places and trade texts, following the swap in the vectors.
    linked->item(from)->setText(fieldTexts_[size_t(from)]);
    linked->item(to)->setText(fieldTexts_[size_t(to)]);
    // The selection goes along with the moved field, so repeated clicks carry it further. It is
    // set after the swaps because the selection handler reads fields_ at the new row.
    linked->setCurrentRow(to);
    UpdateButtons();
    UpdatePreview();
}

void TWizMergeLinkPg::UpdateButtons() {
    const auto* available = Item<QListWidget>(IDC_AVAILABLE);
    const auto* linked = Item<QListWidget>(IDC_LINKED);
    const int row = linked->currentRow();
    const bool selected = row >= 0 && row < linked->count();
    const int count = linked->count();
    EnableItem(IDC_ADD, available->currentRow() >= 0);
    EnableItem(IDC_ADD_ALL, available->count() > 0);
    EnableItem(IDC_REMOVE, selected);
    EnableItem(IDC_SEPARATOR, selected);
    EnableItem(IDC_SKIP, selected);
    EnableItem(IDC_REMOVE_ALL, count > 0);
    // With three links, row 0 can go down but not up and row 2 up but not down, the same limits
    // that MoveLinked checks.
    EnableItem(IDC_MOVE_UP, selected && row > 0 && count >= 2);
    EnableItem(IDC_MOVE_DOWN, selected && row < count - 1 && count >= 2);
}

void TWizMergeLinkPg::ShowSelectedField() {
    const int linked = Item<QListWidget>(IDC_LINKED)->currentRow();
    if (linked < 0 || linked >= int(fields_.size())) return;
    // Filling the separator box can set off its change handler, which would otherwise write the
    // text back and rebuild the preview as if it had been typed.
    showing_ = true;
    SetDlgItemText(IDC_SEPARATOR, fields_[size_t(linked)].separator);
    CheckDlgButton(IDC_SKIP, (fields_[size_t(linked)].flags & CMultiSource::kSkipWhenEmpty) ? 1 : 0);
    showing_ = false;
}

void TWizMergeLinkPg::UpdatePreview() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    if (!label) return;
    // A temporary source with the same fields produces the text. The sources are passed in field
    // order and come from SourceOf, so file fields that are not in the label yet take part as
    // well.
    CMultiSource trial;
    std::vector<CDataSource*> sources;
    for (const CMultiSource::tagFIELDINFO& field : fields_) {
        trial.AddField(field.id, field.separator, field.flags, field.stripper);
        sources.push_back(SourceOf(field.id));
    }
    trial.SetDataSources(sources);
    QString text = trial.GetCurrentData();
    CDataObject::ReplaceAsciiCodes(text);
    SetDlgItemText(IDC_PREVIEW, text);
}

void TWizMergeLinkPg::LoadFrom(CDataSource* source) {
    auto* multi = dynamic_cast<CMultiSource*>(source);
    if (!multi) return;
    // This is a copy, so edits stay on the page until SaveTo.
    fields_ = multi->GetFields();
    if (IsCreated()) OnInitDialog();
}

void TWizMergeLinkPg::SaveTo(CDataSource* source) {
    auto* multi = dynamic_cast<CMultiSource*>(source);
    if (!multi) return;
    // No control is read here, because the handlers have already put separators, flags and order
    // into fields_.
    multi->SetFields(fields_);
}

CDataSource* TWizMergeLinkPg::SourceOf(int id) const {
    if (id < 0) {
        // Undoes the numbering of ChooseFile: -1 gives index 0 and -3 gives index 2. The caller
        // does not own the result, which is null past the end and for a source already handed to
        // the label.
        const size_t index = size_t(-id - 1);
        return index < fileSources_.size() ? fileSources_[index].get() : nullptr;
    }
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    return wizard && wizard->GetLabel() ? wizard->GetLabel()->GetDataSource(id) : nullptr;
}

void TWizMergeLinkPg::AddFileSourcesTo(CQVDLabel* label) {
    if (!label) return;
    // Remembers the label id given to each negative number, so that a file field linked twice is
    // added once. With links -2, 5, -2 and 14 as the new id, the source at index 1 moves into the
    // label at the first link, and the links end as 14, 5, 14. File fields without a link are not
    // added.
    std::map<int, int> placed;
    for (CMultiSource::tagFIELDINFO& field : fields_) {
        // Label ids stay as they are, so a second call passes over the links that already have
        // one.
        if (field.id >= 0) continue;
        if (!placed.count(field.id)) {
            const size_t index = size_t(-field.id - 1);
            // With no source to hand over, the link keeps its negative number.
            if (index >= fileSources_.size() || !fileSources_[index]) continue;
            placed[field.id] = label->AddDataSource(std::move(fileSources_[index]));
        }
        field.id = placed[field.id];
    }
}
