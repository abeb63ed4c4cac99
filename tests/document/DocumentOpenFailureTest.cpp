#include "DocTestSupport.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using doctest::ReadFile;
using doctest::WriteFile;

constexpr unsigned kOpenFailureUnexpectedFormat = 38;
constexpr unsigned kOpenFailurePartsDamaged = 39950;
constexpr unsigned kOpenFailureSettingsPart = 39951;
constexpr unsigned kOpenFailureGuidesPart = 39952;
constexpr unsigned kOpenFailureGridPart = 39953;
constexpr unsigned kOpenFailurePrototypesPart = 39954;

unsigned OpenFailureFileErrorId(fw::FileException::Cause cause) {
    return fw::AFX_IDP_FILE_NONE + unsigned(cause);
}

// The sample shipped in the installation folder: a real document written by the program.
QByteArray OpenFailureShippedSample() {
    return ReadFile(doctest::DataPath("../../../resources/install/Samples/sample.qvl"));
}

// Where the sample's label ends and the document's own parts begin: the length of the label written alone,
// which the document stream starts with.
qsizetype OpenFailureLabelLength(const QByteArray& document) {
    QByteArray copy = document;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    fw::Archive reader(in, fw::Archive::load);
    const std::unique_ptr<CQVDLabel> label = reader.ReadObjectAs<CQVDLabel>();
    if (!label) return -1;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    fw::Archive writer(out, fw::Archive::store);
    writer.WriteObject(label.get());
    writer.Close();
    return document.startsWith(out.data()) ? out.data().size() : -1;
}

class DocumentOpenFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sample = OpenFailureShippedSample();
        ASSERT_GT(sample.size(), 1000);
        labelLength = OpenFailureLabelLength(sample);
        ASSERT_GT(labelLength, 0) << "the sample does not start with its label as the program writes it";
        ASSERT_LT(labelLength, sample.size());
    }
    QTemporaryDir dir;
    QByteArray sample;
    qsizetype labelLength = 0;
};

// ---- files that cannot be opened at all ----

TEST_F(DocumentOpenFailureTest, FilesThatCannotBeOpenedSayWhy) {
    const QDir folder(dir.path());
    struct Case {
        const char* name;
        std::function<QString()> make;
        unsigned message;
    };
    const Case cases[] = {
        {"missing", [&] { return folder.filePath("missing.qvl"); },
         OpenFailureFileErrorId(fw::FileException::fileNotFound)},
        {"folder",
         [&] {
             folder.mkdir("x.qvl");
             return folder.filePath("x.qvl");
         },
         OpenFailureFileErrorId(fw::FileException::isDirectory)},
        {"symlink_loop",
         [&] {
             const QString path = folder.filePath("loop.qvl");
             EXPECT_EQ(::symlink("loop.qvl", QFile::encodeName(path).constData()), 0);
             return path;
         },
         OpenFailureFileErrorId(fw::FileException::tooManyLinks)},
        {"not_a_label", [&] { return WriteFile(folder, "text.qvl", "just some text, no label"); },
         kOpenFailureUnexpectedFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        fw::test::ModalScript script;
        CQuorviID32Doc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(script.MessageIds(), std::vector<unsigned>{c.message});
        ASSERT_EQ(script.Messages().size(), 1u);
        if (c.message != kOpenFailureUnexpectedFormat) {
            EXPECT_TRUE(script.Messages()[0].text.contains(path));
        }
        CQuorviID32Doc recovered;
        EXPECT_FALSE(recovered.LoadForRecovery(path));
    }
}

// Runs as another user for its lifetime, so that a root test process meets file permissions.
class OpenFailureEffectiveUser {
public:
    explicit OpenFailureEffectiveUser(uid_t user) : changed_(::seteuid(user) == 0) {}
    ~OpenFailureEffectiveUser() {
        if (changed_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    OpenFailureEffectiveUser(const OpenFailureEffectiveUser&) = delete;
    OpenFailureEffectiveUser& operator=(const OpenFailureEffectiveUser&) = delete;
    bool Changed() const { return changed_; }

private:
    bool changed_;
};

TEST_F(DocumentOpenFailureTest, UnreadableFileIsAccessDenied) {
    const QString path = WriteFile(QDir(dir.path()), "locked.qvl", sample);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // The folder stays searchable for the unprivileged user below; only the file is closed to them.
    constexpr QFileDevice::Permissions kSearchable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kSearchable));
    std::optional<OpenFailureEffectiveUser> unprivileged;
    if (::geteuid() == 0) {
        // Permissions do not stop root: the open runs as the unprivileged user "nobody".
        unprivileged.emplace(uid_t(65534));
        if (!unprivileged->Changed()) GTEST_SKIP() << "root cannot act as an unprivileged user here";
    }
    fw::test::ModalScript script;
    CQuorviID32Doc doc;
    const bool opened = doc.OnOpenDocument(path);
    unprivileged.reset();
    EXPECT_FALSE(opened);
    EXPECT_EQ(script.MessageIds(), std::vector<unsigned>{OpenFailureFileErrorId(fw::FileException::accessDenied)});
}

// ---- documents that end early or are damaged after the label ----

// Reads bytes as opening does after the file checks; false when the label itself cannot be read.
bool OpenFailureReadStream(CQuorviID32Doc& doc, const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        fw::Archive ar(buffer, fw::Archive::load, &doc);
        doc.Serialize(ar);
        ar.Close();
    } catch (const fw::Exception&) {
        return false;
    }
    return true;
}

