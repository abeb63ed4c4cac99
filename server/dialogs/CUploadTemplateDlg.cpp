/*
 * Collects the data of a new template, checks it and sends it with the document's bytes to the
 * template service. OnInitDialog fills the service list and asks the change-tracking service
 * whether change-order fields are needed; their captions and enabled state follow from the answer.
 * OnOK copies the controls into the members, refuses incomplete input and lets UploadToServer
 * build the submission. Failures of any server step arrive as exceptions, which the start handles
 * by retry or cancel and OnOK by staying open or ending. CUploadReviseTemplateDlg reuses the
 * controls and the helpers.
 */
#include "server/dialogs/CUploadTemplateDlg.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "server/services/CChangeTrackingWebServiceT.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerErrorReport.h"
#include "server/session/ServerLoginSource.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CUploadTemplateDlg::CUploadTemplateDlg(CQuorviID32Doc* document, QWidget* parent)
    : fw::Dialog(IDD, parent), document_(document) {}

CUploadTemplateDlg::~CUploadTemplateDlg() = default;

void CUploadTemplateDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsUploadTemplateCaption));
    resize(440, 560);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    services_ = AddControl<COrvaneServiceCombo>(IDC_SERVICE, this);
    form->addRow(fw::Str(kIdsServiceRequired), services_);
    form->addRow(fw::Str(kIdsTemplateNameRequired), AddControl<QLineEdit>(IDC_TEMPLATE_NAME, this));
    auto* description = AddControl<QPlainTextEdit>(IDC_TEMPLATE_DESCRIPTION, this);
    // Tab then moves on to the next field instead of being typed into the text.
    description->setTabChangesFocus(true);
    form->addRow(fw::Str(kIdsTemplateDescriptionRequired), description);
    form->addRow(fw::Str(kIdsAsnEmail), AddControl<QLineEdit>(IDC_ASN_EMAIL, this));
    // The caption has an id of its own because LoadChangeOrderFieldNames later replaces its text
    // by the server's field name.
    form->addRow(AddControl<QLabel>(IDC_ECO_NUMBER_CAPTION, fw::Str(kIdsEcoNumberCaption), this),
                 AddControl<QLineEdit>(IDC_ECO_NUMBER, this));
    auto* changeDescription = AddControl<QPlainTextEdit>(IDC_ECO_DESCRIPTION, this);
    changeDescription->setTabChangesFocus(true);
    form->addRow(AddControl<QLabel>(IDC_ECO_DESCRIPTION_CAPTION, fw::Str(kIdsEcoDescriptionCaption), this),
                 changeDescription);
    layout->addLayout(form);
    layout->addWidget(new QLabel(fw::Str(kIdsRequiredFieldsNote), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
    // Disabled until InitChangeOrderFields knows that the user must number the change order; if
    // change order is off or the server numbers it, they stay so.
    for (int id : {IDC_ECO_NUMBER_CAPTION, IDC_ECO_NUMBER, IDC_ECO_DESCRIPTION_CAPTION, IDC_ECO_DESCRIPTION})
        EnableItem(id, false);
}

// Serves both directions: the start fills the controls from the members, and UpdateData(true) in
// OnOK reads them back. The service is not exchanged here; UploadToServer asks the combo for it.
void CUploadTemplateDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_ECO_NUMBER, changeOrderNumber_);
    fw::DDX_Text(dx, IDC_ECO_DESCRIPTION, changeOrderDescription_);
    fw::DDX_Text(dx, IDC_TEMPLATE_NAME, templateName_);
    fw::DDX_Text(dx, IDC_TEMPLATE_DESCRIPTION, templateDescription_);
    fw::DDX_Text(dx, IDC_ASN_EMAIL, asnEmail_);
}

bool CUploadTemplateDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // Each pass starts again with the service list, using the login settings as they are then. The
    // loop ends on success or when ReportServerError returns 0, which cancels the dialog.
    for (;;) {
        try {
            services_->Fill(PreferencesServerLogin());
            InitChangeOrderFields();
            return true;
        } catch (const OrvaneWebServices::Exception& error) {
            if (ReportServerError(UploadTemplateErrorMessage(), error) == 0) {
                EndDialog(fw::IDCANCEL);
                return true;
            }
        }
    }
}

// Runs again on each retry of OnInitDialog. It has three outcomes: change order off, with nothing
// loaded; on with internal numbers, with settings loaded but fields disabled; on with user
// numbers, with settings loaded, captions replaced and fields enabled.
void CUploadTemplateDlg::InitChangeOrderFields() {
    ChangeTrackingWebService::CChangeTrackingWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    changeOrderEnabled_ = service.TemplateChangeOrderIsEnabled();
    if (!changeOrderEnabled_) return;
    // Dropped before loading, so that a Load that throws leaves no settings from an earlier pass
    // behind.
    settings_.reset();
    settings_ = std::make_unique<TChangeTrackingSettings>(TChangeTrackingSettings::Load());
    if (settings_->UsesInternalNumbers()) return; // the server numbers the change order
    // Before the fields are enabled: if this call throws, they stay disabled. It also needs
    // settings_, which decides whether the description is marked as required.
    LoadChangeOrderFieldNames();
    for (int id : {IDC_ECO_NUMBER_CAPTION, IDC_ECO_NUMBER, IDC_ECO_DESCRIPTION_CAPTION, IDC_ECO_DESCRIPTION})
        EnableItem(id, true);
}

