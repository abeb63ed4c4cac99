#pragma once
// Last page of the connection wizard: the connection's name on the label, a test of the connection that
// lists its tables and fields, and the database's own message when it fails.

#include "wizards/base/TWizardPageBase.h"

#include <memory>

class IDatabaseConnection;
class TDataSourceTree;

class TDbConnectionTestPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 90424;
    static constexpr int IDC_NAME = 1001;
    static constexpr int IDC_TEST = 1002;
    static constexpr int IDC_STATUS = 1003;
    static constexpr int IDC_TABLES = 1004;

    TDbConnectionTestPg();
    ~TDbConnectionTestPg() override;

    QString name;
    // A status text shown when the page first appears (the reason the wizard was opened again).
    void SetInitialStatus(const QString& text) { initialStatus_ = text; }
    // Only a login is checked (the server login wizard without a connection of the label to edit): the page
    // shows no name and no tables, which nothing would use.
    void SetLoginOnly(bool loginOnly) { loginOnly_ = loginOnly; }
    // Opens the wizard's connection and lists its tables; false (status says why) when it does not open.
    bool TestConnection();
    TDataSourceTree* GetTree() const { return tree_; }
    // Finish: a name, and a connection that opens (else the database's message, and the wizard stays).
    bool OnWizardFinish() override;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;

private:
    std::unique_ptr<IDatabaseConnection> connection_;
    TDataSourceTree* tree_ = nullptr;
    QString initialStatus_;
    bool loginOnly_ = false;
    QString testedString_;
};
