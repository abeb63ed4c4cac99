/*
 * Writes the three kinds of drag payload as plain UTF-8 text and reads them back. The readers
 * share one path: ToolboxPayloadLines checks size, encoding and characters and splits the lines,
 * then numbers and names are checked one by one, and ids and codes must be in the tables below.
 * Any failure makes the whole result nullopt, so a caller never gets part of a payload. The
 * writers check nothing.
 */
#include "app/toolbox/ToolboxDragData.h"

#include <QStringDecoder>

#include <array>

const QString ToolboxDragData::kItemMimeType = QStringLiteral("application/x-quorvi-toolbox-item");
const QString ToolboxDragData::kSymbologyMimeType = QStringLiteral("application/x-quorvi-symbology");
const QString ToolboxDragData::kFieldsMimeType = QStringLiteral("application/x-quorvi-datasource-fields");

namespace {

constexpr std::array kDroppableToolboxItems{32820, 32822, 32823, 32824,
                                            32825, 32826, 38839, ToolboxDragData::kComponentItemId};
constexpr std::array kTreeSymbologyCodes{
    0x00002, 0x10002, 0x20002, 0x30002, 3, 4,  0x00005, 0x10005, 0x20005, 0x00001, 0x10001, 0x20001, 6,
    0x00007, 0x10007, 0x20007, 8,       9, 12, 0x0000D, 0x1000D, 0x2000D, 15,      14,      10,      11};

// Strict UTF-8 lines split at '\n'; nullopt for oversized, invalid or control-laden text.
std::optional<QStringList> ToolboxPayloadLines(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > ToolboxDragData::kMaxBytes) return std::nullopt;
    // Stateless makes a multi-byte character cut off at the end an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is turned into the QString, so hasError means something
    // only after this line.
    const QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    // Newline and tab pass because they separate lines and fields. A carriage return is refused
    // like other control characters.
    for (const QChar c : text)
        if (c != u'\n' && c != u'\t' && (c.category() == QChar::Other_Control || c == QChar(0xFFFD)))
            return std::nullopt;
    // Empty parts are kept, so "32820\n" gives two lines and fails ReadItem's line count.
    return text.split(u'\n');
}

std::optional<int> ToolboxPayloadNumber(const QString& text) {
    // Ten digits are enough for the largest int, 2147483647. The digit test keeps out signs and
    // blanks, which toInt would accept, and toInt itself refuses 9999999999 as too large.
    if (text.isEmpty() || text.size() > 10) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool IsToolboxPayloadName(const QString& name) {
    // Length counts UTF-16 units. The tab test matters for an item's name; field names have
    // already been split at tabs.
    return !name.trimmed().isEmpty() && name.size() <= ToolboxDragData::kMaxNameLength && !name.contains(u'\t');
}

} // namespace

bool ToolboxDragData::IsDroppableItem(int id) {
    return std::find(kDroppableToolboxItems.begin(), kDroppableToolboxItems.end(), id) != kDroppableToolboxItems.end();
}

bool ToolboxDragData::IsSymbologyCode(int code) {
    return std::find(kTreeSymbologyCodes.begin(), kTreeSymbologyCodes.end(), code) != kTreeSymbologyCodes.end();
}

QByteArray ToolboxDragData::WriteItem(const Item& item) {
    QString text = QString::number(item.id);
    // A custom object named Logo becomes "39043\nLogo"; for other ids the name is left out.
    if (item.id == kComponentItemId) text += u'\n' + item.name;
    return text.toUtf8();
}

std::optional<ToolboxDragData::Item> ToolboxDragData::ReadItem(const QByteArray& bytes) {
    const std::optional<QStringList> lines = ToolboxPayloadLines(bytes);
    if (!lines || lines->isEmpty()) return std::nullopt;
    const std::optional<int> id = ToolboxPayloadNumber(lines->front());
    if (!id || !IsDroppableItem(*id)) return std::nullopt;
    Item item{*id, {}};
    // The line count must match the kind of item: exactly two for a custom object, exactly one for
    // the rest.
    if (*id == kComponentItemId) {
        if (lines->size() != 2 || !IsToolboxPayloadName(lines->at(1))) return std::nullopt;
        item.name = lines->at(1);
    } else if (lines->size() != 1) {
        return std::nullopt;
    }
    return item;
}

QByteArray ToolboxDragData::WriteSymbology(int code) {
    return QByteArray::number(code);
}

std::optional<int> ToolboxDragData::ReadSymbology(const QByteArray& bytes) {
    const std::optional<QStringList> lines = ToolboxPayloadLines(bytes);
    if (!lines || lines->size() != 1) return std::nullopt;
    const std::optional<int> code = ToolboxPayloadNumber(lines->front());
    // "65541" is 0x10005 and is accepted; "65539" is 0x10003, which is not in the table, and is
    // refused.
    if (!code || !IsSymbologyCode(*code)) return std::nullopt;
    return code;
}

QByteArray ToolboxDragData::WriteFields(const std::vector<Field>& fields) {
    QStringList lines;
    for (const Field& field : fields)
        lines << field.connection + u'\t' + field.table + u'\t' + field.field;
    return lines.join(u'\n').toUtf8();
}

std::optional<std::vector<ToolboxDragData::Field>> ToolboxDragData::ReadFields(const QByteArray& bytes) {
    const std::optional<QStringList> lines = ToolboxPayloadLines(bytes);
    if (!lines || lines->size() > kMaxFields) return std::nullopt;
    std::vector<Field> fields;
    // One bad line refuses the whole drop, even when the lines before it were good.
    for (const QString& line : *lines) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 3) return std::nullopt;
        for (const QString& part : parts)
            if (!IsToolboxPayloadName(part)) return std::nullopt;
        fields.push_back({parts[0], parts[1], parts[2]});
    }
    return fields;
}
