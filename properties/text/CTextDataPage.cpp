/*
 * Edits where a text's data comes from, its current value and its word wrap. For a single text the
 * page works on the live source: changing the data type swaps the source in the label at once and
 * the option dialogs write into it, so the opening source is kept for OnCancel to put back. Typed
 * text, prompt, spelling and wrap settings stay in the fields until ApplyToObject. With several
 * texts only the wrap settings and Update On File Open can be edited. OnOK throws when a link,
 * formula or database source is incomplete.
 */
#include "properties/text/CTextDataPage.h"

#include "app/AppAccessors.h"
#include "app/ErrorReporting.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "datasources/database/CDropDataDlg.h"
#include "datasources/prompts/CPromptOptionsDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "proofread/IProofreader.h"
#include "properties/CObjPropSheet.h"
#include "properties/data/DataTypeOptionsDialogs.h"
#include "properties/MixedPageExchange.h"
#include "properties/data/CDataTypeList.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kTextDataMsgNoMergeFields = 8;
constexpr unsigned kTextDataMsgNoFormula = 146;
constexpr unsigned kTextDataMsgNoDatabase = 147;
constexpr unsigned kTextDataMsgNoSpellingErrors = 385;
constexpr unsigned kTextDataPageTitle = 90303;
// Without an open document there is no page to take the largest extent from.
constexpr int kTextDataFallbackMaxExtentTw = 100 * 1440;

// Formulas and merge/link sources are the two exceptions; every other kind passes. EnableForKind
// unlocks the boxes by this test, and ApplyToObject uses it to clear a prompt flag left over from
// an earlier kind.
bool TextKindTakesPromptAndSpelling(int kind) {
    return kind != kSourceFormula && kind != kSourceLink;
}

} // namespace

CTextDataPage::CTextDataPage(bool annotationMode)
    : CPropInterface(IDD), wrapWidth(fw::mixed::kFloat), annotationMode_(annotationMode) {
    pageId_ = kPageTextData;
    setWindowTitle(fw::Str(kTextDataPageTitle));
}

CTextDataPage::~CTextDataPage() {
    // OnInitDialog may have attached the checker to the text box. It is detached here, while the
    // box still exists, because the child controls are destroyed only after this destructor body
    // has run.
    if (IProofreader* checker = GetSpellingChecker(); checker && IsCreated()) checker->AttachToWindow(nullptr);
}

int CTextDataPage::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    return document ? document->GetUnits() : int(kUnitInches);
}

void CTextDataPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<QLabel>(IDC_VALUE_LABEL, tr("Current Value:")));
    auto* valueEdit = AddControl<QPlainTextEdit>(IDC_VALUE);
    // Tab moves on to the next control instead of entering a tab character into the value.
    valueEdit->setTabChangesFocus(true);
    layout->addWidget(valueEdit);
    layout->addWidget(AddControl<QLabel>(IDC_HINT, tr("Enter text in the above window.")));

    auto* grid = new QGridLayout;
    grid->addWidget(AddControl<QLabel>(IDC_DATA_TYPE_LABEL, tr("Data Type:")), 0, 0);
    // An annotation can hold only constant text, so its list does not offer the other kinds.
    auto* list = AddControl<CDataTypeList>(IDC_DATA_TYPE, annotationMode_ ? kDataTypesConstantOnly : kDataTypesAll);
    // Leaves room for six rows, the frame and 4 spare pixels: rows of 17 pixels and a frame of 1
    // give 102 + 2 + 4 = 108. A longer list scrolls.
    list->setMaximumHeight(list->sizeHintForRow(0) * 6 + 2 * list->frameWidth() + 4);
    grid->addWidget(list, 1, 0, 4, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_DATA_TYPE_OPTIONS, tr("Data type options...")), 1, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_DROP_DB_DATA, tr("Drop DB Data...")), 2, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_CHECK_SPELLING, tr("Check Spelling...")), 3, 1);
    layout->addLayout(grid);

    auto* flags = new QGridLayout;
    flags->addWidget(AddControl<fw::CheckBox>(IDC_PROMPT, tr("Prompt at Print-Time")), 0, 0);
    flags->addWidget(AddControl<QPushButton>(IDC_PROMPT_OPTIONS, tr("Prompt Options...")), 0, 1);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_SPELL_AT_PRINT, tr("Spell Check at Print-Time")), 1, 0);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_UPDATE_ON_OPEN, tr("Update On File Open")), 2, 0);
    flags->addWidget(AddControl<fw::CheckBox>(IDC_DISABLE_WORD_WRAP, tr("Disable Word Wrap")), 3, 0);
    auto* width = new QHBoxLayout;
    width->addWidget(AddControl<QLabel>(IDC_WIDTH_LABEL, tr("Width:")));
    width->addWidget(AddControl<QLineEdit>(IDC_WRAP_WIDTH));
    width->addWidget(AddControl<QLabel>(IDC_UNITS));
    flags->addLayout(width, 3, 1);
    layout->addLayout(flags);
    layout->addStretch(1);
    setMinimumSize(460, 420);

    OnNotify(IDC_DATA_TYPE, fw::Notify::SelChange, [this] { OnDataTypeChanged(); });
    OnClicked(IDC_DATA_TYPE_OPTIONS, [this] { OnDataTypeOptions(); });
    OnClicked(IDC_PROMPT, [this] { OnPromptAtPrint(); });
    OnClicked(IDC_PROMPT_OPTIONS, [this] { OnPromptOptions(); });
    OnClicked(IDC_DROP_DB_DATA, [this] { OnDropDbData(); });
    OnClicked(IDC_CHECK_SPELLING, [this] { OnCheckSpelling(); });
    OnClicked(IDC_DISABLE_WORD_WRAP, [this] { OnDisableWordWrap(); });
}

