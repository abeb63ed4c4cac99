#include "wizards/database/TDbSettingsPageBase.h"

#include "framework/ids.h"
#include "wizards/base/TWizardBase.h"

bool TDbSettingsPageBase::OnSetActive() {
    // The server login wizard starts on this page: nothing to go back to.
    const bool first = GetWizard() && GetWizard()->GetPageIndex(this) == 0;
    SetWizardButtons((first ? 0u : unsigned(fw::PSWIZB_BACK)) | fw::PSWIZB_NEXT);
    return true;
}
