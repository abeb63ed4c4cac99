// The options file: exact bytes against fixtures written from the file layout, the calls that move the
// options between the component and the file, older schemas, and damaged files.

#include "RecordingComponent.h"

#include "proofread/TPolarSpellChecker.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Option = SpellComponent::Option;

// ADD_FAILURE is used because fatal assertions need a void function. After a failed open the
// result is an empty array, so the comparison in the caller fails as well.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(QUORVI_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

// A missing file and an empty one both give an empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper; the calling test carries on and is marked as failed.
void WriteAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The component's state can be set directly through the pointer, while the list of ignored words
// that gets saved belongs to the checker and has to be filled through events.
struct ProofreadOptionsFile : ::testing::Test {
    QTemporaryDir dir;
    RecordingComponent* component = new RecordingComponent;
    TPolarSpellChecker checker{std::unique_ptr<SpellComponent>(component)};

    QString Path(const char* name = "SpellCheckOptions.opt") const { return dir.filePath(QLatin1String(name)); }

    // The state the fixture options-102.opt holds.
    void SetFixtureState() {
        const std::map<Option, bool> flags{
            {Option::checkAsYouType, true},         {Option::ignoreUppercase, false},
            {Option::ignoreWordsWithNumbers, true}, {Option::ignoreInternetAddresses, true},
            {Option::ignoreMixedCase, false},       {Option::reportDoubledWords, true}};
        // Writing the map directly instead of calling SetOption keeps these changes out of the
        // log.
        for (const auto& [option, on] : flags)
            component->options[option] = on;
        component->dictionaries = {"/home/user/words.dic"};
        component->lexicons = {"/opt/quorvi/spell/SpellUS.lex"};
        component->textOption = "blue";
        // A permanent ignore event is the way into the checker's own list. The second word has
        // letters outside ASCII, so the file's text encoding is exercised too.
        component->FireIgnore("Zebrafish", false);
        component->FireIgnore(QString::fromUtf8("Grüße"), false);
        component->ClearLog();
    }
};

// The bytes pin the file format, and the log pins the order of reading: six switches, the text
// option, dictionaries, then lexicons, each list by count and 1-based index. The settings go last
// into a second file, named by appending ".ini" to the whole path.
TEST_F(ProofreadOptionsFile, SaveWritesTheDocumentedBytesThenTheComponentSettings) {
    SetFixtureState();
    ASSERT_TRUE(checker.SaveOptions(Path()));
    EXPECT_EQ(ReadAll(Path()), Fixture("options-102.opt"));
    EXPECT_EQ(component->calls,
              (QStringList{"get 49", "get 36", "get 75", "get 37", "get 38", "get 76", "get 33", "get 31",
                           "method 32 1", "get 27", "method 28 1", "method 62 " + Path() + ".ini"}));
}

TEST_F(ProofreadOptionsFile, LoadAppliesTheFileThenTheComponentSettings) {
    WriteAll(Path(), Fixture("options-102.opt"));
    // The second file has to exist, because loading skips method 1 without it.
    WriteAll(Path() + ".ini", "[Checking]\n");
    // Old entries are planted to show that loading replaces the lists: each is read by index and
    // removed before the entries from the file are added.
    component->lexicons = {"old.lex"};
    component->dictionaries = {"old.dic"};
    component->FireIgnore("Kept", false);
    component->ClearLog();

    ASSERT_TRUE(checker.LoadOptions(Path()));
    EXPECT_EQ(
        component->calls,
        (QStringList{"put 49 1", "put 36 0", "put 75 1", "put 37 1", "put 38 0", "put 76 1", "get 27", "method 28 1",
                     "method 26 old.lex", "method 25 /opt/quorvi/spell/SpellUS.lex", "get 31", "method 32 1",
                     "method 30 old.dic", "method 29 /home/user/words.dic", "put 33 blue", "method 42",
                     "method 41 Zebrafish", "method 41 " + QString::fromUtf8("Grüße"), "method 1 " + Path() + ".ini"}));
    // Loading gives the component its words to ignore; the checker's own list stays as it was.
    EXPECT_EQ(checker.IgnoredWords(), QStringList{"Kept"});
}

