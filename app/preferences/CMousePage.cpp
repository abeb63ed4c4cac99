/*
 * Builds the mouse page and carries the two keyboard steps, the cursor colour and the Alt+Space
 * switch between the preference record and the controls. The cursor group is hidden but takes part
 * in the whole round trip, so its stored choice goes through loading, exchange and saving like the
 * visible ones.
 */
#include "app/preferences/CMousePage.h"

#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsMouseCaption = 91802;
constexpr unsigned kIdsHorizontalStep = 91830;
constexpr unsigned kIdsCursorType = 91832;
constexpr unsigned kIdsAltSpace = 91835;
constexpr unsigned kIdsKeyboardStep = 91836;
} // namespace

CMousePage::CMousePage(QWidget* parent) : CPrefPage(IDD, kIdsMouseCaption, parent) {}

void CMousePage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* steps = new QGroupBox(fw::Str(kIdsKeyboardStep), this);
    auto* form = new QFormLayout(steps);
    // The caption follows from the id: IDC_STEP_Y is 1 past IDC_STEP_X and takes text 91831. The
    // two ids and the two texts must stay adjacent.
    for (const int id : {IDC_STEP_X, IDC_STEP_Y}) {
        auto* edit = AddControl<QLineEdit>(id, steps);
        // Digits only, as the edit's number style allows.
        edit->setValidator(new QIntValidator(0, 999999, edit));
        form->addRow(fw::Str(kIdsHorizontalStep + (id - IDC_STEP_X)), edit);
    }
    layout->addWidget(steps);
    auto* cursor = AddControl<QGroupBox>(IDC_CURSOR_GROUP, fw::Str(kIdsCursorType));
    auto* row = new QHBoxLayout(cursor);
    row->addWidget(AddControl<QRadioButton>(IDC_BLACK_CURSOR, fw::Str(kIdsCursorType + 1), cursor));
    row->addWidget(AddControl<QRadioButton>(IDC_WHITE_CURSOR, fw::Str(kIdsCursorType + 2), cursor));
    // Registered although hidden, because DoDataExchange still exchanges this pair by its first
    // id.
    RegisterRadioGroup(IDC_BLACK_CURSOR, {IDC_BLACK_CURSOR, IDC_WHITE_CURSOR});
    cursor->hide(); // the group and its buttons are created hidden
    layout->addWidget(cursor);
    layout->addWidget(AddControl<QCheckBox>(IDC_ALT_SPACE, fw::Str(kIdsAltSpace)));
    layout->addStretch(1);
}

void CMousePage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_STEP_X, stepX);
    // The validator lets 0 or 10000 be typed; the narrower range of 1 to 9999 is applied here,
    // right after the field is read.
    fw::DDV_MinMaxInt(dx, stepX, kMinStep, kMaxStep);
    fw::DDX_Text(dx, IDC_STEP_Y, stepY);
    fw::DDV_MinMaxInt(dx, stepY, kMinStep, kMaxStep);
    fw::DDX_Radio(dx, IDC_BLACK_CURSOR, cursorType);
    fw::DDX_Check(dx, IDC_ALT_SPACE, altSpaceRightButton);
}

void CMousePage::LoadPreferences(const TPreferences& preferences) {
    stepX = preferences.keyboardStepX;
    stepY = preferences.keyboardStepY;
    // Turns the flag into a button position: non-zero selects the first button, black.
    cursorType = preferences.blackCursor ? 0 : 1;
    altSpaceRightButton = preferences.altSpaceRightButton;
}

void CMousePage::SavePreferences(TPreferences& preferences) {
    preferences.keyboardStepX = stepX;
    preferences.keyboardStepY = stepY;
    // Only position 0 is stored as black; 1 and -1 both give 0.
    preferences.blackCursor = cursorType == 0 ? 1 : 0;
    preferences.altSpaceRightButton = altSpaceRightButton;
}
