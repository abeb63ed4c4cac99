/*
 * Carries a grid's settings into editable fields and back. SetFromGrid turns the spacing from
 * twips into the document's unit, DoDataExchange moves the fields to and from the controls, and
 * GetToGrid turns them into twips again and writes them to a grid. OnOK stands between the two and
 * keeps the dialog open while a value is out of range. Frequencies are checked only there, whereas
 * GetToGrid also clamps the spacing itself.
 */
#include "view/guides/CGridSettingsDlg.h"

#include "app/controls/CColorCombo.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "view/guides/GuidesStringIds.h"
#include "view/guides/TGrid.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CGridSettingsDlg::CGridSettingsDlg(unsigned unit, QWidget* parent) : fw::Dialog(IDD, parent), unit_(unit) {}

void CGridSettingsDlg::SetFromGrid(const TGrid& grid) {
    // A style that is neither points nor cross hairs becomes lines, so the radio group gets an
    // index from 0 to 2. GetToGrid applies the same rule on the way back, which also turns the
    // initial -1 into lines.
    style = grid.style == TGrid::kPoints || grid.style == TGrid::kCrossHairs ? grid.style : TGrid::kLines;
    frequencyX = grid.GetFrequency().width();
    frequencyY = grid.GetFrequency().height();
    // To hundredths, as typed: a quarter inch shows as 6.35 mm, not 6.34921.
    resolutionX = RoundToDecimals(TwipsToUnits(grid.GetSpacing().width(), unit_), 2);
    resolutionY = RoundToDecimals(TwipsToUnits(grid.GetSpacing().height(), unit_), 2);
    colour = grid.colour;
}

void CGridSettingsDlg::GetToGrid(TGrid& grid) const {
    grid.style = style == TGrid::kPoints || style == TGrid::kCrossHairs ? style : TGrid::kLines;
    // Passed on unchecked: the range of 1 to 100 is enforced in OnOK, so this counts on the dialog
    // having been accepted.
    grid.SetFrequency({frequencyX, frequencyY});
    // Held to what the file keeps: a larger spacing would come back as the default on reopening.
    grid.SetSpacing({std::clamp(UnitsToTwips(resolutionX, unit_), 1, TGrid::kMaxSpacingX),
                     std::clamp(UnitsToTwips(resolutionY, unit_), 1, TGrid::kMaxSpacingY)});
    grid.colour = colour;
}

void CGridSettingsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsGridSettingsCaption));
    QString unitText;
    GetUnitsAbbreviation(unit_, unitText);
    auto* layout = new QVBoxLayout(this);

    auto* styleGroup = new QGroupBox(fw::Str(kIdsGridStyleGroup), this);
    auto* radios = new QHBoxLayout(styleGroup);
    const int styleIds[] = {IDC_LINED, IDC_POINT, IDC_CROSS_HAIRS};
    for (int i = 0; i < 3; ++i)
        radios->addWidget(AddControl<QRadioButton>(styleIds[i], fw::Str(kIdsGridStyleFirst + unsigned(i)), styleGroup));
    // The position in this list is the number exchanged as style, so it must follow TGrid::Style:
    // 0 lines, 1 points, 2 cross hairs. styleIds and the captions counted from kIdsGridStyleFirst
    // keep the same order.
    RegisterRadioGroup(IDC_LINED, {IDC_LINED, IDC_POINT, IDC_CROSS_HAIRS});
    layout->addWidget(styleGroup);

    auto* sizes = new QGridLayout;
    // The resolution heading spans two columns because each of its fields is followed by a unit
    // label; a frequency has no unit.
    sizes->addWidget(new QLabel(fw::Str(kIdsGridResolutionGroup), this), 0, 1, 1, 2);
    sizes->addWidget(new QLabel(fw::Str(kIdsGridFrequencyGroup), this), 0, 3);
    sizes->addWidget(new QLabel(fw::Str(kIdsGuidesHorizontal), this), 1, 0);
    sizes->addWidget(AddControl<QLineEdit>(IDC_RESOLUTION_X, this), 1, 1);
    sizes->addWidget(AddControl<QLabel>(IDC_UNITS_X, unitText, this), 1, 2);
    sizes->addWidget(AddControl<QLineEdit>(IDC_FREQUENCY_X, this), 1, 3);
    sizes->addWidget(new QLabel(fw::Str(kIdsGuidesVertical), this), 2, 0);
    sizes->addWidget(AddControl<QLineEdit>(IDC_RESOLUTION_Y, this), 2, 1);
    sizes->addWidget(AddControl<QLabel>(IDC_UNITS_Y, unitText, this), 2, 2);
    sizes->addWidget(AddControl<QLineEdit>(IDC_FREQUENCY_Y, this), 2, 3);
    layout->addLayout(sizes);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(fw::Str(kIdsGridColour), this));
    auto* combo = new CColorCombo(0, this);
    RegisterControl(IDC_COLOUR, combo);
    colourRow->addWidget(combo, 1);
    colourRow->addWidget(AddControl<QPushButton>(IDC_MORE_COLOURS, fw::Str(kIdsGridMoreColours), this));
    OnClicked(IDC_MORE_COLOURS, [this] { OnMoreColours(); });
    layout->addLayout(colourRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CGridSettingsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_LINED, style);
    fw::DDX_Text(dx, IDC_RESOLUTION_X, resolutionX);
    fw::DDX_Text(dx, IDC_RESOLUTION_Y, resolutionY);
    fw::DDX_Text(dx, IDC_FREQUENCY_X, frequencyX);
    fw::DDX_Text(dx, IDC_FREQUENCY_Y, frequencyY);
    DDX_ColorCombo(dx, IDC_COLOUR, colour);
}

void CGridSettingsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Negating the whole test refuses a NaN as well. A frequency of 0 stops here, while -3 passes
    // and gets the range message below.
    if (!(resolutionX > 0.0f && resolutionY > 0.0f && frequencyX != 0 && frequencyY != 0)) {
        fw::AfxMessageBox(kIdpGridValuesPositive, fw::MB_OK);
        return;
    }
    // The grid keeps frequencies of 1 to 100; a negative one would only be corrected on reopening.
    if (frequencyX < 1 || frequencyY < 1 || frequencyX > TGrid::kMaxFrequency || frequencyY > TGrid::kMaxFrequency) {
        fw::AfxMessageBox(kIdpGridFrequencyRange, fw::MB_OK);
        return;
    }
    EndDialog(fw::IDOK);
}

void CGridSettingsDlg::OnMoreColours() {
    // Edits still in the controls are read first, because UpdateData(false) below writes every
    // field back and would replace them with old values. If the controls can't be read, the
    // chooser does not open.
    if (!UpdateData(true)) return;
    // A cancelled chooser returns no value and leaves the colour as it was.
    if (const std::optional<fw::ColorRef> chosen = fw::ChooseColor(colour, this)) colour = *chosen;
    UpdateData(false);
}
