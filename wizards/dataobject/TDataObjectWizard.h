#pragma once
// The wizard that edits one data-carrying object of a label (a bar code, a plain text or a rich text): its
// field name, size and replication, the object kind's own properties, the kind of data source and that
// kind's settings. It works on a copy of the object's data source: the label changes only on Finish
// (Apply). The derived wizards (bar code, text, rich text) add the pages of their object kind.
//
// What a page adds to the label at once (a database connection, the merge-file sources of a chosen file) is
// noted with the wizard, and taken out again when the wizard is cancelled (RevertAdditions).

#include "wizards/base/TWizardBase.h"
#include "wizards/dataobject/TWizConstantPg.h"
#include "wizards/dataobject/TWizDataSourcePg.h"
#include "wizards/dataobject/TWizDatabasePg.h"
#include "wizards/dataobject/TWizDateTimePg.h"
#include "wizards/dataobject/TWizFormulaPg.h"
#include "wizards/dataobject/TWizMergeLinkPg.h"
#include "wizards/dataobject/TWizNameLocationPg.h"
#include "wizards/dataobject/TWizSerialNumberPg.h"

#include <memory>
#include <vector>

class CDataSource;
class CLabelObj;
class CQVDLabel;
class TDataSource;

class TDataObjectWizard : public TWizardBase {
    Q_OBJECT
public:
    TDataObjectWizard(unsigned captionId, QWidget* parent = nullptr, int firstPage = 0);
    ~TDataObjectWizard() override;

    virtual void SetObject(CQVDLabel* label, CLabelObj* object);
    virtual void Apply(CQVDLabel* label, CLabelObj* object);
    // The type page's Next: a new kind starts from an empty source of that kind and gets its page.
    virtual void OnDataSourceKindChosen(int kind, TWizardPageBase* page);

    // Every page with settings of a data source writes them into source, in page order.
    void SaveAllPages(CDataSource* source);
    // The text the working source gives with the settings the pages hold now.
    QString GetDataSourceText();

    CQVDLabel* GetLabel() const { return label_; }
    CDataSource* GetObjectDataSource() const { return objectSource_; }
    CDataSource* GetWorkingDataSource() const { return working_.get(); }
    bool GetShowDataPages() const { return showDataPages_; }
    void SetShowDataPages(bool show) { showDataPages_ = show; }
    // The kind's page for a DataSourceKind; null for a kind without one.
    virtual TWizardPageBase* GetKindPage(int kind);
    // The kinds the type page offers: those with a page here.
    virtual bool OffersKind(int kind) { return GetKindPage(kind) != nullptr; }
    // Whether the kind pages end the wizard (Finish) or a page of the object kind follows them (Next).
    virtual bool KindPagesEnd() const { return true; }
    // Whether the type page offers "Prompt at Print Time".
    virtual bool OffersPrompt() const { return true; }
    // Only Constant is offered (the label view is in annotation mode).
    void SetConstantOnly(bool on) { dataSourcePage_.SetConstantOnly(on); }

    // What the pages added to the label at once; RevertAdditions takes it out again.
    void NoteAddedConnection(const QString& name) { addedConnections_.push_back(name); }
    void NoteAddedSource(int id) { addedSources_.push_back(id); }
    void RevertAdditions();

    TWizNameLocationPg& GetNameLocationPage() { return nameLocationPage_; }
    TWizDataSourcePg& GetDataSourcePage() { return dataSourcePage_; }

protected:
    bool OnInitDialog() override;

    CQVDLabel* label_ = nullptr;
    std::unique_ptr<CDataSource> working_;
    TWizNameLocationPg nameLocationPage_;
    TWizDataSourcePg dataSourcePage_;
    TWizConstantPg constantPage_;
    TWizSerialNumberPg serialNumberPage_;
    TWizDateTimePg dateTimePage_;
    TWizDatabasePg databasePage_;
    TWizMergeLinkPg mergeLinkPage_;
    TWizFormulaPg formulaPage_;
    CDataSource* objectSource_ = nullptr;
    bool showDataPages_ = true;

private:
    bool typePageAdded_ = false;
    std::vector<QString> addedConnections_;
    std::vector<int> addedSources_;
};