// A part that an older schema lacks must leave the component's value alone, apart from the ignored
// words, which are cleared even when the file brings none.
TEST_F(ProofreadOptionsFile, OlderSchemasLoadWithoutTheirMissingParts) {
    struct Case {
        const char* fixture;
        QStringList ignoredCalls;
        bool checkAsYouType;
    };
    const Case cases[] = {
        {"options-100.opt", {"method 42"}, false},
        {"options-101-ansi.opt", {"method 42", "method 41 " + QString::fromUtf8("Café")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        WriteAll(Path(), Fixture(c.fixture));
        // A value that none of the files supplies; it survives if the text option is not put at
        // all.
        component->textOption = "green";
        component->ClearLog();
        ASSERT_TRUE(checker.LoadOptions(Path())); // no ".ini" beside it: method 1 is skipped
        // The space or end of text after the number keeps the 1 from matching longer numbers that
        // begin with it. What remains is the calls for ignored words, plus method 1 if it was
        // wrongly made.
        EXPECT_EQ(component->calls.filter(QRegularExpression("^method (41|42|1)( |$)")), c.ignoredCalls);
        EXPECT_TRUE(component->calls.filter("put 33").isEmpty());
        // Still one entry after the second case, since loading removes the lexicon left by the
        // first before adding its own.
        EXPECT_EQ(component->lexicons, QStringList{"/opt/quorvi/spell/SpellUS.lex"});
        EXPECT_EQ(component->textOption, "green");
    }
    EXPECT_TRUE(component->options[Option::ignoreUppercase]); // from the schema 101 file
}

// The second checker starts with nothing but a different text option, so everything else that
// compares equal afterwards must have come through the file.
TEST_F(ProofreadOptionsFile, RoundTripIncludingAnEmptyTextOption) {
    SetFixtureState();
    component->textOption.clear();
    ASSERT_TRUE(checker.SaveOptions(Path()));
    const QByteArray bytes = ReadAll(Path());
    // The length 4 is given explicitly because the last byte is zero and would otherwise end the
    // literal one byte early.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\xff\xfe\xff\x00", 4))); // a UTF-16 string of length 0

    auto* other = new RecordingComponent;
    TPolarSpellChecker second{std::unique_ptr<SpellComponent>(other)};
    other->textOption = "magenta";
    ASSERT_TRUE(second.LoadOptions(Path()));
    EXPECT_EQ(other->options, component->options);
    EXPECT_EQ(other->lexicons, component->lexicons);
    EXPECT_EQ(other->dictionaries, component->dictionaries);
    EXPECT_EQ(other->ignored, checker.IgnoredWords());
    EXPECT_EQ(other->textOption, "magenta"); // an empty text option leaves the component's
}

TEST_F(ProofreadOptionsFile, ManyIgnoredWordsUseTheLongCount) {
    // 0xFFFF, or 65535, is the first count that needs the long form, because the short two-byte
    // form uses that value as its mark. The count then follows in four bytes, low byte first: ff
    // ff 00 00.
    for (int i = 0; i < 0xFFFF; ++i)
        component->FireIgnore("w", false);
    ASSERT_TRUE(checker.SaveOptions(Path()));
    const QByteArray bytes = ReadAll(Path());
    // Header (31), flags (24), no dictionaries and no lexicons (2 + 2), then the ignored words' count.
    EXPECT_EQ(bytes.mid(59, 6), QByteArray("\xff\xff\xff\xff\x00\x00", 6));

    auto* other = new RecordingComponent;
    TPolarSpellChecker second{std::unique_ptr<SpellComponent>(other)};
    ASSERT_TRUE(second.LoadOptions(Path()));
    EXPECT_EQ(other->ignored.size(), 0xFFFF);
}

// Loading must read and check the whole file before it touches the component. One good fixture is
// damaged in different ways, and for each the log has to stay empty.
TEST_F(ProofreadOptionsFile, UnusableFilesAreRefusedAndChangeNothing) {
    const QByteArray good = Fixture("options-102.opt");
    QByteArray hugeCount = good;
    // The count sits at 31 + 24 = 55. Two bytes are replaced by six: the long-form mark, then
    // 0x7fffffff, a number of entries the file cannot hold.
    hugeCount.replace(55, 2, QByteArray("\xff\xff\xff\xff\xff\x7f", 6)); // the dictionaries' count
    QByteArray newerSchema = good;
    // The schema number starts at byte 2; 103 is one more than the 102 of the fixture.
    newerSchema[2] = 103;
    QByteArray badFlagsString = good;
    // The count takes bytes 55 and 56 and the string's mark bytes 57 to 59, so byte 60 is the
    // length. 0xF0 claims 240 characters where the path has 20.
    badFlagsString[60] = char(0xF0); // the first string's length, past the end

    std::vector<std::pair<QString, QByteArray>> cases{{"other class", Fixture("options-other-class.opt")},
                                                      {"huge count", hugeCount},
                                                      {"newer schema", newerSchema},
                                                      {"bad string length", badFlagsString},
                                                      {"empty", {}}};
    // Cuts the fixture at each length from 1 up to one byte short, so the end of data is met
    // inside every field. The full length is left out because it loads.
    for (int size = 1; size < good.size(); ++size)
        cases.push_back({QStringLiteral("cut at %1").arg(size), good.left(size)});

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name.toStdString());
        WriteAll(Path(), bytes);
        // With the second file present, a load that wrongly went on would show up as method 1 in
        // the log.
        WriteAll(Path() + ".ini", "");
        component->ClearLog();
        EXPECT_FALSE(checker.LoadOptions(Path()));
        EXPECT_TRUE(component->calls.isEmpty()) << component->calls.join(", ").toStdString();
    }
    EXPECT_FALSE(checker.LoadOptions(Path("missing.opt")));
}

// Opening fails because the parent folders do not exist and saving does not create them. The
// settings must not be written then, or a second file could exist without its main one.
TEST_F(ProofreadOptionsFile, SaveToAnUnwritablePlaceFailsWithoutTheSettingsFile) {
    const QString path = dir.filePath("no/such/folder/SpellCheckOptions.opt");
    EXPECT_FALSE(checker.SaveOptions(path));
    EXPECT_TRUE(component->calls.filter("method 62").isEmpty());
}

} // namespace
