/*
 * Runs the editing of an object's data source on a working copy, and puts the result into the
 * label at the end. SetObject makes the copy and loads the name and type pages from it. The type
 * page's Next calls OnDataSourceKindChosen, which swaps in an empty source when the kind changes
 * and appends the page of that kind. What the user enters stays in the pages; SaveAllPages writes
 * it into a duplicate, for the preview text as for the final result. SetObject has to come before
 * the wizard runs, and Apply or RevertAdditions after it.
 */
#include "wizards/dataobject/TDataObjectWizard.h"

#include "properties/CPropInterface.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CDataObject.h"

TDataObjectWizard::TDataObjectWizard(unsigned captionId, QWidget* parent, int firstPage)
    : TWizardBase(captionId, parent, firstPage) {
    AddPage(&nameLocationPage_);
}

TDataObjectWizard::~TDataObjectWizard() = default;

bool TDataObjectWizard::OnInitDialog() {
    TWizardBase::OnInitDialog();
    // The type page always follows the wizard's own pages.
    if (!typePageAdded_) {
        // Added here and not in the constructor, where it would come before the pages a derived
        // wizard adds later. The flag keeps a second initialisation from adding it twice.
        typePageAdded_ = true;
        AddPage(&dataSourcePage_);
    }
    return true;
}

void TDataObjectWizard::SetObject(CQVDLabel* label, CLabelObj* object) {
    label_ = label;
    objectSource_ = label && object ? label->GetDataSource(object) : nullptr;
    working_ = objectSource_ ? CObjectFactory::DuplicateDataSource(objectSource_) : nullptr;
    // An object without a source, or one whose source could not be duplicated, starts as an empty
    // constant.
    if (!working_) working_ = CObjectFactory::CreateDataSource(kSourceConstant);
    nameLocationPage_.LoadFrom(object, working_.get());
    dataSourcePage_.LoadFrom(working_.get());
}

TWizardPageBase* TDataObjectWizard::GetKindPage(int kind) {
    switch (kind) {
    case kSourceConstant:
        return &constantPage_;
    case kSourceDateTime:
        return &dateTimePage_;
    case kSourceDatabase:
        return &databasePage_;
    case kSourceSerialNumber:
        return &serialNumberPage_;
    case kSourceLink:
        return &mergeLinkPage_;
    case kSourceFormula:
        return &formulaPage_;
    default:
        return nullptr;
    }
}

// With the name page at 0, the type page at 1 and a kind page at 2, choosing another kind removes
// page 2 and the new kind's page takes its place. Choosing the same kind returns early, as 1 + 1 <
// 3. On the first Next there are only two pages, so even an unchanged kind goes on to get its
// page, loaded from the working source.
void TDataObjectWizard::OnDataSourceKindChosen(int kind, TWizardPageBase* page) {
    const int pageIndex = GetPageIndex(page);
    if (!working_ || CPropInterface::GetDataSourceKind(working_.get()) != kind) {
        std::unique_ptr<CDataSource> fresh = CObjectFactory::CreateDataSource(kind);
        // A kind the factory cannot make leaves the working source and the pages as they were.
        if (!fresh) return;
        working_ = std::move(fresh);
    } else if (pageIndex >= 0 && pageIndex + 1 < GetPageCount()) {
        // The same kind again: its page keeps what was entered on it.
        return;
    }
    while (GetPageCount() > pageIndex + 1)
        RemovePage(GetPageCount() - 1);
    TWizardPageBase* kindPage = GetKindPage(kind);
    if (!kindPage) return;
    if (auto* settings = dynamic_cast<TIDataSourcePg*>(kindPage)) settings->LoadFrom(working_.get());
    AddPage(kindPage);
}

// Pages that are not a TIDataSourcePg are skipped. A kind page taken out of the wizard is not
// reached either, so what was typed for an abandoned kind is not written.
void TDataObjectWizard::SaveAllPages(CDataSource* source) {
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* settings = dynamic_cast<TIDataSourcePg*>(GetPage(i))) settings->SaveTo(source);
}

QString TDataObjectWizard::GetDataSourceText() {
    std::unique_ptr<CDataSource> trial = CObjectFactory::DuplicateDataSource(working_.get());
    if (!trial) return {};
    SaveAllPages(trial.get());
    // Links and formulas read the sources they name directly, so the label is not touched while the wizard runs.
    if (auto* link = dynamic_cast<CMultiSource*>(trial.get())) {
        std::vector<CDataSource*> sources;
        for (const CMultiSource::tagFIELDINFO& field : link->GetFields())
            sources.push_back(mergeLinkPage_.SourceOf(field.id));
        link->SetDataSources(sources);
    } else if (auto* formula = dynamic_cast<CFormulaDS*>(trial.get())) {
        std::vector<CDataSource*> sources;
        for (const CFormulaDS::tagOPERANDINFO& operand : formula->GetOperands())
            sources.push_back(label_ ? label_->GetDataSource(operand.id) : nullptr);
        formula->SetDataSources(sources);
    } else {
        trial->Refresh();
    }
    return trial->GetCurrentData();
}

void TDataObjectWizard::Apply(CQVDLabel* label, CLabelObj* object) {
    auto* dataObject = dynamic_cast<CDataObject*>(object);
    if (!label || !dataObject) return;
    std::unique_ptr<CDataSource> result = CObjectFactory::DuplicateDataSource(working_.get());
    if (!result) return;
    // The label takes ownership below, so the plain pointer is kept for the steps that still work
    // on the source.
    CDataSource* placed = result.get();
    // The label hands back the source it held, which goes.
    const int id = dataObject->GetDataSourceId();
    if (label->GetDataSource(id))
        label->ReplaceDataSource(id, std::move(result));
    else // the object had no source yet: it gets this one
        dataObject->SetDataSourceId(label->AddDataSource(std::move(result)));
    // The source this pointed to has been replaced, so it must move on to the new one.
    objectSource_ = placed;
    // The page is in the wizard only when a link is the chosen kind. Its file sources must be in
    // the label before the links are resolved below.
    if (GetPageIndex(&mergeLinkPage_) >= 0) mergeLinkPage_.AddFileSourcesTo(label);
    nameLocationPage_.SaveTo(object, placed);
    dataSourcePage_.SaveTo(placed);
    SaveAllPages(placed);
    // Links and formulas read the sources they name through the label.
    label->UpdateMultiSources();
    label->UpdateFormulaSources();
    // Comes last, when the settings are written and the sources a link or formula names have been
    // found.
    placed->Refresh();
}

// Connections are looked up by name and skipped when no longer there. The emptied lists make a
// second call do nothing.
void TDataObjectWizard::RevertAdditions() {
    if (!label_) return;
    for (int id : addedSources_)
        label_->RemoveDataSource(id);
    TDataSources* connections = label_->GetDataSources();
    for (const QString& name : addedConnections_)
        if (TDataSource* added = connections->FindByName(name)) connections->Remove(added);
    addedSources_.clear();
    addedConnections_.clear();
}
