/*
 * Asks for one distance and hands it back in inches. The two concrete dialogs supply only their
 * template id, edit id and prompt; the shared base builds the controls, exchanges the value and
 * converts it. The member distance changes meaning on the way: after the exchange in OnOK it is
 * the number as typed, and after the conversion it is inches.
 */
#include "view/arrange/CSpaceObjectsDlg.h"

#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "view/arrange/ArrangeStringIds.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSpaceObjectsDlg::CSpaceObjectsDlg(unsigned templateId, int editId, unsigned prompt, int documentUnits, QWidget* parent)
    : fw::Dialog(templateId, parent), editId_(editId), prompt_(prompt), units_(documentUnits) {}

void CSpaceObjectsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsSpaceObjectsCaption));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(fw::Str(prompt_), this));
    row->addWidget(AddControl<QLineEdit>(editId_, this));
    QString abbreviation;
    // The stored int is cast to UnitKind here and in OnOK, so the constructor's caller must pass
    // one of that enum's values.
    GetUnitsAbbreviation(UnitKind(units_), abbreviation);
    auto* units = AddControl<QLabel>(IDC_UNITS, this);
    units->setText(abbreviation);
    row->addWidget(units);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CSpaceObjectsDlg::DoDataExchange(fw::DataExchange& dx) {
    // The bare number passes through here; conversion is left to OnOK so that it happens once for
    // an accepted entry.
    fw::DDX_Text(dx, editId_, distance);
}

void CSpaceObjectsDlg::OnOK() {
    // When the exchange fails, the dialog stays open and nothing is converted.
    if (!UpdateData(true)) return;
    // Typed in the document's units; the caller always receives inches.
    distance = ConvertUnits(distance, UnitKind(units_), kUnitInches);
    // No further exchange from the controls may follow, as it would overwrite the inches with the
    // typed number.
    EndDialog(fw::IDOK);
}

// IDD and IDC_DISTANCE are this class's own constants, 177 and 1066.
CSpaceHorizDlg::CSpaceHorizDlg(int documentUnits, QWidget* parent)
    : CSpaceObjectsDlg(IDD, IDC_DISTANCE, kIdsHorizontalSpacing, documentUnits, parent) {}

CSpaceVertDlg::CSpaceVertDlg(int documentUnits, QWidget* parent)
    : CSpaceObjectsDlg(IDD, IDC_DISTANCE, kIdsVerticalSpacing, documentUnits, parent) {}
