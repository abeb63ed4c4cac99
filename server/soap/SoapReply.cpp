/*
 * Turns a reply envelope into a table of named fields and converts them to C++ types on request.
 * Read walks the XML once: it checks the envelope, moves on to the body, then stores the children
 * of the response element as text plus any items inside them. The accessors parse that text only
 * when asked, so a value of the wrong type fails there and not in Read. Both report what they
 * cannot use through SoapThrowUnusableReply.
 */
#include "server/soap/SoapReply.h"

#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/SoapNamespaces.h"

#include <QXmlStreamReader>

namespace {

[[noreturn]] void SoapThrowUnusableReply() {
    throw OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure);
}

// A missing attribute gives an empty view and so counts as not nil.
bool SoapIsNil(const QXmlStreamReader& xml) {
    const QStringView nil = xml.attributes().value(QString::fromUtf16(soapns::kSchemaInstance), QStringLiteral("nil"));
    return nil.trimmed() == u"true" || nil.trimmed() == u"1";
}

// Moves to the next start or end element, refusing what the reply must not hold.
QXmlStreamReader::TokenType SoapNextElementToken(QXmlStreamReader& xml, QString* text) {
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            return xml.tokenType();
        case QXmlStreamReader::Characters:
            // Appended, because a comment can split one run of text into several tokens. With a
            // null pointer the text is dropped.
            if (text) *text += xml.text();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        // Malformed or cut-off XML arrives as this token.
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            SoapThrowUnusableReply();
        default:
            break; // declaration, comments, processing instructions
        }
    }
}

// The current element and everything inside it; only blanks and comments may come between elements.
void SoapSkipElement(QXmlStreamReader& xml) {
    // Counts the open elements, the current one included: for an element holding one child it goes
    // 1, 2, 1, 0 and the reader stops on the outer end tag. A 65th open element is refused.
    for (int depth = 1; depth > 0;) {
        if (SoapNextElementToken(xml, nullptr) == QXmlStreamReader::StartElement) {
            if (++depth > 64) SoapThrowUnusableReply();
        } else {
            --depth;
        }
    }
}

// Reads the element the reader stands on, through its end tag. Children are read by a recursive
// call that passes null for items, so an item with an element of its own is refused and arrays are
// one level deep. hadChildren is only ever set to true here; the caller starts it at false.
SoapReply::Value SoapReadLeaf(QXmlStreamReader& xml, bool* hadChildren, std::vector<SoapReply::Value>* items) {
    SoapReply::Value value;
    // The attributes belong to the start tag, so they are read before the reader moves on.
    value.nil = SoapIsNil(xml);
    for (;;) {
        // New in each round: text in front of a child is dropped, and only the run before the end
        // tag is kept.
        QString text;
        if (SoapNextElementToken(xml, &text) == QXmlStreamReader::EndElement) {
            value.text += text;
            return value;
        }
        // An array item: the field's own text is then only blanks between the items.
        if (!items) SoapThrowUnusableReply();
        // Tested before the item is read, so items never grows past kMaxArrayItems.
        if (qsizetype(items->size()) >= SoapReply::kMaxArrayItems) SoapThrowUnusableReply();
        *hadChildren = true;
        bool nested = false;
        items->push_back(SoapReadLeaf(xml, &nested, nullptr));
    }
}

} // namespace

SoapReply SoapReply::Read(const QByteArray& envelope, QStringView operation) {
    if (envelope.size() > kMaxReplyBytes) SoapThrowUnusableReply();
    const QString envelopeNs = QString::fromUtf16(soapns::kEnvelope);
    QXmlStreamReader xml(envelope);
    // QXmlStreamReader resolves no external entity; a DTD is refused outright below.
    if (SoapNextElementToken(xml, nullptr) != QXmlStreamReader::StartElement || xml.name() != u"Envelope" ||
        xml.namespaceUri() != envelopeNs)
        SoapThrowUnusableReply();

    // Find soap:Body, skipping a header.
    for (;;) {
        // An end element here closes the envelope itself, which then had no Body.
        if (SoapNextElementToken(xml, nullptr) != QXmlStreamReader::StartElement) SoapThrowUnusableReply();
        if (xml.namespaceUri() == envelopeNs && xml.name() == u"Body") break;
        SoapSkipElement(xml);
    }
    // An end element here means that the Body is empty.
    if (SoapNextElementToken(xml, nullptr) != QXmlStreamReader::StartElement) SoapThrowUnusableReply();
    // Only the local name is compared, not the namespace: operation "Foo" needs an element named
    // "FooResponse".
    if (xml.name() != operation.toString() + QStringLiteral("Response"))
        SoapThrowUnusableReply(); // a fault or another answer

    SoapReply reply;
    for (;;) {
        // SoapReadLeaf consumes the field's own end tag, so an end element seen here closes the
        // response element.
        if (SoapNextElementToken(xml, nullptr) == QXmlStreamReader::EndElement) break;
        // Copied now, because reading the field moves the reader on to other names.
        const QString name = xml.name().toString();
        Field field;
        bool hadChildren = false;
        field.value = SoapReadLeaf(xml, &hadChildren, &field.items);
        // An array field still holds the text after its last item, such as a line break and
        // indentation.
        if (hadChildren) field.value.text.clear();
        // The first field of a name counts; a repeated one is read and dropped.
        if (!reply.fields_.contains(name)) reply.fields_.insert(name, std::move(field));
    }
    // The rest of the envelope must be well formed too.
    while (!xml.atEnd()) {
        // Uses readNext directly, since SoapNextElementToken would throw at the normal end of the
        // document.
        if (xml.readNext() == QXmlStreamReader::DTD) SoapThrowUnusableReply();
    }
    // atEnd() is true after an error as well, so the loop's end alone does not prove the XML well
    // formed.
    if (xml.hasError()) SoapThrowUnusableReply();
    return reply;
}