// ---- loading and applying ----

CDataSource* CTextDataPage::FirstSource() const {
    // The source is looked up anew on each call because OnDataTypeChanged and OnCancel replace it;
    // a pointer kept from an earlier call could refer to a freed source. The result may be null,
    // so callers have to test it.
    if (!GetLabel() || GetObjects().empty()) return nullptr;
    return GetLabel()->GetDataSource(GetObjects().front());
}

void CTextDataPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* text = dynamic_cast<CText*>(object);
    if (!text) return;
    const UnitKind units = UnitKind(DocumentUnits());
    MergeFloatValue(*this, wrapWidth, RoundToDecimals(TwipsToUnits(text->GetWordWrapWidth(), units), 3));
    const CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    // The first text supplies the kind, value, prompt and spelling settings. These are not merged:
    // a second text only sets severalObjects_, which takes all four out of use. Update On File
    // Open and the wrap settings are merged over all the texts instead.
    if (!IsLoaded()) {
        kind = GetDataSourceKind(source);
        if (source) {
            value = source->GetData(toDefaults);
            promptAtPrint = int32_t(source->GetPromptAtPrint());
            spellCheckAtPrint = int32_t(source->IsSpellChecked());
        }
    } else {
        severalObjects_ = true;
    }
    if (source) MergeIntValue(*this, updateOnFileOpen, int32_t(source->GetUpdateOnFileOpen()));
    MergeIntValue(*this, wordWrapDisabled, text->GetWordWrapDisabled() ? 1 : 0);
    // Kept for OnDataTypeOptions, which reads the source again later and has no such argument of
    // its own.
    toDefaults_ = toDefaults;
}

void CTextDataPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* text = dynamic_cast<CText*>(object);
    if (!text) return;
    if (wrapWidth != fw::mixed::kFloat)
        text->SetWordWrapWidth(UnitsToTwips(wrapWidth, UnitKind(DocumentUnits())), toDefaults);
    CDataSource* source = GetLabel() ? GetLabel()->GetDataSource(object) : nullptr;
    // With several texts these fields still hold the first text's settings, and writing them would
    // overwrite the data of all the others.
    if (source && !severalObjects_) {
        // Only these two kinds are given the text of the box. For the rest, value is just what the
        // source produced, shown for information.
        if (kind == kSourceConstant || kind == kSourceDatabase) source->SetData(value, toDefaults);
        source->SetPromptAtPrint(TextKindTakesPromptAndSpelling(kind) && promptAtPrint == 1, toDefaults);
        source->SetSpellChecked((kind == kSourceConstant || kind == kSourceLink) && spellCheckAtPrint == 1);
    }
    // This one is written for several texts too; -1 leaves each source with its own setting.
    if (source && updateOnFileOpen != -1) source->SetUpdateOnFileOpen(updateOnFileOpen == 1);
    if (wordWrapDisabled != -1) text->SetWordWrapDisabled(wordWrapDisabled == 1, toDefaults);
}

