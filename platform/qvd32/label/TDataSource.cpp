/*
 * Keeps a connection's name and settings, opens the connection on demand and parses the connection
 * string. SplitConnectionString is the one parser behind both value lookup and secret removal, so
 * the two agree on where a part ends. The open connection belongs to the current string: changing
 * the string through SetConnectionString drops it, and the next GetConnection asks the factory
 * again.
 */
#include "qvd32/label/TDataSource.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

#include "qvd32/data/IDatabaseConnection.h"

#include <QStringList>

FW_IMPLEMENT_SERIAL(TDataSource, fw::Object, LabelStream::kSchema)

namespace {

struct Part {
    QString key;   // trimmed
    QString value; // unquoted
    QString raw;   // as written, without the separator
};

// "key=value" parts separated by ';'; a value in braces may hold ';' and '}}' stands for '}'.
std::vector<Part> SplitConnectionString(const QString& text) {
    // For "PWD={a;b}}c};X=1" the first part has the key PWD, the value "a;b}c" and the raw text
    // "PWD={a;b}}c}"; the second has key X and value 1.
    std::vector<Part> parts;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        Part part;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        part.key = text.mid(start, i - start).trimmed();
        if (i < n && text[i] == u'=') {
            ++i;
            qsizetype v = i;
            // Only looks ahead for a brace. Without one, i stays just behind the '=' and trimming
            // removes the blanks later.
            while (v < n && text[v].isSpace())
                ++v;
            if (v < n && text[v] == u'{') {
                i = v + 1;
                while (i < n) {
                    if (text[i] == u'}') {
                        if (i + 1 < n && text[i + 1] == u'}') {
                            part.value += u'}';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    part.value += text[i++];
                }
                // Text between the closing brace and the next ';' is left out of the value but
                // stays in raw.
                while (i < n && text[i] != u';')
                    ++i; // anything after the closing brace
            } else {
                const qsizetype vs = i;
                while (i < n && text[i] != u';')
                    ++i;
                part.value = text.mid(vs, i - vs).trimmed();
            }
        }
        part.raw = text.mid(start, i - start);
        // Blank parts, as from ";;", are dropped. A part without '=' is kept with an empty value.
        if (!part.raw.trimmed().isEmpty()) parts.push_back(std::move(part));
        // Without stepping over the separator the next round would start on it and never advance.
        if (i < n && text[i] == u';') ++i;
    }
    return parts;
}

bool IsSecretKey(const QString& key) {
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

} // namespace

TDataSource::TDataSource() = default;

TDataSource::TDataSource(const QString& name, const QString& connectionString)
    : name_(name), connectionString_(connectionString) {}

TDataSource::TDataSource(const TDataSource& other)
    : fw::Object(other), name_(other.name_), connectionString_(other.connectionString_) {}

TDataSource& TDataSource::operator=(const TDataSource& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    // Going through the setter closes this object's connection when the string differs; with an
    // equal string it stays open.
    SetConnectionString(other.connectionString_);
    return *this;
}

TDataSource::~TDataSource() = default;

void TDataSource::SetConnectionString(const QString& connectionString) {
    if (connectionString == connectionString_) return;
    connectionString_ = connectionString;
    connection_.reset();
}

TDataSource::ConnectionFactory& TDataSource::Factory() {
    // Built on first use, so a factory can be installed whatever the order in which static objects
    // are initialized.
    static ConnectionFactory factory;
    return factory;
}

void TDataSource::SetConnectionFactory(ConnectionFactory factory) {
    Factory() = std::move(factory);
}

IDatabaseConnection* TDataSource::GetConnection() {
    // A null result is not remembered, so a failed opening is tried again on the next call.
    if (!connection_ && Factory()) connection_ = Factory()(connectionString_);
    return connection_.get();
}

void TDataSource::CloseConnection() {
    connection_.reset();
}

bool TDataSource::IsServerConnection() const {
    bool hasGroup = false;
    GetConnectionValue(connectionString_, QStringLiteral("GroupTypeId"), &hasGroup);
    // GroupTypeId only has to be present, even with an empty value, while Service must have a
    // non-empty one.
    return hasGroup && !GetConnectionValue(connectionString_, QStringLiteral("Service")).isEmpty();
}

// The first part with the key wins when it occurs twice. found tells an empty value from a missing
// key, as both return an empty string.
QString TDataSource::GetConnectionValue(const QString& connectionString, const QString& key, bool* found) {
    if (found) *found = false;
    for (const Part& part : SplitConnectionString(connectionString)) {
        if (part.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (found) *found = true;
            return part.value;
        }
    }
    return {};
}

QString TDataSource::WithoutSecrets(const QString& connectionString) {
    const std::vector<Part> parts = SplitConnectionString(connectionString);
    bool anySecret = false;
    for (const Part& part : parts)
        anySecret = anySecret || IsSecretKey(part.key);
    // A string without secrets comes back exactly as written. Otherwise the parts are trimmed and
    // joined again from raw, which keeps their braces: "DSN=x; PWD=y ; UID=z" becomes
    // "DSN=x;UID=z".
    if (!anySecret) return connectionString;
    QStringList kept;
    for (const Part& part : parts)
        if (!IsSecretKey(part.key)) kept << part.raw.trimmed();
    return kept.join(u';');
}

void TDataSource::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << name_ << WithoutSecrets(connectionString_);
        return;
    }
    // Read into locals first, so an exception from the archive leaves the object as it was.
    QString name, connectionString;
    ar >> name >> connectionString;
    name_ = name;
    // Secrets are dropped on loading too, so one present in a file does not reach memory as a
    // setting.
    SetConnectionString(WithoutSecrets(connectionString));
}
