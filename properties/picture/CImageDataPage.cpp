/*
 * Edits the data source of a single picture through page fields that mirror it. LoadFromObject
 * fills the fields, DoDataExchange moves the flags and the kind between fields and controls, and
 * ApplyToObject writes the fields back. Two kinds of change run side by side: a new kind swaps the
 * source inside the label immediately, while the path and the flags wait for ApplyToObject. The
 * handlers therefore look the source up again through FirstSource instead of holding a pointer.
 * With more than one picture loaded, severalObjects_ turns off loading, checking, writing and
 * undoing alike.
 */
#include "properties/picture/CImageDataPage.h"

#include "app/ErrorReporting.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/data/DataTypeOptionsDialogs.h"
#include "properties/data/CDataTypeList.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLabelObjHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kPictureDataMsgNoMergeFields = 8;
constexpr unsigned kPictureDataMsgNoFormula = 146;
constexpr unsigned kPictureDataMsgNoDatabase = 147;
constexpr unsigned kPictureDataPageTitle = 90303;
constexpr unsigned kPictureDataFileFilter = 39790;
constexpr unsigned kPictureDataMsgUnreadable = 92000;

// The path as the label would open it: relative paths lie beside the label file.
QString ResolvedPicturePath(const CLabelObj& object, const QString& path) {
    // An object without a host has no label file to lie beside, so its path is used as it stands.
    return object.GetHost() ? object.GetHost()->ResolvePath(path) : path;
}

} // namespace

CImageDataPage::CImageDataPage(bool annotationMode) : CPropInterface(IDD), annotationMode_(annotationMode) {
    pageId_ = kPagePictureData;
    setWindowTitle(fw::Str(kPictureDataPageTitle));
}

// Defined here because the header only forward-declares CDataSource, and destroying keptSource_
// needs the complete type.
CImageDataPage::~CImageDataPage() = default;

void CImageDataPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<QLabel>(IDC_VALUE_LABEL, tr("Current Value:")));
    auto* valueEdit = AddControl<QLineEdit>(IDC_VALUE);
    valueEdit->setReadOnly(true);
    layout->addWidget(valueEdit);

    auto* grid = new QGridLayout;
    grid->addWidget(AddControl<QLabel>(IDC_DATA_TYPE_LABEL, tr("Data Type:")), 0, 0);
    auto* list = AddControl<CDataTypeList>(IDC_DATA_TYPE, annotationMode_ ? kDataTypesConstantOnly : kDataTypesPicture);
    // Caps the list at about six rows: a row hint of 17 pixels and a frame of 1 give 17 * 6 + 2 *
    // 1 + 4 = 108. The rows must exist by now, since Qt's hint for a missing row is -1.
    list->setMaximumHeight(list->sizeHintForRow(0) * 6 + 2 * list->frameWidth() + 4);
    grid->addWidget(list, 1, 0, 4, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_LOCATE, tr("Locate ...")), 1, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_DROP_DB_DATA, tr("Drop DB Data...")), 2, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_DATA_TYPE_OPTIONS, tr("Data type options...")), 3, 1);
    layout->addLayout(grid);

    auto* flags = new QGridLayout;
    flags->addWidget(AddControl<fw::CheckBox>(IDC_PROMPT, tr("Prompt at Print-Time")), 0, 0);
    flags->addWidget(AddControl<QPushButton>(IDC_PROMPT_OPTIONS, tr("Prompt Options...")), 0, 1);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_UPDATE_ON_OPEN, tr("Update On File Open")), 1, 0);
    layout->addLayout(flags);
    layout->addStretch(1);
    setMinimumSize(460, 320);

    OnNotify(IDC_DATA_TYPE, fw::Notify::SelChange, [this] { OnDataTypeChanged(); });
    OnClicked(IDC_LOCATE, [this] { OnLocate(); });
    OnClicked(IDC_DATA_TYPE_OPTIONS, [this] { OnDataTypeOptions(); });
}

// ---- loading and applying ----

CDataSource* CImageDataPage::FirstSource() const {
    // Returns a pointer the label owns. It goes stale as soon as ReplaceDataSource runs, so fetch
    // it anew after a swap.
    if (!GetLabel() || GetObjects().empty()) return nullptr;
    return GetLabel()->GetDataSource(GetObjects().front());
}

void CImageDataPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    if (!dynamic_cast<CImage*>(object)) return;
    toDefaults_ = toDefaults;
    // The fields keep the first picture's values when a second one arrives; from here on
    // severalObjects_ stops them from being written anywhere.
    if (IsLoaded()) {
        // Several pictures: the data part is not edited.
        severalObjects_ = true;
        return;
    }
    const CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    // The kind is taken before the null test, so a picture without a source still sets it and
    // GetDataSourceKind has to accept null.
    kind = GetDataSourceKind(source);
    if (!source) return;
    value = source->GetData(toDefaults);
    promptAtPrint = int32_t(source->GetPromptAtPrint());
    updateOnFileOpen = int32_t(source->GetUpdateOnFileOpen());
}

void CImageDataPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* picture = dynamic_cast<CImage*>(object);
    if (!picture || severalObjects_) return;
    CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    if (!source) return;
    // Only a constant source takes the value back. For other kinds the value is just what the
    // source last gave, and writing it would overwrite nothing the user edited here.
    if (kind == kSourceConstant) {
        source->SetData(value, toDefaults);
        // OnOK made sure the file loads.
        if (located) CImage::SetImage(picture, ResolvedPicturePath(*picture, value));
    }
    // -1 is the indeterminate box and leaves the source's flag alone; 1 sets it and 0 clears it.
    if (promptAtPrint != -1) source->SetPromptAtPrint(promptAtPrint == 1, toDefaults);
    if (updateOnFileOpen != -1) source->SetUpdateOnFileOpen(updateOnFileOpen == 1);
}

// ---- the dialog ----

void CImageDataPage::DoDataExchange(fw::DataExchange& dx) {
    DDX_MixedCheck(dx, IDC_PROMPT, promptAtPrint);
    DDX_MixedCheck(dx, IDC_UPDATE_ON_OPEN, updateOnFileOpen);
    if (auto* list = Item<CDataTypeList>(IDC_DATA_TYPE)) {
        if (dx.IsSaving())
            kind = list->GetKind();
        else
            list->SetKind(kind);
    }
    // The edit is read-only, so the value goes out to it in both directions of the exchange and is
    // never read back.
    if (!severalObjects_) SetDlgItemText(IDC_VALUE, value);
}

bool CImageDataPage::OnInitDialog() {
    // The controls take their contents first; the enabling below depends on the kind and on how
    // many pictures were loaded.
    UpdateData(false);
    if (severalObjects_) {
        SetDlgItemText(IDC_VALUE, QString());
        for (int id : {IDC_VALUE_LABEL, IDC_VALUE, IDC_DATA_TYPE_LABEL, IDC_DATA_TYPE, IDC_DATA_TYPE_OPTIONS,
                       IDC_PROMPT, IDC_LOCATE, IDC_DROP_DB_DATA})
            EnableItem(id, false);
    } else {
        EnableForKind();
    }
    EnableItem(IDC_UPDATE_ON_OPEN, !severalObjects_ && kind != kSourceConstant && kind != kSourceFormula);
    // The prompt options, record picker and the data-type option dialogs of these kinds do not exist yet.
    EnableItem(IDC_PROMPT_OPTIONS, false);
    EnableItem(IDC_DROP_DB_DATA, false);
    return true;
}

void CImageDataPage::EnableForKind() {
    const bool editable = !IsReadOnly();
    EnableItem(IDC_LOCATE, editable && kind == kSourceConstant);
    EnableItem(IDC_PROMPT, editable);
    // Turned off first and on again below for three kinds, so a switch from a formula to a
    // constant leaves the button disabled.
    EnableItem(IDC_DATA_TYPE_OPTIONS, false);
    // The Formula dialog writes into the formula source itself.
    if (kind == kSourceFormula) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // The Merge Fields dialog writes into the merge/link source itself.
    if (kind == kSourceLink) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // A database field's options are its connection, table and field.
    if (kind == kSourceDatabase) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
}

void CImageDataPage::OnDataTypeChanged() {
    // Reads the newly selected kind from the list; everything below works from that field.
    if (!UpdateData(true)) return;
    EnableForKind();
    EnableItem(IDC_UPDATE_ON_OPEN, kind != kSourceConstant && kind != kSourceFormula);
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    std::unique_ptr<CDataSource> made = CObjectFactory::CreateDataSource(kind);
    if (!made) return;
    // Create is handed the current source, so it must run before the swap: afterwards that source
    // no longer belongs to the label and may be freed when this function returns. A formula source
    // starts without it.
    if (kind != kSourceFormula) made->Create(current, false);
    // The new source goes in under the current one's ID. Going from constant to database to link
    // keeps the constant in keptSource_, while the database source is freed on return.
    std::unique_ptr<CDataSource> handedBack = GetLabel()->ReplaceDataSource(current->GetID(), std::move(made));
    // The source the sheet opened with is kept for Cancel; intermediate ones go at once.
    if (!keptSource_) keptSource_ = std::move(handedBack);
}

