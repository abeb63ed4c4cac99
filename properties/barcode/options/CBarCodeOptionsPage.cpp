/*
 * Runs an options page from a table: the Add functions append one Option per entry, and loading,
 * exchange and applying walk that list and switch on the kind. LoadFromObject merges the bar codes
 * into the fields, DoDataExchange moves the fields to and from the controls, and ApplyToObject
 * writes them into the bar codes through the stored setters. The options must be listed before
 * CreateControls runs, since the controls are made from the list. A value on which the bar codes
 * disagree becomes a marker, and marked fields are skipped when applying.
 */
#include "properties/barcode/options/CBarCodeOptionsPage.h"

#include "app/helpers/MixedDataExchange.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "properties/MixedPageExchange.h"
#include "properties/barcode/formats/COptionCombo.h"
#include "properties/barcode/formats/CRatioCombo.h"
#include "qvd32/objects/CBarCode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// The kind decides which value field is in use and which accessor pair must be set; the other
// accessors stay empty. A new kind needs a case in LoadFromObject, DoDataExchange and ApplyOption,
// and CreateControls gives it a line edit unless told otherwise.
struct CBarCodeOptionsPage::Option {
    enum Kind { Radio, Check, Combo, WideCombo, Char, IntEdit, FloatEdit, Ratio, Text, Rotation };
    explicit Option(Kind optionKind) : kind(optionKind) {}
    Kind kind;
    std::vector<std::pair<int, QString>> controls; // id and text of each control (a radio group has several)
    QString label;
    QString unit;
    std::vector<ComboItem> items;
    bool sorted = false;
    int maxChars = 0;
    // The limits serve both edit kinds. A double holds the ints and floats given here exactly, so
    // the casts back in DoDataExchange lose nothing.
    double minValue = 0;
    double maxValue = 0;
    GetInt getInt;
    SetInt setInt;
    GetFloat getFloat;
    SetFloat setFloat;
    GetText getText;
    SetText setText;
    bool appliedByPage = false;
    // The field, by kind: ints for radios, checks, int edits; byte and word for combos; float; text.
    int32_t intValue = -1;
    // The marker takes one value out of the byte's range, so no combo item may use it.
    uint8_t byteValue = fw::mixed::kByte;
    uint16_t wordValue = fw::mixed::kWord;
    float floatValue = fw::mixed::kFloat;
    // The float as loaded: an engine double shown as a float and left as it was keeps its exact value.
    float loadedFloat = fw::mixed::kFloat;
    QString textValue = fw::mixed::Text();

    // Stands for the whole option in exchange and applying. The list of controls must not be
    // empty, as front() needs an element.
    int FirstId() const { return controls.front().first; }
};

namespace {
// Looks the text up in the context of this class, so labels passed in by derived pages are
// translated under CBarCodeOptionsPage and not under their own class name.
QString OptionText(const char* text) {
    return QCoreApplication::translate("CBarCodeOptionsPage", text);
}
} // namespace

CBarCodeOptionsPage::CBarCodeOptionsPage(unsigned templateId, unsigned titleId) : CPropInterface(templateId) {
    pageId_ = kPageSymbologyOptions;
    setWindowTitle(fw::Str(titleId));
}

// Defined here because destroying options_ needs the complete Option, which the header only
// declares.
CBarCodeOptionsPage::~CBarCodeOptionsPage() = default;

// The list owns the option through a pointer, so the returned reference stays valid when the
// vector grows.
CBarCodeOptionsPage::Option& CBarCodeOptionsPage::Add(std::unique_ptr<Option> option) {
    options_.push_back(std::move(option));
    return *options_.back();
}

// The position of a button in the list is the value that get returns and set receives.
void CBarCodeOptionsPage::AddRadioGroup(std::initializer_list<std::pair<int, const char*>> buttons, GetInt get,
                                        SetInt set) {
    auto option = std::make_unique<Option>(Option::Radio);
    for (const auto& [id, text] : buttons)
        option->controls.emplace_back(id, OptionText(text));
    option->getInt = std::move(get);
    option->setInt = std::move(set);
    Add(std::move(option));
}

