#pragma once
// The client of the server's template service (TemplateSvc.asmx): one method per operation the program
// calls, request fields in wire order. A failed exchange throws OrvaneWebServices::Exception(-1); a reply
// with a non-zero errorCode comes back with that code and its other fields left empty. Parallel arrays are
// paired up to the shorter one.

#include "server/services/WebServiceProxy.h"

#include <vector>

namespace TemplateWebService {

struct AffectedLabel {
    QString labelName;
    QString tableName;
};
struct AffectedLabels {
    std::vector<AffectedLabel> labels;
    int errorCode = 0;
};

struct DownloadedTemplate {
    QByteArray bytes;
    QString templateFileName;
    int errorCode = 0;
};

struct TemplateBin {
    QString name;
    int id = 0;
};
struct TemplateBins {
    std::vector<TemplateBin> bins;
    int errorCode = 0;
};

struct TemplateRecord {
    int templateRecordId = 0;
    QString templateName;
    QString templateFileName;
    QString templateDescription;
    QString postedBy;
    QString status;
    bool isCheckedOut = false;
};
struct TemplateList {
    std::vector<TemplateRecord> templates;
    int errorCode = 0;
};

struct EcoNumber {
    QString ecoNumber;
    int errorCode = 0;
};

// The fields of an upload or a revision (a revision sends the record id instead of service and name).
struct TemplateSubmission {
    QString templateDescription;
    QString templateFileName;
    QByteArray templateBinary;
    QString asnEmail;
    QString changeOrderNumber;
    QString changeOrderDescription;
};
struct SubmittedTemplate {
    int templateId = -1;
    int errorCode = 0;
};

class CTemplateWebServiceT : public WebServiceProxy {
public:
    static constexpr int kMaxTemplateRecords = 200;

    explicit CTemplateWebServiceT(QString servicesNamespace = {});

    AffectedLabels GetAffectedLabels(const ServerLogin& login, int templateRecordId,
                                     const ServerClientIdentity& identity) const;
    DownloadedTemplate DownloadTemplate(const ServerLogin& login, int templateRecordId, bool checkOut,
                                        const ServerClientIdentity& identity) const;
    TemplateBins GetTemplateRevisableBins(const ServerLogin& login, const ServerClientIdentity& identity) const;
    TemplateList GetTemplateList(const ServerLogin& login, int serviceId, int binId, const QString& filterTemplateName,
                                 int maxRecords, const ServerClientIdentity& identity) const;
    EcoNumber CppGetTemplateEcoNumber(const ServerLogin& login, const ServerClientIdentity& identity,
                                      int templateRecordId) const;
    SubmittedTemplate ReviseTemplate(const ServerLogin& login, int templateRecordId,
                                     const TemplateSubmission& submission, bool checkIn,
                                     const ServerClientIdentity& identity) const;
    SubmittedTemplate UploadTemplate(const ServerLogin& login, int serviceId, const QString& templateName,
                                     const TemplateSubmission& submission, const ServerClientIdentity& identity) const;
};

} // namespace TemplateWebService
