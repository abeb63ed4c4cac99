#include "app/settings/MarkupUser.h"

#include "app/settings/CPromptUserInformationDlg.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/run_end.h"
#include "inkmark/Inkmark.h"
#include "inkmark/TUserProfile.h"

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr unsigned kCompanyKeyWord = 46; // "ZRW"

QString LoginName() {
    for (const char* variable : {"LOGNAME", "USER"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty()) return name;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("user");
}

} // namespace

void InitMarkupUser(QWidget* owner) {
    const QString key = fw::Str(kCompanyKeyWord);
    Inkmark::TUserProfile profile;
    if (!profile.Load(key)) {
        if (fw::NobodyToAsk()) {
            // A run without a person writes its markup under the login name, for this run only.
            const QString login = LoginName();
            profile.SetName(login);
            profile.SetInitials(login.left(3).toUpper());
        } else {
            CPromptUserInformationDlg prompt(owner);
            // It ends only through OK, unless the program is ending (then nothing is kept).
            if (prompt.DoModal() != fw::IDOK) return;
            profile.SetName(prompt.name);
            profile.SetInitials(prompt.initials);
            profile.SetEmail(prompt.email);
            profile.Save(key);
        }
    }
    Inkmark::SetCurUser(profile.GetName(), profile.GetInitials());
    Inkmark::SetCurTool(Inkmark::kPointerTool);
}
