/*
 * Builds a SOAP request as text. The Add methods append elements to fields_ in call order, which
 * becomes the order on the wire, and Finish wraps them in the operation element, body and
 * envelope. Text is escaped as it is added, so fields_ always holds finished markup.
 */
#include "server/soap/SoapEnvelopeWriter.h"

#include "server/soap/SoapNamespaces.h"

SoapEnvelopeWriter::SoapEnvelopeWriter(QString servicesNamespace, QString operation)
    : namespace_(std::move(servicesNamespace)), operation_(std::move(operation)) {}

QString SoapEnvelopeWriter::EscapeText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            continue;
        case u'<':
            out += u"&lt;";
            continue;
        case u'>':
            out += u"&gt;";
            continue;
        case u'"':
            out += u"&quot;";
            continue;
        case u'\r':
            out += u"&#13;";
            continue; // a parser would turn a bare CR into LF
        default:
            break;
        }
        // A valid pair is copied whole and the index moves past its second half; U+1F600, stored
        // as D83D DE00, stays intact. A lone half falls through to the replacement below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        // XML 1.0 forbids most control characters even when escaped, so 0x01 becomes U+FFFD; one
        // left in would make the whole request unreadable to a parser.
        const bool allowed = u == u'\t' || u == u'\n' || (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF);
        out += allowed ? c : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

// Writes both arguments as they are, so the caller must escape the text; numbers, booleans and
// Base64 contain nothing to escape.
void SoapEnvelopeWriter::AddElement(QStringView name, const QString& escapedText) {
    fields_ += u'<';
    fields_ += name;
    fields_ += u'>';
    fields_ += escapedText;
    fields_ += u"</";
    fields_ += name;
    fields_ += u'>';
}

void SoapEnvelopeWriter::AddString(QStringView name, const std::optional<QString>& value) {
    // Null and empty differ on the wire: null is marked nil, while an empty string gives an
    // element with no text. The xsi prefix is declared in Finish.
    if (!value) {
        fields_ += u'<';
        fields_ += name;
        fields_ += u" xsi:nil=\"true\" />";
        return;
    }
    AddElement(name, EscapeText(*value));
}

void SoapEnvelopeWriter::AddInt(QStringView name, int value) {
    AddElement(name, QString::number(value));
}

void SoapEnvelopeWriter::AddBool(QStringView name, bool value) {
    AddElement(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SoapEnvelopeWriter::AddBase64(QStringView name, const QByteArray& bytes) {
    AddElement(name, QString::fromLatin1(bytes.toBase64()));
}

QByteArray SoapEnvelopeWriter::Finish() const {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    xml += QStringLiteral("<soap:Envelope xmlns:soap=\"%1\" xmlns:xsi=\"%2\" xmlns:xsd=\"%3\" xmlns:soapenc=\"%4\">")
               .arg(QString::fromUtf16(soapns::kEnvelope), QString::fromUtf16(soapns::kSchemaInstance),
                    QString::fromUtf16(soapns::kSchema), QString::fromUtf16(soapns::kEncoding));
    xml += QStringLiteral("<soap:Body>");
    // The namespace is an attribute value here, which is why EscapeText also covers quotes.
    const QString opening = QStringLiteral("<%1 xmlns=\"%2\"").arg(operation_, EscapeText(namespace_));
    // The fields are joined with + and not passed through arg, so a "%1" in a user's text stays as
    // typed.
    if (fields_.isEmpty())
        xml += opening + QStringLiteral(" />");
    else
        xml += opening + QStringLiteral(">") + fields_ + QStringLiteral("</%1>").arg(operation_);
    xml += QStringLiteral("</soap:Body></soap:Envelope>");
    // Must match the encoding named in the XML declaration.
    return xml.toUtf8();
}
