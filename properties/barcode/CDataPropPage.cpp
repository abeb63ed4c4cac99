/*
 * Moves data between the selected bar codes, the page's fields and the controls, and guards the
 * final OK. The first bar code loaded fills the fields; a further one sets severalObjects_, after
 * which most controls are disabled and just the symbology and the update-on-open flag are merged.
 * A change of kind and the options dialogs act on the label's live source, so keptSource_ holds
 * the source to restore: OnCancel puts it back, an accepted OnOK frees it. OnOK refuses by
 * throwing.
 */
#include "properties/barcode/CDataPropPage.h"

#include "app/AppAccessors.h"
#include "app/ErrorReporting.h"
#include "app/settings/TPreferences.h"
#include "datasources/database/CDropDataDlg.h"
#include "datasources/prompts/CPromptOptionsDlg.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "proofread/IProofreader.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "properties/barcode/formats/CSymbologyCombo.h"
#include "properties/data/CDataTypeList.h"
#include "properties/data/DataTypeOptionsDialogs.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kMsgNoMergeFields = 8;
constexpr unsigned kMsgNoFormula = 146;
constexpr unsigned kMsgNoDatabaseSource = 147;
constexpr unsigned kMsgNoSpellingErrors = 385;
constexpr unsigned kStrDataPageTitle = 90303;
// The hint of the symbology comes from a data check on this probe text.
const QString kDataHintProbe = QStringLiteral("hEh");

// Gates the prompt and spelling boxes. ApplyToObject asks it too, so a prompt ticked before a
// switch to a formula is written as off.
bool TakesPromptAndSpelling(int kind) {
    return kind != kSourceFormula && kind != kSourceLink;
}

} // namespace

CDataPropPage::CDataPropPage(bool annotationMode) : CPropInterface(IDD), annotationMode_(annotationMode) {
    pageId_ = kPageBarCodeData;
    setWindowTitle(fw::Str(kStrDataPageTitle));
}

CDataPropPage::~CDataPropPage() {
    // The checker is reached through an application accessor and may be attached to this page's
    // value edit. It has to let go here, because the edit is destroyed with the page right after
    // this body.
    if (IProofreader* checker = GetSpellingChecker(); checker && IsCreated()) checker->AttachToWindow(nullptr);
}

void CDataPropPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(AddControl<QLabel>(IDC_DATA_TYPE_LABEL, tr("Data Type:")), 0, 0);
    auto* list = AddControl<CDataTypeList>(IDC_DATA_TYPE, annotationMode_ ? kDataTypesConstantOnly : kDataTypesAll);
    // Room for six rows, the frame on both sides and 4 pixels: a 17-pixel row and a 1-pixel frame
    // give 102 + 2 + 4 = 108.
    list->setMaximumHeight(list->sizeHintForRow(0) * 6 + 2 * list->frameWidth() + 4);
    top->addWidget(list, 1, 0, 3, 1);
    top->addWidget(AddControl<QPushButton>(IDC_DATA_TYPE_OPTIONS, tr("Data &type options...")), 1, 1);
    top->addWidget(AddControl<QPushButton>(IDC_DROP_DB_DATA, tr("Drop DB Data...")), 2, 1);
    layout->addLayout(top);

    layout->addWidget(AddControl<QLabel>(IDC_VALUE_LABEL, tr("Current Value:")));
    auto* valueEdit = AddControl<QPlainTextEdit>(IDC_VALUE);
    // Tab moves on to the next control instead of putting a tab character into the data.
    valueEdit->setTabChangesFocus(true);
    layout->addWidget(valueEdit);
    auto* hint = AddControl<QLabel>(IDC_HINT, tr("Enter text in the above window."));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* flags = new QGridLayout;
    flags->addWidget(AddControl<QPushButton>(IDC_CHECK_SPELLING, tr("Check Spelling...")), 0, 0);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_PROMPT, tr("Prompt at Print-Time")), 1, 0);
    flags->addWidget(AddControl<QPushButton>(IDC_PROMPT_OPTIONS, tr("Prompt Options...")), 1, 1);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_SPELL_AT_PRINT, tr("Spell Check at Print Time")), 2, 0);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_UPDATE_ON_OPEN, tr("Update On File Open")), 3, 0);
    layout->addLayout(flags);

    auto* ambles = new QGridLayout;
    ambles->addWidget(AddControl<QLabel>(IDC_PREAMBLE_LABEL, tr("Preamble:")), 0, 0);
    ambles->addWidget(AddControl<QLineEdit>(IDC_PREAMBLE), 0, 1);
    ambles->addWidget(AddControl<QLabel>(IDC_POSTAMBLE_LABEL, tr("Postamble:")), 0, 2);
    ambles->addWidget(AddControl<QLineEdit>(IDC_POSTAMBLE), 0, 3);
    ambles->addWidget(AddControl<QLabel>(IDC_SYMBOLOGY_LABEL, tr("Symbology")), 1, 0);
    ambles->addWidget(AddControl<CSymbologyCombo>(IDC_SYMBOLOGY, true), 1, 1, 1, 3);
    layout->addLayout(ambles);
    layout->addStretch(1);
    // Room for the whole list of kinds and a few lines of data; the sheet takes its size from its pages.
    setMinimumSize(460, 480);

    OnNotify(IDC_DATA_TYPE, fw::Notify::SelChange, [this] { OnDataTypeChanged(); });
    OnClicked(IDC_DATA_TYPE_OPTIONS, [this] { OnDataTypeOptions(); });
    OnNotify(IDC_SYMBOLOGY, fw::Notify::SelChange, [this] { OnSymbologyChanged(); });
    OnClicked(IDC_PROMPT, [this] { OnPromptAtPrintTime(); });
    OnClicked(IDC_PROMPT_OPTIONS, [this] { OnPromptOptions(); });
    OnClicked(IDC_DROP_DB_DATA, [this] { OnDropDBData(); });
    OnClicked(IDC_CHECK_SPELLING, [this] { OnCheckSpelling(); });
}

