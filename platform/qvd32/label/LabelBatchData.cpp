/*
 * Reads a batch of label records from XML and answers queries on them. Parse follows the nesting
 * depth: 1 is LabelData, 2 a Label with its quantity, 3 a Field with name and text. Records are
 * collected locally and replace the stored ones only after the whole text has been read, so a
 * failed Parse leaves the earlier batch in place. TotalQuantity and FindValue then work on the
 * stored records.
 */
#include "qvd32/label/LabelBatchData.h"

#include <QXmlStreamReader>

namespace {
// A missing attribute means 1. If present, it must be a whole number from 1 to kMaxQuantity; "0"
// or "2x" fails the parse.
bool ReadQuantity(const QXmlStreamAttributes& attributes, int& quantity) {
    quantity = 1;
    if (!attributes.hasAttribute(QLatin1String("quantity"))) return true;
    bool ok = false;
    const int q = attributes.value(QLatin1String("quantity")).toString().trimmed().toInt(&ok);
    if (!ok || q < 1 || q > LabelBatchData::kMaxQuantity) return false;
    quantity = q;
    return true;
}
} // namespace

bool LabelBatchData::Parse(const QString& xml) {
    // Blank text counts as an empty batch, not as an error.
    if (xml.trimmed().isEmpty()) {
        records_.clear();
        return true;
    }
    QXmlStreamReader reader(xml);
    std::vector<Record> records;
    int depth = 0;
    bool sawRoot = false;
    Record current;
    QString fieldName;
    QString fieldText;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
        // Predefined entities arrive as plain characters, so refusing these tokens does not affect
        // them.
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement: {
            ++depth;
            const auto name = reader.name();
            if (depth == 1) {
                if (name != QLatin1String("LabelData") || sawRoot) return false;
                sawRoot = true;
            } else if (depth == 2) {
                if (name != QLatin1String("Label")) return false;
                current = Record();
                if (!ReadQuantity(reader.attributes(), current.quantity)) return false;
            } else if (depth == 3) {
                if (name != QLatin1String("Field") || !reader.attributes().hasAttribute(QLatin1String("name")))
                    return false;
                fieldName = reader.attributes().value(QLatin1String("name")).toString();
                fieldText.clear();
            } else {
                return false; // a field holds text only
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // depth still counts the closing element here, so it is lowered afterwards.
            if (depth == 3) current.fields.emplace_back(fieldName, fieldText);
            if (depth == 2) records.push_back(std::move(current));
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // One field's text can arrive in several tokens, for example around CDATA, so it is
            // appended.
            if (depth == 3)
                fieldText += reader.text();
            else if (!reader.isWhitespace())
                return false;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !sawRoot) return false;
    records_ = std::move(records);
    return true;
}

qint64 LabelBatchData::TotalQuantity() const {
    qint64 total = 0;
    for (const Record& r : records_)
        total += r.quantity;
    return total;
}

bool LabelBatchData::FindValue(int record, const QString& field, QString& value) const {
    if (record < 0 || record >= int(records_.size())) return false;
    // If a name occurs twice the first field wins; value is untouched when nothing matches.
    for (const auto& [name, text] : records_[size_t(record)].fields) {
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            value = text;
            return true;
        }
    }
    return false;
}
