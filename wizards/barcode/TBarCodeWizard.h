#pragma once
// The data-object wizard of bar codes: Preamble and Postamble and Human Readable Properties follow Name and
// Location; Finish checks that the symbology can encode the data, and when it cannot lets the user correct
// it or keep it.

#include "wizards/barcode/TBCWizHumanReadablePg.h"
#include "wizards/barcode/TBCWizPrePostamblePg.h"
#include "wizards/dataobject/TDataObjectWizard.h"

class CBarCode;

class TBarCodeWizard : public TDataObjectWizard {
    Q_OBJECT
public:
    explicit TBarCodeWizard(unsigned captionId, QWidget* parent = nullptr, int firstPage = 0);

    void SetObject(CQVDLabel* label, CLabelObj* object) override;
    void Apply(CQVDLabel* label, CLabelObj* object) override;
    // What the bar code would encode: preamble, the data source's text, postamble.
    QString GetCheckText();

    TBCWizPrePostamblePg& GetPrePostamblePage() { return prePostamblePage_; }
    TBCWizHumanReadablePg& GetHumanReadablePage() { return humanReadablePage_; }

protected:
    void OnWizardFinish() override;

private:
    TBCWizPrePostamblePg prePostamblePage_;
    TBCWizHumanReadablePg humanReadablePage_;
    CBarCode* barCode_ = nullptr;
};
