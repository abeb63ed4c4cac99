/*
 * Parses tab-separated string tables and answers lookups by id from three hashes behind one mutex.
 * The two built-in tables are read from Qt resources at the first lookup, while a language file
 * can be loaded, replaced or dropped at run time. The free functions go through the single
 * StringTable instance and differ in how they treat a missing id.
 */
#include "framework/core/strings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace fw {

namespace {

// Resolves \n, \t and \\. An unknown escape keeps both characters, so "\d" stays "\d", and a lone
// backslash at the end is kept.
QString Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n') out += u'\n';
        else if (next == u't') out += u'\t';
        else if (next == u'\\') out += u'\\';
        else { out += c; out += next; }
    }
    return out;
}

// Parses "id<TAB>text" lines into table; blank lines and '#' comments are skipped, bad lines ignored.
void ParseTable(const QString& content, QHash<unsigned, QString>& table)
{
    const auto lines = QStringView(content).split(u'\n');
    for (QStringView line : lines) {
        // Splitting at '\n' leaves the '\r' of a CRLF file, which would otherwise end up in the
        // text.
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Rejects lines without a tab (-1) and lines with nothing before it (0).
        if (tab <= 0) continue;
        bool ok = false;
        const unsigned id = line.left(tab).toUInt(&ok);
        // insert replaces an earlier entry, so the last line with a given id wins.
        if (ok) table.insert(id, Unescape(line.mid(tab + 1)));
    }
}

bool ReadUtf8(const QString& path, QString& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    out = QString::fromUtf8(file.readAll());
    return true;
}

void LoadResourceTables(const QString& folder, QHash<unsigned, QString>& table)
{
    QDir dir(folder);
    // Sorting by name fixes the load order, and with it which file wins when two define the same
    // id.
    const QStringList names = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QString content;
        if (ReadUtf8(dir.filePath(name), content)) ParseTable(content, table);
    }
}

} // namespace

struct StringTable::Impl {
    mutable QMutex mutex;
    QHash<unsigned, QString> language;
    QHash<unsigned, QString> program;
    QHash<unsigned, QString> framework;
    bool builtInLoaded = false;

    // The caller must hold the mutex, as this fills the shared tables and sets the flag without
    // locking.
    void EnsureBuiltIn()
    {
        if (builtInLoaded) return;
        LoadResourceTables(QStringLiteral(":/strings/app"), program);
        LoadResourceTables(QStringLiteral(":/strings/fw"), framework);
        builtInLoaded = true;
    }
};

StringTable::StringTable() : impl_(new Impl) {}

StringTable& StringTable::Instance()
{
    static StringTable table;
    return table;
}

// Parses into a local table before locking, so a rejected file changes nothing and concurrent
// lookups wait only for the move.
bool StringTable::LoadLanguageFile(const QString& path)
{
    QString content;
    if (!ReadUtf8(path, content)) return false;
    const qsizetype firstEnd = content.indexOf(u'\n');
    // Trimming lets a CRLF header line match. A file with just the header is accepted and gives an
    // empty language table.
    const QStringView header = QStringView(content).left(firstEnd < 0 ? content.size() : firstEnd).trimmed();
    if (header != u"QVRES 1") return false;
    QHash<unsigned, QString> table;
    if (firstEnd >= 0) ParseTable(content.mid(firstEnd + 1), table);
    QMutexLocker lock(&impl_->mutex);
    impl_->language = std::move(table);
    return true;
}

void StringTable::UnloadLanguageFile()
{
    QMutexLocker lock(&impl_->mutex);
    impl_->language.clear();
}

// An entry with an empty text counts as found and hides the tables after it. The text is copied
// out while the lock is held.
std::optional<QString> StringTable::Find(unsigned id) const
{
    QMutexLocker lock(&impl_->mutex);
    impl_->EnsureBuiltIn();
    for (const auto* table : {&impl_->language, &impl_->program, &impl_->framework}) {
        auto it = table->constFind(id);
        if (it != table->constEnd()) return *it;
    }
    return std::nullopt;
}

std::optional<QString> LoadString(unsigned id)
{
    return StringTable::Instance().Find(id);
}

// Callers that must tell a missing id from an empty text need LoadString.
QString Str(unsigned id)
{
    return LoadString(id).value_or(QString());
}

Msg StrMsg(unsigned id)
{
    return {id, Str(id)};
}

// Makes a single pass and does not rescan inserted text, so an insert containing "%2" stays
// literal. "%2 of %1" with {"10", "3"} gives "3 of 10". Only one digit is read: "%10" is insert 1
// followed by "0".
QString FormatMessageText(const QString& pattern, std::initializer_list<QString> inserts)
{
    // %1..%9 are replaced by the inserts; a missing insert leaves the marker as it stands.
    QString out;
    out.reserve(pattern.size());
    const QString* args = inserts.begin();
    const qsizetype count = static_cast<qsizetype>(inserts.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
            const qsizetype n = pattern[i + 1].unicode() - u'1';
            if (n < count) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A missing id gives an empty pattern and so an empty result; the inserts are not shown.
QString FormatMessage(unsigned id, std::initializer_list<QString> inserts)
{
    return FormatMessageText(Str(id), inserts);
}

} // namespace fw