// ---- loading and applying ----

CDataSource* CDataPropPage::FirstSource() const {
    // Null without a label or a selection, so callers test the result. With several bar codes this
    // is the source of the front one.
    if (!GetLabel() || GetObjects().empty()) return nullptr;
    return GetLabel()->GetDataSource(GetObjects().front());
}

void CDataPropPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    // Stands outside the IsLoaded test, as the update-on-open merge below does, because a merge
    // has to see each bar code to find out whether they differ.
    MergeByteValue(*this, symbology, uint8_t(GetSymbology(code)));
    const CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    // While nothing is loaded, this bar code's values fill the page. A later one adds none of its
    // text; it just marks the page as holding several.
    if (!IsLoaded()) {
        kind = GetDataSourceKind(source);
        if (source) value = source->GetData(toDefaults);
        code->GetPreamble(preamble, toDefaults);
        code->GetPostamble(postamble, toDefaults);
        if (source) {
            // Loading defaults starts with the prompt off, whatever the source says.
            promptAtPrint = toDefaults ? 0 : int32_t(source->GetPromptAtPrint());
            spellCheckAtPrint = int32_t(source->IsSpellChecked());
        }
    } else {
        severalObjects_ = true;
    }
    if (source) MergeIntValue(*this, updateOnFileOpen, int32_t(source->GetUpdateOnFileOpen()));
    toDefaults_ = toDefaults;
}

void CDataPropPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    // With several bar codes these fields hold the first one's values, and writing them would give
    // all the others the same data.
    if (!severalObjects_) {
        // For the other kinds value is a display copy of what the source produces, so it is not
        // written back.
        if (source && (kind == kSourceConstant || kind == kSourceDatabase)) source->SetData(value, toDefaults);
        if (source && kind == kSourceSerialNumber) source->Refresh();
        code->SetPreamble(preamble, toDefaults);
        code->SetPostamble(postamble, toDefaults);
        if (source) {
            // A tick counts just where the kind allows it: promptAtPrint 1 with a formula source
            // writes false.
            source->SetPromptAtPrint(TakesPromptAndSpelling(kind) && promptAtPrint == 1, toDefaults);
            source->SetSpellChecked((kind == kSourceConstant || kind == kSourceLink) && spellCheckAtPrint == 1);
        }
    }
    // -1 means that the bar codes differ and the user has not chosen, so each keeps its own flag.
    if (source && updateOnFileOpen != -1) source->SetUpdateOnFileOpen(updateOnFileOpen == 1);
}

// ---- the dialog ----