void CBarCodeOptionsPage::AddCheck(int id, const char* text, GetInt get, SetInt set) {
    auto option = std::make_unique<Option>(Option::Check);
    option->controls.emplace_back(id, OptionText(text));
    option->getInt = std::move(get);
    option->setInt = std::move(set);
    Add(std::move(option));
}

// The wide flag picks the field: a byte for Combo, 16 bits for WideCombo. Item values must fit it,
// since loading cuts the engine's value to that width; 257 in a byte would become 1.
void CBarCodeOptionsPage::AddCombo(int id, const char* label, std::initializer_list<ComboItem> items, bool sorted,
                                   GetInt get, SetInt set, bool wide) {
    auto option = std::make_unique<Option>(wide ? Option::WideCombo : Option::Combo);
    option->controls.emplace_back(id, QString());
    option->label = OptionText(label);
    option->items = items;
    option->sorted = sorted;
    option->getInt = std::move(get);
    option->setInt = std::move(set);
    Add(std::move(option));
}

void CBarCodeOptionsPage::AddCharEdit(int id, const char* label, GetInt get, SetInt set) {
    auto option = std::make_unique<Option>(Option::Char);
    option->controls.emplace_back(id, QString());
    option->label = OptionText(label);
    option->maxChars = 1;
    option->getInt = std::move(get);
    option->setInt = std::move(set);
    Add(std::move(option));
}

// The character count limits typing, while the two limits are checked in the exchange. Both are
// needed: two characters still allow 99 where the maximum is 60.
void CBarCodeOptionsPage::AddIntEdit(int id, const char* label, const char* unit, int maxChars, int minValue,
                                     int maxValue, GetInt get, SetInt set) {
    auto option = std::make_unique<Option>(Option::IntEdit);
    option->controls.emplace_back(id, QString());
    option->label = OptionText(label);
    option->unit = unit ? OptionText(unit) : QString();
    option->maxChars = maxChars;
    option->minValue = minValue;
    option->maxValue = maxValue;
    option->getInt = std::move(get);
    option->setInt = std::move(set);
    Add(std::move(option));
}

void CBarCodeOptionsPage::AddFloatEdit(int id, const char* label, const char* unit, int maxChars, float minValue,
                                       float maxValue, GetFloat get, SetFloat set) {
    auto option = std::make_unique<Option>(Option::FloatEdit);
    option->controls.emplace_back(id, QString());
    option->label = OptionText(label);
    option->unit = unit ? OptionText(unit) : QString();
    option->maxChars = maxChars;
    option->minValue = minValue;
    option->maxValue = maxValue;
    option->getFloat = std::move(get);
    option->setFloat = std::move(set);
    Add(std::move(option));
}

void CBarCodeOptionsPage::AddRatio(int id, GetFloat get, SetFloat set) {
    auto option = std::make_unique<Option>(Option::Ratio);
    option->controls.emplace_back(id, QString());
    option->label = OptionText("Ratio:");
    option->getFloat = std::move(get);
    option->setFloat = std::move(set);
    Add(std::move(option));
}

void CBarCodeOptionsPage::AddTextEdit(int id, const char* label, int maxChars, GetText get, SetText set) {
    auto option = std::make_unique<Option>(Option::Text);
    option->controls.emplace_back(id, QString());
    option->label = OptionText(label);
    option->maxChars = maxChars;
    option->getText = std::move(get);
    option->setText = std::move(set);
    Add(std::move(option));
}

// Supplies its own accessors, as the angle belongs to CBarCode itself, so a page passes only the
// id.
void CBarCodeOptionsPage::AddRotation(int id) {
    auto option = std::make_unique<Option>(Option::Rotation);
    option->controls.emplace_back(id, QString());
    option->label = OptionText("Rotation:");
    option->getFloat = [](const CBarCode& code) { return code.GetRotation(); };
    option->setFloat = [](CBarCode& code, float angle) { code.SetRotation(angle, false); };
    Add(std::move(option));
}

