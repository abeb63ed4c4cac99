/*
 * Turns the upload dialog into one that sends a new revision of an existing template. OnInitDialog
 * fills the services, fixes the given one and sets up the change-order fields, repeating the whole
 * sequence as long as the user does not give up after a server error. OnOK then checks the input
 * and calls ReviseOnServer, which identifies the template by its record id. Document bytes, file
 * name and change-order number come from the base class helpers, and server failures travel as
 * exceptions to the two handlers.
 */
#include "server/dialogs/CUploadReviseTemplateDlg.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerErrorReport.h"
#include "server/session/ServerLoginSource.h"

CUploadReviseTemplateDlg::CUploadReviseTemplateDlg(int serviceId, int templateRecordId, const QString& templateName,
                                                   const QString& templateDescription, CQuorviID32Doc* document,
                                                   QWidget* parent)
    : CUploadTemplateDlg(document, parent), serviceId_(serviceId), templateRecordId_(templateRecordId) {
    // Set in the body because these members belong to the base class, and before OnInitDialog,
    // which copies them into the controls.
    templateName_ = templateName;
    templateDescription_ = templateDescription;
}

bool CUploadReviseTemplateDlg::OnInitDialog() {
    // Calls the framework's version and not CUploadTemplateDlg's, whose own loop would fill the
    // services and ask for the change-order settings a first time.
    fw::Dialog::OnInitDialog(); // the name and description go into their edits
    setWindowTitle(fw::Str(kIdsReviseTemplateCaption));
    fw::WaitCursor wait;
    for (;;) {
        try {
            Services().Fill(PreferencesServerLogin());
            Services().SelectServiceId(serviceId_);
            // The service and the name are locked because ReviseTemplate sends neither of them; a
            // change here would have no effect on the server.
            EnableItem(IDC_SERVICE, false);
            EnableItem(IDC_TEMPLATE_NAME, false);
            InitChangeOrderFields();
            // The current number is fetched only where the user can edit it. settings_ is null
            // when change order is off, hence the test before its use.
            if (IsChangeOrderEnabled() && settings_ && !settings_->UsesInternalNumbers())
                SetDlgItemText(IDC_ECO_NUMBER, GetEcoNumber());
            return true;
        } catch (const OrvaneWebServices::Exception& error) {
            // A result of 0 means giving up; any other result runs the loop again from the service
            // list on.
            if (ReportServerError(UploadTemplateErrorMessage(), error) == 0) {
                EndDialog(fw::IDCANCEL);
                return true;
            }
        }
    }
}

// Throws on a server error, which puts the call under the same retry loop in OnInitDialog as the
// steps before it.
QString CUploadReviseTemplateDlg::GetEcoNumber() const {
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto reply =
        service.CppGetTemplateEcoNumber(PreferencesServerLogin(), ServerClientIdentity::Current(), templateRecordId_);
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    return reply.ecoNumber;
}

void CUploadReviseTemplateDlg::OnOK() {
    if (!UpdateData(true)) return;
    fw::WaitCursor wait;
    unsigned refusal = 0;
    // The name is not checked, since it cannot be edited here. A description of 255 characters
    // passes, one of 256 is refused.
    if (templateDescription_.isEmpty())
        refusal = kIdsEnterTemplateDescription;
    else if (templateDescription_.size() > kMaxTemplateDescription)
        refusal = kIdsTemplateDescriptionTooLong;
    else if (changeOrderEnabled_ && settings_ && settings_->IsChangeOrderDescriptionRequired() &&
             changeOrderDescription_.isEmpty())
        refusal = kIdsEnterChangeOrderDescription;
    if (refusal != 0) {
        fw::AfxMessageBox(refusal);
        return;
    }
    try {
        ReviseOnServer();
        EndDialog(fw::IDOK);
    } catch (const OrvaneWebServices::Exception& error) {
        error.GetErrorMessage(true);
        const int code = error.GetErrorCode();
        // These codes leave the dialog open for another try; 660 and 661 are added to the three
        // that the upload accepts. With any other code, including the client failure of
        // GetDocumentBytes, the dialog ends as cancelled.
        const bool correctable = code == 407 || code == 409 || code == 420 || code == 660 || code == 661;
        if (!correctable) EndDialog(fw::IDCANCEL);
    }
}

void CUploadReviseTemplateDlg::ReviseOnServer() {
    TemplateWebService::TemplateSubmission submission;
    // Must come first: it throws when document_ is null, before GetTitle is called on it below.
    submission.templateBinary = GetDocumentBytes();
    submission.templateDescription = templateDescription_;
    submission.templateFileName = TemplateFileNameFor(document_->GetTitle());
    submission.asnEmail = asnEmail_;
    submission.changeOrderNumber = SentChangeOrderNumber();
    submission.changeOrderDescription = GetDlgItemText(IDC_ECO_DESCRIPTION);
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    // The false is checkIn: the revision is sent without asking for a check-in.
    const auto reply = service.ReviseTemplate(PreferencesServerLogin(), templateRecordId_, submission, false,
                                              ServerClientIdentity::Current());
    // A check-in or check-out code is the revision's outcome, not a failure, and is not reported.
    if (reply.errorCode == 0 || OrvaneWebServices::Exception::IsCheckInOutCode(reply.errorCode)) {
        templateId_ = reply.templateId;
        return;
    }
    throw OrvaneWebServices::Exception(reply.errorCode, ChangeOrderCaptionInsert(), submission.changeOrderNumber);
}