void CDataPropPage::DoDataExchange(fw::DataExchange& dx) {
    // The third state is needed to show -1 when the bar codes differ.
    if (severalObjects_)
        if (auto* box = Item<fw::CheckBox>(IDC_UPDATE_ON_OPEN)) box->SetAuto3State(true);
    if (auto* edit = Item<QLineEdit>(IDC_PREAMBLE)) edit->setMaxLength(CBarCode::kMaxAmble);
    if (auto* edit = Item<QLineEdit>(IDC_POSTAMBLE)) edit->setMaxLength(CBarCode::kMaxAmble);
    fw::DDX_Text(dx, IDC_PREAMBLE, preamble);
    fw::DDV_MaxChars(dx, preamble, CBarCode::kMaxAmble);
    fw::DDX_Text(dx, IDC_POSTAMBLE, postamble);
    fw::DDV_MaxChars(dx, postamble, CBarCode::kMaxAmble);
    // Left out for several bar codes, whose edit OnInitDialog blanks: showing would put the first
    // one's text there, and saving would take the blank as the value.
    if (!severalObjects_) fw::DDX_Text(dx, IDC_VALUE, value);
    DDX_MixedCheck(dx, IDC_PROMPT, promptAtPrint);
    DDX_MixedCheck(dx, IDC_SPELL_AT_PRINT, spellCheckAtPrint);
    DDX_MixedCheck(dx, IDC_UPDATE_ON_OPEN, updateOnFileOpen);
    // OnDataTypeChanged relies on this: after its UpdateData(true), kind is the row just picked.
    if (auto* list = Item<CDataTypeList>(IDC_DATA_TYPE)) {
        if (dx.IsSaving())
            kind = list->GetKind();
        else
            list->SetKind(kind);
    }
    DDX_SymbologyCombo(dx, IDC_SYMBOLOGY, symbology);
}

bool CDataPropPage::OnInitDialog() {
    // Has to come first. OnPromptAtPrintTime below reads the controls back into the fields, and
    // controls not yet filled would wipe out what was loaded.
    UpdateData(false);
    if (severalObjects_) {
        SetDlgItemText(IDC_VALUE, QString());
        for (int id : {IDC_VALUE_LABEL, IDC_VALUE, IDC_CHECK_SPELLING, IDC_DATA_TYPE_LABEL, IDC_DATA_TYPE,
                       IDC_DATA_TYPE_OPTIONS, IDC_PROMPT, IDC_PROMPT_OPTIONS, IDC_SPELL_AT_PRINT, IDC_PREAMBLE_LABEL,
                       IDC_PREAMBLE, IDC_POSTAMBLE_LABEL, IDC_POSTAMBLE, IDC_HINT, IDC_DROP_DB_DATA})
            EnableItem(id, false);
    } else {
        EnableForKind(true);
        OnPromptAtPrintTime();
        const TPreferences* preferences = GetPreferences();
        if (IProofreader* checker = GetSpellingChecker(); checker && preferences && preferences->spellCheckAsYouType)
            checker->AttachToWindow(GetDlgItem(IDC_VALUE));
    }
    // Outside both branches, so the symbology can also be changed for several bar codes at once.
    EnableItem(IDC_SYMBOLOGY, !IsReadOnly());
    UpdateDataHint();
    return true;
}

void CDataPropPage::showEvent(QShowEvent* event) {
    CPropInterface::showEvent(event);
    // Options on other pages of the sheet can decide which characters are allowed, so the hint is
    // worked out again whenever the page comes up.
    UpdateDataHint();
}

// OnInitDialog passes true for initial, a change of kind passes false. A page that opens on a
// database field can therefore edit the value, while a switch to that kind turns the edit off.
void CDataPropPage::EnableForKind(bool initial) {
    const bool editable = !IsReadOnly();
    // The value edit also serves a database field's value when the page opens on one.
    const bool valueKind = kind == kSourceConstant || (initial && kind == kSourceDatabase);
    EnableItem(IDC_VALUE, editable && valueKind);
    EnableItem(IDC_CHECK_SPELLING, editable && valueKind && GetSpellingChecker());
    EnableItem(IDC_SPELL_AT_PRINT, editable && TakesPromptAndSpelling(kind));
    EnableItem(IDC_PROMPT, editable && TakesPromptAndSpelling(kind));
    // Only the kinds whose options dialog exists so far; the other kinds' buttons stay off.
    EnableItem(IDC_DATA_TYPE_OPTIONS, kind == kSourceSerialNumber || kind == kSourceDateTime);
    // The Formula dialog writes into the formula source itself.
    if (kind == kSourceFormula) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // The Merge Fields dialog writes into the merge/link source itself.
    if (kind == kSourceLink) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // A database field's options are its connection, table and field; a constant may take a record's value.
    if (kind == kSourceDatabase) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    EnableItem(IDC_DROP_DB_DATA, kind == kSourceConstant);
}

