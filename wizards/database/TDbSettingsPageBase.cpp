#include "wizards/database/TDbSettingsPageBase.h"

#include "framework/ids.h"

bool TDbSettingsPageBase::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_NEXT);
    return true;
}