// Compares the id of each control, so any button of a radio group finds its option. An unknown id
// gives null, which the callers must check.
CBarCodeOptionsPage::Option* CBarCodeOptionsPage::Find(int id) const {
    for (const auto& option : options_)
        for (const auto& control : option->controls)
            if (control.first == id) return option.get();
    return nullptr;
}

void CBarCodeOptionsPage::SetAppliedByPage(int id) {
    if (Option* option = Find(id)) option->appliedByPage = true;
}

// Resets the value fields without asking for the kind, which is harmless because a kind uses only
// one of them. The control follows at the next UpdateData(false).
void CBarCodeOptionsPage::SetMixed(int id) {
    Option* option = Find(id);
    if (!option) return;
    option->intValue = -1;
    option->byteValue = fw::mixed::kByte;
    option->wordValue = fw::mixed::kWord;
    option->floatValue = fw::mixed::kFloat;
    option->textValue = fw::mixed::Text();
}

// Brings the byte and word markers to the common value -1. Float and text kinds also answer -1,
// because their int field is never loaded.
int CBarCodeOptionsPage::IntField(int id) const {
    const Option* option = Find(id);
    if (!option) return -1;
    switch (option->kind) {
    case Option::Combo:
        return option->byteValue == fw::mixed::kByte ? -1 : option->byteValue;
    case Option::WideCombo:
        return option->wordValue == fw::mixed::kWord ? -1 : option->wordValue;
    default:
        return option->intValue;
    }
}

float CBarCodeOptionsPage::FloatField(int id) const {
    const Option* option = Find(id);
    return option ? option->floatValue : fw::mixed::kFloat;
}

// An unknown id gives an empty text, not the mixed marker.
QString CBarCodeOptionsPage::TextField(int id) const {
    const Option* option = Find(id);
    return option ? option->textValue : QString();
}

// ---- controls ----

void CBarCodeOptionsPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (const auto& option : options_) {
        // Read once, before anything is added, so that label, control and unit share a row; after
        // the label is added, rowCount would already give the next one.
        const int row = grid->rowCount();
        const int id = option->FirstId();
        if (option->kind == Option::Radio) {
            auto* box = new QWidget(this);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            for (const auto& [buttonId, text] : option->controls)
                column->addWidget(AddControl<QRadioButton>(buttonId, text));
            std::vector<int> ids;
            for (const auto& control : option->controls)
                ids.push_back(control.first);
            // The ids are passed as a braced list, whose length is fixed in the code, hence one
            // case per size. A group needs two to four buttons, as the default case reads four
            // ids.
            switch (ids.size()) {
            case 2:
                RegisterRadioGroup(id, {ids[0], ids[1]});
                break;
            case 3:
                RegisterRadioGroup(id, {ids[0], ids[1], ids[2]});
                break;
            default:
                RegisterRadioGroup(id, {ids[0], ids[1], ids[2], ids[3]});
                break;
            }
            grid->addWidget(box, row, 0, 1, 3);
            continue;
        }
        if (option->kind == Option::Check) {
            grid->addWidget(AddControl<fw::CheckBox>(id, option->controls.front().second), row, 0, 1, 3);
            continue;
        }
        grid->addWidget(new QLabel(option->label, this), row, 0);
        QWidget* control = nullptr;
        if (option->kind == Option::Combo || option->kind == Option::WideCombo) {
            auto* combo = AddControl<COptionCombo>(id, std::initializer_list<COptionCombo::Item>{}, false);
            for (const ComboItem& item : option->items)
                combo->addItem(item.textId ? fw::Str(item.textId) : QString::fromUtf16(item.literal), item.value);
            // Sorting moves each item together with its value, so the order shown has no effect on
            // what is stored.
            if (option->sorted) combo->model()->sort(0);
            // Qt selects the first item added to an empty combo; this clears it, so nothing
            // appears chosen before the first exchange.
            combo->setCurrentIndex(-1);
            control = combo;
        } else if (option->kind == Option::Ratio) {
            control = AddControl<CRatioCombo>(id);
        } else if (option->kind == Option::Rotation) {
            auto* combo = AddControl<QComboBox>(id);
            combo->addItems({tr("None"), tr("90 Degrees"), tr("180 Degrees"), tr("270 Degrees")});
            combo->setCurrentIndex(-1);
            control = combo;
        } else {
            auto* edit = AddControl<QLineEdit>(id);
            // Zero means no limit, which leaves Qt's own maximum length in place.
            if (option->maxChars > 0) edit->setMaxLength(option->maxChars);
            control = edit;
        }
        grid->addWidget(control, row, 1);
        if (!option->unit.isEmpty()) grid->addWidget(new QLabel(option->unit, this), row, 2);
    }
    CreateExtraControls(*grid);
    layout->addStretch(1);
}

