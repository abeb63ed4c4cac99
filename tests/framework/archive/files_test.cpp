/*
 * Checks the file helpers against a real file system: temporary names, wildcard searches, and the
 * causes reported when opening or writing fails. Most tests work in a QTemporaryDir of their own,
 * which is removed with its content when the test ends. The failures are provoked with real
 * obstacles, such as a symbolic link to itself, a missing folder or the device /dev/full, so the
 * tests need a POSIX system.
 */
#include "archive_test_support.h"
#include "framework/core/file.h"
#include "framework/core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace {

// Creates an empty file, or empties an existing one. A failed ASSERT leaves only this helper; the
// calling test is marked as failed but runs on.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(MakeTempFileName, CreatesTheFileUnderAWindowsStyleName) {
    QTemporaryDir dir;
    // Only the first three characters of the prefix are used, so QVDAUTO gives names such as QVD
    // followed by four upper-case hex digits and .TMP.
    const QString path = fw::MakeTempFileName(dir.path(), "QVDAUTO");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("^QVD[0-9A-F]{4}\\.TMP$").match(QFileInfo(path).fileName()).hasMatch())
        << path.toStdString();
    EXPECT_EQ(fw::MakeTempFileName(dir.filePath("missing"), "QVD"), QString());
}

// A name is handed out once per process, even when its file is deleted at once: after the 65535
// numbers are used the folder has no name left, although it is empty.
TEST(MakeTempFileName, NeverReturnsANameTwice) {
    QTemporaryDir dir;
    std::set<QString> seen;
    // Uses up all 65535 numbers. Each file is removed at once, so the final refusal can't come
    // from files that still exist.
    for (int i = 0; i < 0xFFFF; ++i) {
        const QString path = fw::MakeTempFileName(dir.path(), "QVD");
        ASSERT_FALSE(path.isEmpty()) << i;
        ASSERT_TRUE(seen.insert(path).second) << path.toStdString();
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_EQ(fw::MakeTempFileName(dir.path(), "QVD"), QString());
    // Another prefix still gets a name in the same folder, so the numbers are used up per prefix.
    EXPECT_FALSE(fw::MakeTempFileName(dir.path(), "ABC").isEmpty());
}

TEST(FindFiles, WildcardsIgnoreCaseAndResultsAreSorted) {
    QTemporaryDir dir;
    for (const char* name : {"USER.LBL", "b.LbL", "a.lbl", "c.txt", "[x].lbl", "noext", "ab.lbl.bak"}) {
        Touch(dir.filePath(name));
    }
    // A folder whose name fits the pattern; it is in no expected list, since only files are
    // returned.
    QDir(dir.path()).mkdir("folder.lbl");
    struct Case {
        QString pattern;
        bool caseInsensitive;
        QStringList names;
    };
    // The order ignores case: [ sorts before the lower-case letters, so [x].lbl comes first and
    // USER.LBL last, where plain code order would put USER.LBL first. Brackets stand for
    // themselves, *.* also takes noext, which has no dot, and a pattern must cover the whole name,
    // so *.lbl leaves out ab.lbl.bak.
    const Case cases[] = {
        {"*.lbl", true, {"[x].lbl", "a.lbl", "b.LbL", "USER.LBL"}},
        {"*.lbl", false, {"[x].lbl", "a.lbl"}},
        {"?.LBL", true, {"a.lbl", "b.LbL"}},
        {"[x].lbl", true, {"[x].lbl"}},
        {"user.lbl", true, {"USER.LBL"}},
        {"*.*", true, {"[x].lbl", "a.lbl", "ab.lbl.bak", "b.LbL", "c.txt", "noext", "USER.LBL"}},
        {"*.qvl", true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::FindFiles(dir.path(), c.pattern, c.caseInsensitive), c.names) << c.pattern.toStdString();
    }
}

TEST(File, OpenFailuresNameTheirCause) {
    QTemporaryDir dir;
    Touch(dir.filePath("present"));
    // The link's target is its own name, so resolving it never ends and the system reports too
    // many links.
    ASSERT_EQ(::symlink("loop", QFile::encodeName(dir.filePath("loop")).constData()), 0);
    struct Case {
        QString path;
        QIODevice::OpenMode mode;
        fw::FileException::Cause cause;
    };
    // A missing file in an existing folder is fileNotFound, but a missing folder on the way is
    // badPath, as is an empty path. The loop is recognized both as the last part of a path and in
    // the middle of one. NewOnly refuses the file that is already present.
    const Case cases[] = {
        {dir.filePath("absent"), QIODevice::ReadOnly, fw::FileException::fileNotFound},
        {dir.filePath("no/such/folder/x"), QIODevice::WriteOnly, fw::FileException::badPath},
        {dir.path(), QIODevice::ReadOnly, fw::FileException::isDirectory},
        {dir.filePath("loop"), QIODevice::ReadOnly, fw::FileException::tooManyLinks},
        {dir.filePath("loop/x"), QIODevice::WriteOnly, fw::FileException::tooManyLinks},
        {dir.filePath("present"), QIODevice::WriteOnly | QIODevice::NewOnly, fw::FileException::accessDenied},
        {QString(), QIODevice::ReadOnly, fw::FileException::badPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            fw::File f(c.path, c.mode);
            ADD_FAILURE() << "opened";
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause, c.cause);
            EXPECT_EQ(e.path, c.path);
        }
    }
    if (geteuid() != 0) { // permissions do not stop root
        QFile::setPermissions(dir.filePath("present"), QFileDevice::ReadOwner);
        // Open reports through its return value and the error object where the constructor throws.
        // Starting from none shows that the call filled in the cause.
        fw::FileException error(fw::FileException::none);
        fw::File f;
        EXPECT_FALSE(f.Open(dir.filePath("present"), QIODevice::WriteOnly, &error));
        EXPECT_EQ(error.cause, fw::FileException::accessDenied);
    }
}

// A full device fails writes with diskFull, through the file and through an archive on it.
TEST(File, WritingToAFullDeviceIsDiskFull) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const QByteArray block(64 * 1024, 'x');
    try {
        fw::File f("/dev/full", QIODevice::WriteOnly);
        f.Write(block.constData(), block.size());
        // Flush stands inside the try too, so the test holds whether the failure appears while
        // writing or only when buffered bytes go out.
        f.Flush();
        ADD_FAILURE() << "written";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause, fw::FileException::diskFull);
    }
    try {
        QFile device("/dev/full");
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        // The archive sits on a plain QFile here, and the failure must still arrive as a
        // FileException that carries the device's path.
        fw::Archive ar(device, fw::Archive::store);
        ar << QString(1000, u'x');
        ar.Close();
        ADD_FAILURE() << "written";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause, fw::FileException::diskFull);
        EXPECT_EQ(e.path, "/dev/full");
    }
}

TEST(File, ReadsWhatWasWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    {
        fw::File f(path, QIODevice::WriteOnly);
        f.Write("abcdef", 6);
        f.Close();
    }
    fw::File f(path, QIODevice::ReadOnly);
    EXPECT_EQ(f.GetLength(), 6);
    f.Seek(2);
    // The zeros end the string for the comparison below: from offset 2 of 6 bytes, a request for 8
    // delivers just 4.
    char buffer[8] = {};
    EXPECT_EQ(f.Read(buffer, 8), 4);
    EXPECT_STREQ(buffer, "cdef");
}

} // namespace
