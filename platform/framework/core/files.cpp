#include "framework/core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>
#include <set>

namespace fw {

namespace {
std::mutex g_tempMutex;
std::set<QString> g_reserved; // every temporary name handed out by this process
quint32 g_nextUnique = 0;     // where the next search starts, 1..0xFFFF
} // namespace

QString MakeTempFileName(const QString& dir, const QString& prefix) {
    const QDir folder(dir);
    if (dir.isEmpty() || !folder.exists()) return {};
    const QString stem = prefix.left(3);
    std::lock_guard lock(g_tempMutex);
    // Like the Windows call: start somewhere unpredictable, then count up through the 16-bit space
    // (0 is not a valid number).
    if (g_nextUnique == 0) g_nextUnique = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (quint32 step = 0; step < 0xFFFF; ++step) {
        const quint32 unique = g_nextUnique;
        g_nextUnique = unique % 0xFFFF + 1;
        const QString path =
            folder.filePath(stem + QString::number(unique, 16).toUpper().rightJustified(4, u'0') + ".TMP");
        if (g_reserved.count(path)) continue;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            g_reserved.insert(path);
            return path;
        }
        if (!QFileInfo::exists(path)) return {}; // not a name clash: the folder refuses new files
    }
    return {};
}

QStringList FindFiles(const QString& dir, const QString& pattern, bool caseInsensitive) {
    // Only '*' and '?' are special, as in Windows searches (brackets are ordinary characters).
    const QString wildcard = pattern == u"*.*" ? QStringLiteral("*") : pattern;
    QString expression;
    for (const QChar c : wildcard) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (caseInsensitive) options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression), options);
    QStringList names;
    if (!re.isValid()) return names;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : entries) {
        if (re.match(name).hasMatch()) names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace fw