// The fields must reach the controls first; the enabling rules then run on the loaded state.
bool CBarCodeOptionsPage::OnInitDialog() {
    UpdateData(false);
    UpdateEnabling();
    return true;
}

void CBarCodeOptionsPage::OnClickUpdates(std::initializer_list<int> ids) {
    for (int id : ids)
        OnClicked(id, [this] {
            // Saving comes first because the enabling rules read the fields: without it, IntField
            // would still give the button that was checked before the click.
            UpdateData(true);
            UpdateEnabling();
        });
}

// ---- loading, exchange, applying ----

void CBarCodeOptionsPage::ExchangeRotation(fw::DataExchange& dx, int id, float& angle) {
    auto* combo = dynamic_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (!dx.IsSaving()) {
        // Keeps the combo's signal handlers from taking the loading of a field for a choice by the
        // user.
        const QSignalBlocker quiet(combo);
        int index = -1;
        // The match is exact: 180 gives index 2, while 45 gives -1 and shows no selection.
        for (int i = 0; i < 4; ++i)
            if (angle == float(i * 90)) index = i;
        combo->setCurrentIndex(index);
        return;
    }
    // Index 3 saves as 270. With no selection the angle is left alone, so one that the list cannot
    // show survives the exchange.
    if (combo->currentIndex() >= 0) angle = float(combo->currentIndex() * 90);
}

// Takes one object per call and passes over those that are not bar codes. The merge functions are
// told whether an object was loaded before, as the first one sets a field and later ones confirm
// it or make it mixed.
void CBarCodeOptionsPage::LoadFromObject(CLabelObj* object, bool) {
    const auto* code = dynamic_cast<const CBarCode*>(object);
    if (!code) return;
    // Holds from the second bar code on; DoDataExchange uses it to give check boxes a third state.
    if (IsLoaded()) severalObjects_ = true;
    for (const auto& option : options_) {
        switch (option->kind) {
        case Option::Radio: {
            // An engine value without a button counts as the first one: 5 in a group of four loads
            // as 0, and applying then writes 0.
            int index = option->getInt(*code);
            if (index < 0 || index >= int(option->controls.size())) index = 0;
            MergeIntValue(*this, option->intValue, index);
            break;
        }
        case Option::Check:
            // Reduces any nonzero value to 1, so bar codes holding 1 and 2 agree, and -1 stays
            // free for mixed.
            MergeIntValue(*this, option->intValue, option->getInt(*code) ? 1 : 0);
            break;
        case Option::IntEdit:
            MergeIntValue(*this, option->intValue, option->getInt(*code));
            break;
        case Option::Combo:
            MergeByteValue(*this, option->byteValue, uint8_t(option->getInt(*code)));
            break;
        case Option::WideCombo:
            MergeWordValue(*this, option->wordValue, uint16_t(option->getInt(*code)));
            break;
        case Option::Char:
            // The character code becomes a one-character text, so the edit can use the text field
            // and its marker.
            MergeStringValue(IsLoaded(), option->textValue, QString(QChar(char16_t(option->getInt(*code)))));
            break;
        case Option::FloatEdit:
        case Option::Ratio:
        case Option::Rotation:
            MergeFloatValue(*this, option->floatValue, option->getFloat(*code));
            // Taken after each merge, so it ends as the value of the whole selection, or as the
            // marker if the bar codes differ.
            option->loadedFloat = option->floatValue;
            break;
        case Option::Text:
            MergeStringValue(IsLoaded(), option->textValue, option->getText(*code));
            break;
        }
    }
}

