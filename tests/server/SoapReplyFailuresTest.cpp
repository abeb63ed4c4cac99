// Replies the client must survive: nil values, empty, missing and unequal arrays, SOAP faults, HTTP errors,
// a silent server, a 50 MB reply, entities and malformed XML. Each either gives its rows or fails the call
// with -1, never a crash and never a half-filled result.

#include "server/services/CTemplateWebServiceT.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/ServicesNamespace.h"
#include "tests/server/support/CannedHttpServer.h"
#include "tests/server/support/GoldenRequests.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The declaration can be left out because XML allows it only at the very start of a document.
// Laughs needs a DOCTYPE before the envelope, so it writes its own declaration first and passes
// false here.
QByteArray ListEnvelope(const QByteArray& fields, bool declaration = true) {
    return (declaration ? QByteArray("<?xml version='1.0' encoding='UTF-8'?>") : QByteArray()) +
           "<soap11env:Envelope xmlns:soap11env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:tns=\"urn:t/\"><soap11env:Body>"
           "<tns:GetTemplateListResponse>" +
           fields + "</tns:GetTemplateListResponse></soap11env:Body></soap11env:Envelope>";
}

// Entry i of each array belongs to row i. Only ids and names come from the caller; the other five
// arrays keep two entries, so a shorter names array is enough to make them unequal. The first
// description is nil, and the flags use two XML spellings of a boolean, true and 0.
QByteArray Arrays(const QByteArray& ids, const QByteArray& names) {
    return "<tns:templateRecordId>" + ids + "</tns:templateRecordId><tns:templateName>" + names +
           "</tns:templateName><tns:templateFileName><tns:string>a.ovd</tns:string><tns:string>b.ovd</tns:string>"
           "</tns:templateFileName><tns:templateDescription><tns:string xsi:nil=\"true\"/><tns:string>d</tns:string>"
           "</tns:templateDescription><tns:postedBy><tns:string>p</tns:string><tns:string>q</tns:string></tns:postedBy>"
           "<tns:status><tns:string>s</tns:string><tns:string>t</tns:string></tns:status><tns:isCheckedOut>"
           "<tns:boolean>true</tns:boolean><tns:boolean>0</tns:boolean></tns:isCheckedOut>";
}

// The blanks around 6 test that an integer may carry white space. In the names below, xsi:nil="1"
// means the same as the "true" that Arrays uses.
const QByteArray kTwoIds = "<tns:integer>5</tns:integer><tns:integer> 6 </tns:integer>";
const QByteArray kTwoNames = "<tns:string>Pallet</tns:string><tns:string xsi:nil=\"1\"/>";

