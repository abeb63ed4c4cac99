#pragma once
// "Database Setup": lists a label's database connections and adds (with the connection wizard), edits and
// removes them. The dialog works on a copy: OK puts the edited connections into the label (and moves the
// database fields of a renamed connection to its new name); Cancel leaves the label as it was.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/label/TDataSources.h"

#include <QPixmap>

#include <memory>

class CQVDLabel;
class TDatabaseWizard;

class CDatabaseSetupDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 90433;
    static constexpr int IDC_CONNECTIONS = 1001;
    static constexpr int IDC_ADD = 1002;
    static constexpr int IDC_EDIT = 1003;
    static constexpr int IDC_REMOVE = 1004;
    static constexpr int IDC_DETAILS = 1005;

    // mode and searchFlag are kept for the callers' sake; the dialog behaves the same for all.
    CDatabaseSetupDlg(CQVDLabel* label, int mode, int searchFlag, QWidget* parent = nullptr);
    ~CDatabaseSetupDlg() override;

    void SetBannerBitmap(const QPixmap& banner) { banner_ = banner; }
    // Whether OK changed the label's connections.
    bool IsDataChanged() const { return changed_; }
    // The wizard of the last Add or Edit (null when none ran); it lives as long as the dialog.
    TDatabaseWizard* GetDatabaseWizard() const { return wizard_.get(); }
    // The connections as edited so far.
    const TDataSources& GetEditedConnections() const { return edited_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refill(int select);
    void ShowDetails();
    TDataSource* Selected() const;
    void OnAdd();
    void OnEditConnection();
    void OnRemove();
    // Runs a new wizard; true on Finish.
    bool RunWizard(const TDataSource* start);

    CQVDLabel* label_;
    TDataSources edited_;
    // Renames made in the dialog: old name -> new name, applied to the label's database fields on OK.
    std::vector<std::pair<QString, QString>> renames_;
    std::unique_ptr<TDatabaseWizard> wizard_;
    QPixmap banner_;
    bool changed_ = false;
};
