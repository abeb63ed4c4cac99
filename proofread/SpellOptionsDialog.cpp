/*
 * Lets the user edit six switches and the underline colour of the spelling component. OnInitDialog
 * copies the component's values into checks_ and color_, DoDataExchange moves them between these
 * members and the controls, and OnOK writes them back. The table kSwitches drives all of these
 * steps, with checks_[i] belonging to kSwitches[i].
 */
#include "proofread/SpellOptionsDialog.h"

#include "proofread/HunspellComponent.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kOptionsCaptionId = 30700;
constexpr unsigned kColorLabelId = 30707;

using Option = SpellComponent::Option;

struct Switch {
    int controlId;
    unsigned textId;
    Option option;
};
// One row makes a check box, its label and its option. checks_ in the header has exactly 6
// elements, so a new row needs a larger array there.
constexpr Switch kSwitches[] = {
    {SpellOptionsDialog::IDC_CHECK_AS_YOU_TYPE, 30701, Option::checkAsYouType},
    {SpellOptionsDialog::IDC_IGNORE_UPPERCASE, 30702, Option::ignoreUppercase},
    {SpellOptionsDialog::IDC_IGNORE_NUMBERS, 30703, Option::ignoreWordsWithNumbers},
    {SpellOptionsDialog::IDC_IGNORE_ADDRESSES, 30704, Option::ignoreInternetAddresses},
    {SpellOptionsDialog::IDC_IGNORE_MIXED_CASE, 30705, Option::ignoreMixedCase},
    {SpellOptionsDialog::IDC_REPEATED_WORDS, 30706, Option::reportDoubledWords},
};

// These names are both shown in the list and stored as the component's text option, so translating
// them would change the saved value.
const char* const kColors[] = {"red", "blue", "green", "magenta", "orange"};

} // namespace

SpellOptionsDialog::SpellOptionsDialog(HunspellComponent& component, QWidget* parent)
    : fw::Dialog(IDD, parent), component_(component) {}

void SpellOptionsDialog::CreateControls() {
    setWindowTitle(fw::Str(kOptionsCaptionId));
    auto* layout = new QVBoxLayout(this);
    for (const Switch& s : kSwitches)
        layout->addWidget(AddControl<QCheckBox>(s.controlId, fw::Str(s.textId)));
    auto* colors = AddControl<QComboBox>(IDC_UNDERLINE_COLOR);
    for (const char* color : kColors)
        colors->addItem(QString::fromLatin1(color));
    auto* form = new QFormLayout;
    form->addRow(new QLabel(fw::Str(kColorLabelId), this), colors);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box creates its own buttons, so they are registered under their ids instead of
    // being made by AddControl.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

bool SpellOptionsDialog::OnInitDialog() {
    // The members are filled before the base class's OnInitDialog runs, so that the values are
    // ready when the controls are set up.
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        checks_[i] = component_.GetOption(kSwitches[i].option) ? fw::BST_CHECKED : fw::BST_UNCHECKED;
    color_ = component_.GetTextOption();
    // A colour set elsewhere (the options file) is offered too, so accepting the dialog keeps it.
    auto* colors = Item<QComboBox>(IDC_UNDERLINE_COLOR);
    // findText compares exactly and with case by default: "Red" is not found beside "red" and gets
    // an entry of its own.
    if (!color_.isEmpty() && colors->findText(color_) < 0) colors->addItem(color_);
    return fw::Dialog::OnInitDialog();
}

void SpellOptionsDialog::DoDataExchange(fw::DataExchange& dx) {
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        fw::DDX_Check(dx, kSwitches[i].controlId, checks_[i]);
    fw::DDX_CBStringExact(dx, IDC_UNDERLINE_COLOR, color_);
}

void SpellOptionsDialog::OnOK() {
    // If the controls' values cannot be taken over, the dialog stays open and the component is
    // left untouched.
    if (!UpdateData(true)) return;
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        component_.SetOption(kSwitches[i].option, checks_[i] == fw::BST_CHECKED);
    // An empty colour is not passed on, so the component keeps the one it has.
    if (!color_.isEmpty()) component_.SetTextOption(color_);
    EndDialog(fw::IDOK);
}