// The length is counted from the body as given, so a case that damages the XML still arrives as a
// complete HTTP reply and must fail for its content.
QByteArray Http(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray Fault() {
    return "<?xml version='1.0'?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>bad request</faultstring></soap:Fault>"
           "</soap:Body></soap:Envelope>";
}

// Entity b refers to a eight times and a holds ten letters, so the error code would expand to 80
// letters. That costs next to nothing if a parser does expand it; the nesting is what counts.
QByteArray Laughs() {
    return "<?xml version='1.0'?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
           ListEnvelope("<tns:errorCode>&b;</tns:errorCode>", false);
}

QByteArray Huge(bool declared) {
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n";
    // 52428800 is 50 * 1024 * 1024. Only the first bytes of a body follow, so the call has to fail
    // without the announced data ever arriving.
    if (declared) return head + "Content-Length: 52428800\r\n\r\n<soap:Envelope";
    QByteArray body = ListEnvelope("<tns:errorCode>0</tns:errorCode><tns:status><tns:string>" +
                                   QByteArray(50 * 1024 * 1024, 'x') + "</tns:string></tns:status>");
    // There is no Content-Length here, so the closed connection marks the end of the body. The
    // head already ends its last header, and one more line break gives the empty line before the
    // body.
    return head + "\r\n" + body;
}

struct ReplyCase {
    const char* name;
    QByteArray response;          // empty: the server never answers
    std::optional<int> errorCode; // nullopt: the call fails with -1
    size_t rows = 0;
};

// The array cases show the row rule: two ids against one name give one row, and empty ids and
// names give none although other arrays still have entries. Error code 110 makes missing arrays
// acceptable, while with 0 they fail the call. The code must be a plain integer, so 1e3 is
// refused.
std::vector<ReplyCase> ReplyCases() {
    const QByteArray ok = "<tns:errorCode>0</tns:errorCode>";
    // The reply of another operation is made by renaming its start and end tags together, which
    // keeps the XML well formed. The malformed one loses its last five characters, which cuts the
    // envelope's end tag short.
    return {
        {"two rows with nil strings", Http("200 OK", ListEnvelope(Arrays(kTwoIds, kTwoNames) + ok)), 0, 2},
        {"empty arrays",
         Http("200 OK", ListEnvelope(Arrays("", "").replace("<tns:string>a.ovd</tns:string>", "") + ok)), 0, 0},
        {"unequal arrays pair up to the shorter",
         Http("200 OK", ListEnvelope(Arrays(kTwoIds, "<tns:string>A</tns:string>") + ok)), 0, 1},
        {"missing arrays with an error code", Http("200 OK", ListEnvelope("<tns:errorCode>110</tns:errorCode>")), 110,
         0},
        {"missing arrays without an error", Http("200 OK", ListEnvelope(ok)), std::nullopt},
        {"missing error code", Http("200 OK", ListEnvelope(Arrays(kTwoIds, kTwoNames))), std::nullopt},
        {"nil error code", Http("200 OK", ListEnvelope("<tns:errorCode xsi:nil=\"true\"/>")), std::nullopt},
        {"error code not a number", Http("200 OK", ListEnvelope("<tns:errorCode>1e3</tns:errorCode>")), std::nullopt},
        {"an id that is not a number", Http("200 OK", ListEnvelope(Arrays("<i>5</i><i>x</i>", kTwoNames) + ok)),
         std::nullopt},
        {"SOAP fault", Http("500 Internal Server Error", Fault()), std::nullopt},
        {"SOAP fault with status 200", Http("200 OK", Fault()), std::nullopt},
        {"another operation's reply",
         Http("200 OK", ListEnvelope(ok).replace("GetTemplateListResponse", "GetServicesResponse")), std::nullopt},
        {"HTTP 404", Http("404 Not Found", "<html/>"), std::nullopt},
        {"HTTP redirect", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n",
         std::nullopt},
        {"malformed XML", Http("200 OK", ListEnvelope(ok).chopped(5)), std::nullopt},
        {"not XML at all", Http("200 OK", "errorCode=0"), std::nullopt},
        {"entities declared in a DTD", Http("200 OK", Laughs()), std::nullopt},
        {"a 50 MB reply", Huge(false), std::nullopt},
        {"a 50 MB reply announced", Huge(true), std::nullopt},
        {"a server that never answers", QByteArray(), std::nullopt},
    };
}

TEST(SoapReplyFailures, EachReplyGivesItsRowsOrFailsTheCall) {
    for (const ReplyCase& c : ReplyCases()) {
        SCOPED_TRACE(c.name);
        CannedHttpServer server;
        server.SetResponse(c.response);
        TemplateWebService::CTemplateWebServiceT service(QString::fromUtf16(kDefaultServicesNamespace));
        service.SetServiceUrl(server.BaseUrl().toString());
        // The silent server ends only by this timeout, so it is kept short. The limit of 8000 ms
        // below leaves the 50 MB case room to run.
        service.Http().SetTimeoutMs(300);
        QElapsedTimer clock;
        clock.start();
        try {
            const auto list = service.GetTemplateList(GoldenLogin(), 1, 2, "1=1", 200, GoldenIdentity());
            // An ASSERT leaves the whole test, so the cases after a failing one don't run. It has
            // to come before the next line, which reads the optional.
            ASSERT_TRUE(c.errorCode.has_value()) << "the call should have failed";
            EXPECT_EQ(list.errorCode, *c.errorCode);
            EXPECT_EQ(list.templates.size(), c.rows);
        } catch (const OrvaneWebServices::Exception& e) {
            EXPECT_FALSE(c.errorCode.has_value()) << "failed with " << e.GetErrorCode();
            EXPECT_EQ(e.GetErrorCode(), -1);
        }
        EXPECT_LT(clock.elapsed(), 8000);
    }
}

// Row 0 takes the first entry of each array and row 1 the second: names Pallet and nil,
// descriptions nil and d, flags true and 0.
TEST(SoapReplyFailures, NilAndBlankValuesReadAsTheirTypes) {
    CannedHttpServer server;
    server.SetResponse(Http("200 OK", ListEnvelope(Arrays(kTwoIds, kTwoNames) + "<tns:errorCode> 0 </tns:errorCode>")));
    TemplateWebService::CTemplateWebServiceT service(QString::fromUtf16(kDefaultServicesNamespace));
    service.SetServiceUrl(server.BaseUrl().toString());
    const auto list = service.GetTemplateList(GoldenLogin(), 1, 2, "1=1", 200, GoldenIdentity());
    ASSERT_EQ(list.templates.size(), 2u);
    EXPECT_EQ(list.templates[0].templateRecordId, 5);
    EXPECT_EQ(list.templates[1].templateRecordId, 6);
    EXPECT_EQ(list.templates[0].templateName, "Pallet");
    EXPECT_TRUE(list.templates[1].templateName.isEmpty());
    EXPECT_TRUE(list.templates[0].templateDescription.isNull());
    EXPECT_EQ(list.templates[1].templateDescription, "d");
    EXPECT_TRUE(list.templates[0].isCheckedOut);
    EXPECT_FALSE(list.templates[1].isCheckedOut);
}

// The bases are an empty one, a port where normally nothing listens, a scheme that isn't HTTP and
// text that is no address. They must all end in the same exception with the same code.
TEST(SoapReplyFailures, NoServerOrNoAddressFailsTheCall) {
    for (const QString& base : {QString(), QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("ftp://127.0.0.1/x/"),
                                QStringLiteral("not an address")}) {
        SCOPED_TRACE(base.toStdString());
        TemplateWebService::CTemplateWebServiceT service(QString::fromUtf16(kDefaultServicesNamespace));
        service.SetServiceUrl(base);
        try {
            service.GetTemplateRevisableBins(GoldenLogin(), GoldenIdentity());
            ADD_FAILURE() << "the call should have failed";
        } catch (const OrvaneWebServices::Exception& e) {
            EXPECT_EQ(e.GetErrorCode(), -1);
        }
    }
}

} // namespace
