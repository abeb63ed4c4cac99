/*
 * Asks for two rows of guides and adds them to a document. The fields hold separations in inches
 * until OnInitDialog converts them to the document's unit; from then on starts and separations are
 * both in that unit. PlaceGuides converts them to inches, cuts each row to what the label can hold
 * and adds the guides one by one. It is therefore meant to run after the dialog has been shown.
 */
#include "view/guides/CPlaceGuidesDlg.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/guides/GuideFit.h"
#include "view/guides/GuidesStringIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPlaceGuidesDlg::CPlaceGuidesDlg(unsigned unit, QWidget* parent) : fw::Dialog(IDD, parent), unit_(unit) {}

void CPlaceGuidesDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsPlaceGuidesCaption));
    QString unitText;
    GetUnitsAbbreviation(unit_, unitText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<QCheckBox>(IDC_CLEAR_FIRST, fw::Str(kIdsPlaceGuidesClearFirst), this));
    // Builds one group of three rows. The unit labels take two consecutive ids, unitsId for the
    // separation and unitsId + 1 for the start, so the horizontal group uses 1351 and 1352 and the
    // vertical one 1353 and 1354.
    auto addGroup = [&](unsigned title, int countId, int separationId, int startId, int unitsId) {
        auto* group = new QGroupBox(fw::Str(title), this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(fw::Str(kIdsGuidesNumberToPlace), group), 0, 0);
        grid->addWidget(AddControl<QLineEdit>(countId, group), 0, 1);
        grid->addWidget(new QLabel(fw::Str(kIdsGuidesSeparation), group), 1, 0);
        grid->addWidget(AddControl<QLineEdit>(separationId, group), 1, 1);
        grid->addWidget(AddControl<QLabel>(unitsId, unitText, group), 1, 2);
        grid->addWidget(new QLabel(fw::Str(kIdsGuidesStart), group), 2, 0);
        grid->addWidget(AddControl<QLineEdit>(startId, group), 2, 1);
        grid->addWidget(AddControl<QLabel>(unitsId + 1, unitText, group), 2, 2);
        layout->addWidget(group);
    };
    addGroup(kIdsPlaceGuidesHorizontalGroup, IDC_H_COUNT, IDC_H_SEPARATION, IDC_H_START, IDC_UNITS_FIRST);
    addGroup(kIdsPlaceGuidesVerticalGroup, IDC_V_COUNT, IDC_V_SEPARATION, IDC_V_START, IDC_UNITS_FIRST + 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

bool CPlaceGuidesDlg::OnInitDialog() {
    // The separations are held in inches until shown, to hundredths: the program's millimetre is 0.039375
    // inches, so 2 inches shows as 50.79 rather than 50.7937.
    horizontalSeparation = RoundToDecimals(TwipsToUnits(int(horizontalSeparation * 1440.0f), unit_), 2);
    verticalSeparation = RoundToDecimals(TwipsToUnits(int(verticalSeparation * 1440.0f), unit_), 2);
    // Comes after the conversion so that the base class starts from separations already in the
    // unit shown.
    return fw::Dialog::OnInitDialog();
}

void CPlaceGuidesDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_CLEAR_FIRST, clearFirst);
    fw::DDX_Text(dx, IDC_H_COUNT, horizontalCount);
    fw::DDX_Text(dx, IDC_H_SEPARATION, horizontalSeparation);
    fw::DDX_Text(dx, IDC_H_START, horizontalStart);
    fw::DDX_Text(dx, IDC_V_COUNT, verticalCount);
    fw::DDX_Text(dx, IDC_V_SEPARATION, verticalSeparation);
    fw::DDX_Text(dx, IDC_V_START, verticalStart);
}

int CPlaceGuidesDlg::PlaceGuides(CQuorviID32Doc& doc, bool* capped) const {
    // Going through twips rounds each value to a whole 1/1440 inch before it is used.
    auto inches = [this](float value) { return UnitsToTwips(value, unit_) / 1440.0f; };
    const QSize label = doc.GetLabel().GetLayout().GetLabelSize();
    const float hStart = inches(horizontalStart), hStep = inches(horizontalSeparation);
    const float vStart = inches(verticalStart), vStep = inches(verticalSeparation);
    // Horizontal guides are spaced down the label, so its height limits them; the width limits the
    // vertical ones. The count is held to 100000 before the cast because a larger unsigned value
    // could turn negative as an int. On a label 11 inches high, start 0 and separation 2 give
    // floor(5.5) + 1 = 6 guides, the last at 10 inches.
    const int hCount = GuidesThatFit(int(std::min(horizontalCount, 100000u)), hStart, hStep, label.height() / 1440.0);
    const int vCount = GuidesThatFit(int(std::min(verticalCount, 100000u)), vStart, vStep, label.width() / 1440.0);
    // Compared with the counts as typed, not the limited ones, so a request above 100000 is
    // reported as cut short too.
    if (capped) *capped = unsigned(hCount) < horizontalCount || unsigned(vCount) < verticalCount;
    // Clearing does not depend on the counts: with both at 0 the document's old guides still go.
    if (clearFirst) doc.ClearGuides();
    float at = hStart;
    for (int i = 0; i < hCount; ++i, at += hStep)
        doc.AddHorizontalGuide(at);
    at = vStart;
    for (int i = 0; i < vCount; ++i, at += vStep)
        doc.AddVerticalGuide(at);
    return hCount + vCount;
}