void CImageDataPage::OnDataTypeOptions() {
    UpdateData(true);
    // Both tests are needed: the label's source must really be a database source and the list must
    // still say so. This branch returns without refreshing Current Value.
    if (auto* field = dynamic_cast<CDBSource*>(FirstSource()); field && kind == kSourceDatabase) {
        datatypeoptions::RunDatabaseFieldDialog(*field, GetLabel(), GetSheet(), &keptSource_);
        return;
    }
    if (!datatypeoptions::RunSourceWritingDialog(
            this, kind, dynamic_cast<CDataObject*>(GetObjects().empty() ? nullptr : GetObjects().front()), GetLabel(),
            keptSource_))
        return;
    // The dialog wrote into the source: Current Value shows what it gives now.
    if (const CDataSource* source = FirstSource()) {
        // Read with the same defaults flag the page was loaded with, so the shown value comes from
        // the same side as before.
        value = source->GetData(toDefaults_);
        UpdateData(false);
    }
}

bool CImageDataPage::CheckPictureReadable(const QString& path) const {
    const auto* first = GetObjects().empty() ? nullptr : dynamic_cast<const CImage*>(GetObjects().front());
    if (first) {
        // Loading into a copy is the very load OK does, without touching the picture.
        std::unique_ptr<CLabelObj> probe = first->Clone();
        // The clone of a CImage is itself a CImage, which makes the static cast valid. The path is
        // resolved against the first picture, and the probe is destroyed on return whatever the
        // outcome.
        if (CImage::SetImage(static_cast<CImage*>(probe.get()), ResolvedPicturePath(*first, path))) return true;
    }
    // Reached when the load fails and also when there is no first picture. The message names the
    // path as given, not the resolved one.
    fw::AfxMessageBox(fw::Msg{kPictureDataMsgUnreadable, fw::FormatMessage(kPictureDataMsgUnreadable, {path})},
                      fw::MB_OK | fw::MB_ICONEXCLAMATION);
    return false;
}

void CImageDataPage::OnLocate() {
    if (!UpdateData(true)) return;
    fw::FilePromptRequest request;
    request.open = true;
    // The dialog opens where the picture is: a name kept relative to the label lies beside the label's file, and
    // a picture without a file starts in the label's folder.
    const CLabelObj* first = GetObjects().empty() ? nullptr : GetObjects().front();
    if (!value.isEmpty())
        request.initialPath = first ? ResolvedPicturePath(*first, value) : value;
    else if (const CQVDLabel* label = GetLabel())
        request.initialPath = label->GetDocumentFolder();
    request.filter = fw::Str(kPictureDataFileFilter);
    const QString chosen = fw::PromptFileName(this, request);
    // A cancelled prompt gives an empty name. That and an unreadable file both leave the value and
    // the located flag as they were.
    if (chosen.isEmpty() || !CheckPictureReadable(chosen)) return;
    value = chosen;
    // This flag makes OnOK test the file again and ApplyToObject load it; without it the picture's
    // image is not reloaded.
    located = true;
    SetDlgItemText(IDC_VALUE, value);
}

// ---- OK and Cancel ----

void CImageDataPage::OnOK() {
    // Checks only, with nothing written: an exception here refuses the OK. A source of the wrong
    // class fails its cast and is treated like an unfinished one.
    if (IsReadOnly() || severalObjects_) return;
    CDataSource* source = FirstSource();
    if (kind == kSourceLink) {
        const auto* link = dynamic_cast<const CMultiSource*>(source);
        if (!link || link->GetNumFields() == 0) ThrowException(kPictureDataMsgNoMergeFields);
    } else if (kind == kSourceFormula) {
        const auto* formula = dynamic_cast<const CFormulaDS*>(source);
        if (!formula || formula->GetExpression().isEmpty()) ThrowException(kPictureDataMsgNoFormula);
    } else if (kind == kSourceDatabase) {
        const auto* database = dynamic_cast<const CDBSource*>(source);
        // All three parts are required: a data source name and a table without a field are still
        // refused.
        if (!database || database->GetDataSourceName().isEmpty() || database->GetTable().isEmpty() ||
            database->GetDataField().isEmpty())
            ThrowException(kPictureDataMsgNoDatabase);
    }
    // A located file may have gone since it was chosen: the picture keeps its image and the sheet stays open.
    if (kind == kSourceConstant && located && !CheckPictureReadable(value)) throw fw::UserException();
    // The kept source is freed with the page, not here: a later page may still refuse its OK.
}

void CImageDataPage::OnCancel() {
    // Without a kept source there is nothing to put back.
    if (severalObjects_ || !keptSource_) return;
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    // The kept source returns under the ID of the one now in the label, and the replaced one is
    // freed when this function ends.
    std::unique_ptr<CDataSource> replaced = GetLabel()->ReplaceDataSource(current->GetID(), std::move(keptSource_));
}
