/*
 * Builds the dialog that asks for a grid of copies and holds the answers in public members.
 * SetDefaults fills the members from a label's layout, CreateControls makes the fields under their
 * control ids, and DoDataExchange ties each member to its field by the same id.
 */
#include "view/edit/CDuplicationDlg.h"

#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/edit/EditStringIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDuplicationDlg::CDuplicationDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CDuplicationDlg::SetDefaults(const CQVDLabel* label) {
    // Without a label the members keep the values they have.
    if (!label) return;
    const CLabelLayout& layout = label->GetLayout();
    const QSize acrossDown = layout.GetNumAcrossDown();
    const QSize repeat = layout.GetRepeatSize();
    columns = acrossDown.width();
    rows = acrossDown.height();
    // The layout measures in twips, 1440 to the inch, so a repeat width of 2880 becomes 2.0.
    // DuplicateGrid takes its spacings in twips again.
    columnSpacing = TwipsToUnits(repeat.width(), kUnitInches);
    rowSpacing = TwipsToUnits(repeat.height(), kUnitInches);
    rotation = 0.0f;
}

void CDuplicationDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsDuplicateCaption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The fields in the order of their controls: Rows, Columns, Row Spacing, Column Spacing, Rotation.
    const struct {
        int id;
        unsigned caption;
        bool inches;
    } fields[] = {{IDC_ROWS, kIdsDuplicateRows, false},
                  {IDC_COLUMNS, kIdsDuplicateColumns, false},
                  {IDC_ROW_SPACING, kIdsDuplicateRowSpacing, true},
                  {IDC_COLUMN_SPACING, kIdsDuplicateColumnSpacing, true},
                  {IDC_ROTATION, kIdsDuplicateRotation, false}};
    int row = 0;
    // One grid row per table entry: caption, edit field and, for the spacings, the unit. A new
    // entry also needs a line in DoDataExchange, or its value never reaches a member.
    for (const auto& field : fields) {
        grid->addWidget(new QLabel(fw::Str(field.caption), this), row, 0);
        grid->addWidget(AddControl<QLineEdit>(field.id, this), row, 1);
        if (field.inches) grid->addWidget(new QLabel(fw::Str(kIdsDuplicateInches), this), row, 2);
        ++row;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The standard buttons are made by Qt, so they are registered by hand under the framework's
    // ids.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

// The type of the member decides how the text is read: whole numbers for the counts, fractions for
// spacings and rotation. DuplicateObjects makes nothing for a count of zero or below.
void CDuplicationDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_COLUMNS, columns);
    fw::DDX_Text(dx, IDC_COLUMN_SPACING, columnSpacing);
    fw::DDX_Text(dx, IDC_ROTATION, rotation);
    fw::DDX_Text(dx, IDC_ROWS, rows);
    fw::DDX_Text(dx, IDC_ROW_SPACING, rowSpacing);
}
