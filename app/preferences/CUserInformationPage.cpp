/*
 * Edits the author's name, initials and e-mail, which are read from the stored user profile or,
 * failing that, from the markup layer's current user. Saving writes the profile and then sets the
 * current user, so both hold the same name and initials.
 */
#include "app/preferences/CUserInformationPage.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "inkmark/Inkmark.h"
#include "inkmark/TUserProfile.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
constexpr unsigned kIdsUserInformationCaption = 91806;
constexpr unsigned kIdsProfileKey = 46; // "ZRW"
constexpr unsigned kIdsNameLabel = 39985;
constexpr unsigned kIdsInitialsLabel = 39986;
constexpr unsigned kIdsEmailLabel = 39987;
} // namespace

CUserInformationPage::CUserInformationPage(QWidget* parent) : CPrefPage(IDD, kIdsUserInformationCaption, parent) {}

void CUserInformationPage::CreateControls() {
    auto* form = new QFormLayout(this);
    form->addRow(fw::Str(kIdsNameLabel), AddControl<QLineEdit>(IDC_NAME));
    form->addRow(fw::Str(kIdsInitialsLabel), AddControl<QLineEdit>(IDC_INITIALS));
    form->addRow(fw::Str(kIdsEmailLabel), AddControl<QLineEdit>(IDC_EMAIL));
}

void CUserInformationPage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_NAME, name);
    fw::DDX_Text(dx, IDC_INITIALS, initials);
    // The check follows the exchange of the initials directly, so it tests the text just read from
    // the control.
    fw::DDV_MaxChars(dx, initials, kMaxInitials);
    fw::DDX_Text(dx, IDC_EMAIL, email);
}

void CUserInformationPage::LoadPreferences(const TPreferences&) {
    Inkmark::TUserProfile profile;
    // The sheet's Defaults button also comes through here, so it brings back the stored author
    // rather than blank fields.
    if (profile.Load(fw::Str(kIdsProfileKey))) {
        name = profile.GetName();
        initials = profile.GetInitials();
        email = profile.GetEmail();
    } else {
        Inkmark::GetCurUser(name, initials); // the e-mail stays as it was
    }
}

void CUserInformationPage::SavePreferences(TPreferences&) {
    Inkmark::TUserProfile profile;
    profile.SetName(name);
    profile.SetInitials(initials);
    profile.SetEmail(email);
    // This runs on OK even if the page was never shown, storing the values that were loaded.
    profile.Save(fw::Str(kIdsProfileKey));
    Inkmark::SetCurUser(name, initials);
}
