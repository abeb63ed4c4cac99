/*
 * Edits a prompt's empty-value rule, length limit and named format on copies, which reach the
 * source only through SaveTo. The call order is LoadFrom, DoModal, SaveTo: LoadFrom remembers just
 * the format's name, initialization looks that name up in the freshly read file, and OK copies the
 * selected format into chosenFormat. Combo items carry an index into formats_, with -1 for "None",
 * so the order of the list and that of the file are independent.
 */
#include "datasources/prompts/CPromptOptionsDlg.h"

#include "app/ErrorReporting.h"
#include "app/TException.h"
#include "app/settings/InstallKey.h"
#include "datasources/prompts/PromptFieldFormats.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CPromptFieldFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsPromptOptionsCaption = 91630;
constexpr unsigned kIdsPromptAllowEmpty = 91631;
constexpr unsigned kIdsPromptLimit = 91632;
constexpr unsigned kIdsPromptFormat = 91633;
// A constant of the dialog, not a text of the string table.
const QString kNoPromptFormat = QStringLiteral("None");

} // namespace

CPromptOptionsDlg::CPromptOptionsDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CPromptOptionsDlg::LoadFrom(const CPromptFieldFormat& format) {
    allowEmpty = format.IsAllowEmpty() ? 1 : 0;
    characterLimit = format.GetMaxNumChars();
    storedName_ = format.GetName();
}

bool CPromptOptionsDlg::Edit(CDataSource& source) {
    CPromptOptionsDlg dialog;
    dialog.LoadFrom(&source);
    if (dialog.DoModal() != fw::IDOK) return false;
    dialog.SaveTo(&source);
    return true;
}

void CPromptOptionsDlg::LoadFrom(const CDataSource* source) {
    if (source) LoadFrom(source->GetPromptFieldFormat());
}

// Writes every setting, the format included. Since chosenFormat is filled by OK alone, calling
// this without OK would replace the stored format by an empty one.
void CPromptOptionsDlg::SaveTo(CPromptFieldFormat& format) const {
    format.SetAllowEmpty(allowEmpty != 0);
    format.SetMaxNumChars(characterLimit);
    // Stands in for "None", so that the name, texts and pattern of an earlier format are
    // overwritten too.
    const TPromptFieldFormat none;
    const TPromptFieldFormat& chosen = chosenFormat ? *chosenFormat : none;
    format.SetName(chosen.name);
    format.SetRegexDescription(chosen.description);
    format.SetExample(chosen.example);
    format.SetRegex(chosen.regex);
    format.SetDisableMaxNumChars(chosen.disableMaxLength);
}

void CPromptOptionsDlg::SaveTo(CDataSource* source) const {
    if (source) SaveTo(source->GetPromptFieldFormat());
}

void CPromptOptionsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsPromptOptionsCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<fw::CheckBox>(IDC_ALLOW_EMPTY, fw::Str(kIdsPromptAllowEmpty)));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(AddControl<fw::CheckBox>(IDC_LIMIT, fw::Str(kIdsPromptLimit)));
    auto* count = AddControl<QLineEdit>(IDC_LIMIT_COUNT);
    // At most nine digits, which fit both the validator's int and the unsigned limit.
    count->setValidator(new QIntValidator(0, 999999999, count));
    count->setMaximumWidth(90);
    limitRow->addWidget(count);
    limitRow->addStretch(1);
    layout->addLayout(limitRow);

    auto* group = new QGroupBox(fw::Str(kIdsPromptFormat), this);
    auto* inner = new QVBoxLayout(group);
    auto* combo = new QComboBox(group);
    RegisterControl(IDC_FORMAT, combo);
    inner->addWidget(combo);
    auto* example = new QLineEdit(group);
    example->setReadOnly(true);
    RegisterControl(IDC_EXAMPLE, example);
    inner->addWidget(example);
    auto* description = new QPlainTextEdit(group);
    description->setReadOnly(true);
    description->setMaximumHeight(80);
    RegisterControl(IDC_DESCRIPTION, description);
    inner->addWidget(description);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnClicked(IDC_LIMIT, [this] { OnLimitClicked(); });
    OnNotify(IDC_FORMAT, fw::Notify::SelChange, [this] { OnFormatChanged(); });
}

