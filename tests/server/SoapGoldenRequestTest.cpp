// Every request the program sends, byte for byte (headers and envelope) as kept in data/golden, and the
// spyne service, which checks requests against its schema, accepting each stored one.

#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/ServicesNamespace.h"
#include "server/soap/SoapHttpClient.h"
#include "server/soap/SoapReply.h"
#include "tests/server/support/CannedHttpServer.h"
#include "tests/server/support/GoldenRequests.h"
#include "tests/server/support/WorkflowServiceProcess.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Captures the request of each operation and compares it with a stored file, then posts the stored
// files to the spyne service and reads the replies. Both tests walk the same list from
// GoldenOperations. With QUORVI_UPDATE_SERVER_GOLDEN set, the first test writes the files instead
// of comparing, and the second then reads what it wrote.
const QString kGoldenNamespace = QString::fromUtf16(kDefaultServicesNamespace);

// A file that cannot be opened gives an empty array, which fails the comparison in the first test
// and stops the second.
QByteArray ReadGolden(const QString& operation) {
    QFile file(GoldenPath(operation));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SoapGoldenRequests, EachOperationSendsTheStoredBytes) {
    // Only the presence of the variable counts; even a value of 0 switches to writing.
    const bool update = qEnvironmentVariableIsSet("QUORVI_UPDATE_SERVER_GOLDEN");
    for (const GoldenOperation& op : GoldenOperations()) {
        SCOPED_TRACE(op.operation.toStdString());
        CannedHttpServer server;
        // An empty error reply is enough, because only the request matters. It spares a fitting
        // answer for each operation and makes every call end in the exception expected below.
        server.SetResponse("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        EXPECT_THROW(op.call(server.BaseUrl().toString(), kGoldenNamespace), OrvaneWebServices::Exception);
        ASSERT_EQ(server.Requests().size(), 1u);
        const QByteArray sent = CanonicalRequest(server.Requests().front());
        if (update) {
            QFile file(GoldenPath(op.operation));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(sent);
            // Comparing would only hold the file against the bytes just written to it.
            continue;
        }
        EXPECT_EQ(QString::fromUtf8(sent), QString::fromUtf8(ReadGolden(op.operation)));
        EXPECT_TRUE(sent.startsWith("POST /workflow/" + op.serviceFile.toUtf8() + " HTTP/1.1\r\n"));
        // The action is the namespace followed directly by the operation, within quotes that
        // belong to the header value.
        EXPECT_EQ(GoldenHeader(sent, "SOAPAction"), '"' + (kGoldenNamespace + op.operation).toUtf8() + '"');
        // The password travels only in its encoded form.
        EXPECT_FALSE(sent.contains(">label<"));
    }
}

TEST(SoapGoldenRequests, TheSpyneServiceAcceptsEveryStoredRequest) {
    WorkflowServiceProcess service;
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    SoapHttpClient http;
    for (const GoldenOperation& op : GoldenOperations()) {
        SCOPED_TRACE(op.operation.toStdString());
        const QByteArray golden = ReadGolden(op.operation);
        ASSERT_FALSE(golden.isEmpty());
        // Only the body is taken from the file; address and action are built anew, since the
        // stored request was addressed to the canned server.
        const QByteArray replyBytes = http.Post(QUrl(service.BaseAddress() + op.serviceFile),
                                                kGoldenNamespace + op.operation, GoldenBody(golden));
        const SoapReply reply = SoapReply::Read(replyBytes, op.operation);
        // This operation is judged by its Boolean result, not by an error code.
        if (op.operation == u"TemplateChangeOrderIsEnabled") {
            EXPECT_TRUE(reply.Bool(u"TemplateChangeOrderIsEnabledResult"));
            continue;
        }
        // The stored template record does not exist in a fresh store; everything else succeeds.
        const int expected = op.operation == u"DownloadTemplate" || op.operation == u"ReviseTemplate" ? 999 : 0;
        // Even 999 shows that the request was accepted, as the service got far enough to answer
        // with a code of its own.
        EXPECT_EQ(reply.Int(u"errorCode"), expected);
    }
}

} // namespace
