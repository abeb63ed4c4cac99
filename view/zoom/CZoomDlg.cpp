/*
 * Runs the zoom dialog around two values: the chosen radio button and the percentage. Presets set
 * both, typing sets the percentage and clears the choice, and the fit buttons only lock the edit,
 * their choice being read in the data exchange. Callers set the fit mode and zoom beforehand and
 * read them back afterwards.
 */
#include "view/zoom/CZoomDlg.h"

#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "view/ViewStringIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Choices 0 to 3 are the positions in kPresets; the two fit modes follow them.
constexpr int kChoicePageWidth = 4;
constexpr int kChoiceWholePage = 5;
// Typing may go higher than the spin button, which stops raising at 1000.
constexpr unsigned kMaxTypedPercent = 1500;
constexpr unsigned kMaxSpinPercent = 1000;

struct Preset {
    int id;
    const char* text;
    unsigned percent;
};
constexpr Preset kPresets[] = {{CZoomDlg::IDC_ZOOM_200, "200%", 200},
                               {CZoomDlg::IDC_ZOOM_200 + 1, "100%", 100},
                               {CZoomDlg::IDC_ZOOM_200 + 2, "75%", 75},
                               {CZoomDlg::IDC_ZOOM_200 + 3, "50%", 50}};

} // namespace

CZoomDlg::CZoomDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CZoomDlg::SetFitMode(int mode) {
    // Mode 2 becomes choice 5, and GetFitMode turns 5 back into 2. A preset choice reads back as
    // 0, since it is no fit mode.
    choice_ = mode == 1 ? kChoicePageWidth : mode == 2 ? kChoiceWholePage : -1;
}

int CZoomDlg::GetFitMode() const {
    return choice_ == kChoicePageWidth ? 1 : choice_ == kChoiceWholePage ? 2 : 0;
}

void CZoomDlg::SetZoom(float zoom) {
    const int percent = RoundToInt(double(zoom) * 100.0);
    // A negative factor becomes 0 here, because converting it to unsigned would give a huge
    // percentage. A factor of 1.25 gives 125.
    percent_ = unsigned(std::max(percent, 0));
}

void CZoomDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsZoomCaption));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(fw::Str(kIdsZoomGroup), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(AddControl<QRadioButton>(kPresets[i].id, QString::fromLatin1(kPresets[i].text), group), i, 0);
    grid->addWidget(AddControl<QRadioButton>(IDC_PAGE_WIDTH, fw::Str(kIdsZoomPageWidth), group), 0, 1);
    grid->addWidget(AddControl<QRadioButton>(IDC_WHOLE_PAGE, fw::Str(kIdsZoomWholePage), group), 1, 1);
    // The order of this list must match the numbering of choice_: page width comes fifth (4) and
    // whole page sixth (5).
    RegisterRadioGroup(IDC_ZOOM_200, {IDC_ZOOM_200, IDC_ZOOM_200 + 1, IDC_ZOOM_200 + 2, IDC_ZOOM_200 + 3,
                                      IDC_PAGE_WIDTH, IDC_WHOLE_PAGE});

    auto* percentRow = new QHBoxLayout;
    percentRow->setSpacing(0);
    percentRow->addWidget(new QLabel(fw::Str(kIdsZoomPercent), group));
    percentRow->addSpacing(6);
    auto* edit = AddControl<QLineEdit>(IDC_PERCENT, group);
    edit->setMaximumWidth(60);
    percentRow->addWidget(edit);
    // The spin button sits at the edit's right: an up and a down arrow stacked.
    auto* spin = AddControl<QWidget>(IDC_PERCENT_SPIN, group);
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    // The up arrow is added first and so lies on top; it sends -1, which OnSpinDelta takes as a
    // raise.
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
        auto* button = new QToolButton(spin);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, edit->sizeHint().height() / 2);
        // The delta is copied into the lambda, as the loop variable is gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { OnSpinDelta(delta); });
        arrows->addWidget(button);
    }
    percentRow->addWidget(spin);
    percentRow->addStretch(1);
    // The row spans grid rows 2 and 3 of the right column, beside the 75% and 50% buttons.
    grid->addLayout(percentRow, 2, 1, 2, 1);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    // The loop index doubles as the choice, so kPresets must stay in radio button order.
    for (int i = 0; i < 4; ++i)
        OnClicked(kPresets[i].id, [this, i] { OnPreset(i, kPresets[i].percent); });
    OnClicked(IDC_PAGE_WIDTH, [this] { OnFit(); });
    OnClicked(IDC_WHOLE_PAGE, [this] { OnFit(); });
    // Only what the user types deselects the presets, not the percentage a preset writes into the edit.
    connect(edit, &QLineEdit::textEdited, this, [this] { OnPercentTyped(); });
}

bool CZoomDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // A fit mode set before opening starts with the percentage locked, as if its button had been
    // clicked.
    EnableItem(IDC_PERCENT, choice_ != kChoicePageWidth && choice_ != kChoiceWholePage);
    return true;
}

void CZoomDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_ZOOM_200, choice_);
    fw::DDX_Text(dx, IDC_PERCENT, percent_);
    // The check follows the text exchange, so it tests the number just read; 0 and 1501 are both
    // out of range.
    fw::DDV_MinMaxUInt(dx, percent_, 1, kMaxTypedPercent);
}

void CZoomDlg::OnPreset(int choice, unsigned percent) {
    choice_ = choice;
    percent_ = percent;
    // Passing false writes the members to the controls, so the edit shows the preset's percentage.
    UpdateData(false);
    // An earlier fit choice may have locked the edit.
    EnableItem(IDC_PERCENT, true);
}

void CZoomDlg::OnFit() {
    EnableItem(IDC_PERCENT, false);
}

void CZoomDlg::OnPercentTyped() {
    percent_ = TypedPercent();
    // Clear the stored choice as well as the buttons, so that GetFitMode reports no fit.
    choice_ = -1;
    for (int id : RadioGroup(IDC_ZOOM_200))
        CheckDlgButton(id, 0);
}

unsigned CZoomDlg::TypedPercent() const {
    bool ok = false;
    const int typed = GetDlgItemInt(IDC_PERCENT, &ok, false);
    // An empty edit gives no number, so the last percentage stays in force.
    return ok && typed >= 0 ? unsigned(typed) : percent_;
}

void CZoomDlg::OnSpinDelta(int delta) {
    // Start from what the edit shows, which may differ from the stored value.
    percent_ = TypedPercent();
    // 999 rises to 1000 and stops there. A typed 1200 is not raised, yet the down arrow takes it
    // to 1199.
    if (delta <= 0 && percent_ < kMaxSpinPercent)
        ++percent_;
    else if (delta > 0 && percent_ > 1)
        --percent_;
    // Setting the text from code does not emit textEdited, so OnPercentTyped does not run.
    SetDlgItemInt(IDC_PERCENT, int(percent_), false);
}
