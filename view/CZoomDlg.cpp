/*
 * Holds a fit mode and a zoom percentage in members that exist apart from the controls. A caller
 * sets them before the dialog is shown, CreateControls builds the widgets and registers them by
 * id, and DoDataExchange carries the values between members and widgets through those same ids.
 * The getters read the members, not the widgets.
 */
#include "view/CZoomDlg.h"

#include "app/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "view/ViewStringIds.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

CZoomDlg::CZoomDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CZoomDlg::SetZoom(float zoom) {
    const int percent = RoundToInt(double(zoom) * 100.0);
    // Clamped before the cast, because a negative int would wrap to a huge unsigned value: a
    // factor of -0.5 gives -50 and is stored as 0.
    percent_ = unsigned(std::max(percent, 0));
}

void CZoomDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsZoomCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<QRadioButton>(IDC_FIT_NONE, fw::Str(kIdsZoomFree), this));
    layout->addWidget(AddControl<QRadioButton>(IDC_FIT_WIDTH, fw::Str(kIdsZoomFitWidth), this));
    layout->addWidget(AddControl<QRadioButton>(IDC_FIT_PAGE, fw::Str(kIdsZoomFitPage), this));
    // DoDataExchange addresses the whole group by the id of its first button.
    RegisterRadioGroup(IDC_FIT_NONE, {IDC_FIT_NONE, IDC_FIT_WIDTH, IDC_FIT_PAGE});
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kIdsZoomPercent), AddControl<QLineEdit>(IDC_PERCENT, this));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CZoomDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_FIT_NONE, fitMode_);
    fw::DDX_Text(dx, IDC_PERCENT, percent_);
}
