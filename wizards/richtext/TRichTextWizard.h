#pragma once
// The data-object wizard of rich texts: Name and Location, Data Source Type (Constant, Merge/Link Fields,
// Database, Formula), the chosen kind's page (none for a constant) and, always last, the rich text page,
// made anew for each kind chosen and keeping what was typed on the one before.

#include "wizards/dataobject/TDataObjectWizard.h"
#include "wizards/richtext/TRichTextPg.h"

#include <memory>

class CRichText;

class TRichTextWizard : public TDataObjectWizard {
    Q_OBJECT
public:
    explicit TRichTextWizard(unsigned captionId, QWidget* parent = nullptr, int firstPage = 0);
    ~TRichTextWizard() override;

    void SetObject(CQVDLabel* label, CLabelObj* object) override;
    void Apply(CQVDLabel* label, CLabelObj* object) override;
    void OnDataSourceKindChosen(int kind, TWizardPageBase* page) override;
    bool OffersKind(int kind) override;
    bool KindPagesEnd() const override { return false; }
    bool OffersPrompt() const override { return false; }

    // Null until a kind was chosen.
    TRichTextPg* GetRichTextPage() const { return richTextPage_.get(); }

private:
    std::unique_ptr<TRichTextPg> richTextPage_;
    CRichText* richText_ = nullptr;
};
