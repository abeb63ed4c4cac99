#pragma once
// The new-label wizard: page properties, label layout, layout properties and a summary, with a preview of the
// resulting page beside them. Finish applies it to the new document's label; any other end abandons the
// document.

#include "wizards/base/TWizardBase.h"

#include <memory>

class CLabelPreview;
class CQVDLabel;
class CQuorviID32Doc;
class TLblWizLabelLayoutPg;
class TLblWizLayoutPropertiesPg;
class TLblWizPageLayoutPg;
class TLblWizSummaryPage;

class TLabelWizard : public TWizardBase {
    Q_OBJECT
public:
    static constexpr int IDC_PREVIEW = 1001;

    TLabelWizard(unsigned captionId, QWidget* parent, int firstPage);
    ~TLabelWizard() override;

    void InitFromDocument(CQuorviID32Doc& document);
    // The pages into a label (a scratch label or the document's).
    void Apply(CQVDLabel& label);
    void ApplyToDocument(CQuorviID32Doc& document);
    void SetUnits(int units) { units_ = units; }
    int GetUnits() const { return units_; }
    void UpdatePreview();

    TLblWizPageLayoutPg& PageLayoutPage() const { return *pageLayout_; }
    TLblWizLabelLayoutPg& LabelLayoutPage() const { return *labelLayout_; }
    TLblWizLayoutPropertiesPg& LayoutPropertiesPage() const { return *layoutProperties_; }
    TLblWizSummaryPage& SummaryPage() const { return *summary_; }
    CLabelPreview* Preview() const { return preview_; }

    // Runs the wizard for a new document; true when the user finished and the label took the layout.
    static bool RunForNewDocument(CQuorviID32Doc& document);
    // New documents run the wizard (when the preferences ask for it) only in the program itself, which turns
    // it on at start; libraries and test programs make their documents without a person to ask.
    static void EnableForNewDocuments(bool enable);
    static bool IsEnabledForNewDocuments();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    CLabelPreview* preview_ = nullptr;
    std::unique_ptr<TLblWizPageLayoutPg> pageLayout_;
    std::unique_ptr<TLblWizLabelLayoutPg> labelLayout_;
    std::unique_ptr<TLblWizLayoutPropertiesPg> layoutProperties_;
    std::unique_ptr<TLblWizSummaryPage> summary_;
    CQuorviID32Doc* document_ = nullptr;
    int units_ = 1;
};
