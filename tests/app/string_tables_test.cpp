// The program's string tables are split by area so that several people can add texts at once; an id given in
// two files would make one of the texts silently win, whichever file loads last.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ProgramStringTables, GiveEachIdInOneFileOnly)
{
    const QDir folder(QStringLiteral(":/strings/app"));
    const QStringList files = folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 10);
    QHash<uint, QString> firstFile;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (line.startsWith('#') || tab <= 0) continue;
            bool ok = false;
            const uint id = line.left(tab).toUInt(&ok);
            if (!ok) continue;
            const auto earlier = firstFile.constFind(id);
            EXPECT_TRUE(earlier == firstFile.constEnd())
                << "string " << id << " is in " << earlier->toStdString() << " and " << name.toStdString();
            firstFile.insert(id, name);
        }
    }
}

} // namespace
