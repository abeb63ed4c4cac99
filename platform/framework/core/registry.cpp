/*
 * Parses a registry text file in .reg form into nested hashes and answers key and value lookups
 * from them. Opening a key by hive reads the file anew, while keys opened below it share that
 * snapshot, so a later edit of the file shows only after another open by hive. Names are
 * case-folded both when stored and when looked up, and both sides must keep folding alike. A line
 * that cannot be parsed is passed over instead of failing the load.
 */
#include "framework/core/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

namespace fw::reg {

struct Key::Data {
    // Only keys with a section of their own are entries. With just [A\B] in the file, A exists
    // merely as a prefix of that entry.
    QHash<QString, QHash<QString, Value>> sections; // folded key path → folded value name → value
};

namespace {

// Returned by reference so that OverrideForTests can write the same string SourcePath reads.
QString& TestOverride() {
    static QString path;
    return path;
}

QString Fold(QStringView text) {
    return text.toString().toCaseFolded();
}

QString HiveName(Hive hive) {
    switch (hive) {
    case Hive::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Hive::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Hive::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return {};
}

// Section names may use the short hive names and stray separators; keys are kept in one form.
QString NormalizePath(QStringView path) {
    QStringList parts;
    for (QStringView part : path.split(u'\\', Qt::SkipEmptyParts))
        parts << part.trimmed().toString();
    if (parts.isEmpty()) return {};
    static const std::pair<const char*, const char*> shortNames[] = {
        {"HKLM", "HKEY_LOCAL_MACHINE"}, {"HKCU", "HKEY_CURRENT_USER"}, {"HKCR", "HKEY_CLASSES_ROOT"}};
    // Only the first part is a hive, so a deeper key that happens to be named HKLM keeps its name.
    for (const auto& [shortName, longName] : shortNames)
        if (parts.front().compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0) parts.front() = longName;
    return parts.join(u'\\');
}

// "text" with \\ and \" escapes; pos is just past the opening quote. Returns false when unterminated.
bool ReadQuoted(QStringView line, qsizetype& pos, QString& out) {
    for (; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        // Steps over the backslash so that the next character is taken literally and an escaped
        // quote does not end the text. A backslash at the very end of the line stands for itself.
        if (c == u'\\' && pos + 1 < line.size()) ++pos;
        out += line[pos];
    }
    return false;
}

// Reads comma-separated hex bytes: 09,04 gives 0x09 0x04. Empty items are skipped, so a trailing
// comma does no harm, but one bad item or one above FF rejects the whole list.
std::optional<QByteArray> ParseHexBytes(QStringView text) {
    QByteArray bytes;
    for (QStringView item : text.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.isEmpty()) continue;
        bool ok = false;
        const uint byte = item.toUInt(&ok, 16);
        if (!ok || byte > 0xFF) return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

std::optional<Value> ParseData(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'"')) {
        qsizetype pos = 1;
        QString s;
        // Whatever follows the closing quote is not looked at, which lets a comment stand behind a
        // string.
        if (!ReadQuoted(text, pos, s)) return std::nullopt;
        QByteArray bytes;
        bytes.reserve((s.size() + 1) * 2);
        // Low byte first, then a two-byte terminator: "A" becomes 41 00 00 00.
        for (QChar c : s) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        bytes.append(2, '\0');
        return Value{REG_SZ, bytes};
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint32_t v = text.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        // Stored low byte first whatever the machine's own order: dword:00000409 becomes 09 04 00
        // 00.
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((v >> (8 * i)) & 0xFF);
        return Value{REG_DWORD, bytes};
    }
    if (text.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
        // hex:… is REG_BINARY; hex(n):… keeps the type n, as .reg files write other types.
        uint32_t type = REG_BINARY;
        qsizetype colon = text.indexOf(u':');
        if (colon < 0) return std::nullopt;
        // The part between "hex" and the colon: empty for hex:, "(7)" for hex(7):. The number in
        // the brackets is read as hexadecimal.
        QStringView head = text.left(colon).mid(3);
        if (!head.isEmpty()) {
            if (!head.startsWith(u'(') || !head.endsWith(u')')) return std::nullopt;
            bool ok = false;
            type = head.mid(1, head.size() - 2).toUInt(&ok, 16);
            if (!ok) return std::nullopt;
        }
        auto bytes = ParseHexBytes(text.mid(colon + 1));
        if (!bytes) return std::nullopt;
        return Value{type, *bytes};
    }
    return std::nullopt;
}

std::shared_ptr<const Key::Data> Load() {
    QFile file(SourcePath());
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QString content = QString::fromUtf8(file.readAll());
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);

