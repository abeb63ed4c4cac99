#pragma once
// The first step of Revise Template: the download dialog without its Check Out box, choosing the service,
// bin and template to revise; nothing is downloaded.

#include "server/dialogs/CDownloadTemplateDlg.h"

class CSelectReviseTemplateDlg : public CDownloadTemplateDlg {
    Q_OBJECT
public:
    explicit CSelectReviseTemplateDlg(QWidget* parent = nullptr) : CDownloadTemplateDlg(true, parent) {}

    // Meaningful after IDOK.
    int GetServiceId() const { return serviceId_; }
    int GetTemplateRecordId() const { return templateRecordId_; }
    QString GetTemplateName() const { return templateName_; }
    QString GetTemplateDescription() const { return templateDescription_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int serviceId_ = -1;
    int templateRecordId_ = -1;
    QString templateName_;
    QString templateDescription_;
};
