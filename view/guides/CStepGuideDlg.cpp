/*
 * Adds a row of guides beyond one that was just dropped. The dialog supplies a count and a
 * separation, and PlaceGuides takes the dropped guide's position and direction from its caller.
 * All distances are in inches here, with no conversion to the document's unit.
 */
#include "view/guides/CStepGuideDlg.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/guides/GuideFit.h"
#include "view/guides/GuidesStringIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CStepGuideDlg::CStepGuideDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CStepGuideDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsStepGuideCaption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(fw::Str(kIdsGuidesNumberToPlace), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_COUNT, this), 0, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsGuidesSeparation), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_SEPARATION, this), 1, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsStepGuideInches), this), 1, 2);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CStepGuideDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_COUNT, count);
    fw::DDX_Text(dx, IDC_SEPARATION, separation);
}

int CStepGuideDlg::PlaceGuides(CQuorviID32Doc& doc, float start, bool vertical) const {
    if (count < 1) return 0;
    const QSize label = doc.GetLabel().GetLayout().GetLabelSize();
    // Vertical guides step across the width and horizontal ones down the height; 1440 twips make
    // an inch.
    const double extent = (vertical ? label.width() : label.height()) / 1440.0;
    // The first guide lies one separation beyond the dropped one.
    const int placed = GuidesThatFit(count, double(start) + separation, separation, extent);
    float position = start;
    for (int i = 0; i < placed; ++i) {
        // Stepping before adding keeps the dropped guide from being placed again. With start 1,
        // separation 0.5, count 10 and a label 4 inches wide, the guides lie at 1.5, 2, 2.5, 3,
        // 3.5 and 4, and 6 is returned.
        position += separation;
        if (vertical)
            doc.AddVerticalGuide(position);
        else
            doc.AddHorizontalGuide(position);
    }
    return placed;
}
