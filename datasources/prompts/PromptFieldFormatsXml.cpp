#include "datasources/prompts/PromptFieldFormats.h"

#include <QXmlStreamReader>

namespace {

// A file has a handful of formats; a bound keeps a hostile file from costing more than it is worth.
constexpr int kMaxPromptFormats = 10000;

} // namespace

std::optional<TPromptFieldFormatList> ParsePromptFieldFormats(const QString& text) {
    QString body = text;
    if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
    // The declaration may name the encoding the file had on disk; the text is decoded already.
    if (body.startsWith(QStringLiteral("<?xml"), Qt::CaseInsensitive)) {
        const qsizetype end = body.indexOf(QStringLiteral("?>"));
        body.remove(0, end < 0 ? body.size() : end + 2);
    }
    TPromptFieldFormatList formats;
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) return std::nullopt; // no document types, no entities of its own
        if (token != QXmlStreamReader::StartElement || reader.name() != QLatin1String("PromptFieldFormat")) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const char* required : {"name", "description", "example", "disableMaxLength", "regex"})
            if (!attributes.hasAttribute(QLatin1String(required))) return std::nullopt;
        if (formats.size() >= size_t(kMaxPromptFormats)) return std::nullopt;
        TPromptFieldFormat format;
        format.name = attributes.value(QLatin1String("name")).toString();
        format.description = attributes.value(QLatin1String("description")).toString();
        format.example = attributes.value(QLatin1String("example")).toString();
        format.disableMaxLength =
            attributes.value(QLatin1String("disableMaxLength")).compare(QLatin1String("true"), Qt::CaseInsensitive) ==
            0;
        format.regex = attributes.value(QLatin1String("regex")).toString();
        formats.push_back(std::move(format));
    }
    // An empty text has no document and gives no formats; broken XML is refused.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) return std::nullopt;
    if (reader.hasError() && !body.trimmed().isEmpty()) return std::nullopt;
    return formats;
}
