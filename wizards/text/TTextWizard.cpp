/*
 * Adds the properties page to the data-object wizard and passes the object through it, with the
 * base class going first both when loading and when applying. Objects that are not CText leave the
 * page untouched.
 */
#include "wizards/text/TTextWizard.h"

#include "qvd32/objects/CText.h"

TTextWizard::TTextWizard(unsigned captionId, QWidget* parent, int firstPage)
    : TDataObjectWizard(captionId, parent, firstPage) {
    AddPage(&propertiesPage_);
}

void TTextWizard::SetObject(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::SetObject(label, object);
    propertiesPage_.LoadFrom(dynamic_cast<CText*>(object), label);
}

void TTextWizard::Apply(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::Apply(label, object);
    if (auto* text = dynamic_cast<CText*>(object)) {
        // A page that was never built has no controls to read, so the values from LoadFrom are
        // written back.
        if (propertiesPage_.IsCreated()) propertiesPage_.UpdateData(true);
        propertiesPage_.SaveTo(text);
    }
}
