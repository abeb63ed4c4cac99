// The revise dialog against a canned server, for the answers the spyne service never gives: the check-in and
// check-out codes 410, 450 and 455 end the revision as a success, unreported, while any other code is shown.

#include "server/dialogs/CUploadReviseTemplateDlg.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "tests/server/support/CannedHttpServer.h"
#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"

namespace {

// Runs the revise dialog modally against canned replies and checks its result, its template id and
// the requests it sent. ReplyEnvelope wraps the given fields in a SOAP reply for one operation.
// SetUp registers the two replies the dialog asks for before it revises, and the test swaps in a
// new ReviseTemplate reply for each code. The script must be filled before DoModal, because its
// steps run inside that call's modal loop.
QByteArray ReplyEnvelope(const QByteArray& operation, const QByteArray& fields) {
    return CannedHttpServer::OkResponse(
        "<?xml version='1.0' encoding='UTF-8'?><soap11env:Envelope "
        "xmlns:soap11env=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:tns=\"urn:t/\"><soap11env:Body><tns:" +
        operation + "Response>" + fields + "</tns:" + operation + "Response></soap11env:Body></soap11env:Envelope>");
}

class ReviseCheckInOutCodes : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        prefs.serverAddress = server.BaseUrl().toString();
        prefs.serverUserName = "designer";
        prefs.serverPassword = "label";
        prefs.serverGroupTypeId = 1;
        server.SetResponseFor("CppGetServices",
                              ReplyEnvelope("CppGetServices",
                                            "<tns:Ids><tns:integer>1</tns:integer></tns:Ids><tns:Names>"
                                            "<tns:string>Shipping Labels</tns:string></tns:Names>"
                                            "<tns:errorCode>0</tns:errorCode>"));
        // The server answers that change orders are off, so the test has only a description to
        // enter before OK.
        server.SetResponseFor("TemplateChangeOrderIsEnabled",
                              ReplyEnvelope("TemplateChangeOrderIsEnabled",
                                            "<tns:TemplateChangeOrderIsEnabledResult>false"
                                            "</tns:TemplateChangeOrderIsEnabledResult>"));
    }

    CannedHttpServer server;
    testsupport::LabelWindow window;
};

TEST_F(ReviseCheckInOutCodes, CheckInAndCheckOutCodesEndTheRevisionAsASuccessAndOtherCodesAreShown) {
    struct Case {
        int code;
        bool success;
    };
    for (const Case c : {Case{0, true}, Case{410, true}, Case{450, true}, Case{455, true}, Case{400, false}}) {
        SCOPED_TRACE(c.code);
        // Each reply carries template id 77, the failing one too. With code 400 the dialog must
        // therefore drop an id it did receive and keep -1.
        server.SetResponseFor("ReviseTemplate",
                              ReplyEnvelope("ReviseTemplate", "<tns:templateId>77</tns:templateId><tns:errorCode>" +
                                                                  QByteArray::number(c.code) + "</tns:errorCode>"));
        // The server and its request list outlive the round, so each round counts its three
        // requests from here.
        const size_t before = server.Requests().size();
        CUploadReviseTemplateDlg dialog(1, 42, "Pallet", "Pallet label", &window.Doc(), nullptr);
        fw::test::ModalScript script;
        // Only code 400 gets a scripted message. For 0, 410, 450 and 455 none is announced, since
        // those codes must end without a report.
        if (!c.success) script.OnMessage(OrvaneWebServices::Exception::MessageIdFor(c.code), fw::IDOK);
        script.On<CUploadReviseTemplateDlg>([](fw::test::DialogDriver& d) {
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, "Revised");
            return d.Press(fw::IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), c.success ? fw::IDOK : fw::IDCANCEL);
        EXPECT_EQ(dialog.TemplateId(), c.success ? 77 : -1);
        // Services, change tracking, then the revision itself.
        ASSERT_EQ(server.Requests().size(), before + 3);
        EXPECT_TRUE(server.Requests().back().contains("ReviseTemplate\"")) << server.Requests().back().constData();
    }
}

} // namespace
