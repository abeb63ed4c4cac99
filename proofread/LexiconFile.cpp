/*
 * Turns a lexicon file, or a direct path to a ".dic" file, into the paths of a Hunspell dictionary
 * and its word lists, and reads such lists. Read only resolves paths; the words are loaded
 * separately through ReadWordList. Both go through ReadBounded, which refuses a file over its size
 * limit instead of cutting it short.
 */
#include "proofread/LexiconFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kMaxLexiconBytes = 64 * 1024;
constexpr qint64 kMaxWordListBytes = 8 * 1024 * 1024;

const char* const kSystemDictionaryFolders[] = {"/usr/share/hunspell", "/usr/share/myspell",
                                                "/usr/share/myspell/dicts"};

// Hunspell needs both files, so a base with only one of them counts as not found.
bool HasDictionary(const QString& base) {
    return QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic"));
}

// The base path (without ending) of the named dictionary, or empty.
QString FindDictionary(const QString& name, const QDir& lexiconFolder) {
    // An absolute name is tried only where it points, with no search in other folders.
    if (QDir::isAbsolutePath(name)) return HasDictionary(name) ? name : QString();
    const QString beside = lexiconFolder.filePath(name);
    if (HasDictionary(beside)) return beside;
    // A bare name only: a relative path must not wander through the system folders.
    if (name.contains(u'/')) return {};
    // The folders are tried in order and the first with both files wins.
    for (const char* folder : kSystemDictionaryFolders) {
        const QString base = QDir(QString::fromLatin1(folder)).filePath(name);
        if (HasDictionary(base)) return base;
    }
    return {};
}

// The flag tells an empty file, which is fine, from one that cannot be opened or is too large;
// both give empty bytes.
QByteArray ReadBounded(const QString& path, qint64 maxBytes, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly) && file.size() <= maxBytes;
    return *ok ? file.read(maxBytes) : QByteArray();
}

} // namespace

bool LexiconFile::Read(const QString& path) {
    affixPath.clear();
    dictionaryPath.clear();
    wordLists.clear();
    const QFileInfo info(path);
    if (info.suffix().compare(QStringLiteral("dic"), Qt::CaseInsensitive) == 0) {
        // completeBaseName drops only the last ending, so "en.v2.dic" gives the base "en.v2".
        const QString base = info.dir().filePath(info.completeBaseName());
        if (!HasDictionary(base)) return false;
        affixPath = base + QStringLiteral(".aff");
        dictionaryPath = base + QStringLiteral(".dic");
        return true;
    }
    bool ok = false;
    const QByteArray content = ReadBounded(path, kMaxLexiconBytes, &ok);
    if (!ok) return false;
    const QDir folder = info.dir();
    bool any = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        // A line with no "=" or nothing before it ends the reading; the result is true only if a
        // known entry came earlier.
        if (equals <= 0) return any;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"dictionary") {
            const QString base = FindDictionary(value, folder);
            // A dictionary that is not found still makes this a lexicon, and paths from an earlier
            // entry stay. A later one that is found replaces them.
            if (!base.isEmpty()) {
                affixPath = base + QStringLiteral(".aff");
                dictionaryPath = base + QStringLiteral(".dic");
            }
            any = true;
        } else if (key == u"words") {
            wordLists.append(QDir::isAbsolutePath(value) ? value : folder.filePath(value));
            any = true;
        }
    }
    return any;
}

QStringList LexiconFile::ReadWordList(const QString& path, int maxWords) {
    bool ok = false;
    const QByteArray content = ReadBounded(path, kMaxWordListBytes, &ok);
    QStringList words;
    if (!ok) return words;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString word = QString::fromUtf8(rawLine).trimmed();
        if (word.isEmpty() || word.startsWith(u'#')) continue;
        // Blank and comment lines do not count towards maxWords.
        if (words.size() >= maxWords) break;
        words.append(word);
    }
    return words;
}
