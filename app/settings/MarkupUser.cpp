#include "app/settings/MarkupUser.h"

#include "app/settings/CPromptUserInformationDlg.h"
#include "framework/core/strings.h"
#include "inkmark/Inkmark.h"
#include "inkmark/TUserProfile.h"

namespace {

constexpr unsigned kCompanyKeyWord = 46; // "ZRW"

} // namespace

void InitMarkupUser(QWidget* owner) {
    const QString key = fw::Str(kCompanyKeyWord);
    Inkmark::TUserProfile profile;
    if (!profile.Load(key)) {
        CPromptUserInformationDlg prompt(owner);
        prompt.DoModal(); // it ends only through OK
        profile.SetName(prompt.name);
        profile.SetInitials(prompt.initials);
        profile.SetEmail(prompt.email);
        profile.Save(key);
    }
    Inkmark::SetCurUser(profile.GetName(), profile.GetInitials());
    Inkmark::SetCurTool(Inkmark::kPointerTool);
}