void ExpectWholePrototypes(const CQuorviID32Doc& doc) {
    for (int kind : {0x0100, 0x0200, 0x0300, 0x0401, 0x0402, 0x0403, 0x0404, 0x0500})
        ASSERT_NE(doc.GetDefaultObject(kind), nullptr) << kind;
    for (int kind : {0x0100, 0x0200, 0x0300, 0x0500})
        ASSERT_NE(doc.GetDefaultDataSource(kind), nullptr) << kind;
}

// Every truncation of the real sample: cut inside the label it is no label; cut after it, the parts that were
// lost are reset and named, and it is never taken for the whole document.
TEST_F(DocumentOpenFailureTest, TruncatedSampleAtEveryLengthIsRefusedOrNamesTheResetParts) {
    for (qsizetype length = 0; length < sample.size(); ++length) {
        SCOPED_TRACE(length);
        CQuorviID32Doc doc;
        const bool read = OpenFailureReadStream(doc, sample.left(length));
        ASSERT_EQ(read, length >= labelLength);
        if (!read) continue;
        // The default objects come last, so every cut loses them.
        ASSERT_FALSE(doc.GetDamagedParts().isEmpty());
        ASSERT_EQ(doc.GetDamagedParts().back(), kOpenFailurePrototypesPart);
        ExpectWholePrototypes(doc);
    }
    CQuorviID32Doc whole;
    ASSERT_TRUE(OpenFailureReadStream(whole, sample));
    EXPECT_TRUE(whole.GetDamagedParts().isEmpty());
}

// Opening tells the user: no label is the unexpected format; a cut after the label names the parts reset,
// leaves the document unmodified and the file as it was, so nothing is made permanent unless the user saves.
TEST_F(DocumentOpenFailureTest, OpeningATruncatedSampleSaysWhatWasReset) {
    const QDir folder(dir.path());
    const qsizetype middle = labelLength + (sample.size() - labelLength) / 2;
    for (qsizetype length : {labelLength - 1, labelLength, middle, sample.size() - 1, sample.size()}) {
        SCOPED_TRACE(length);
        const QByteArray cut = sample.left(length);
        const QString path = WriteFile(folder, "cut.qvl", cut);
        fw::test::ModalScript script;
        CQuorviID32Doc doc;
        const bool opened = doc.OnOpenDocument(path);
        if (length < labelLength) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(script.MessageIds(), std::vector<unsigned>{kOpenFailureUnexpectedFormat});
            continue;
        }
        ASSERT_TRUE(opened);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(ReadFile(path), cut);
        if (length == sample.size()) {
            EXPECT_TRUE(script.MessageIds().empty());
            continue;
        }
        ASSERT_EQ(script.MessageIds(), std::vector<unsigned>{kOpenFailurePartsDamaged});
        const QString text = script.Messages()[0].text;
        if (length == labelLength) {
            EXPECT_EQ(doc.GetDamagedParts(), (QList<unsigned>{kOpenFailureSettingsPart, kOpenFailureGuidesPart,
                                                              kOpenFailureGridPart, kOpenFailurePrototypesPart}));
            for (const char* part : {"settings", "guides", "grid", "default objects"})
                EXPECT_TRUE(text.contains(QLatin1String(part))) << text.toStdString();
        } else {
            EXPECT_EQ(doc.GetDamagedParts(), QList<unsigned>{kOpenFailurePrototypesPart});
            EXPECT_EQ(text, "Parts of this file are damaged: the default objects. They were reset to their defaults.");
        }
    }
}

// Single-byte damage anywhere after the label: never a crash, never a refused label; the document reads whole
// or with the damaged parts reset and named, and always with every default object.
TEST_F(DocumentOpenFailureTest, DamageAfterTheLabelAtEveryOffsetIsResetOrHarmless) {
    int reported = 0;
    for (qsizetype at = labelLength; at < sample.size(); ++at) {
        for (const char value : {char(~sample[at]), char(0x00)}) {
            if (value == sample[at]) continue;
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(quint8(value)));
            QByteArray bytes = sample;
            bytes[at] = value;
            CQuorviID32Doc doc;
            ASSERT_TRUE(OpenFailureReadStream(doc, bytes));
            reported += doc.GetDamagedParts().isEmpty() ? 0 : 1;
            ExpectWholePrototypes(doc);
        }
    }
    // Damage to the class tags and counts of the default objects cannot pass unseen.
    EXPECT_GT(reported, 0);
}

// ---- layouts no page can hold ----

TEST_F(DocumentOpenFailureTest, LayoutOf0x7FFFFFFFColumnsOrRowsIsRefused) {
    // The layout's fields follow its class name: page size, margins and label size, then across and down.
    const QByteArray name("CLabelLayout");
    const qsizetype layoutAt = sample.indexOf(name);
    ASSERT_GT(layoutAt, 0);
    const qsizetype acrossAt = layoutAt + name.size() + 3 * 8;
    const auto i32At = [](const QByteArray& bytes, qsizetype at) {
        return qint32(quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
                      quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24);
    };
    ASSERT_EQ(i32At(sample, acrossAt), 3);
    ASSERT_EQ(i32At(sample, acrossAt + 4), 10);
    for (qsizetype field : {acrossAt, acrossAt + 4}) {
        SCOPED_TRACE(field);
        QByteArray bytes = sample;
        bytes.replace(field, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        const QString path = WriteFile(QDir(dir.path()), "huge.qvl", bytes);
        fw::test::ModalScript script;
        CQuorviID32Doc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(script.MessageIds(), std::vector<unsigned>{kOpenFailureUnexpectedFormat});
    }
}

} // namespace