// The reference points into fields_, so it must not outlive the reply.
const SoapReply::Field& SoapReply::FieldNamed(QStringView name) const {
    const auto it = fields_.constFind(name.toString());
    if (it == fields_.cend()) SoapThrowUnusableReply();
    return *it;
}

std::optional<int> SoapReply::ParseInt(QStringView text) {
    bool ok = false;
    // toInt also reports overflow: "2147483647" is read, while "2147483648" and an empty text give
    // no value.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<bool> SoapReply::ParseBool(QStringView text) {
    // The comparison is case-sensitive: "True" gives no value.
    const QStringView t = text.trimmed();
    if (t == u"true" || t == u"1") return true;
    if (t == u"false" || t == u"0") return false;
    return std::nullopt;
}

std::optional<QByteArray> SoapReply::DecodeBase64(QStringView text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace()) continue;
        // The cast below keeps only the low byte, so U+0141 would otherwise pass as 0x41, the
        // letter A.
        if (c.unicode() > 0x7F) return std::nullopt;
        compact += char(c.unicode());
    }
    // By default Qt skips characters outside the alphabet; this option makes them an error.
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return std::move(*decoded);
}

QString SoapReply::String(QStringView name) const {
    const Field& field = FieldNamed(name);
    if (field.value.nil) return {};
    if (!field.items.empty()) SoapThrowUnusableReply();
    // Null is kept for nil, so an element that is present but empty must come back as an empty,
    // non-null string.
    return field.value.text.isNull() ? QStringLiteral("") : field.value.text;
}

int SoapReply::Int(QStringView name) const {
    const Field& field = FieldNamed(name);
    // Nil, an array and unreadable digits all end as nullopt, so one test below covers the three.
    const auto value = field.value.nil || !field.items.empty() ? std::nullopt : ParseInt(field.value.text);
    if (!value) SoapThrowUnusableReply();
    return *value;
}

bool SoapReply::Bool(QStringView name) const {
    const Field& field = FieldNamed(name);
    const auto value = field.value.nil || !field.items.empty() ? std::nullopt : ParseBool(field.value.text);
    if (!value) SoapThrowUnusableReply();
    return *value;
}

QByteArray SoapReply::Base64(QStringView name) const {
    const Field& field = FieldNamed(name);
    if (field.value.nil) return {};
    if (!field.items.empty()) SoapThrowUnusableReply();
    auto bytes = DecodeBase64(field.value.text);
    if (!bytes) SoapThrowUnusableReply();
    return std::move(*bytes);
}

// A field without child elements gives an empty vector, and its own text is ignored.
std::vector<QString> SoapReply::StringArray(QStringView name) const {
    const Field& field = FieldNamed(name);
    std::vector<QString> out;
    out.reserve(field.items.size());
    // A nil item keeps its place as a null string, so index n is still the reply's item n.
    for (const Value& item : field.items)
        out.push_back(item.nil ? QString() : item.text);
    return out;
}

std::vector<int> SoapReply::IntArray(QStringView name) const {
    const Field& field = FieldNamed(name);
    std::vector<int> out;
    out.reserve(field.items.size());
    for (const Value& item : field.items) {
        const auto value = item.nil ? std::nullopt : ParseInt(item.text);
        // One nil or unreadable item fails the whole call; skipping it would shift the items
        // behind it.
        if (!value) SoapThrowUnusableReply();
        out.push_back(*value);
    }
    return out;
}

std::vector<bool> SoapReply::BoolArray(QStringView name) const {
    const Field& field = FieldNamed(name);
    std::vector<bool> out;
    out.reserve(field.items.size());
    for (const Value& item : field.items) {
        const auto value = item.nil ? std::nullopt : ParseBool(item.text);
        if (!value) SoapThrowUnusableReply();
        out.push_back(*value);
    }
    return out;
}
