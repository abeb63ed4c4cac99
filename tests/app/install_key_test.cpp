// The installation key and the language files, read from temporary registry files and folders.

#include "app/TException.h"
#include "app/settings/InstallKey.h"
#include "framework/core/registry.h"
#include "framework/core/strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs f and returns the code of the TException it raised (0 when none).
template <class F> uint32_t ErrorCodeOf(F&& f) {
    // Only a TException is turned into a code; another exception passes through and fails the
    // test. The checks in the handler do not stop the function, so the code is returned even when
    // one of them fails. A result of 0 is how the tables below spell success.
    try {
        f();
    } catch (const TException& e) {
        EXPECT_FALSE(e.fatal);
        EXPECT_FALSE(e.shown);
        return e.code;
    }
    return 0;
}

class InstallKeyTest : public ::testing::Test {
protected:
    // A failed assertion here makes the framework skip the test body, so no test writes into a
    // folder that does not exist.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // The override outlives a test, so it is taken away here, before dir_ is destroyed and deletes
    // the file it names.
    void TearDown() override { fw::reg::OverrideForTests({}); }

    // Each call rewrites the same file from the start, so a test can call this repeatedly and only
    // the last content counts. The assertion needs a function returning void, and when it fails it
    // leaves this helper but not the test that called it.
    void UseRegistry(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("registry.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        fw::reg::OverrideForTests(path);
    }

    // An installation folder with the given language files, named by the registry.
    QString Install(const QStringList& languageFiles) {
        const QString root = dir_.filePath(QStringLiteral("Quorvi Studio"));
        // Creates the root together with its subfolder, so the folder exists even when the list of
        // files is empty.
        QDir().mkpath(QDir(root).filePath(QStringLiteral("langres")));
        for (const QString& name : languageFiles) {
            QFile file(QDir(root).filePath(QStringLiteral("langres/") + name));
            // EXPECT is used because ASSERT returns without a value, which a function returning a
            // QString cannot do.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("QVRES 1\n");
        }
        // The language is stored low byte first: 09,04 is read back as 0x0409.
        UseRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" + root.toUtf8() +
                    "\"\n\"Language\"=hex:09,04\n");
        return root;
    }

    QTemporaryDir dir_;
};

TEST_F(InstallKeyTest, ReadsTheFolderAndTheLanguage) {
    const QString root = Install({});
    EXPECT_TRUE(OpenInstallKey());
    EXPECT_EQ(GetInstallRoot(), root);
    EXPECT_EQ(GetInterfaceLanguage(), 0x0409);
    EXPECT_EQ(GetLanguageFolder(), root + QStringLiteral("/langres/"));
}

// Code 2 stands for a missing folder and code 1 for a missing language. The two values are looked
// up independently: with only the language present the folder calls raise 2 while the language
// call succeeds. A value that exists but is shorter than two bytes counts as missing, as the last
// case shows.
TEST_F(InstallKeyTest, MissingLevelsAndValuesRaiseTheirCodes) {
    struct Case {
        const char* what;
        QByteArray ini;
        // Expected from both GetInstallRoot and GetLanguageFolder, as the second depends on the
        // first. Here and in the next field 0 means that nothing is raised.
        uint32_t rootCode;
        uint32_t languageCode;
    };
    const Case cases[] = {
        {"no registry entries", "", 2, 1},
        {"no company key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"/x\"\n", 2,
         1},
        {"no product key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\Other\\7.1.0.7]\n\"InstallRoot\"=\"/x\"\n", 2, 1},
        {"no version key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.6]\n\"InstallRoot\"=\"/x\"\n", 2,
         1},
        {"in the user's hive", "[HKEY_CURRENT_USER\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"/x\"\n", 2,
         1},
        {"no values", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n", 2, 1},
        {"language only", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"Language\"=hex:07,04\n", 2, 0},
        {"language of one byte",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"/x\"\n\"Language\"=hex:09\n", 0,
         1},
    };
    for (const auto& c : cases) {
        UseRegistry(c.ini);
        EXPECT_EQ(ErrorCodeOf([] { GetInstallRoot(); }), c.rootCode) << c.what;
        EXPECT_EQ(ErrorCodeOf([] { GetLanguageFolder(); }), c.rootCode) << c.what;
        EXPECT_EQ(ErrorCodeOf([] { GetInterfaceLanguage(); }), c.languageCode) << c.what;
    }
}

// The low byte comes first and further bytes are ignored: 0c,04,ff gives 0x040C. The dword
// 0x00000407 is stored as 07 04 00 00 and gives 0x0407, and the text "A" starts with 41 00 and
// gives 0x0041.
TEST_F(InstallKeyTest, LanguageIsTheFirstTwoBytesWhateverTheType) {
    const std::pair<QByteArray, LANGID> cases[] = {
        {"hex:09,04", 0x0409}, {"hex:0c,04,ff", 0x040C}, {"dword:00000407", 0x0407}, {"\"A\"", 0x0041}};
    for (const auto& [data, language] : cases) {
        UseRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"Language\"=" + data + "\n");
        EXPECT_EQ(GetInterfaceLanguage(), language) << data.toStdString();
    }
}