void CBarCodeOptionsPage::DoDataExchange(fw::DataExchange& dx) {
    for (const auto& option : options_) {
        const int id = option->FirstId();
        switch (option->kind) {
        case Option::Radio:
            fw::DDX_Radio(dx, id, option->intValue);
            break;
        case Option::Check:
            // Set before the exchange so that the box can show a mixed state; with a single bar
            // code this step is skipped.
            if (severalObjects_)
                if (auto* box = Item<fw::CheckBox>(id)) box->SetAuto3State(true);
            DDX_MixedCheck(dx, id, option->intValue);
            break;
        case Option::IntEdit:
            DDX_MixedInt(dx, id, option->intValue);
            // Follows the exchange so that, when saving, it checks the number just read from the
            // edit.
            DDV_MixedMinMaxInt(dx, option->intValue, int(option->minValue), int(option->maxValue));
            break;
        case Option::Combo:
            DDX_ByteCombo(dx, id, option->byteValue);
            break;
        case Option::WideCombo:
            DDX_StartStopCombo(dx, id, option->wordValue);
            break;
        case Option::Char:
            DDX_MixedText(dx, id, option->textValue);
            DDV_MixedMaxChars(dx, option->textValue, 1);
            break;
        case Option::FloatEdit:
            DDX_MixedFloat(dx, id, option->floatValue);
            DDV_MixedMinMaxFloat(dx, option->floatValue, float(option->minValue), float(option->maxValue));
            break;
        case Option::Ratio:
            DDX_RatioCombo(dx, id, option->floatValue);
            break;
        case Option::Text:
            DDX_MixedText(dx, id, option->textValue);
            if (option->maxChars > 0) DDV_MixedMaxChars(dx, option->textValue, option->maxChars);
            break;
        case Option::Rotation:
            ExchangeRotation(dx, id, option->floatValue);
            break;
        }
    }
}

void CBarCodeOptionsPage::ApplyOption(int id, CBarCode& code) const {
    const Option* option = Find(id);
    if (!option) return;
    switch (option->kind) {
    case Option::Radio:
    case Option::Check:
    case Option::IntEdit:
        if (option->intValue != -1) option->setInt(code, option->intValue);
        break;
    case Option::Combo:
        if (option->byteValue != fw::mixed::kByte) option->setInt(code, option->byteValue);
        break;
    case Option::WideCombo:
        if (option->wordValue != fw::mixed::kWord) option->setInt(code, option->wordValue);
        break;
    case Option::Char:
        // The test for an empty text must come before at(0), which needs a character to return.
        if (!option->textValue.isEmpty() && !fw::mixed::IsMixed(option->textValue))
            option->setInt(code, option->textValue.at(0).unicode());
        break;
    case Option::FloatEdit:
    case Option::Ratio:
    case Option::Rotation:
        // With 2.5 loaded, only a different number reaches the setter, whereas the int kinds are
        // written even when unchanged.
        if (option->floatValue != fw::mixed::kFloat && option->floatValue != option->loadedFloat)
            option->setFloat(code, option->floatValue);
        break;
    case Option::Text:
        // An empty text is a real value here and is passed to the setter, unlike in the character
        // edit above.
        if (!fw::mixed::IsMixed(option->textValue)) option->setText(code, option->textValue);
        break;
    }
}

// Writes in listing order, so a setter runs after those of the options listed before it. A page
// that holds options back with SetAppliedByPage overrides this, calls it and then writes them
// itself, as CAztecOptions does.
void CBarCodeOptionsPage::ApplyToObject(CLabelObj* object, bool) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    for (const auto& option : options_)
        if (!option->appliedByPage) ApplyOption(option->FirstId(), *code);
}
