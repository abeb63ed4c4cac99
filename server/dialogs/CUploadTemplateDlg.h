#pragma once
// Stores the active label on the server as a new template of a chosen service, with its name, description,
// an ASN e-mail address and, when the server tracks changes of templates, a change-order number and
// description labelled with the server's own field names.

#include "framework/ui/dialogs/dialog.h"
#include "server/changetracking/TChangeTrackingSettings.h"

#include <QByteArray>
#include <memory>

class COrvaneServiceCombo;
class CQuorviID32Doc;

class CUploadTemplateDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 121,
        IDC_SERVICE = 1505,
        IDC_TEMPLATE_NAME = 1066,
        IDC_TEMPLATE_DESCRIPTION = 1511,
        IDC_ASN_EMAIL = 1075,
        IDC_ECO_NUMBER_CAPTION = 1529,
        IDC_ECO_NUMBER = 1528,
        IDC_ECO_DESCRIPTION_CAPTION = 1530,
        IDC_ECO_DESCRIPTION = 1513,
    };
    static constexpr int kMaxTemplateName = 50;
    static constexpr int kMaxTemplateDescription = 255;

    explicit CUploadTemplateDlg(CQuorviID32Doc* document, QWidget* parent = nullptr);
    ~CUploadTemplateDlg() override;

    bool IsChangeOrderEnabled() const { return changeOrderEnabled_; }
    const TChangeTrackingSettings* ChangeTrackingSettings() const { return settings_.get(); }
    int TemplateId() const { return templateId_; }
    COrvaneServiceCombo& Services() const { return *services_; }

    // The name under which the document's bytes go to the server: its title with ".ovd" unless it has it.
    static QString TemplateFileNameFor(const QString& title);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

    void InitChangeOrderFields();
    void LoadChangeOrderFieldNames();
    QByteArray GetDocumentBytes() const;
    void UploadToServer();
    // The change-order number as sent: decorated with the settings' prefix and suffix when change order is on.
    QString SentChangeOrderNumber() const;
    // The inserts of a rejected submission's message: the number caption without " *" and the number.
    QString ChangeOrderCaptionInsert() const;

    CQuorviID32Doc* document_;
    COrvaneServiceCombo* services_ = nullptr;
    QString changeOrderNumber_;
    QString changeOrderDescription_;
    QString templateName_;
    QString templateDescription_;
    QString asnEmail_;
    int templateId_ = -1;
    bool changeOrderEnabled_ = false;
    std::unique_ptr<TChangeTrackingSettings> settings_;
};
