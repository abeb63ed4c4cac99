#include "tests/server/support/WorkflowDialogTest.h"

#include "server/services/CTemplateWebServiceT.h"
#include "server/soap/ServicesNamespace.h"
#include "tests/server/support/GoldenRequests.h"

void WorkflowDialogTest::SetUp() {
    testsupport::ServicesTest::SetUp();
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    prefs.serverAddress = service.BaseAddress();
    prefs.serverUserName = GoldenLogin().userName;
    prefs.serverPassword = GoldenLogin().password;
    prefs.serverGroupTypeId = GoldenLogin().groupTypeId;
}

int WorkflowDialogTest::StoreTemplate(const QString& name, const QByteArray& bytes, const QString& changeOrderNumber) {
    TemplateWebService::CTemplateWebServiceT templates(QString::fromUtf16(kDefaultServicesNamespace));
    templates.SetServiceUrl(service.BaseAddress());
    TemplateWebService::TemplateSubmission upload;
    upload.templateDescription = name + QStringLiteral(" description");
    upload.templateFileName = name + QStringLiteral(".ovd");
    upload.templateBinary = bytes;
    upload.changeOrderNumber = changeOrderNumber;
    const auto stored = templates.UploadTemplate(GoldenLogin(), 1, name, upload, GoldenIdentity());
    EXPECT_EQ(stored.errorCode, 0);
    return stored.templateId;
}