void CDataPropPage::OnPromptAtPrintTime() {
    // Fetches the tick just made; without it promptAtPrint would still hold the state before the
    // click.
    UpdateData(true);
    EnableItem(IDC_PROMPT_OPTIONS,
               promptAtPrint == 1 && !IsReadOnly() && TakesPromptAndSpelling(kind) && FirstSource());
}

void CDataPropPage::OnDataTypeChanged() {
    // When the exchange fails, the source in the label stays as it was.
    if (!UpdateData(true)) return;
    EnableForKind(false);
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    // Undoes the disabling below in case the previous kind was a formula.
    EnableItem(IDC_UPDATE_ON_OPEN, true);
    std::unique_ptr<CDataSource> made = CObjectFactory::CreateDataSource(kind);
    if (!made) return;
    if (kind == kSourceFormula)
        EnableItem(IDC_UPDATE_ON_OPEN, false); // a formula starts empty
    else
        made->Create(current, false);
    // The new source goes in under the id of the one it replaces. Going from constant to serial
    // number hands back the constant, which is kept; going on to date and time hands back the
    // serial number, which dies with handedBack. Since current is the source being replaced, it
    // must not be used after this call.
    std::unique_ptr<CDataSource> handedBack = GetLabel()->ReplaceDataSource(current->GetID(), std::move(made));
    // The source the sheet opened with is kept for Cancel; intermediate ones go at once.
    if (!keptSource_) keptSource_ = std::move(handedBack);
}

void CDataPropPage::OnDataTypeOptions() {
    UpdateData(true);
    // Both tests are needed: kind is the row selected in the list, and the cast confirms that the
    // label's source really is a database one. A dialog that returns false leaves the page as it
    // is.
    if (auto* field = dynamic_cast<CDBSource*>(FirstSource()); field && kind == kSourceDatabase) {
        if (!datatypeoptions::RunDatabaseFieldDialog(*field, GetLabel(), GetSheet(), nullptr)) return;
        // The new text must also reach the edit, because the next UpdateData(true) would otherwise
        // read the old text back into value.
        value = field->GetData();
        UpdateData(false);
        UpdateDataHint();
        return;
    }
    // The settings dialog runs just when this call returns false.
    if (!datatypeoptions::RunSourceWritingDialog(
            this, kind, dynamic_cast<CDataObject*>(GetObjects().empty() ? nullptr : GetObjects().front()), GetLabel(),
            keptSource_))
        datatypeoptions::RunSourceSettingsDialog(kind, FirstSource(), toDefaults_);
    // The dialogs wrote into the source: the value and the preview show what the source gives now, not what it
    // gave when the sheet opened.
    if (const CDataSource* source = FirstSource(); source && kind != kSourceConstant) {
        value = source->GetData(toDefaults_);
        UpdateData(false);
        UpdateDataHint();
    }
}

void CDataPropPage::OnSymbologyChanged() {
    UpdateData(true);
    // The range keeps out 0xFF, which symbology holds while the bar codes differ, and 0.
    if (symbology >= 1 && symbology <= 15) ReplaceBarCodes(symbology);
    UpdateDataHint();
}

void CDataPropPage::UpdateDataHint() {
    // A null label object must not be duplicated, and with several bar codes the hint label is
    // disabled anyway.
    if (!IsCreated() || severalObjects_ || GetObjects().empty()) return;
    std::unique_ptr<CLabelObj> duplicate = CObjectFactory::DuplicateLabelObj(GetObjects().front(), GetLabel());
    // The settings still pending in the sheet go into the duplicate before the probe, so the hint
    // fits what the user has chosen so far while the bar code in the label stays untouched.
    if (CObjPropSheet* sheet = GetSheet()) sheet->OnApplyToObject(duplicate.get(), nullptr);
    const auto* code = dynamic_cast<const CBarCode*>(duplicate.get());
    if (!code) return;
    int error = 0, hint = 0;
    // The probe is run for its hint code alone; whether it passes, and with which error, does not
    // matter. Hint 2 shows text 57482.
    code->CheckData(kDataHintProbe, error, hint);
    SetDlgItemText(IDC_HINT, fw::Str(CBCDataErrorDlg::kFirstHintText + unsigned(hint)));
}