void CUploadTemplateDlg::LoadChangeOrderFieldNames() {
    ChangeTrackingWebService::CChangeTrackingWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto names = service.GetChgOrderNumberAndDescriptionFieldNames(); // its code is not looked at
    // The " *" marks a required field, so a field name "ECO" is shown as "ECO *".
    // ChangeOrderCaptionInsert looks for exactly this marker, so the two must change together.
    SetDlgItemText(IDC_ECO_NUMBER_CAPTION, names.chgOrderNumberFieldName + QStringLiteral(" *"));
    const bool required = settings_ && settings_->IsChangeOrderDescriptionRequired();
    SetDlgItemText(IDC_ECO_DESCRIPTION_CAPTION,
                   names.chgOrderDescriptionFieldName + (required ? QStringLiteral(" *") : QString()));
}

void CUploadTemplateDlg::OnOK() {
    if (!UpdateData(true)) return;
    fw::WaitCursor wait;
    unsigned refusal = 0;
    // The first rule that fails gives the one message shown, and nothing is sent. The limits are
    // inclusive: a name of 50 characters passes, one of 51 is refused. The change-order
    // description counts only when change order is on and the settings demand it.
    if (templateName_.isEmpty())
        refusal = kIdsEnterTemplateName;
    else if (templateName_.size() > kMaxTemplateName)
        refusal = kIdsTemplateNameTooLong;
    else if (templateDescription_.isEmpty())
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
        // Returns only when the server has accepted the template, so the dialog closes with IDOK
        // in no other case.
        UploadToServer();
        EndDialog(fw::IDOK);
    } catch (const OrvaneWebServices::Exception& error) {
        error.GetErrorMessage(true);
        const int code = error.GetErrorCode();
        // Description, e-mail address and name can be corrected; anything else ends the dialog.
        if (code != 407 && code != 409 && code != 420) EndDialog(fw::IDCANCEL);
    }
}

// Writes the document into memory instead of a file. A missing document or a failed save becomes a
// client failure exception, so OnOK handles it like a server error; its code is not among the
// correctable ones, and the dialog ends.
QByteArray CUploadTemplateDlg::GetDocumentBytes() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!document_ || !document_->SaveToFile(&buffer))
        throw OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure);
    return buffer.buffer();
}

// The case of an extension already there is ignored and kept: "Box" becomes "Box.ovd", while
// "Box.OVD" stays as it is.
QString CUploadTemplateDlg::TemplateFileNameFor(const QString& title) {
    return title.endsWith(QStringLiteral(".ovd"), Qt::CaseInsensitive) ? title : title + QStringLiteral(".ovd");
}

// Works on a copy of the edit's text, so the prefix and suffix do not appear in the edit and are
// not added twice when OK is pressed again after a refusal.
QString CUploadTemplateDlg::SentChangeOrderNumber() const {
    QString number = GetDlgItemText(IDC_ECO_NUMBER);
    if (changeOrderEnabled_ && settings_) settings_->DecorateChangeOrderNumber(number);
    return number;
}

// Takes the name back out of the caption for the error message: "ECO *" gives "ECO", and a caption
// without the marker is returned whole. With change order off the insert is empty.
QString CUploadTemplateDlg::ChangeOrderCaptionInsert() const {
    if (!changeOrderEnabled_) return {};
    const QString caption = GetDlgItemText(IDC_ECO_NUMBER_CAPTION);
    const qsizetype marker = caption.indexOf(QStringLiteral(" *"));
    return marker > 0 ? caption.left(marker) : caption;
}

void CUploadTemplateDlg::UploadToServer() {
    TemplateWebService::TemplateSubmission submission;
    // Has to precede GetTitle below, because it is the step that throws when document_ is null.
    submission.templateBinary = GetDocumentBytes();
    submission.templateDescription = templateDescription_;
    submission.templateFileName = TemplateFileNameFor(document_->GetTitle());
    submission.asnEmail = asnEmail_;
    submission.changeOrderNumber = SentChangeOrderNumber();
    submission.changeOrderDescription = GetDlgItemText(IDC_ECO_DESCRIPTION);
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto reply = service.UploadTemplate(PreferencesServerLogin(), services_->SelectedServiceId(), templateName_,
                                              submission, ServerClientIdentity::Current());
    // Taken before the code is tested, so after a refusal templateId_ holds whatever id the failed
    // reply carries.
    templateId_ = reply.templateId;
    // The message gets the number as it was sent, with prefix and suffix, not as the user typed
    // it.
    if (reply.errorCode != 0)
        throw OrvaneWebServices::Exception(reply.errorCode, ChangeOrderCaptionInsert(), submission.changeOrderNumber);
}
