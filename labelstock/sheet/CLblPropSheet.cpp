/*
 * Hosts three pages in tabs and carries a chosen label stock from the two library pages to the
 * layout page. Switching tabs, by the user or by code, ends in ActivatePage, which lets the shown
 * page create or refresh itself. A chosen stock fills the layout page's fields, and a second copy
 * read from its file is kept in chosenStock_. OK validates the layout page and closes the sheet.
 * ApplyToDocument then writes the fields to the document and, if a stock was chosen, swaps the
 * label's annotation objects for the stock's.
 */
#include "labelstock/sheet/CLblPropSheet.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/sheet/CPredefinedLblsPg.h"
#include "labelstock/sheet/CSearchLabelPage.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoDelete.h"
#include "view/undo/TUndoMultiOp.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

CLblPropSheet::CLblPropSheet(unsigned captionId, QWidget* parent, int firstPage)
    : fw::Dialog(kTemplateId, parent), firstPage_(firstPage) {
    setWindowTitle(fw::Str(captionId));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    layoutPage_ = new CLayoutPg(this);
    predefinedPage_ = new CPredefinedLblsPg(this);
    searchPage_ = new CSearchLabelPage(this);
    tabs_->addTab(layoutPage_, layoutPage_->windowTitle());
    tabs_->addTab(predefinedPage_, predefinedPage_->windowTitle());
    tabs_->addTab(searchPage_, searchPage_->windowTitle());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    layout->addLayout(buttons);
    // Connected after the tabs are added, because the first addTab already changes the current
    // index and would activate a page too early.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
}

CLblPropSheet::~CLblPropSheet() = default;

void CLblPropSheet::SetLabel(CQuorviID32Doc* document) {
    layoutPage_->SetDocument(document);
    predefinedPage_->SetDocument(document);
    searchPage_->SetDocument(document);
}

bool CLblPropSheet::OnInitDialog() {
    // An index outside the tabs is pulled to the nearest one: with three tabs, 5 becomes 2 and -1
    // becomes 0.
    ActivatePage(std::clamp(firstPage_, 0, tabs_->count() - 1));
    return true;
}

int CLblPropSheet::GetActiveIndex() const {
    return tabs_->currentIndex();
}

void CLblPropSheet::SetActivePage(int index) {
    tabs_->setCurrentIndex(index); // TabChanged activates it
    // Qt sends no signal when the index is already current, so this call does the activation then.
    // An index without a tab leaves the current one in place and fails the test.
    if (tabs_->currentIndex() == index) ActivatePage(index);
}

void CLblPropSheet::TabChanged(int index) {
    ActivatePage(index);
}

void CLblPropSheet::ActivatePage(int index) {
    if (tabs_->currentIndex() != index) {
        // Without the blocker, currentChanged would come back through TabChanged and activate the
        // page a second time.
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    if (index == 0) {
        layoutPage_->Activate();
    } else if (index == 1) {
        predefinedPage_->Activate();
    } else if (index == 2) {
        searchPage_->Activate();
    }
}

void CLblPropSheet::OnLayoutChosen(const CLabelLayout& layout, const QString& brandFile, const QString& layoutName) {
    layoutPage_->LoadLayout(layout);
    layoutPage_->ShowFields();
    TLayoutFile file;
    file.Open(brandFile);
    // Null when the file has no layout of that name; ApplyToDocument then leaves the label's
    // annotations alone.
    chosenStock_ = file.FindLayout(layoutName);
    if (chosenStock_) {
        chosenStock_->SetBrandName(layout.GetBrandName());
        chosenStock_->SetLayoutName(layout.GetLayoutName());
    }
    predefinedPage_->TakeLayoutNames(layout);
}

bool CLblPropSheet::OnStoreLayout(CLabelLayout& layout) {
    // When the controls cannot be read, the caller's layout is left unchanged.
    if (!layoutPage_->ReadFields()) return false;
    layoutPage_->StoreLayout(layout);
    return true;
}

bool CLblPropSheet::OnIsMultiPage() const {
    layoutPage_->ReadFieldsQuietly();
    return layoutPage_->IsMultiPage();
}

void CLblPropSheet::OnOK() {
    if (layoutPage_->Validate()) EndDialog(fw::IDOK);
}

// The fields are applied first and the annotations after them. Removals are recorded before
// additions, in the order they happen.
void CLblPropSheet::ApplyToDocument(CQuorviID32Doc& document, TUndoMultiOp* undo) {
    layoutPage_->Apply(document, undo);
    if (!chosenStock_) return;
    CQVDLabel& label = document.GetLabel();
    // The stock's outlines replace the label's annotation objects and nothing else.
    label.GetLayout().ClearAnnotations();
    for (const CLblAnnotation& annotation : chosenStock_->GetAnnotationList())
        label.GetLayout().AddAnnotation(&annotation.Record(), annotation.GetText());
    // The ids are collected first because RemoveObject changes the set of objects being walked.
    std::vector<int> former;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        if (object->IsAnnotation()) former.push_back(object->GetID());
    for (const int id : former)
        if (std::unique_ptr<CLabelObj> removed = label.RemoveObject(id); removed && undo)
            undo->Add(std::make_unique<TUndoDelete>(std::move(removed), undo->GetDescription()));
    // CopyToLabel does not report what it added, so the ids before and after are compared. With 3
    // and 5 before and 3, 5 and 8 after, one TUndoAdd for 8 is recorded.
    std::set<int> before;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        before.insert(object->GetID());
    chosenStock_->CopyToLabel(label);
    if (!undo) return;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        if (!before.count(object->GetID()))
            undo->Add(std::make_unique<TUndoAdd>(object->GetID(), undo->GetDescription()));
}
