// The preferences record and "preferences.qvp": golden bytes of schema 108, fixtures of older schemas,
// damaged files, and the protected server password.

#include "app/settings/PreferenceRanges.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "framework/core/archive.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A class that would pass a reader asking for TPreferences or a kind of it; the preferences file must
// still refuse it.
class TDerivedPreferences : public TPreferences {
    FW_DECLARE_SERIAL(TDerivedPreferences)
};
// Registered with schema 108, the same as the real record, so that in a file only the class name
// tells the two apart.
FW_IMPLEMENT_SERIAL(TDerivedPreferences, TPreferences, fw::VERSIONABLE_SCHEMA | 108)

// Little-endian bytes written from the file layout.
struct Layout {
    QByteArray data;
    // Appends 32 bits, lowest byte first: 0x00B9B900 becomes 00 B9 B9 00. The conversion to
    // unsigned gives negative values a defined shift, and -1 becomes FF FF FF FF.
    Layout& N(int32_t v) {
        for (int i = 0; i < 4; ++i)
            data.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Appends the low 16 bits, lowest byte first: 108 becomes 6C 00.
    Layout& W(unsigned v) {
        data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return *this;
    }
    // The marker FF FE FF is followed by a count of UTF-16 units in one byte and then the units
    // themselves, without a terminator: "ab" becomes FF FE FF 02 61 00 62 00.
    Layout& T(const QString& s) // UTF-16 form; every text here is shorter than 255 characters
    {
        data.append("\xFF\xFE\xFF", 3).append(char(s.size()));
        for (const QChar c : s)
            W(c.unicode());
        return *this;
    }
    // The start of a stored object: the tag FFFF, the schema, the length of the class name and the
    // name itself. Schema and length therefore sit at bytes 2 and 4 and the name begins at byte 6,
    // positions that later tests patch directly.
    Layout& Header(unsigned schema) {
        W(0xFFFF).W(schema).W(12).data.append("TPreferences");
        return *this;
    }
};

// The default record of schema 108, written out field by field.
QByteArray DefaultRecord108() {
    Layout b;
    b.Header(108);
    for (const int32_t v :
         {1, 0x00B9B900, 1, 1, 1, 0, 1, 1, 89, -1, 17, 10, 1, 0, 0, 1, 1, 1, 180, 1, 1, 0, 0, 1, 1, 0, 0})
        b.N(v); // fields 1-27
    for (int i = 0; i < 8; ++i)
        b.N(1);               // 28-35
    b.T("/usr/bin/xdg-open"); // 36
    for (const int32_t v : {5, 1, 1, 40, 80, 1, 0, 1, 1, 1})
        b.N(v);                               // 37-46
    b.T(TPreferences::kDefaultServerAddress); // 47
    // The file order departs from the field numbers here. Fields 48 to 51 arrived with schemas 106
    // to 108 and so follow field 60, which came with 105. Later fields are appended at the end,
    // which lets files with fewer fields be read from the front.
    for (const int32_t v : {5, 5, 1, 1, 1, 1, 2, 1, 1})
        b.N(v);                                             // 52-55, 56-60
    b.data.append(QByteArray::fromHex("FFFEFF00FFFEFF00")); // 48, 49: empty
    b.N(-1);                                                // 50
    b.data.append(QByteArray::fromHex("FFFEFF00"));         // 51: empty
    return b.data;
}

// The numeric fields by their number, with the schema from which the file carries them.
struct NumberField {
    int number;
    int schema;
    // Returns a reference into the given record, so one table entry serves for setting any numeric
    // field. The colour and the units are not declared as int32_t and are reinterpreted, which
    // requires them to be exactly four bytes wide.
    std::function<int32_t&(TPreferences&)> field;
};

std::vector<NumberField> NumberFields() {
    // Numbers 36, 47, 48, 49 and 51 are missing because they are texts; the tests set those by
    // name. A new numeric field needs an entry here with its first schema, or the comparisons
    // below will not exercise it.
    std::vector<NumberField> fields = {
        {1, 100, [](TPreferences& p) -> int32_t& { return p.reserved1; }},
        {2, 100, [](TPreferences& p) -> int32_t& { return reinterpret_cast<int32_t&>(p.replicationColor); }},
        {3, 100, [](TPreferences& p) -> int32_t& { return p.printRowsFirst; }},
        {4, 100, [](TPreferences& p) -> int32_t& { return p.fullPageDesign; }},
        {5, 100, [](TPreferences& p) -> int32_t& { return p.showNonPrintableArea; }},
        {6, 100, [](TPreferences& p) -> int32_t& { return p.showFilteredOnly; }},
        {7, 100, [](TPreferences& p) -> int32_t& { return p.selectIntersecting; }},
        {8, 100, [](TPreferences& p) -> int32_t& { return p.selectGuidesFirst; }},
        {9, 100, [](TPreferences& p) -> int32_t& { return p.lineSelectTolerance; }},
        {10, 100, [](TPreferences& p) -> int32_t& { return p.selectionFilter; }},
        {11, 100, [](TPreferences& p) -> int32_t& { return p.barSpaceErrorPercent; }},
        {12, 100, [](TPreferences& p) -> int32_t& { return p.minReadableResolution; }},
        {13, 100, [](TPreferences& p) -> int32_t& { return p.fitBarCodeData; }},
        {14, 100, [](TPreferences& p) -> int32_t& { return p.ignorePlesseyLength; }},
        {15, 100, [](TPreferences& p) -> int32_t& { return p.showQuietZones; }},
        {16, 100, [](TPreferences& p) -> int32_t& { return p.printEmptyBarCodes; }},
        {17, 100, [](TPreferences& p) -> int32_t& { return reinterpret_cast<int32_t&>(p.units); }},
        {18, 100, [](TPreferences& p) -> int32_t& { return p.guidesFromHorizontalRuler; }},
        {19, 100, [](TPreferences& p) -> int32_t& { return p.guideSnapDistance; }},
        {20, 100, [](TPreferences& p) -> int32_t& { return p.overridePaperSize; }},
        {21, 100, [](TPreferences& p) -> int32_t& { return p.usePrinterCopies; }},
        {22, 100, [](TPreferences& p) -> int32_t& { return p.simulateColor; }},
        {23, 100, [](TPreferences& p) -> int32_t& { return p.usePclCommands; }},
        {24, 100, [](TPreferences& p) -> int32_t& { return p.optimizeForRaster; }},
        {25, 100, [](TPreferences& p) -> int32_t& { return p.ditherPictures; }},
        {26, 100, [](TPreferences& p) -> int32_t& { return p.sideOffset; }},
        {27, 100, [](TPreferences& p) -> int32_t& { return p.topOffset; }},
        {37, 100, [](TPreferences& p) -> int32_t& { return p.autoSaveMinutes; }},
        {38, 100, [](TPreferences& p) -> int32_t& { return p.maxPictureCompression; }},
        {39, 100, [](TPreferences& p) -> int32_t& { return p.rotationSnapDegrees; }},
        {40, 100, [](TPreferences& p) -> int32_t& { return p.zoomStepPercent; }},
        {41, 100, [](TPreferences& p) -> int32_t& { return p.autoScrollMs; }},
        {42, 100, [](TPreferences& p) -> int32_t& { return p.showWelcomeScreen; }},
        {43, 100, [](TPreferences& p) -> int32_t& { return p.loadTemplateDefaults; }},
        {44, 100, [](TPreferences& p) -> int32_t& { return p.revertToPointer; }},
        {45, 100, [](TPreferences& p) -> int32_t& { return p.reserved45; }},
        {46, 100, [](TPreferences& p) -> int32_t& { return p.reserved46; }},
        {50, 107, [](TPreferences& p) -> int32_t& { return p.serverGroupTypeId; }},
        {52, 100, [](TPreferences& p) -> int32_t& { return p.keyboardStepX; }},
        {53, 100, [](TPreferences& p) -> int32_t& { return p.keyboardStepY; }},
        {54, 100, [](TPreferences& p) -> int32_t& { return p.blackCursor; }},
        {55, 100, [](TPreferences& p) -> int32_t& { return p.altSpaceRightButton; }},
        {56, 101, [](TPreferences& p) -> int32_t& { return p.centerLabel; }},
        {57, 102, [](TPreferences& p) -> int32_t& { return p.autoSearchDatabase; }},
        {58, 103, [](TPreferences& p) -> int32_t& { return p.themeIndex; }},
        {59, 104, [](TPreferences& p) -> int32_t& { return p.enableWizards; }},
        {60, 105, [](TPreferences& p) -> int32_t& { return p.spellCheckAsYouType; }},
    };
    // Adds fields 28 to 35, one for each element of the array. The index is captured by value
    // because the functions are called long after the loop variable is gone.
    for (int i = 0; i < 8; ++i) {
        fields.push_back({28 + i, 100, [i](TPreferences& p) -> int32_t& { return p.printSummaryActions[size_t(i)]; }});
    }
    return fields;
}

// A record unlike the defaults in every field.
TPreferences Unusual() {
    TPreferences p;
    // Each field gets a value of its own, so two fields swapped in reading or writing are noticed:
    // field 27 holds 2027 and field 58 holds 2058.
    for (const NumberField& f : NumberFields())
        f.field(p) = 2000 + f.number;
    // The euro sign does not exist in Latin-1, so a path forced into that encoding would not come
    // back equal.
    p.viewerPath = QString::fromUtf16(u"/usr/bin/less \u00E9\u20AC");
    p.serverAddress = "https://labels.example/service";
    p.serverUserName = "bob";
    p.serverPassword = QString::fromUtf16(u"p\u00E4ss w0rd");
    p.SetServiceName("Central");
    return p;
}

// A file that cannot be opened gives the same empty result as an empty file. Tests that care about
// the difference ask QFile::exists.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing discards the former content. The file is closed when the function returns,
// so a load that follows sees all the bytes. A failed assertion leaves only this helper, and the
// calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Set before a test can save or load, so the key file lies in the temporary folder and
        // vanishes with it. encodeName turns the path into the bytes the file system expects.
        qputenv("QUORVI_KEY_FILE", QFile::encodeName(dir_.filePath("secret.key")));
        path_ = dir_.filePath(kPreferencesFileName);
    }
    // The environment belongs to the whole process, so the variable would otherwise point later
    // tests to a deleted folder.
    void TearDown() override { qunsetenv("QUORVI_KEY_FILE"); }

    QTemporaryDir dir_;
    QString path_;
};