// The part after the first five characters is read as a hexadecimal number in the manner of
// strtol: leading blanks, a sign and 0x are accepted, and reading stops at the first character
// that is no digit, so 41dz gives 0x041D. No digits, or a name that is too short, give 0. The
// result is cut to 16 bits: 12345 becomes 0x2345 and -1 becomes 0xFFFF. A number too large is
// clamped before the cut, so 123456789 ends as 0xFFFF and not as 0x6789.
TEST_F(InstallKeyTest, LanguageFileNamesGiveTheirLanguage) {
    const std::pair<const char*, LANGID> cases[] = {
        {"qvres409.qvr", 0x0409},
        {"qvres40C.qvr", 0x040C},
        {"qvresXYZ.qvr", 0},
        {"QVRES40c.QVR", 0x040C},
        {"qvres.qvr", 0},
        {"qvres0x407.qvr", 0x0407},
        {"qvres 41d.qvr", 0x041D},
        {"qvres41dz.qvr", 0x041D},
        {"qvres12345.qvr", 0x2345},
        {"qvres-1.qvr", 0xFFFF},
        {"qvres123456789.qvr", 0xFFFF},
        {"qv.qvr", 0},
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ(LanguageOfFile(QString::fromLatin1(name)), language) << name;
}

TEST_F(InstallKeyTest, ListsTheLanguageFilesOfTheFolder) {
    Install({QStringLiteral("qvresXYZ.qvr"), QStringLiteral("qvres40C.qvr"), QStringLiteral("qvres409.qvr"),
             QStringLiteral("qvres407.dll"), QStringLiteral("other.qvr")});
    std::vector<LANGID> languages{0x0123}; // found languages are appended
    // The count is the size of the whole list, the one entry already there plus three found, not
    // just the number found. The dll and the file with another prefix are passed over, while
    // qvresXYZ.qvr is kept with language 0.
    EXPECT_EQ(GetAvailableLanguages(languages), 4);
    EXPECT_EQ(languages, (std::vector<LANGID>{0x0123, 0x0409, 0x040C, 0}));
}

TEST_F(InstallKeyTest, NoLanguageFileRaisesCode3) {
    Install({QStringLiteral("qvres409.dll")});
    std::vector<LANGID> languages;
    EXPECT_EQ(ErrorCodeOf([&] { GetAvailableLanguages(languages); }), 3u);
    EXPECT_TRUE(languages.empty());

    // An installation folder that does not exist gives the same code as one without language
    // files.
    UseRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" +
                dir_.filePath(QStringLiteral("missing")).toUtf8() + "\"\n");
    EXPECT_EQ(ErrorCodeOf([&] { GetAvailableLanguages(languages); }), 3u);
    // Without a registry entry the search fails earlier, at the installation folder, so its code 2
    // comes through instead of 3.
    UseRegistry("");
    EXPECT_EQ(ErrorCodeOf([&] { GetAvailableLanguages(languages); }), 2u);
}

TEST_F(InstallKeyTest, FreeLanguageLibraryReturnsToTheBuiltInTexts) {
    const QString path = dir_.filePath(QStringLiteral("qvres40C.qvr"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QVRES 1\n47\tStudio Quorvi\n");
    // Closed so that the text is on disk before the table loads the file.
    file.close();
    ASSERT_TRUE(fw::StringTable::Instance().LoadLanguageFile(path));
    EXPECT_EQ(fw::Str(47), QStringLiteral("Studio Quorvi"));
    FreeLanguageLibrary();
    // Text 47 differs between the file and the built-in table, which is what shows that the switch
    // back took place.
    EXPECT_EQ(fw::Str(47), QStringLiteral("QuorviStudio"));
    FreeLanguageLibrary(); // nothing held: nothing happens
    EXPECT_EQ(fw::Str(46), QStringLiteral("ZRW"));
}

TEST_F(InstallKeyTest, StagedInstallationHasEnglish) {
    fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
    EXPECT_EQ(GetInstallRoot(), QStringLiteral(QUORVI_STAGE_DIR));
    std::vector<LANGID> languages;
    GetAvailableLanguages(languages);
    // Looks for English among whatever is found, so further languages in the staged folder do not
    // break the test.
    EXPECT_NE(std::find(languages.begin(), languages.end(), 0x0409), languages.end());
}

} // namespace
