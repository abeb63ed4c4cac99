/*
 * Wraps the template service's SOAP operations: listing, downloading, uploading and revising
 * templates, and the questions around them. Each method writes login, arguments and client
 * identity into a request, sends it and copies the reply into a struct. A server error code is
 * returned in that struct, not thrown, and the data fields then keep their defaults; callers test
 * the code first. Lists arrive as parallel arrays and are joined by position. Upload and revision
 * share the helpers that write the submission and read the stored template's id.
 */
#include "server/services/CTemplateWebServiceT.h"

#include "server/soap/OrvaneWebServicesException.h"

#include <algorithm>

namespace TemplateWebService {

// Holds the default address for a local server; the dialogs replace it through SetServiceUrl
// before they call an operation.
CTemplateWebServiceT::CTemplateWebServiceT(QString servicesNamespace)
    : WebServiceProxy(QStringLiteral("http://localhost/OrvaneWorkflow/TemplateSvc.asmx"),
                      std::move(servicesNamespace)) {}

AffectedLabels CTemplateWebServiceT::GetAffectedLabels(const ServerLogin& login, int templateRecordId,
                                                       const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("GetAffectedLabels");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    // The element takes its ids as text, so the single record id 42 is sent as the string "42",
    // unlike the integer templateRecordId of the other requests.
    request.AddString(u"templateRecordIds", QString::number(templateRecordId));
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    AffectedLabels out;
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    const auto names = reply.StringArray(u"labelName");
    const auto tables = reply.StringArray(u"tableName");
    // A label needs both its name and its table, so entries beyond the shorter array are dropped.
    for (size_t i = 0; i < std::min(names.size(), tables.size()); ++i)
        out.labels.push_back({names[i], tables[i]});
    return out;
}

DownloadedTemplate CTemplateWebServiceT::DownloadTemplate(const ServerLogin& login, int templateRecordId, bool checkOut,
                                                          const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("DownloadTemplate");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    request.AddInt(u"templateRecordId", templateRecordId);
    // Asks the server to check the template out in the same call as the download, so no second
    // request is needed.
    request.AddBool(u"checkOut", checkOut);
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    DownloadedTemplate out;
    // Returns before the content is decoded: on an error bytes and templateFileName stay empty.
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    out.bytes = reply.Base64(u"DownloadTemplateResult");
    out.templateFileName = reply.String(u"templateFileName");
    return out;
}

TemplateBins CTemplateWebServiceT::GetTemplateRevisableBins(const ServerLogin& login,
                                                            const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("GetTemplateRevisableBins");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    TemplateBins out;
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    const auto names = reply.StringArray(u"binName");
    const auto ids = reply.IntArray(u"binId");
    // Same pairing by position as for the labels: four names and three ids give three bins, and
    // the fourth name is left out because it has no id.
    for (size_t i = 0; i < std::min(names.size(), ids.size()); ++i)
        out.bins.push_back({names[i], ids[i]});
    return out;
}

// Returns the rows in the server's order and leaves filtering and the limit to the server:
// filterTemplateName and maxRecords are passed on unchanged, and the reply is not cut to
// maxRecords here.
TemplateList CTemplateWebServiceT::GetTemplateList(const ServerLogin& login, int serviceId, int binId,
                                                   const QString& filterTemplateName, int maxRecords,
                                                   const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("GetTemplateList");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    request.AddInt(u"serviceId", serviceId);
    request.AddInt(u"binId", binId);
    request.AddString(u"filterTemplateName", filterTemplateName);
    request.AddInt(u"maxRecords", maxRecords);
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    TemplateList out;
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    const auto ids = reply.IntArray(u"templateRecordId");
    const auto names = reply.StringArray(u"templateName");
    const auto fileNames = reply.StringArray(u"templateFileName");
    const auto descriptions = reply.StringArray(u"templateDescription");
    const auto postedBy = reply.StringArray(u"postedBy");
    const auto status = reply.StringArray(u"status");
    const auto checkedOut = reply.BoolArray(u"isCheckedOut");
    // The seven arrays describe the same templates column by column. The shortest one limits the
    // count, so the loop below reads no array past its end: if six hold 10 entries and status
    // holds 9, nine templates are returned. One array that is missing entries therefore shortens
    // the whole list, and an empty one empties it.
    const size_t count = std::min({ids.size(), names.size(), fileNames.size(), descriptions.size(), postedBy.size(),
                                   status.size(), checkedOut.size()});
    out.templates.reserve(count);
    // The initializer follows the member order of TemplateRecord, not the order in which the
    // arrays were read; a new member must be put at its matching place.
    for (size_t i = 0; i < count; ++i)
        out.templates.push_back(
            {ids[i], names[i], fileNames[i], descriptions[i], postedBy[i], status[i], checkedOut[i]});
    return out;
}

EcoNumber CTemplateWebServiceT::CppGetTemplateEcoNumber(const ServerLogin& login, const ServerClientIdentity& identity,
                                                        int templateRecordId) const {
    const QString operation = QStringLiteral("CppGetTemplateEcoNumber");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    AddClientIdentity(request, identity);
    request.AddInt(u"templateRecordId", templateRecordId); // after the client identity in this one request
    const SoapReply reply = Call(operation, request);
    EcoNumber out;
    // The code is tested first, so an empty ecoNumber with code 0 means that the server sent an
    // empty number, not that the call was refused.
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    out.ecoNumber = reply.String(u"ecoNumber");
    return out;
}

namespace {

// Writes the run of elements that upload and revision have in common. The description is left to
// the callers, since in both requests it stands directly before this run; the elements keep this
// order in both.
void AddSubmissionFiles(SoapEnvelopeWriter& request, const TemplateSubmission& submission) {
    request.AddString(u"templateFileName", submission.templateFileName);
    request.AddBase64(u"templateBinary", submission.templateBinary);
    request.AddString(u"asnEmail", submission.asnEmail);
    request.AddString(u"changeOrderNumber", submission.changeOrderNumber);
    request.AddString(u"changeOrderDescription", submission.changeOrderDescription);
}

// Reads the reply of both upload and revision. Code 0 and the check-in and check-out codes go on
// to the id; any other code returns early with templateId at its default.
SubmittedTemplate ReadSubmittedTemplate(const SoapReply& reply) {
    SubmittedTemplate out;
    out.errorCode = reply.Int(u"errorCode");
    // A check-in or check-out code still comes with the stored template's id, which the revision keeps.
    if (out.errorCode != 0 && !OrvaneWebServices::Exception::IsCheckInOutCode(out.errorCode)) return out;
    out.templateId = reply.Int(u"templateId");
    return out;
}

} // namespace

// Sends the record id of the template to be revised but no name or service. The caller must treat
// a check-in or check-out code as a stored revision, as ReviseOnServer does.
SubmittedTemplate CTemplateWebServiceT::ReviseTemplate(const ServerLogin& login, int templateRecordId,
                                                       const TemplateSubmission& submission, bool checkIn,
                                                       const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("ReviseTemplate");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    request.AddInt(u"templateRecordId", templateRecordId);
    request.AddString(u"templateDescription", submission.templateDescription);
    AddSubmissionFiles(request, submission);
    // Comes after the shared submission elements and before the client identity; the upload
    // request has no such element.
    request.AddBool(u"checkIn", checkIn);
    AddClientIdentity(request, identity);
    return ReadSubmittedTemplate(Call(operation, request));
}

// Creates a template, so it sends service and name where the revision sends a record id. Lengths
// and empty fields are not checked here; the dialog's OnOK does that beforehand.
SubmittedTemplate CTemplateWebServiceT::UploadTemplate(const ServerLogin& login, int serviceId,
                                                       const QString& templateName,
                                                       const TemplateSubmission& submission,
                                                       const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("UploadTemplate");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    request.AddInt(u"serviceId", serviceId);
    request.AddString(u"templateName", templateName);
    request.AddString(u"templateDescription", submission.templateDescription);
    AddSubmissionFiles(request, submission);
    AddClientIdentity(request, identity);
    return ReadSubmittedTemplate(Call(operation, request));
}

} // namespace TemplateWebService
