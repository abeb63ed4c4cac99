/*
 * Describes the MaxiCode controls to the base page and adds one check of its own when the dialog
 * is saved. The base exchange runs first, so the check sees the values just entered. It tries the
 * postal code on a temporary CMaxiCode, and a refusal fails the exchange with a message.
 */
#include "properties/barcode/options/CMaxicodeOptionsPage.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "framework/ui/dialogs/message_box.h"
#include "properties/barcode/options/OptionAccess.h"
#include "properties/barcode/options/TwoDimensionalOptions.h"
#include "qvd32/objects/CMaxiCode.h"

namespace {
constexpr unsigned kStrMaxicodeOptionsTitle = 90318;

// Unchecked cast for the setters below; the object must be a CMaxiCode.
CMaxiCode& Maxi(CBarCode& code) {
    return static_cast<CMaxiCode&>(code);
}
} // namespace

CMaxicodeOptionsPage::CMaxicodeOptionsPage() : CBarCodeOptionsPage(IDD, kStrMaxicodeOptionsTitle) {
    AddCombo(
        IDC_MODE, "Mode:", {{57396, nullptr, 2}, {0, u"4", 4}}, false, IntOf(&CMaxiCode::mode),
        [](CBarCode& c, int mode) { Maxi(c).SetMode(short(mode), false); }, true);
    AddTextEdit(
        IDC_POSTAL_CODE, "Zip Code:", CMaxiCode::kMaxPostalCode,
        [](const CBarCode& c) {
            QString code;
            static_cast<const CMaxiCode&>(c).GetPostalCode(code);
            return code;
        },
        [](CBarCode& c, const QString& code) { Maxi(c).SetPostalCode(code, false); });
    AddIntEdit(IDC_COUNTRY_CODE, "Country Code:", nullptr, 3, 1, 999, IntOf(&CMaxiCode::countryCode),
               [](CBarCode& c, int country) { Maxi(c).SetCountryCode(short(country), false); });
    AddIntEdit(IDC_SERVICE_CLASS, "Service Class:", nullptr, 3, 1, 999, IntOf(&CMaxiCode::serviceClass),
               [](CBarCode& c, int service) { Maxi(c).SetServiceClass(short(service), false); });
    AddCheck(IDC_COMMENT_BELOW, "Comment Below", twod::CommentBelow(), twod::SetCommentBelow());
    AddCheck(IDC_QUIET_ZONES, "Quiet Zones", twod::QuietZones(),
             [](CBarCode& c, int on) { Maxi(c).SetQuietZones(on != 0, false); });
    AddTextEdit(IDC_COMMENT, "Comment:", 100, twod::Comment(), twod::SetComment());
    AddRotation(IDC_ROTATION);
}

void CMaxicodeOptionsPage::DoDataExchange(fw::DataExchange& dx) {
    CBarCodeOptionsPage::DoDataExchange(dx);
    if (!dx.IsSaving()) return;
    // A postal code the engine would refuse is reported here, not written as if it had been taken.
    const QString postalCode = TextField(IDC_POSTAL_CODE);
    // A mixed postal code means the selected objects differ and the user typed nothing common, so
    // there is no single text to test.
    if (fw::mixed::IsMixed(postalCode)) return;
    // Trying the code on a scratch object leaves the selected bar codes untouched if it is
    // refused.
    CMaxiCode probe;
    const int mode = IntField(IDC_MODE);
    // The probe takes the mode chosen in the dialog, so a code is tested together with a mode
    // changed in the same save. If the mode is mixed, the first object's mode stands in; with no
    // such object the probe keeps its initial mode.
    if (mode != -1)
        probe.mode = short(mode);
    else if (const auto* first = GetObjects().empty() ? nullptr : dynamic_cast<const CMaxiCode*>(GetObjects().front()))
        probe.mode = first->mode;
    if (probe.SetPostalCode(postalCode, false)) return;
    dx.PrepareEditCtrl(IDC_POSTAL_CODE);
    fw::AfxMessageBox(fw::Msg{kMsgPostalCodeRefused, fw::Str(kMsgPostalCodeRefused).arg(postalCode)},
                      fw::MB_OK | fw::MB_ICONEXCLAMATION);
    dx.Fail();
}
