#include "tests/server/support/GoldenRequests.h"

#include "server/services/CChangeTrackingWebServiceT.h"
#include "server/services/CLabelWebServiceT.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/services/CeCommonT.h"

#include <QList>

ServerLogin GoldenLogin() {
    return {QStringLiteral("designer"), QStringLiteral("label"), 1};
}

ServerClientIdentity GoldenIdentity() {
    // The module id is null, so the stored requests show a nil string.
    return {QStringLiteral("token-7f3a"), QStringLiteral("QuorviStudio"), std::nullopt};
}

namespace {

template <class Service> Service PointedService(const QString& baseAddress, const QString& servicesNamespace) {
    Service service(servicesNamespace);
    service.SetServiceUrl(baseAddress);
    return service;
}

TemplateWebService::TemplateSubmission GoldenSubmission() {
    TemplateWebService::TemplateSubmission s;
    s.templateDescription = QStringLiteral("Pallet label <A&B> \"v2\"");
    s.templateFileName = QStringLiteral("Pallet.ovd");
    s.templateBinary = QByteArray("QVL\x00\x01\x02\xff", 7);
    s.asnEmail = QStringLiteral("asn@example.com");
    s.changeOrderNumber = QStringLiteral("ECO-17");
    s.changeOrderDescription = QStringLiteral("Larger bar code");
    return s;
}

} // namespace

const std::vector<GoldenOperation>& GoldenOperations() {
    using namespace TemplateWebService;
    using ChangeTrackingWebService::CChangeTrackingWebServiceT;
    static const std::vector<GoldenOperation> operations = {
        {"GetAffectedLabels", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).GetAffectedLabels(GoldenLogin(), 42, GoldenIdentity());
         }},
        {"DownloadTemplate", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).DownloadTemplate(GoldenLogin(), 42, true, GoldenIdentity());
         }},
        {"GetTemplateRevisableBins", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).GetTemplateRevisableBins(GoldenLogin(), GoldenIdentity());
         }},
        {"GetTemplateList", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).GetTemplateList(
                 GoldenLogin(), 1, 2, QStringLiteral("upper(TEMPLATENAME) LIKE '%O''BRIEN%'"), 200, GoldenIdentity());
         }},
        {"CppGetTemplateEcoNumber", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).CppGetTemplateEcoNumber(GoldenLogin(), GoldenIdentity(), 42);
         }},
        {"ReviseTemplate", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).ReviseTemplate(GoldenLogin(), 42, GoldenSubmission(), false,
                                                                        GoldenIdentity());
         }},
        {"UploadTemplate", "TemplateSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CTemplateWebServiceT>(b, ns).UploadTemplate(GoldenLogin(), 1, QStringLiteral("Pallet"),
                                                                        GoldenSubmission(), GoldenIdentity());
         }},
        {"CppGetServices", "CommonSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<eCommon::CeCommonT>(b, ns).CppGetServices(GoldenLogin(), 3, true);
         }},
        {"GetDestinationLanguageGroups", "LabelSvc.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<LabelWebService::CLabelWebServiceT>(b, ns).GetDestinationLanguageGroups(
                 {QString(), QString(), 1}, {QStringLiteral("token-7f3a"), QString(""), QString("")});
         }},
        {"CppGetTemplateSettings", "ChangeTrackingWebService.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CChangeTrackingWebServiceT>(b, ns).CppGetTemplateSettings(GoldenLogin(), GoldenIdentity());
         }},
        {"TemplateChangeOrderIsEnabled", "ChangeTrackingWebService.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CChangeTrackingWebServiceT>(b, ns).TemplateChangeOrderIsEnabled();
         }},
        {"GetChgOrderNumberAndDescriptionFieldNames", "ChangeTrackingWebService.asmx",
         [](const QString& b, const QString& ns) {
             PointedService<CChangeTrackingWebServiceT>(b, ns).GetChgOrderNumberAndDescriptionFieldNames();
         }},
    };
    return operations;
}

QByteArray CanonicalRequest(const QByteArray& raw) {
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0) return raw;
    const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
    QByteArray out = lines.value(0).trimmed() + "\r\n";
    for (const QByteArray name : {"Content-Type", "Content-Length", "Accept", "SOAPAction"}) {
        for (const QByteArray& line : lines) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith(name.toLower() + ':')) out += trimmed + "\r\n";
        }
    }
    return out + "\r\n" + raw.mid(headerEnd + 4);
}

QString GoldenPath(const QString& operation) {
    return QStringLiteral(QUORVI_TEST_DATA_DIR "/golden/") + operation + QStringLiteral(".http");
}

QByteArray GoldenBody(const QByteArray& canonical) {
    return canonical.mid(canonical.indexOf("\r\n\r\n") + 4);
}

QByteArray GoldenHeader(const QByteArray& canonical, const QByteArray& name) {
    for (const QByteArray& line : canonical.left(canonical.indexOf("\r\n\r\n")).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith(name.toLower() + ':')) return trimmed.mid(name.size() + 1).trimmed();
    }
    return {};
}