// ---- the dialog ----

void CTextDataPage::DoDataExchange(fw::DataExchange& dx) {
    // Only the two boxes that stay usable with several texts need a third state. It must be on
    // before DDX_MixedCheck shows a disagreement in them.
    if (severalObjects_)
        for (int id : {IDC_UPDATE_ON_OPEN, IDC_DISABLE_WORD_WRAP})
            if (auto* box = Item<fw::CheckBox>(id)) box->SetAuto3State(true);
    // Skipped for several texts, since the box would show the first text's value as if all of them
    // shared it.
    if (!severalObjects_) fw::DDX_Text(dx, IDC_VALUE, value);
    DDX_MixedFloat(dx, IDC_WRAP_WIDTH, wrapWidth);
    // The limit is held in twips and converted for the check, so it follows the document's units:
    // the fallback of 144000 twips allows a width of 100 when they are inches.
    const int maxExtent = GetMaxObjectExtent() > 0 ? GetMaxObjectExtent() : kTextDataFallbackMaxExtentTw;
    DDV_MixedMinMaxFloat(dx, wrapWidth, 0.0f, TwipsToUnits(maxExtent, UnitKind(DocumentUnits())));
    DDX_MixedCheck(dx, IDC_PROMPT, promptAtPrint);
    DDX_MixedCheck(dx, IDC_UPDATE_ON_OPEN, updateOnFileOpen);
    DDX_MixedCheck(dx, IDC_DISABLE_WORD_WRAP, wordWrapDisabled);
    DDX_MixedCheck(dx, IDC_SPELL_AT_PRINT, spellCheckAtPrint);
    if (auto* list = Item<CDataTypeList>(IDC_DATA_TYPE)) {
        // The list has no exchange helper of its own, so both directions are written out here.
        if (dx.IsSaving())
            kind = list->GetKind();
        else
            list->SetKind(kind);
    }
}

bool CTextDataPage::OnInitDialog() {
    // The fields go to the controls before anything is enabled or disabled, because
    // OnPromptAtPrint at the end reads the controls back into the fields.
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(IDC_UNITS, units);
    if (severalObjects_) {
        // Everything that describes a single source is locked, and the value is emptied so that no
        // one text's data appears to stand for all.
        SetDlgItemText(IDC_VALUE, QString());
        for (int id : {IDC_VALUE_LABEL, IDC_VALUE, IDC_CHECK_SPELLING, IDC_DATA_TYPE_LABEL, IDC_DATA_TYPE,
                       IDC_DATA_TYPE_OPTIONS, IDC_PROMPT, IDC_PROMPT_OPTIONS, IDC_DROP_DB_DATA, IDC_SPELL_AT_PRINT})
            EnableItem(id, false);
    } else {
        EnableForKind(true);
        const TPreferences* preferences = GetPreferences();
        // The checker follows the typing only for a single text and only if the preferences ask
        // for it. The Check Spelling button does not depend on that preference.
        if (IProofreader* checker = GetSpellingChecker(); checker && preferences && preferences->spellCheckAsYouType)
            checker->AttachToWindow(GetDlgItem(IDC_VALUE));
    }
    // Sets the Prompt Options button, whose state depends on the prompt box and the kind together.
    if (!severalObjects_) OnPromptAtPrint();
    return true;
}

// Derives the state of the controls from the kind and the read-only flag. OnInitDialog passes true
// for initial and OnDataTypeChanged false, so a database field has an editable value when the
// sheet opens on one, but not after the user switches to that type.
void CTextDataPage::EnableForKind(bool initial) {
    const bool editable = !IsReadOnly();
    // The text box also serves a database field's value when the page opens on one.
    const bool valueKind = kind == kSourceConstant || (initial && kind == kSourceDatabase);
    EnableItem(IDC_VALUE, editable && valueKind);
    EnableItem(IDC_CHECK_SPELLING, editable && valueKind && GetSpellingChecker());
    EnableItem(IDC_SPELL_AT_PRINT, editable && TextKindTakesPromptAndSpelling(kind));
    EnableItem(IDC_PROMPT, editable && TextKindTakesPromptAndSpelling(kind));
    // The kinds whose options dialog exists so far.
    EnableItem(IDC_DATA_TYPE_OPTIONS, kind == kSourceSerialNumber || kind == kSourceDateTime);
    // The Formula dialog writes into the formula source itself.
    if (kind == kSourceFormula) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // The Merge Fields dialog writes into the merge/link source itself.
    if (kind == kSourceLink) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // A database field's options are its connection, table and field; a constant may take a record's value.
    if (kind == kSourceDatabase) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    EnableItem(IDC_DROP_DB_DATA, kind == kSourceConstant);
}

