/*
 * Tells whether a label object can be edited by a data-object wizard, and runs the fitting one
 * modally. A run sets the units, makes the wizard, loads the object into it, and then either
 * applies the result on Finish or takes back what the pages added. The check and the factory test
 * the same three classes separately, so a class given a wizard in one needs it in the other too.
 */
#include "wizards/dataobject/DataObjectWizards.h"

#include "app/AppAccessors.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"
#include "wizards/barcode/TBarCodeWizard.h"
#include "wizards/richtext/TRichTextWizard.h"
#include "wizards/text/TTextWizard.h"

#include <typeinfo>

namespace {
constexpr unsigned kIdsTextWizard = 39055;
constexpr unsigned kIdsBarCodeWizard = 39066;
constexpr unsigned kIdsRichTextWizard = 39088;

std::unique_ptr<TDataObjectWizard> MakeWizardFor(const CLabelObj& object) {
    if (dynamic_cast<const CBarCode*>(&object)) return std::make_unique<TBarCodeWizard>(kIdsBarCodeWizard);
    if (typeid(object) == typeid(CText)) return std::make_unique<TTextWizard>(kIdsTextWizard);
    if (typeid(object) == typeid(CRichText)) return std::make_unique<TRichTextWizard>(kIdsRichTextWizard);
    return nullptr;
}
} // namespace

bool HasDataObjectWizard(const CLabelObj* object) {
    if (!object) return false;
    return dynamic_cast<const CBarCode*>(object) || typeid(*object) == typeid(CText) ||
           typeid(*object) == typeid(CRichText);
}

bool RunDataObjectWizard(CLabelObj* object, CQVDLabel* label, bool showDataPages, bool annotationMode) {
    if (!object || !label || !HasDataObjectWizard(object)) return false;
    const CQuorviID32Doc* document = GetCurrentDocument();
    // The units are static page state, set before the wizard is made because its pages are
    // constructed along with it. Without a current document they are 1.
    TWizardPageBase::SetUnitsStatic(document ? int(document->GetUnits()) : 1);
    std::unique_ptr<TDataObjectWizard> wizard = MakeWizardFor(*object);
    if (!wizard) return false;
    wizard->SetShowDataPages(showDataPages);
    wizard->SetConstantOnly(annotationMode);
    wizard->SetObject(label, object);
    if (wizard->DoModal() != fw::ID_WIZFINISH) {
        wizard->RevertAdditions();
        return false;
    }
    wizard->Apply(label, object);
    return true;
}