TEST(TPreferences, SetDefaultsKeepsTheServiceName) {
    TPreferences p = Unusual();
    p.SetDefaults();
    TPreferences expected;
    expected.SetServiceName("Central");
    EXPECT_TRUE(p == expected);
    // Shows that the comparison takes the service name into account. Without this the check above
    // would also pass if the name had been lost.
    EXPECT_FALSE(p == TPreferences());
}

TEST_F(PreferencesFileTest, DefaultRecordIsWrittenAsSchema108) {
    ASSERT_TRUE(SavePreferencesFile(path_, TPreferences()));
    const QByteArray bytes = ReadBytes(path_);
    // The whole file is compared, so nothing may come before or after the record.
    EXPECT_EQ(bytes, DefaultRecord108());
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("FFFEFF00"))); // an empty text
}

// Older files carry fewer fields; those they lack keep their defaults. Schema 100 stores 8-bit texts.
TEST_F(PreferencesFileTest, OlderSchemasKeepTheDefaultsOfLaterFields) {
    struct Case {
        const char* file;
        int schema;
        QString viewer;
        QString server;
    };
    const QString viewer = QString::fromUtf16(u"/opt/viewer \u20AC");
    const QString server = QString::fromUtf16(u"https://print.example/\u00E9");
    const Case cases[] = {
        {"preferences_schema100.qvp", 100, viewer, server},
        {"preferences_schema105.qvp", 105, viewer, server},
        {"preferences_schema108.qvp", 108, viewer, server},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TPreferences expected;
        for (const NumberField& f : NumberFields()) {
            // A field newer than the file keeps its default in the expected record. Field 58 came
            // with schema 103, so it is 1058 for the schema 105 file but stays at the default 2
            // for the schema 100 file.
            if (f.schema <= c.schema) f.field(expected) = 1000 + f.number;
        }
        expected.viewerPath = c.viewer;
        expected.serverAddress = c.server;
        if (c.schema >= 106) {
            expected.serverUserName = "alice";
            expected.serverPassword = "clear-pass"; // in clear in an older file: taken as it is
        }
        if (c.schema >= 108) expected.SetServiceName("Print Service");
        // The fixture's numbers lie beyond what the program divides by; reading holds them to range.
        prefs_range::ClampDividedPreferences(expected);

        const QString copy = dir_.filePath(c.file);
        // Works on a copy because a file found damaged is renamed, and the fixture itself must
        // stay in place.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVI_TEST_DATA_DIR "/") + c.file, copy));
        TPreferences read;
        EXPECT_EQ(LoadPreferencesFile(copy, read), PreferencesLoad::loaded);
        EXPECT_TRUE(read == expected);
        // These three values are written out separately, so they hold regardless of the field
        // table and of the range limits applied to the expected record.
        EXPECT_EQ(read.serverGroupTypeId, c.schema >= 107 ? 1050 : -1);
        EXPECT_EQ(read.centerLabel, c.schema >= 101 ? 1056 : 1);
        EXPECT_EQ(read.spellCheckAsYouType, c.schema >= 105 ? 1060 : 1);
    }
}