void CTextDataPage::OnDataTypeChanged() {
    // A box that fails its check ends the change here, before the label's source is touched.
    if (!UpdateData(true)) return;
    EnableForKind(false);
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    EnableItem(IDC_UPDATE_ON_OPEN, kind != kSourceFormula);
    std::unique_ptr<CDataSource> made = CObjectFactory::CreateDataSource(kind);
    // When the factory has nothing for this kind, the label keeps its present source.
    if (!made) return;
    // Create is given the outgoing source, so it has to run before ReplaceDataSource takes that
    // source out of the label.
    if (kind != kSourceFormula) made->Create(current, false);
    // The new source takes over the old one's ID. From here on current must not be used, since the
    // source handed back may be freed on return. Going from constant to serial number to formula,
    // the first change keeps the constant and the second frees the serial number source.
    std::unique_ptr<CDataSource> handedBack = GetLabel()->ReplaceDataSource(current->GetID(), std::move(made));
    // The source the sheet opened with is kept for Cancel; intermediate ones go at once.
    if (!keptSource_) keptSource_ = std::move(handedBack);
}

void CTextDataPage::OnDataTypeOptions() {
    // Edits not yet read are saved into the fields first; the UpdateData(false) calls below would
    // otherwise put the old values back over them.
    UpdateData(true);
    // Both tests are needed: the label's source must really be a CDBSource, and the page must
    // still have the database kind selected. If the dialog returns false, the value stays as it
    // was.
    if (auto* field = dynamic_cast<CDBSource*>(FirstSource()); field && kind == kSourceDatabase) {
        if (!datatypeoptions::RunDatabaseFieldDialog(*field, GetLabel(), GetSheet(), nullptr)) return;
        value = field->GetData();
        UpdateData(false);
        return;
    }
    if (!datatypeoptions::RunSourceWritingDialog(
            this, kind, dynamic_cast<CDataObject*>(GetObjects().empty() ? nullptr : GetObjects().front()), GetLabel(),
            keptSource_))
        datatypeoptions::RunSourceSettingsDialog(kind, FirstSource(), toDefaults_);
    // The dialogs wrote into the source: Current Value shows what the source gives now, not what it gave when
    // the sheet opened.
    if (const CDataSource* source = FirstSource(); source && kind != kSourceConstant) {
        // A constant is left out because its text lives in the box, and the source receives it
        // only in ApplyToObject. Reading the source here would throw away what the user has typed.
        value = source->GetData(toDefaults_);
        UpdateData(false);
    }
}

