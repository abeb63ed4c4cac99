/*
 * Joins four pages around one label, one shared unit and one preview. InitFromDocument loads the
 * label into the pages, and Apply writes the pages into whichever label it is given. UpdatePreview
 * uses Apply on a scratch label, so trying out values leaves the document alone. RunForNewDocument
 * ties these together and touches the document's label only after Finish.
 */
#include "labelstock/wizard/TLabelWizard.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "labelstock/preview/CLabelPreview.h"
#include "labelstock/wizard/TLblWizLabelLayoutPg.h"
#include "labelstock/wizard/TLblWizLayoutPropertiesPg.h"
#include "labelstock/wizard/TLblWizPageLayoutPg.h"
#include "labelstock/wizard/TLblWizSummaryPage.h"
#include "qvd32/label/CQVDLabel.h"

#include <QBoxLayout>
#include <QStackedWidget>

namespace {
constexpr unsigned kStrNewWizardCaption = 39089;
constexpr unsigned kNewLabelBannerBitmap = 342;
bool newDocumentWizardEnabled = false;
} // namespace

// One flag for the whole process, off until someone turns it on; it is not kept per wizard or per
// document.
void TLabelWizard::EnableForNewDocuments(bool enable) {
    newDocumentWizardEnabled = enable;
}

bool TLabelWizard::IsEnabledForNewDocuments() {
    return newDocumentWizardEnabled;
}

// The unique_ptrs own the pages while the base gets raw pointers, so the destructor has to
// withdraw them. The order of the AddPage calls is the order of the pages.
TLabelWizard::TLabelWizard(unsigned captionId, QWidget* parent, int firstPage)
    : TWizardBase(captionId, parent, firstPage), pageLayout_(std::make_unique<TLblWizPageLayoutPg>(this)),
      labelLayout_(std::make_unique<TLblWizLabelLayoutPg>(this)),
      layoutProperties_(std::make_unique<TLblWizLayoutPropertiesPg>(this)),
      summary_(std::make_unique<TLblWizSummaryPage>(this)) {
    AddPage(pageLayout_.get());
    AddPage(labelLayout_.get());
    AddPage(layoutProperties_.get());
    AddPage(summary_.get());
}

TLabelWizard::~TLabelWizard() {
    // The pages go before the wizard's widgets: take them out of the page area first (the pages shown on the way
    // have no preview to update any more).
    preview_ = nullptr;
    // Taken out last page first, while all four objects are still alive. With preview_ null,
    // UpdatePreview returns before it reaches Apply.
    for (TWizardPageBase* page :
         {static_cast<TWizardPageBase*>(summary_.get()), static_cast<TWizardPageBase*>(layoutProperties_.get()),
          static_cast<TWizardPageBase*>(labelLayout_.get()), static_cast<TWizardPageBase*>(pageLayout_.get())})
        RemovePage(page);
}

// The base must build its controls first, since the page stack and the layout searched for below
// come from there.
void TLabelWizard::CreateControls() {
    TWizardBase::CreateControls();
    // The preview stands to the right of the pages.
    preview_ = AddControl<CLabelPreview>(IDC_PREVIEW);
    preview_->setFixedWidth(170);
    auto* stack = findChild<QStackedWidget*>();
    QLayout* top = layout();
    // Looks for the box layout that holds the stack (indexOf gives -1 when it does not) and puts a
    // row with the stack and the preview in it. The stretch of 1 lets the pages take the spare
    // width.
    for (int i = 0; stack && top && i < top->count(); ++i) {
        auto* area = qobject_cast<QBoxLayout*>(top->itemAt(i)->layout());
        if (!area || area->indexOf(stack) < 0) continue;
        area->removeWidget(stack);
        auto* row = new QHBoxLayout;
        row->addWidget(stack, 1);
        row->addWidget(preview_);
        area->addLayout(row, 1);
        break;
    }
    resize(720, 480);
}

bool TLabelWizard::OnInitDialog() {
    TWizardBase::OnInitDialog();
    UpdatePreview();
    return true;
}

void TLabelWizard::InitFromDocument(CQuorviID32Doc& document) {
    // A preference outside 1 to 7 falls back to unit 1: 9 gives 1, 7 stays 7.
    const int units = int(CurrentPreferences().units);
    units_ = units >= 1 && units <= 7 ? units : 1;
    for (TWizardPageBase* page :
         {static_cast<TWizardPageBase*>(pageLayout_.get()), static_cast<TWizardPageBase*>(labelLayout_.get()),
          static_cast<TWizardPageBase*>(layoutProperties_.get()), static_cast<TWizardPageBase*>(summary_.get())})
        page->SetUnits(units_);
    const CQVDLabel& label = document.GetLabel();
    pageLayout_->LoadPageLayout(label, units_);
    labelLayout_->LoadLabelLayout(label.GetLayout(), units_);
    layoutProperties_->LoadLayoutProperties(label.GetLayout(), units_);
    // Creates the controls, and with them preview_, so the lines below may use it. The pages'
    // fields are loaded before this, so they already hold the label's values when the controls
    // appear.
    EnsureCreated();
    preview_->SetReferenceDC(document.GetReferenceDevice());
    preview_->SetLayout(label.GetLayout());
    document_ = &document;
}

void TLabelWizard::Apply(CQVDLabel& label) {
    pageLayout_->StorePageLayout(label, units_);
    labelLayout_->StoreLabelLayout(label.GetLayout(), units_);
    layoutProperties_->StoreLayoutProperties(label.GetLayout(), units_);
    // Compares addresses: a scratch label leaves the document's unit alone. StoreLayoutProperties
    // has just brought pageUnits to units_, so the document gets the wizard's current unit.
    if (document_ && &label == &document_->GetLabel()) document_->SetUnits(layoutProperties_->pageUnits);
}

void TLabelWizard::ApplyToDocument(CQuorviID32Doc& document) {
    Apply(document.GetLabel());
}

// Does nothing until the preview exists. Apply reads the controls as they stand, without the range
// checks of the data exchange, so the preview can follow half-typed numbers.
void TLabelWizard::UpdatePreview() {
    if (!preview_) return;
    CQVDLabel scratch;
    Apply(scratch);
    preview_->SetLayout(scratch.GetLayout());
    preview_->update();
}

bool TLabelWizard::RunForNewDocument(CQuorviID32Doc& document) {
    TLabelWizard wizard(kStrNewWizardCaption, nullptr, 0);
    wizard.SetBannerBitmap(kNewLabelBannerBitmap);
    wizard.InitFromDocument(document);
    // Any result but Finish returns before the label is written.
    if (wizard.DoModal() != fw::ID_WIZFINISH) return false;
    wizard.ApplyToDocument(document);
    return true;
}