// A later version's file is read as far as this version knows it.
TEST_F(PreferencesFileTest, NewerSchemaIsReadLike108) {
    QByteArray bytes = ReadBytes(QStringLiteral(QUORVI_TEST_DATA_DIR "/preferences_schema108.qvp"));
    // Byte 2 is the low byte of the schema, after the two tag bytes, so 108 becomes 109 and the
    // rest of the record keeps its layout.
    bytes[2] = char(109);
    // Four extra bytes play the part of a field added later. They must be left unread and must not
    // make the file count as damaged.
    bytes.append(Layout().N(12345).data);
    WriteBytes(path_, bytes);
    TPreferences read;
    EXPECT_EQ(LoadPreferencesFile(path_, read), PreferencesLoad::loaded);
    EXPECT_EQ(read.serverServiceName, "Print Service");
    EXPECT_EQ(read.topOffset, 1027);
}

TEST_F(PreferencesFileTest, WrittenRecordReadsBackEqual) {
    const TPreferences written = Unusual();
    ASSERT_TRUE(SavePreferencesFile(path_, written));
    TPreferences read;
    EXPECT_EQ(LoadPreferencesFile(path_, read), PreferencesLoad::loaded);
    TPreferences expected = written;
    // Every field as written, except that the values the program divides by come back inside their ranges.
    prefs_range::ClampDividedPreferences(expected);
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(ReadBytes(path_).mid(2, 2), QByteArray::fromHex("6C00")); // schema 108
}

