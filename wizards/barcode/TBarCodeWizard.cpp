/*
 * Adds two pages to the data-object wizard and carries their values between the pages and a bar
 * code. SetObject fills the pages from the edited object, Apply writes them to the object it is
 * given, and Finish first tries the combined text on a duplicate. An object that is not a bar code
 * gets only the base class's handling.
 */
#include "wizards/barcode/TBarCodeWizard.h"

#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CBarCode.h"

TBarCodeWizard::TBarCodeWizard(unsigned captionId, QWidget* parent, int firstPage)
    : TDataObjectWizard(captionId, parent, firstPage) {
    // The pages are members of this wizard; the base class gets only pointers to them.
    AddPage(&prePostamblePage_);
    AddPage(&humanReadablePage_);
}

void TBarCodeWizard::SetObject(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::SetObject(label, object);
    barCode_ = dynamic_cast<CBarCode*>(object);
    if (!barCode_) return;
    barCode_->GetPreamble(prePostamblePage_.preamble);
    barCode_->GetPostamble(prePostamblePage_.postamble);
    humanReadablePage_.LoadFrom(barCode_, label);
}

void TBarCodeWizard::Apply(CQVDLabel* label, CLabelObj* object) {
    TDataObjectWizard::Apply(label, object);
    auto* barCode = dynamic_cast<CBarCode*>(object);
    if (!barCode) return;
    // A page that was never created has no controls to read; its members still hold what SetObject
    // loaded.
    if (prePostamblePage_.IsCreated()) prePostamblePage_.UpdateData(true);
    barCode->SetPreamble(prePostamblePage_.preamble, false);
    barCode->SetPostamble(prePostamblePage_.postamble, false);
    if (humanReadablePage_.IsCreated()) humanReadablePage_.UpdateData(true);
    humanReadablePage_.SaveTo(barCode);
}

QString TBarCodeWizard::GetCheckText() {
    const QString text = GetDataSourceText();
    // Fetches the latest typing, since the page may not have been left since.
    if (prePostamblePage_.IsCreated()) prePostamblePage_.UpdateData(true);
    return prePostamblePage_.preamble + text + prePostamblePage_.postamble;
}

void TBarCodeWizard::OnWizardFinish() {
    TWizardPageBase* page = GetActivePage();
    if (page && !page->OnWizardFinish()) return;
    if (barCode_) {
        // The check runs on a duplicate, so the object is untouched until Apply.
        const std::unique_ptr<CLabelObj> duplicate = CObjectFactory::DuplicateLabelObj(barCode_, nullptr);
        // A duplicate that is not a bar code skips the check, and the wizard finishes.
        if (auto* trial = dynamic_cast<CBarCode*>(duplicate.get());
            trial && !CBCDataErrorDlg::CheckAndAsk(*trial, GetCheckText(), nullptr))
            return; // "Correct": back to the page on which Finish was pressed
    }
    // Ends the dialog here because the base version would ask the page's OnWizardFinish a second
    // time.
    EndDialog(fw::ID_WIZFINISH);
}
