// The rules every server call shares: the endpoint of a service, the message of each error code with its
// icon, and the layer names read from the label service's text.

#include "framework/testing/message_script.h"
#include "server/layers/ServerLayerNames.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/ServiceEndpoint.h"
#include "server/soap/SoapEnvelopeWriter.h"

#include <gtest/gtest.h>

namespace {

// Checks small functions that need no server, mostly with tables of input and expected result.
// They join a base address with a service file, turn an error code into a text and optionally a
// message box, read layer names from XML and escape text for an envelope. The tests share no
// state. A MessageScript stands in for the screen and must be told the expected message before
// GetErrorMessage is called with true.
TEST(ServerEndpoint, TheBaseAddressIsFollowedByTheServiceFile) {
    // Only the last segment of this address may show up in the results; host and folders come from
    // the base.
    const QString templateDefault = QStringLiteral("http://localhost/OrvaneWorkflow/TemplateSvc.asmx");
    // A slash is added only where the base has none at its end, so kdw and kdw/ give the same
    // endpoint while kdw// keeps both of its slashes. An empty base leaves just the file with its
    // slash.
    const struct {
        const char* base;
        const char* endpoint;
    } cases[] = {
        {"http://srv.example/kdw/", "http://srv.example/kdw/TemplateSvc.asmx"},
        {"http://srv.example/kdw", "http://srv.example/kdw/TemplateSvc.asmx"},
        {"http://srv.example/kdw//", "http://srv.example/kdw//TemplateSvc.asmx"},
        {"https://srv.example:8443/", "https://srv.example:8443/TemplateSvc.asmx"},
        {"", "/TemplateSvc.asmx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceEndpoint(templateDefault, c.base).toString(), QString::fromUtf8(c.endpoint)) << c.base;
    // The segment keeps its leading slash; text without any slash comes back whole.
    EXPECT_EQ(GetUrlLastSegment("/a/b/CommonSvc.asmx"), "/CommonSvc.asmx");
    EXPECT_EQ(GetUrlLastSegment("CommonSvc.asmx"), "CommonSvc.asmx");
    // The open bracket makes the default address invalid, and that throws even though the base is
    // fine.
    EXPECT_THROW(ServiceEndpoint("http://[bad/x.asmx", "http://srv/"), OrvaneWebServices::Exception);
}

TEST(ServerErrorMessages, EachCodeShowsItsStringWithItsIcon) {
    // Codes 410, 450 and 455 are the only ones with the information icon. Both -1 and 999 end at
    // message 383, the fallback.
    const struct {
        int code;
        unsigned id;
        bool information;
    } cases[] = {
        {110, 374, false}, {120, 375, false}, {405, 391, false},   {407, 376, false},   {409, 377, false},
        {410, 378, true},  {420, 379, false}, {450, 380, true},    {455, 381, true},    {457, 394, false},
        {480, 393, false}, {485, 382, false}, {660, 61456, false}, {661, 61451, false}, {663, 61455, false},
        {-1, 383, false},  {999, 383, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // New for each code, so the count of shown messages starts at zero.
        fw::test::MessageScript script;
        script.Expect(c.id);
        const QString text = OrvaneWebServices::Exception(c.code).GetErrorMessage(true);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(script.Shown()[0].text, text);
        EXPECT_EQ(script.Shown()[0].flags & fw::MB_ICONMASK, c.information ? fw::MB_ICONINFORMATION : fw::MB_ICONERROR);
        EXPECT_EQ(OrvaneWebServices::Exception(c.code).IsCheckInOutError(), c.information);
    }
}

TEST(ServerErrorMessages, InsertsAndCodesGoIntoTheFormattedMessages) {
    fw::test::MessageScript script;
    // Message 661 uses both inserts. Message 663 below uses only the first, so its x does not
    // appear.
    EXPECT_EQ(OrvaneWebServices::Exception(661, "ECO Number", "ECO-17").GetErrorMessage(false),
              "ECO Number may not have duplicates and 'ECO-17' already exists.  Please enter another value.");
    EXPECT_EQ(OrvaneWebServices::Exception(663, "ECO Number", "x").GetErrorMessage(false), "ECO Number is disabled.");
    // Codes that share the fallback message can be told apart only by the number at its end.
    EXPECT_TRUE(OrvaneWebServices::Exception(999).GetErrorMessage(false).endsWith("(Error Code: 999)"));
    EXPECT_TRUE(OrvaneWebServices::Exception(-1).GetErrorMessage(false).endsWith("(Error Code: -1)"));
    EXPECT_TRUE(OrvaneWebServices::Exception(-1).GetErrorMessage(false).startsWith(
        "An error ocurred while accessing Orvane Workflow.  Make sure that:\n\n1.  You are connected"));
    EXPECT_TRUE(script.Shown().empty()); // show false shows nothing
}

TEST(ServerLayerNames, LayerElementsAtAnyDepthInDocumentOrder) {
    // Names found before an error stay in the list: a second Layer without a name fails with A
    // already kept, and so does a missing end tag. The XML declaration and the DOCTYPE are refused
    // before any name is read.
    const struct {
        const char* xml;
        bool ok;
        QStringList names;
    } cases[] = {
        {"<Layers/>", true, {}},
        {"<Groups><Layer name=\"English\"/><G><Layer name='French'><Layer name=\"Inner\"/></Layer></G>"
         "<Layer name=\"English\"/></Groups>",
         true,
         {"English", "French", "Inner", "English"}},
        {"<Layers><Layer name=\"A\"/><Layer/><Layer name=\"C\"/></Layers>", false, {"A"}},
        {"<?xml version=\"1.0\"?><Layers><Layer name=\"A\"/></Layers>", false, {}},
        {"<Layers><Layer name=\"A\"/>", false, {"A"}},
        {"<!DOCTYPE L [<!ENTITY e \"x\">]><Layers><Layer name=\"&e;\"/></Layers>", false, {}},
        {"<Layers><Layer name=\"&lt;Tab&amp;Co&gt;\"/></Layers>", true, {"<Tab&Co>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // An old entry shows that the list is cleared even when parsing fails at once.
        QStringList names{"stale"};
        EXPECT_EQ(ParseLayerNames(QString::fromUtf8(c.xml), names), c.ok);
        EXPECT_EQ(names, c.names);
    }
}

TEST(SoapEnvelope, TextIsEscapedAndCharactersXmlCannotCarryAreReplaced) {
    // A carriage return is written as a character reference because an XML parser would otherwise
    // turn it into a line feed. Line feed and tab pass unchanged.
    EXPECT_EQ(SoapEnvelopeWriter::EscapeText(u"a<b>&\"c\"\r\n\t"), "a&lt;b&gt;&amp;&quot;c&quot;&#13;\n\t");
    // XML 1.0 allows neither the control character 1 nor half a surrogate pair; each becomes one
    // replacement character.
    EXPECT_EQ(SoapEnvelopeWriter::EscapeText(QString(QChar(0x01)) + QChar(0xD800) + "x"),
              QString::fromUtf16(u"\uFFFD\uFFFDx"));
    // A complete surrogate pair is a valid character and must not be replaced half by half.
    EXPECT_EQ(SoapEnvelopeWriter::EscapeText(QString::fromUtf8("\xF0\x9F\x98\x80")),
              QString::fromUtf8("\xF0\x9F\x98\x80"));
}

} // namespace
