// The service clients against the spyne service of tools/: a template uploaded with change-order notes comes
// back byte for byte, is listed, revised and numbered; services, bins, settings and layer names arrive; a
// wrong password gives the server's login error.

#include "server/layers/ServerLayerNames.h"
#include "server/services/CChangeTrackingWebServiceT.h"
#include "server/services/CLabelWebServiceT.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/services/CeCommonT.h"
#include "server/soap/ServicesNamespace.h"
#include "tests/server/support/GoldenRequests.h"
#include "tests/server/support/WorkflowServiceProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace TemplateWebService;

class WorkflowServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service_.Started()) << service_.Error().toStdString(); }

    template <class Service> Service Client() const {
        Service client(QString::fromUtf16(kDefaultServicesNamespace));
        client.SetServiceUrl(service_.BaseAddress());
        return client;
    }

    WorkflowServiceProcess service_;
};

TEST_F(WorkflowServiceFixture, AnUploadedTemplateIsListedDownloadedAndRevised) {
    const auto templates = Client<CTemplateWebServiceT>();
    TemplateSubmission upload;
    upload.templateDescription = "Pallet label, ünïcode & <marks>";
    upload.templateFileName = "Pallet.ovd";
    for (int i = 0; i < 70000; ++i)
        upload.templateBinary += char(i * 7);
    upload.asnEmail = "asn@example.com";
    upload.changeOrderNumber = "ECO-17";
    upload.changeOrderDescription = "First issue";
    const SubmittedTemplate stored = templates.UploadTemplate(GoldenLogin(), 1, "Pallet", upload, GoldenIdentity());
    ASSERT_EQ(stored.errorCode, 0);
    EXPECT_GT(stored.templateId, 0);
    // The same name again: the server's 420.
    EXPECT_EQ(templates.UploadTemplate(GoldenLogin(), 1, "PALLET", upload, GoldenIdentity()).errorCode, 420);

    const TemplateList list =
        templates.GetTemplateList(GoldenLogin(), 1, 1, "upper(TEMPLATENAME) LIKE '%ALLE%'", 200, GoldenIdentity());
    ASSERT_EQ(list.errorCode, 0);
    ASSERT_EQ(list.templates.size(), 1u);
    EXPECT_EQ(list.templates[0].templateRecordId, stored.templateId);
    EXPECT_EQ(list.templates[0].templateName, "Pallet");
    EXPECT_EQ(list.templates[0].templateDescription, upload.templateDescription);
    EXPECT_EQ(list.templates[0].postedBy, "designer");
    EXPECT_FALSE(list.templates[0].isCheckedOut);

    const DownloadedTemplate downloaded =
        templates.DownloadTemplate(GoldenLogin(), stored.templateId, true, GoldenIdentity());
    ASSERT_EQ(downloaded.errorCode, 0);
    EXPECT_EQ(downloaded.bytes, upload.templateBinary);
    EXPECT_EQ(downloaded.templateFileName, "Pallet.ovd");
    // Checked out now: a second check-out is the server's 450.
    EXPECT_EQ(templates.DownloadTemplate(GoldenLogin(), stored.templateId, true, GoldenIdentity()).errorCode, 450);

    EXPECT_EQ(templates.CppGetTemplateEcoNumber(GoldenLogin(), GoldenIdentity(), stored.templateId).ecoNumber,
              "ECO-17");
    TemplateSubmission revision = upload;
    revision.templateBinary = "revised";
    revision.changeOrderNumber = "ECO-17"; // already used: the server's 661
    EXPECT_EQ(templates.ReviseTemplate(GoldenLogin(), stored.templateId, revision, false, GoldenIdentity()).errorCode,
              661);
    revision.changeOrderNumber = "ECO-18";
    const SubmittedTemplate revised =
        templates.ReviseTemplate(GoldenLogin(), stored.templateId, revision, false, GoldenIdentity());
    EXPECT_EQ(revised.errorCode, 0);
    EXPECT_EQ(revised.templateId, stored.templateId);
    EXPECT_EQ(templates.DownloadTemplate(GoldenLogin(), stored.templateId, false, GoldenIdentity()).bytes, "revised");
    EXPECT_EQ(templates.CppGetTemplateEcoNumber(GoldenLogin(), GoldenIdentity(), stored.templateId).ecoNumber,
              "ECO-18");
}

TEST_F(WorkflowServiceFixture, ServicesBinsSettingsAndLayerNamesArrive) {
    const auto services = Client<eCommon::CeCommonT>().CppGetServices(GoldenLogin(), 3, true);
    ASSERT_EQ(services.errorCode, 0);
    ASSERT_EQ(services.services.size(), 2u);
    EXPECT_EQ(services.services[0].name, "Shipping Labels");
    EXPECT_EQ(services.services[1].id, 2);

    const auto bins = Client<CTemplateWebServiceT>().GetTemplateRevisableBins(GoldenLogin(), GoldenIdentity());
    ASSERT_EQ(bins.bins.size(), 2u);
    EXPECT_EQ(bins.bins[0].name, "Work In Progress");

    const auto tracking = Client<ChangeTrackingWebService::CChangeTrackingWebServiceT>();
    EXPECT_TRUE(tracking.TemplateChangeOrderIsEnabled());
    const auto settings = tracking.CppGetTemplateSettings(GoldenLogin(), GoldenIdentity());
    ASSERT_EQ(settings.errorCode, 0);
    ASSERT_EQ(settings.settings.size(), 4u);
    EXPECT_EQ(settings.settings[1], std::make_pair(QString("ChangeOrderPrefix"), QString("ECO-")));
    const auto captions = tracking.GetChgOrderNumberAndDescriptionFieldNames();
    EXPECT_EQ(captions.chgOrderNumberFieldName, "ECO Number");
    EXPECT_EQ(captions.chgOrderDescriptionFieldName, "ECO Description");

    QStringList layers;
    FetchDestinationLayers(layers, service_.BaseAddress(), QString::fromUtf16(kDefaultServicesNamespace));
    EXPECT_EQ(layers, (QStringList{"English", "French", "German"}));
}

TEST_F(WorkflowServiceFixture, AWrongPasswordGivesTheLoginError) {
    ServerLogin wrong = GoldenLogin();
    wrong.password = "Label"; // case matters
    EXPECT_EQ(Client<eCommon::CeCommonT>().CppGetServices(wrong, 3, true).errorCode, 110);
    EXPECT_EQ(Client<CTemplateWebServiceT>().GetTemplateRevisableBins(wrong, GoldenIdentity()).errorCode, 110);
}

} // namespace