void CDataPropPage::OnCheckSpelling() {
    IProofreader* checker = GetSpellingChecker();
    if (!checker) return;
    // Read from the edit, not from value, so typing that has not been exchanged yet is checked
    // too.
    const QString text = GetDlgItemText(IDC_VALUE);
    if (checker->TextHasErrors(text))
        checker->CheckWindow(GetDlgItem(IDC_VALUE));
    else
        fw::AfxMessageBox(kMsgNoSpellingErrors, fw::MB_OK | fw::MB_ICONINFORMATION);
}

// ---- OK and Cancel ----

void CDataPropPage::DropKeptSource() {
    keptSource_.reset();
}

// Returning accepts the page, throwing refuses it. Link, formula and database sources are tested
// for being filled in and then accepted without a trial of their data; the remaining kinds go on
// to the encoding check. The kept source is dropped on the accepting paths alone, so it is still
// there for a Cancel after a refusal.
void CDataPropPage::OnOK() {
    const bool readOnly = IsReadOnly();
    CDataSource* source = FirstSource();
    if (!readOnly && kind == kSourceLink) {
        const auto* link = dynamic_cast<const CMultiSource*>(source);
        // A failed cast counts as unfinished as well: it means there is no source, or one of
        // another class than the selected kind.
        if (!link || link->GetNumFields() == 0) ThrowException(kMsgNoMergeFields);
        return DropKeptSource();
    }
    if (!readOnly && kind == kSourceFormula) {
        const auto* formula = dynamic_cast<const CFormulaDS*>(source);
        if (!formula || formula->GetExpression().isEmpty()) ThrowException(kMsgNoFormula);
        return DropKeptSource();
    }
    if (!readOnly && kind == kSourceDatabase) {
        const auto* database = dynamic_cast<const CDBSource*>(source);
        if (!database || database->GetDataSourceName().isEmpty() || database->GetTable().isEmpty() ||
            database->GetDataField().isEmpty())
            ThrowException(kMsgNoDatabaseSource);
        return DropKeptSource();
    }
    // A read-only page and a page for several bar codes offer no data to edit, so there is nothing
    // to check.
    if (severalObjects_ || readOnly || GetObjects().empty()) return DropKeptSource();

    // The check works on a duplicate, so a refusal leaves the bar code in the label as it was.
    std::unique_ptr<CLabelObj> duplicate = CObjectFactory::DuplicateLabelObj(GetObjects().front(), GetLabel());
    auto* code = dynamic_cast<CBarCode*>(duplicate.get());
    if (!code) return DropKeptSource();
    code->SetPreamble(preamble, false);
    code->SetPostamble(postamble, false);
    QString text = value;
    if (kind != kSourceConstant && source) {
        // A generated source is refreshed before it is read, so the check gets what it gives now
        // and not the text last shown in value.
        source->Refresh();
        text = source->GetCurrentData();
    }
    // The sheet's pending settings go in before the check because they can change what the symbol
    // encodes. A sheet that returns false ends the OK here.
    if (CObjPropSheet* sheet = GetSheet(); sheet && !sheet->OnApplyToObject(duplicate.get(), nullptr))
        throw fw::UserException();
    if (skipDataCheck_) {
        // Good for one OK: cleared as it is used, so the next OK checks the data again.
        skipDataCheck_ = 0;
    } else if (!CBCDataErrorDlg::CheckAndAsk(*code, preamble + text + postamble, this)) {
        // "Correct": the sheet stays open on this page with the value edit focused.
        GotoDlgCtrl(IDC_VALUE);
        throw fw::UserException();
    }
    DropKeptSource();
}

void CDataPropPage::OnCancel() {
    // Without a kept source the kind was never changed, and there is nothing to put back.
    if (severalObjects_ || !keptSource_) return;
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    // The label owns the first source again, and the one chosen in the meantime is freed when
    // replacement goes out of scope.
    std::unique_ptr<CDataSource> replacement = GetLabel()->ReplaceDataSource(current->GetID(), std::move(keptSource_));
}

void CDataPropPage::OnPromptOptions() {
    // Edits the live source directly; nothing passes through the page's fields.
    if (CDataSource* source = FirstSource()) CPromptOptionsDlg::Edit(*source);
}

void CDataPropPage::OnDropDBData() {
    // Saves the other controls first, because UpdateData(false) below rewrites them from the
    // fields and would lose edits not yet taken over.
    UpdateData(true);
    CDropDataDlg dialog(GetLabel());
    if (dialog.DoModal() != fw::IDOK) return;
    value = dialog.ChosenValue();
    UpdateData(false);
    UpdateDataHint();
}
