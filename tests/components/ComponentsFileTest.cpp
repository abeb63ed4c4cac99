// The custom objects' file "components.qvp": the documented bytes read and written back unchanged, an empty
// file, and a damaged file at every truncation length set aside as "components.qvp.bad" without a crash.

#include "app/settings/InstallationFile.h"
#include "document/components/TComponents.h"
#include "framework/core/archive.h"
#include "qvd32/label/CQVDLabel.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture bytes are copied into a temporary directory and read back through LoadObjectFile, so the
// checks see the whole file path rather than only the archive code. The load helper compares the
// ObjectFileLoad result with the expected one and hands over the collection, or null when nothing
// was read. The damage tests cut or patch the fixture first, then look for the ".bad" file beside
// the original path. The counting observer shows when the collection announces a change.
QByteArray ComponentsFixture(const char* name) {
    QFile file(QStringLiteral(QUORVI_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, not the calling
// test. Truncate matters where a path is written again, and the file is closed on return, so the
// load that follows sees all the bytes.
void WriteComponentsFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The result check does not stop the test, so callers that use the collection must test the
// pointer first. When the load yields no object, the cast of null gives null, which is what the
// damage tests expect.
std::unique_ptr<TComponents> LoadComponentsFile(const QString& path, ObjectFileLoad expected) {
    std::unique_ptr<fw::Object> object;
    EXPECT_EQ(LoadObjectFile(path, "TComponents", object), expected);
    return std::unique_ptr<TComponents>(dynamic_cast<TComponents*>(object.release()));
}

struct CountingComponentsObserver : ITComponentsObserver {
    int calls = 0;
    void OnComponentsChanged(TComponents&) override { ++calls; }
};

} // namespace

TEST(ComponentsFile, DocumentedBytesReadAndWriteBackUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("components.qvp"));
    const QByteArray golden = ComponentsFixture("components.qvp");
    WriteComponentsFile(path, golden);
    std::unique_ptr<TComponents> components = LoadComponentsFile(path, ObjectFileLoad::loaded);
    ASSERT_TRUE(components);
    ASSERT_EQ(components->GetCount(), 2);
    TComponent* part = components->GetAt(0);
    EXPECT_EQ(part->GetName(), QStringLiteral("Part label"));
    EXPECT_EQ(part->GetCopiedLabel().GetAllLabelObjs().size(), 1u);
    EXPECT_EQ(part->GetCopiedLabel().GetAllDataSources().size(), 1u);
    EXPECT_EQ(part->GetPrimaryIdMap(), (std::map<int, int>{{7, 9}}));
    EXPECT_EQ(components->GetAt(1)->GetName(), QStringLiteral("Empty"));
    EXPECT_TRUE(components->GetAt(1)->GetCopiedLabel().GetAllLabelObjs().empty());
    // With two custom objects the valid indexes are 0 and 1; one past the end and a negative index
    // both give null.
    EXPECT_EQ(components->GetAt(2), nullptr);
    EXPECT_EQ(components->GetAt(-1), nullptr);

    const QString again = dir.filePath(QStringLiteral("again.qvp"));
    ASSERT_TRUE(SaveObjectFile(again, *components));
    QFile written(again);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(written.readAll().toHex(), golden.toHex());
}

TEST(ComponentsFile, EmptyFileLoadsEmptyAndTellsTheObservers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("components.qvp"));
    WriteComponentsFile(path, ComponentsFixture("components-empty.qvp"));
    std::unique_ptr<TComponents> components = LoadComponentsFile(path, ObjectFileLoad::loaded);
    ASSERT_TRUE(components);
    EXPECT_EQ(components->GetCount(), 0);
    CountingComponentsObserver toolbox;
    components->AddObserver(&toolbox);
    EXPECT_EQ(toolbox.calls, 1) << "a new observer is told at once";

    // Reading the collection's contents tells the observers again.
    QByteArray contents;
    QBuffer out(&contents);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    {
        fw::Archive ar(out, fw::Archive::store);
        // Serialize is called directly on both sides, so the buffer holds the contents alone,
        // without what WriteObject would add for the object itself. The reading side must match.
        TComponents().Serialize(ar);
        ar.Close();
    }
    QBuffer in(&contents);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    fw::Archive ar(in, fw::Archive::load);
    components->Serialize(ar);
    // One call came from AddObserver and the second from the load, even though the collection was
    // empty before and after.
    EXPECT_EQ(toolbox.calls, 2);
}

TEST(ComponentsFile, EveryTruncationIsSetAsideAsBad) {
    const QByteArray golden = ComponentsFixture("components.qvp");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("components.qvp"));
    const QString bad = path + QStringLiteral(".bad");
    // Starts at 0, so a file without any bytes counts as damaged too, and stops one byte short of
    // the full length, which would load.
    for (qsizetype length = 0; length < golden.size(); ++length) {
        const QByteArray damaged = golden.left(length);
        WriteComponentsFile(path, damaged);
        std::unique_ptr<TComponents> read = LoadComponentsFile(path, ObjectFileLoad::damaged);
        EXPECT_FALSE(read) << length;
        EXPECT_FALSE(QFile::exists(path)) << length;
        // All passes share one directory, so from the second pass on a ".bad" file already exists.
        // Finding this pass's bytes in it shows that the newer damaged file replaces the older
        // one.
        QFile kept(bad);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << length;
        ASSERT_EQ(kept.readAll(), damaged) << "the damaged bytes are kept as they were, length " << length;
    }
}

TEST(ComponentsFile, BogusCountsFailWithoutAllocating) {
    // The collection's count in the DWORD form, and a custom object's id-map count, far past the data.
    QByteArray hugeArray = ComponentsFixture("components-empty.qvp");
    // The empty fixture ends in its two-byte count. It gives way to ffff and a four-byte count,
    // whose bytes ff ff ff 00 read low byte first as 16,777,215.
    hugeArray.chop(2);
    hugeArray += QByteArray::fromHex("ffff"
                                     "ffffff00");
    QByteArray hugeMap = ComponentsFixture("components.qvp");
    // The last custom object's map is empty, so no entries follow its count and the count is the
    // file's last four bytes. The new value, 0x7fffffff, is the largest a signed 32-bit count can
    // hold.
    const qsizetype emptyMapAt = hugeMap.size() - 4; // the last custom object's entry count
    hugeMap.replace(emptyMapAt, 4, QByteArray::fromHex("ffffff7f"));
    for (const QByteArray& bytes : {hugeArray, hugeMap}) {
        // A fresh directory for each case, so the ".bad" file found below cannot be left over from
        // the case before.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("components.qvp"));
        WriteComponentsFile(path, bytes);
        EXPECT_FALSE(LoadComponentsFile(path, ObjectFileLoad::damaged));
        EXPECT_TRUE(QFile::exists(path + QStringLiteral(".bad")));
    }
}