void CTextDataPage::OnDisableWordWrap() {
    // A click on a mixed box switches word wrap on for every text.
    if (IsDlgButtonChecked(IDC_DISABLE_WORD_WRAP) == 2) CheckDlgButton(IDC_DISABLE_WORD_WRAP, 0);
    // Read after a mixed state has been turned into 0 above, so the box gives a plain yes or no
    // for all the texts.
    const bool disabled = IsDlgButtonChecked(IDC_DISABLE_WORD_WRAP) == 1;
    // A width typed before the click is the one the texts will wrap at.
    const bool widthRead = UpdateData(true) && wrapWidth != fw::mixed::kFloat;
    // The texts stay in place on the label: the engine moves a text's origin when its word wrap is switched.
    // Copies, switched as OK will switch the texts, give the Name and Location page the origins to show, so
    // that the position it writes at OK is the moved one. The texts themselves change only at OK.
    std::vector<std::unique_ptr<CLabelObj>> copies;
    // Holds bare pointers into copies, in the form the sheet takes. They are good only until this
    // method returns, when the copies are freed.
    std::vector<CLabelObj*> moved;
    for (const CLabelObj* object : GetObjects()) {
        const auto* text = dynamic_cast<const CText*>(object);
        if (!text) continue;
        std::unique_ptr<CLabelObj> copy = text->Clone();
        auto* copiedText = static_cast<CText*>(copy.get());
        // The width goes in before the switch below, because the switch moves the origin and the
        // new place should come from the typed width. An unreadable or mixed width leaves each
        // copy with the width of its own text.
        if (widthRead) copiedText->SetWordWrapWidth(UnitsToTwips(wrapWidth, UnitKind(DocumentUnits())));
        copiedText->SetWordWrapDisabled(disabled);
        // The pointer has to be taken before the move on the next line, which empties copy. The
        // object itself does not move, so the pointer stays good even when the vector grows.
        moved.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    if (CObjPropSheet* sheet = GetSheet(); sheet && !moved.empty()) sheet->OnUpdatePosition(&moved, nullptr);
}

void CTextDataPage::OnCheckSpelling() {
    IProofreader* checker = GetSpellingChecker();
    if (!checker) return;
    // Tests the text as it stands in the box, which may be newer than value. The checker's window
    // run starts only if there is an error; otherwise a message says that there is none.
    if (checker->TextHasErrors(GetDlgItemText(IDC_VALUE)))
        checker->CheckWindow(GetDlgItem(IDC_VALUE));
    else
        fw::AfxMessageBox(kTextDataMsgNoSpellingErrors, fw::MB_OK | fw::MB_ICONINFORMATION);
}

// ---- OK and Cancel ----

void CTextDataPage::OnOK() {
    // A read-only sheet has nothing to refuse. The tests below look at the source in the label and
    // not at the page's fields, because the option dialogs store their results there.
    if (IsReadOnly()) return;
    CDataSource* source = FirstSource();
    if (kind == kSourceLink) {
        const auto* link = dynamic_cast<const CMultiSource*>(source);
        // A source that is missing or of another class is refused in the same way as an empty one,
        // and the exception keeps this OK from going through. The two branches below follow the
        // same pattern.
        if (!link || link->GetNumFields() == 0) ThrowException(kTextDataMsgNoMergeFields);
    } else if (kind == kSourceFormula) {
        const auto* formula = dynamic_cast<const CFormulaDS*>(source);
        if (!formula || formula->GetExpression().isEmpty()) ThrowException(kTextDataMsgNoFormula);
    } else if (kind == kSourceDatabase) {
        const auto* database = dynamic_cast<const CDBSource*>(source);
        // Connection, table and field must all be named; one empty name is enough to refuse.
        if (!database || database->GetDataSourceName().isEmpty() || database->GetTable().isEmpty() ||
            database->GetDataField().isEmpty())
            ThrowException(kTextDataMsgNoDatabase);
    }
    // The kept source is freed with the page, not here: a later page may still refuse its OK.
}

void CTextDataPage::OnCancel() {
    // An empty keptSource_ means that the data type was never changed, so there is nothing to put
    // back.
    if (severalObjects_ || !keptSource_) return;
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    // The opening source returns under the ID of the one now in the label, which is freed when
    // replaced goes out of scope. The move empties keptSource_, so a second call would do nothing.
    std::unique_ptr<CDataSource> replaced = GetLabel()->ReplaceDataSource(current->GetID(), std::move(keptSource_));
}

void CTextDataPage::OnPromptAtPrint() {
    // Reads the box just clicked into promptAtPrint, which the next statement tests. OnInitDialog
    // calls this method as well, to set the button when the page opens.
    UpdateData(true);
    EnableItem(IDC_PROMPT_OPTIONS,
               promptAtPrint == 1 && !IsReadOnly() && TextKindTakesPromptAndSpelling(kind) && FirstSource());
}

void CTextDataPage::OnPromptOptions() {
    // The dialog edits the source in the label directly, so no field of the page has to be
    // refreshed afterwards.
    if (CDataSource* source = FirstSource()) CPromptOptionsDlg::Edit(*source);
}

void CTextDataPage::OnDropDbData() {
    // As in OnDataTypeOptions, pending edits are read first so that the later UpdateData(false)
    // does not undo them.
    UpdateData(true);
    CDropDataDlg dialog(GetLabel());
    if (dialog.DoModal() != fw::IDOK) return;
    // The chosen value replaces the text in the box and is then treated like typed text: the
    // source gets it in ApplyToObject. The button is enabled for constants only, a kind for which
    // ApplyToObject does write the value.
    value = dialog.ChosenValue();
    UpdateData(false);
}
