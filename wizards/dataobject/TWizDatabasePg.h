#pragma once
// "Database": one of the label's database connections, one of its tables or views and one field. A new
// connection can be added here with the connection wizard; it joins the label at once (and leaves it again
// when the data-object wizard is cancelled).

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

class CDBSource;

class TWizDatabasePg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10031;
    static constexpr int IDC_CONNECTIONS = 1410;
    static constexpr int IDC_TABLES = 1490;
    static constexpr int IDC_FIELDS = 1492;
    static constexpr int IDC_ADD_CONNECTION = 1076;

    TWizDatabasePg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;
    bool OnWizardFinish() override;
    // Next (inside the rich-text wizard) asks for a field as Finish does.
    int OnWizardNext() override { return OnWizardFinish() ? 0 : -1; }

    QString connectionName;
    QString table;
    QString field;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    void FillConnections();
    // False when the connection did not open (the database's reason was shown when `report`).
    bool FillTables(bool report);
    void FillFields();
    void ReadSelections();
    void OnAddConnection();

    bool loaded_ = false;
};
