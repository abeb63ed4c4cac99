#pragma once
// Picks a template on the server (service, bin, a search by name) and downloads it into a temporary file,
// optionally checking it out; the main frame then opens that file as a new label. The file is deleted with
// the dialog.

#include "framework/ui/dialogs/dialog.h"
#include "server/services/ServerLogin.h"

#include <QByteArray>

namespace fw {
class RegisteredMessage;
}

class COrvaneBinCombo;
class COrvaneServiceCombo;
class CTemplateList;

class CDownloadTemplateDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 119,
        IDC_SERVICES = 1505,
        IDC_BINS = 1506,
        IDC_SEARCH_TEXT = 1066,
        IDC_SEARCH = 1076,
        IDC_TEMPLATES = 1176,
        IDC_CHECK_OUT = 1508,
    };

    explicit CDownloadTemplateDlg(bool revisableBinsOnly, QWidget* parent = nullptr);
    ~CDownloadTemplateDlg() override;

    // Meaningful after IDOK.
    QString GetTempFilePath() const { return tempFilePath_; }
    QString GetTemplateFileName() const { return templateFileName_; }

    // The filter condition of a search: the upper-cased name contains the upper-cased text ("1=1" when empty).
    static QString SearchFilter(const QString& searchText);

    COrvaneServiceCombo& Services() const { return *services_; }
    COrvaneBinCombo& Bins() const { return *bins_; }
    CTemplateList& Templates() const { return *templates_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

    // The login of the download rule: the active label's connection when it has a group type, else the preferences.
    virtual ServerLogin Login() const;
    // The message this dialog reports a failed opening fill with.
    virtual const fw::RegisteredMessage& ErrorMessage() const;
    // Fills services and bins, asking the main window after each failure; false when it said give up.
    bool FillServicesAndBins();
    // Refills the list; a server error is shown and ends the dialog with IDCANCEL.
    void RefreshTemplateList(const QString& filter);
    void OnSelChangeServiceOrBin();
    void OnSearch();

private:
    QByteArray DownloadTemplateBytes(int templateRecordId);
    void SaveToTempFile(const QByteArray& bytes);

    bool revisableBinsOnly_;
    COrvaneServiceCombo* services_ = nullptr;
    COrvaneBinCombo* bins_ = nullptr;
    CTemplateList* templates_ = nullptr;
    QString tempFilePath_;
    QString templateFileName_;
    int checkOut_ = 0;
};