TEST_F(PreferencesFileTest, PasswordIsNeverStoredInClear) {
    TPreferences p;
    p.serverPassword = "Hunter2-secret";
    ASSERT_TRUE(SavePreferencesFile(path_, p));
    const QByteArray bytes = ReadBytes(path_);
    const QString password = p.serverPassword;
    // Searches for the UTF-16 form in which texts are stored, two bytes for each unit. The next
    // line searches for the 8-bit form too, so neither spelling may appear.
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
    EXPECT_FALSE(bytes.contains(password.toLatin1()));
    TPreferences read;
    ASSERT_EQ(LoadPreferencesFile(path_, read), PreferencesLoad::loaded);
    EXPECT_EQ(read.serverPassword, "Hunter2-secret");

    // A clear password of an older file is used, and protected when the record is written again.
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_TRUE(QFile::copy(QUORVI_TEST_DATA_DIR "/preferences_schema108.qvp", path_));
    ASSERT_EQ(LoadPreferencesFile(path_, read), PreferencesLoad::loaded);
    EXPECT_EQ(read.serverPassword, "clear-pass");
    ASSERT_TRUE(SavePreferencesFile(path_, read));
    // The length 20, ten letters of two bytes each, is given explicitly because every second byte
    // is zero and would end a plain C string.
    EXPECT_FALSE(ReadBytes(path_).contains(QByteArray("c\0l\0e\0a\0r\0-\0p\0a\0s\0s\0", 20)));
}

