#pragma once
// The last step of Revise Template: the upload dialog for a new revision of a chosen template. The service
// is fixed, the name read-only, the description ready to edit and the server's current change-order number
// filled in; OK sends the label as the revision.

#include "server/dialogs/CUploadTemplateDlg.h"

class CUploadReviseTemplateDlg : public CUploadTemplateDlg {
    Q_OBJECT
public:
    CUploadReviseTemplateDlg(int serviceId, int templateRecordId, const QString& templateName,
                             const QString& templateDescription, CQuorviID32Doc* document, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString GetEcoNumber() const;
    void ReviseOnServer();

    int serviceId_;
    int templateRecordId_;
};
