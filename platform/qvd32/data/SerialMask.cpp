/*
 * Prints a number through a mask. ParseMask turns the mask into a list of items; Format counts the
 * placeholders among them, which fixes the digit each one receives, and then writes the items from
 * left to right. A mask without placeholders takes a shorter path that joins the literals and
 * appends the signed number.
 */
#include "qvd32/data/SerialMask.h"

#include <vector>

namespace {

struct Item {
    enum Kind { Placeholder, Literal, Quantity } kind;
    QChar ch;     // placeholder character
    QString text; // literal text
};

std::vector<Item> ParseMask(const QString& mask) {
    std::vector<Item> items;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '0' || c == '#' || c == '?') {
            items.push_back({Item::Placeholder, c, {}});
        } else if (c == '@') {
            items.push_back({Item::Quantity, {}, {}});
        } else if (c == '"') {
            const qsizetype close = mask.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? mask.size() : close; // an unclosed quote runs to the end
            items.push_back({Item::Literal, {}, mask.mid(i + 1, end - i - 1)});
            // Leaves i on the closing quote, which the loop's own increment then skips.
            i = end;
        } else {
            items.push_back({Item::Literal, {}, QString(c)});
        }
    }
    return items;
}

} // namespace

QString SerialMask::Format(const QString& mask, qint64 value, qint64 quantity) {
    const bool negative = value < 0;
    // The magnitude of INT64_MIN does not fit a qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    const QString quantityText = QString::number(quantity <= 0 ? 1 : quantity);
    const QString sign = negative ? QStringLiteral("-") : QString();

    const std::vector<Item> items = ParseMask(mask);
    qsizetype placeholders = 0;
    for (const Item& it : items)
        placeholders += it.kind == Item::Placeholder ? 1 : 0;

    if (placeholders == 0) {
        QString out;
        for (const Item& it : items)
            out += it.kind == Item::Quantity ? quantityText : it.text;
        return out + sign + digits;
    }

    // Placeholder k (0 = leftmost) holds digit index k - (placeholders - digits) when that is >= 0.
    const qsizetype offset = placeholders - digits.size();
    const QString extra = offset < 0 ? digits.left(-offset) : QString();
    QString out;
    bool signWritten = false;
    bool anyUsedBefore = false; // a placeholder before this point printed something
    qsizetype k = 0;            // placeholders seen
    // Digits and filling zeros go out through here, so the sign lands directly before the first
    // one: "000" with -7 prints "-007". Even the value 0 has one digit, so the sign cannot be
    // lost.
    auto writeDigit = [&](QString d) {
        if (!signWritten) {
            out += sign;
            signWritten = true;
        }
        out += d;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Item::Placeholder) {
            if (k == 0 && !extra.isEmpty()) writeDigit(extra);
            const qsizetype index = k - offset;
            if (index >= 0) {
                writeDigit(digits.mid(index, 1));
                anyUsedBefore = true;
            } else if (it.ch == '0') {
                writeDigit(QStringLiteral("0"));
                anyUsedBefore = true;
            }
            ++k;
            continue;
        }
        const QString text = it.kind == Item::Quantity ? quantityText : it.text;
        // Literals before the first placeholder or after the last fall outside this range and are
        // printed whatever the digits are.
        const bool betweenPlaceholders = k > 0 && k < placeholders;
        if (betweenPlaceholders && !anyUsedBefore) continue;
        out += text;
    }
    return out;
}