TEST_F(PreferencesFileTest, MissingFileLeavesTheRecordAlone) {
    // Starts from unusual values, so a load that reset the record to its defaults would be
    // noticed.
    TPreferences p = Unusual();
    EXPECT_EQ(LoadPreferencesFile(path_, p), PreferencesLoad::missing);
    EXPECT_TRUE(p == Unusual());
    EXPECT_FALSE(QFile::exists(path_ + ".bad"));
}

// Whatever the damage, the record stays as it was and the file is set aside as preferences.qvp.bad
// (replacing an older one), so the next save does not destroy it unseen.
TEST_F(PreferencesFileTest, DamagedFilesAreSetAsideAndChangeNothing) {
    const QByteArray good = ReadBytes(QStringLiteral(QUORVI_TEST_DATA_DIR "/preferences_schema108.qvp"));
    QByteArray derived = good;
    // Replaces the twelve letters of the class name at byte 6 with nineteen. The length at byte 4
    // has to follow, or the file would be refused for a broken header and not for its class.
    derived.replace(6, 12, "TDerivedPreferences");
    derived[4] = char(19);
    const QByteArray damaged[] = {
        QByteArray(),                                   // empty
        QByteArray::fromHex("0000"),                    // the null object
        Layout().W(0xFFFF).W(108).W(6).data + "TGuide", // another class
        derived,                                        // a kind of TPreferences, still refused
        good.left(good.size() - 1),                     // one byte short
    };
    // An earlier set-aside file is already there, so the first round has to replace it, and each
    // later round replaces the one before.
    WriteBytes(path_ + ".bad", "older damage");
    for (const QByteArray& bytes : damaged) {
        // Labels a failure with the first 24 bytes in hex, enough to show the header and the class
        // name of the case at hand.
        SCOPED_TRACE(bytes.left(24).toHex().toStdString());
        WriteBytes(path_, bytes);
        TPreferences p = Unusual();
        EXPECT_EQ(LoadPreferencesFile(path_, p), PreferencesLoad::damaged);
        EXPECT_TRUE(p == Unusual());
        EXPECT_FALSE(QFile::exists(path_));
        EXPECT_EQ(ReadBytes(path_ + ".bad"), bytes);
    }
}

TEST_F(PreferencesFileTest, TruncationAtEveryByteLeavesTheDefaults) {
    // The stored values differ from the defaults, so even one field taken over from a shortened
    // file would show in the comparison below.
    ASSERT_TRUE(SavePreferencesFile(path_, Unusual()));
    const QByteArray whole = ReadBytes(path_);
    // Runs from the empty file to one byte short of the full length, the complete file being left
    // out. The assertions end the test at the first cut that fails, so one fault does not produce
    // a failure for every length.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        WriteBytes(path_, whole.left(cut));
        TPreferences p;
        ASSERT_EQ(LoadPreferencesFile(path_, p), PreferencesLoad::damaged) << "cut at " << cut;
        ASSERT_TRUE(p == TPreferences()) << "cut at " << cut;
        ASSERT_FALSE(QFile::exists(path_));
        // The size proves that the file set aside is the one from this round and not left from the
        // round before.
        ASSERT_EQ(ReadBytes(path_ + ".bad").size(), cut);
    }
}

TEST_F(PreferencesFileTest, FailedSaveIsSilent) {
    // The folder does not exist and is not created. The caller learns of the failure from the
    // return value.
    EXPECT_FALSE(SavePreferencesFile(dir_.filePath("no/such/folder/preferences.qvp"), TPreferences()));
}

// The reading function hands over one owned record and refuses anything else.
TEST(TPreferences, ReadingFunctionReturnsTheRecord) {
    QByteArray bytes = DefaultRecord108();
    // The buffer works on the byte array without copying it, so the array must outlive both the
    // buffer and the archive reading from it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    const std::unique_ptr<TPreferences> read = ReadPreferences(ar);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == TPreferences());

    QByteArray null = QByteArray::fromHex("0000");
    QBuffer nullBuffer(&null);
    nullBuffer.open(QIODevice::ReadOnly);
    fw::Archive nullArchive(nullBuffer, fw::Archive::load);
    // The null object is an exception at this level. The file loader reports the same two bytes as
    // damaged, so callers that read an archive directly must be ready to catch it.
    EXPECT_THROW(ReadPreferences(nullArchive), fw::ArchiveException);
}

} // namespace
