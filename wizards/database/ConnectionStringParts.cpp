/*
 * Writes key=value parts in the given order, separated by semicolons, and leaves out empty values.
 */
#include "wizards/database/ConnectionStringParts.h"

#include <QStringList>

QString JoinConnectionParts(const std::vector<std::pair<QString, QString>>& parts) {
    QStringList joined;
    for (const auto& [key, value] : parts) {
        if (value.isEmpty()) continue;
        const bool braces = value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                            value.front().isSpace() || value.back().isSpace();
        QString written = value;
        // Doubling a closing brace keeps it from ending the value: a}b is written as {a}}b}, and
        // a;b as {a;b}.
        if (braces) written = u'{' + written.replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
        joined << key + u'=' + written;
    }
    return joined.join(u';');
}
