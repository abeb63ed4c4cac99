#pragma once
// The data-object wizard of plain text objects: between Name and Location and Data Source Type it shows
// the Text Properties page.

#include "wizards/dataobject/TDataObjectWizard.h"
#include "wizards/text/TTextWizPropertiesPg.h"

class TTextWizard : public TDataObjectWizard {
    Q_OBJECT
public:
    explicit TTextWizard(unsigned captionId, QWidget* parent = nullptr, int firstPage = 0);

    void SetObject(CQVDLabel* label, CLabelObj* object) override;
    void Apply(CQVDLabel* label, CLabelObj* object) override;

    TTextWizPropertiesPg& GetPropertiesPage() { return propertiesPage_; }

private:
    TTextWizPropertiesPg propertiesPage_;
};