// The order matters: the limit box is not part of the data exchange and is derived from
// characterLimit, and OnFormatChanged comes last because it needs the selected format and the
// state of that box.
bool CPromptOptionsDlg::OnInitDialog() {
    UpdateData(false);
    CheckDlgButton(IDC_LIMIT, characterLimit != 0 ? 1 : 0);
    OnLimitClicked();
    FillFormats();
    OnFormatChanged();
    return true;
}

void CPromptOptionsDlg::FillFormats() {
    auto* combo = Item<QComboBox>(IDC_FORMAT);
    // Filling and reordering would otherwise report selection changes while the list is
    // incomplete; OnInitDialog calls OnFormatChanged itself afterwards.
    const QSignalBlocker quiet(combo);
    combo->clear();
    formats_.clear();
    // Added before the file is read, so the dialog still has a valid selection when loading fails.
    combo->addItem(kNoPromptFormat, -1);
    combo->setCurrentIndex(0);
    try {
        formats_ =
            LoadPromptFieldFormats(QDir(GetInstallRoot()).filePath(QString::fromLatin1(kPromptFieldFormatsFile)));
    } catch (const TException& error) {
        ReportException(error);
        return;
    }
    // Listed sorted by name, each item knowing its format.
    std::vector<int> order(formats_.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[size_t(i)] = i;
    // Sorts indexes and leaves formats_ alone, because the items refer to it by position. Names
    // equal apart from case keep their order in the file.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return formats_[size_t(a)].name.compare(formats_[size_t(b)].name, Qt::CaseInsensitive) < 0;
    });
    for (const int index : order)
        combo->addItem(formats_[size_t(index)].name, index);
    // "None" sorts among the names as the list control would sort it.
    const int none = combo->findData(-1);
    // Counts past the names that sort before "None". With Date, Number and Phone, place stops at
    // 2, and the list becomes Date, None, Number, Phone.
    int place = 1;
    while (place < combo->count() && combo->itemText(place).compare(kNoPromptFormat, Qt::CaseInsensitive) < 0)
        ++place;
    if (place > 1) {
        combo->removeItem(none);
        // Removing "None" from the front moved the other items up by one, hence place - 1.
        combo->insertItem(place - 1, kNoPromptFormat, -1);
    }
    // Taking out the current item moves the selection to another one, so "None" is selected again.
    combo->setCurrentIndex(combo->findData(-1));
    if (storedName_.isEmpty()) return;
    // The stored name needs to match only the start of an item, ignoring case. The first hit wins,
    // and a full match sorts before longer names with the same start. Without a hit "None" stays
    // selected.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(storedName_, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
}

// Gives null for "None". The pointer leads into formats_ and is valid only until the list is
// filled again.
const TPromptFieldFormat* CPromptOptionsDlg::SelectedFormat() const {
    const int index = Item<QComboBox>(IDC_FORMAT)->currentData().toInt();
    return index >= 0 && index < int(formats_.size()) ? &formats_[size_t(index)] : nullptr;
}

void CPromptOptionsDlg::OnLimitClicked() {
    EnableItem(IDC_LIMIT_COUNT, IsDlgButtonChecked(IDC_LIMIT) != 0);
}

void CPromptOptionsDlg::OnFormatChanged() {
    const TPromptFieldFormat* format = SelectedFormat();
    SetDlgItemText(IDC_EXAMPLE, format ? format->example : QString());
    SetDlgItemText(IDC_DESCRIPTION, format ? format->description : QString());
    // A format can rule out a length limit, which closes both the box and the count; "None" always
    // allows one.
    const bool limitAllowed = !format || !format->disableMaxLength;
    EnableItem(IDC_LIMIT, limitAllowed);
    // The count is only taken with its box checked, so it is only open then.
    EnableItem(IDC_LIMIT_COUNT, limitAllowed && IsDlgButtonChecked(IDC_LIMIT) != 0);
}

void CPromptOptionsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_ALLOW_EMPTY, allowEmpty);
    fw::DDX_Text(dx, IDC_LIMIT_COUNT, characterLimit);
}

void CPromptOptionsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The count may still hold a number, say 20, while its box is unchecked; 0 is what stands for
    // no limit.
    if (!IsDlgButtonChecked(IDC_LIMIT)) characterLimit = 0;
    const TPromptFieldFormat* format = SelectedFormat();
    // A copy, so the choice does not depend on formats_ after the dialog closes.
    chosenFormat = format ? std::optional<TPromptFieldFormat>(*format) : std::nullopt;
    EndDialog(fw::IDOK);
}
