/*
 * Builds the bar code page and carries its values between the preference record, the page's fields
 * and the controls. LoadPreferences fills the fields, DoDataExchange moves them to or from the
 * controls, and SavePreferences writes them back. The setting for empty bar codes takes another
 * path while a document is open: it is read from and written to that document's label. Both
 * methods look up the current document when they are called.
 */
#include "app/preferences/CBarCodePage.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/label/CPreferences.h"
#include "qvd32/label/CQVDLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsBarCodeCaption = 32790;
constexpr unsigned kIdsDensityGroup = 91840;
constexpr unsigned kIdsMarginOfError = 91841;
constexpr unsigned kIdsPercent = 91842;
constexpr unsigned kIdsMinResolution = 91843;
constexpr unsigned kIdsMillimetres = 91844;
// First of four consecutive captions, 91845 to 91848, one for each check box.
constexpr unsigned kIdsFitData = 91845;
} // namespace

CBarCodePage::CBarCodePage(QWidget* parent) : CPrefPage(IDD, kIdsBarCodeCaption, parent) {}

void CBarCodePage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    // The widgets and layouts get Qt parents, which own and delete them.
    auto* density = new QGroupBox(fw::Str(kIdsDensityGroup), this);
    auto* grid = new QGridLayout(density);
    grid->addWidget(new QLabel(fw::Str(kIdsMarginOfError), density), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_MARGIN_OF_ERROR, density), 0, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsPercent), density), 0, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsMinResolution), density), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_MIN_RESOLUTION, density), 1, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsMillimetres), density), 1, 2);
    layout->addWidget(density);
    // Relies on the control ids and the caption ids both being consecutive and in the same order:
    // IDC_QUIET_ZONES, 1056, is 2 past the first and takes caption 91847. A box inserted in one
    // range needs its text at the same place in the other.
    for (int id = IDC_FIT_DATA; id <= IDC_PRINT_EMPTY; ++id)
        layout->addWidget(AddControl<QCheckBox>(id, fw::Str(kIdsFitData + (id - IDC_FIT_DATA))));
    layout->addStretch(1);
}

// The same calls serve both directions; dx decides whether the fields or the controls are written.
void CBarCodePage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_MARGIN_OF_ERROR, marginOfError);
    fw::DDX_Text(dx, IDC_MIN_RESOLUTION, minReadableResolution);
    fw::DDX_Check(dx, IDC_FIT_DATA, fitBarCodeData);
    fw::DDX_Check(dx, IDC_IGNORE_PLESSEY, ignorePlesseyLength);
    fw::DDX_Check(dx, IDC_QUIET_ZONES, showQuietZones);
    fw::DDX_Check(dx, IDC_PRINT_EMPTY, printEmptyBarCodes);
}

void CBarCodePage::LoadPreferences(const TPreferences& preferences) {
    marginOfError = preferences.barSpaceErrorPercent;
    minReadableResolution = preferences.minReadableResolution;
    fitBarCodeData = preferences.fitBarCodeData;
    ignorePlesseyLength = preferences.ignorePlesseyLength;
    showQuietZones = preferences.showQuietZones;
    // An open label's own setting wins over the preference, so the box shows what applies to that
    // label.
    if (CQuorviID32Doc* doc = GetCurrentDocument())
        printEmptyBarCodes = doc->GetLabel().GetPreferences()->GetPrintEmptyBarCodes() ? 1 : 0;
    else
        printEmptyBarCodes = preferences.printEmptyBarCodes;
}

void CBarCodePage::SavePreferences(TPreferences& preferences) {
    preferences.barSpaceErrorPercent = marginOfError;
    preferences.minReadableResolution = minReadableResolution;
    preferences.fitBarCodeData = fitBarCodeData;
    preferences.ignorePlesseyLength = ignorePlesseyLength;
    preferences.showQuietZones = showQuietZones;
    if (CQuorviID32Doc* doc = GetCurrentDocument()) {
        CPreferences& own = *doc->GetLabel().GetPreferences();
        // The label keeps the setting in its file: a change is an edit of the document.
        if (own.GetPrintEmptyBarCodes() != (printEmptyBarCodes != 0)) {
            own.SetPrintEmptyBarCodes(printEmptyBarCodes != 0);
            // Reached only when the value differs, so confirming the page with the box untouched
            // does not mark the document as modified.
            doc->SetModifiedFlag(true);
        }
    } else {
        // Only without an open document does the box change the preference; otherwise the record
        // keeps the value it had.
        preferences.printEmptyBarCodes = printEmptyBarCodes;
    }
}