    auto data = std::make_shared<Key::Data>();
    QHash<QString, Value>* section = nullptr;
    QString pending; // a hex list continued on the next line with a trailing backslash
    for (QStringView raw : QStringView(content).split(u'\n')) {
        // Trimming also removes the carriage return of a CRLF line end.
        QString line = pending + raw.trimmed().toString();
        pending.clear();
        if (line.endsWith(u'\\') && line.contains(QLatin1String("=hex"), Qt::CaseInsensitive)) {
            line.chop(1);
            pending = line;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            // Cleared first, so values under a malformed header are dropped and do not land in the
            // section before it.
            section = nullptr;
            if (!line.endsWith(u']')) continue;
            const QString path = NormalizePath(QStringView(line).mid(1, line.size() - 2));
            // A section that appears twice adds to the same entry. The pointer stays valid because
            // the outer hash grows only here, where the pointer is set anew.
            if (!path.isEmpty()) section = &data->sections[Fold(path)];
            continue;
        }
        if (!section) continue; // a header line such as "Windows Registry Editor Version 5.00"
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            // The default value is stored under an empty name, so Query with an empty name finds
            // it.
            pos = 1;
        } else if (line.startsWith(u'"')) {
            pos = 1;
            if (!ReadQuoted(line, pos, name)) continue;
        } else {
            continue;
        }
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != u'=') continue;
        // When a name is repeated within a section, the last value that parses wins.
        if (auto value = ParseData(QStringView(line).mid(pos + 1))) section->insert(Fold(name), *value);
    }
    return data;
}

bool KeyExists(const Key::Data& data, const QString& path) {
    const QString folded = Fold(path);
    if (data.sections.contains(folded)) return true;
    // The closing backslash keeps a section Software2 from making the key Software exist.
    const QString prefix = folded + u'\\';
    for (auto it = data.sections.keyBegin(); it != data.sections.keyEnd(); ++it)
        if (it->startsWith(prefix)) return true;
    return false;
}

} // namespace

std::optional<Key> Key::Open(Hive hive, QStringView subKey) {
    auto data = Load();
    if (!data) return std::nullopt;
    // The hive itself goes through OpenSub too, so an empty subKey opens the hive, provided the
    // file has a section at or below it.
    return Key(std::move(data), HiveName(hive)).OpenSub(subKey);
}

std::optional<Key> Key::OpenSub(QStringView name) const {
    const QString path = NormalizePath(path_ + u'\\' + name.toString());
    if (!KeyExists(*data_, path)) return std::nullopt;
    // The path keeps the spelling it was opened with; folding happens only at lookup.
    return Key(data_, path);
}

std::optional<Value> Key::Query(QStringView name) const {
    const auto section = data_->sections.constFind(Fold(path_));
    // An open key may have no section of its own, only keys below it; it then has no values.
    if (section == data_->sections.constEnd()) return std::nullopt;
    const auto value = section->constFind(Fold(name));
    if (value == section->constEnd()) return std::nullopt;
    return *value;
}

QString Key::QueryString(const Value& value) {
    QString text;
    const QByteArray& b = value.bytes;
    // Works on the bytes whatever the value's type, and ignores an odd last byte: 41 00 42 gives
    // "A". The uchar casts keep bytes above 0x7F from being sign-extended into the other half of
    // the unit.
    for (qsizetype i = 0; i + 1 < b.size(); i += 2) {
        const char16_t unit = char16_t(uchar(b[i]) | (uchar(b[i + 1]) << 8));
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

QString SourcePath() {
    if (!TestOverride().isEmpty()) return TestOverride();
    const QString fromEnv = qEnvironmentVariable("QUORVI_REGISTRY");
    // Taken without checking that the file exists, so a wrong path makes Load fail and does not
    // fall back to the files below.
    if (!fromEnv.isEmpty()) return fromEnv;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) {
        const QString user = QDir(config).filePath(QStringLiteral("QuorviStudio/registry.ini"));
        if (QFile::exists(user)) return user;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("registry.ini"));
}

void OverrideForTests(const QString& iniPath) {
    TestOverride() = iniPath;
}

} // namespace fw::reg
