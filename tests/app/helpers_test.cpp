// Shared helper functions of the shell: text files, ANSI copies, geometry, list extent, tool cursors,
// accessors and screen mapping.

#include "app/AppAccessors.h"
#include "app/VersionInfo.h"
#include "app/frame/ToolCursors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/CAnsiString.h"
#include "app/helpers/ColorPicking.h"
#include "app/helpers/Geometry.h"
#include "app/helpers/ListBoxExtent.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/TextFiles.h"
#include "app/helpers/Units.h"
#include "framework/core/file.h"
#include "framework/core/registry.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "framework/ui/dialogs/dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <QFile>
#include <QTemporaryDir>

#include <QFontMetrics>
#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// --- Mixed-value exchange -------------------------------------------------------------------------------

namespace {

// Control ids used both to create the page's controls and to find them again in the tests.
constexpr int kTextEdit = 1001;
constexpr int kDataCombo = 1002;
constexpr int kNumberEdit = 1003;
constexpr int kRatioEdit = 1004;

// A page editing several objects: a text with a length limit, an item-data combo, an int and a float.
class MixedPage : public fw::Dialog {
public:
    MixedPage() : fw::Dialog(901) {}

    QString text;
    // Tests set these fields between EnsureCreated and UpdateData(false), which copies them into
    // the controls. UpdateData(true) copies the other way.
    int maxChars = 10;
    // -1 marks a mixed value here, as it does for the number below, while the float has a marker
    // of its own.
    int32_t data = -1;
    int number = -1;
    float ratio = fw::mixed::kFloat;

    QLineEdit* Edit(int id) const { return Item<QLineEdit>(id); }
    QComboBox* Combo() const { return Item<QComboBox>(kDataCombo); }

protected:
    void CreateControls() override {
        AddControl<QLineEdit>(kTextEdit);
        AddControl<QComboBox>(kDataCombo);
        AddControl<QLineEdit>(kNumberEdit);
        AddControl<QLineEdit>(kRatioEdit);
    }
    // One list of calls serves both directions. Each check directly follows the exchange of its
    // own field, so when saving it examines the value that has just been read from the control.
    void DoDataExchange(fw::DataExchange& dx) override {
        DDX_MixedText(dx, kTextEdit, text);
        DDV_MixedMaxChars(dx, text, maxChars);
        DDX_ItemDataCombo(dx, kDataCombo, data);
        fw::mixed::DDX_Number(dx, kNumberEdit, number, fw::mixed::kInt,
                              fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
        // The marker -1 lies outside 0 to 10, so this check must let it pass. Otherwise no page
        // with differing objects could be saved.
        DDV_MixedMinMaxInt(dx, number, 0, 10);
        fw::mixed::DDX_Number(dx, kRatioEdit, ratio, fw::mixed::kFloat,
                              fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
        DDV_MixedMinMaxFloat(dx, ratio, 0.5f, 2.0f);
    }
};

} // namespace

struct MixedTextCase {
    const char* name;
    QString value;
    QString shown;                // the edit after loading
    // No value means the edit is left untouched, while an empty string means the user cleared it.
    // The two must stay distinct, because the results can differ.
    std::optional<QString> typed; // what the user leaves in the edit
    QString saved;
};

class HelpersMixedText : public ::testing::TestWithParam<MixedTextCase> {};

TEST_P(HelpersMixedText, LoadEditSave) {
    const MixedTextCase& c = GetParam();
    MixedPage page;
    page.EnsureCreated();
    page.text = c.value;
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_EQ(page.Edit(kTextEdit)->text(), c.shown);
    if (c.typed) page.Edit(kTextEdit)->setText(*c.typed);
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.text, c.saved);
}

// An empty edit has two meanings. If the field was mixed on loading, an edit left empty saves the
// marker again, and the objects keep their different texts. If it held "abc" and was cleared, the
// empty text is saved as a real value.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersMixedText,
    ::testing::Values(MixedTextCase{"MixedLeftEmpty", fw::mixed::Text(), QString(), std::nullopt, fw::mixed::Text()},
                      MixedTextCase{"MixedTypedLetter", fw::mixed::Text(), QString(), QStringLiteral("x"),
                                    QStringLiteral("x")},
                      MixedTextCase{"PlainCleared", QStringLiteral("abc"), QStringLiteral("abc"), QString(), QString()},
                      MixedTextCase{"PlainEdited", QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abd"),
                                    QStringLiteral("abd")},
                      MixedTextCase{"PlainUntouched", QStringLiteral("abc"), QStringLiteral("abc"), std::nullopt,
                                    QStringLiteral("abc")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpersMixedMaxChars, MarkerPutsNoLimitOnTheEdit) {
    MixedPage page;
    page.EnsureCreated();
    page.maxChars = 3;
    page.text = QStringLiteral("ab");
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_EQ(page.Edit(kTextEdit)->maxLength(), 3);

    MixedPage mixed;
    mixed.EnsureCreated();
    mixed.maxChars = 3;
    mixed.text = fw::mixed::Text();
    // The limit a new edit starts with is read before loading, so the test does not depend on Qt's
    // default number.
    const int unlimited = mixed.Edit(kTextEdit)->maxLength();
    ASSERT_TRUE(mixed.UpdateData(false));
    EXPECT_EQ(mixed.Edit(kTextEdit)->maxLength(), unlimited);
}

TEST(HelpersMixedMaxChars, LongerTextTypedIntoAMixedFieldIsRefusedOnSaving) {
    MixedPage page;
    page.EnsureCreated();
    page.maxChars = 3;
    page.text = fw::mixed::Text();
    ASSERT_TRUE(page.UpdateData(false));
    // Four characters fit into the edit because a mixed field gets no limit on loading. The limit
    // of three therefore has to be enforced when saving, with a message and a failed UpdateData.
    page.Edit(kTextEdit)->setText(QStringLiteral("abcd"));
    fw::test::MessageScript messages;
    EXPECT_FALSE(page.UpdateData(true));
    EXPECT_EQ(messages.ShownIds(), (std::vector<unsigned>{61700})); // "Please enter no more than 3 characters."
}

TEST(HelpersMixedMaxChars, TheMarkerPassesALimitOfOne) {
    MixedPage page;
    page.EnsureCreated();
    // Even the tightest useful limit must let the marker through: it stands for "several values"
    // and is not a text whose characters count.
    page.maxChars = 1;
    page.text = fw::mixed::Text();
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_TRUE(page.UpdateData(true));
    EXPECT_TRUE(fw::mixed::IsMixed(page.text));
}

TEST(HelpersMixedRange, MarkersSkipTheRangeChecks) {
    MixedPage page;
    page.EnsureCreated();
    // The page still has its initial markers, -1 and the float marker, and neither may be refused
    // or altered on the way through the controls.
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.number, -1);
    EXPECT_EQ(page.ratio, fw::mixed::kFloat);
}

struct RangeCase {
    const char* name;
    int edit;
    QString typed;
    bool accepted;
    // Zero means that no message is expected.
    unsigned message;
};

class HelpersMixedRangeTyped : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HelpersMixedRangeTyped, TypedValuesAreChecked) {
    const RangeCase& c = GetParam();
    MixedPage page;
    page.EnsureCreated();
    ASSERT_TRUE(page.UpdateData(false));
    page.Edit(c.edit)->setText(c.typed);
    fw::test::MessageScript messages;
    EXPECT_EQ(page.UpdateData(true), c.accepted);
    EXPECT_EQ(messages.ShownIds(), c.message ? std::vector<unsigned>{c.message} : std::vector<unsigned>{});
}

// The upper bound belongs to the range: 10 passes and 11 is refused. A typed -1 passes although it
// is below 0, because it cannot be told from the marker. For the float, 0.25 is below the lower
// bound of 0.5 and is refused with a message of its own.
INSTANTIATE_TEST_SUITE_P(Cases, HelpersMixedRangeTyped,
                         ::testing::Values(RangeCase{"IntInRange", kNumberEdit, QStringLiteral("10"), true, 0},
                                           RangeCase{"IntAbove", kNumberEdit, QStringLiteral("11"), false, 61698},
                                           RangeCase{"IntMinusOneTyped", kNumberEdit, QStringLiteral("-1"), true, 0},
                                           RangeCase{"FloatInRange", kRatioEdit, QStringLiteral("1.5"), true, 0},
                                           RangeCase{"FloatBelow", kRatioEdit, QStringLiteral("0.25"), false, 61699}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ItemDataCase {
    const char* name;
    std::vector<int32_t> items;
    // A list position, like selectedAfter, whereas value and saved are item data.
    int selectedBefore;
    int32_t value;
    int selectedAfter;
    int32_t saved;
};

class HelpersItemDataCombo : public ::testing::TestWithParam<ItemDataCase> {};

TEST_P(HelpersItemDataCombo, LoadAndSave) {
    const ItemDataCase& c = GetParam();
    MixedPage page;
    page.EnsureCreated();
    for (int32_t data : c.items)
        page.Combo()->addItem(QString::number(data), data);
    // Qt selects the first item when items are added to an empty combo, so the starting selection
    // has to be set after filling, even when it is -1.
    page.Combo()->setCurrentIndex(c.selectedBefore);
    page.data = c.value;
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_EQ(page.Combo()->currentIndex(), c.selectedAfter);
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.data, c.saved);
}

// Loading the marker leaves the selection alone, so with position 2 still selected, saving returns
// that item's 30. Without a selection, the marker comes back. An unknown value such as 99 clears
// the selection and is therefore saved as -1, not as 99. Of two items with 20, the one at position
// 1 wins. Zero is an ordinary value and finds its item.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersItemDataCombo,
    ::testing::Values(ItemDataCase{"MixedKeepsSelection", {10, 20, 30}, 2, -1, 2, 30},
                      ItemDataCase{"MixedWithoutSelectionSavesMixed", {10, 20, 30}, -1, -1, -1, -1},
                      ItemDataCase{"ValueSelectsItsItem", {10, 20, 30}, 0, 20, 1, 20},
                      ItemDataCase{"FirstOfEqualItems", {10, 20, 30, 20}, 0, 20, 1, 20},
                      ItemDataCase{"UnknownValueSelectsNothing", {10, 20, 30}, 1, 99, -1, -1},
                      ItemDataCase{"EmptyList", {}, -1, 5, -1, -1}, ItemDataCase{"ZeroIsAValue", {5, 0}, 0, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpersItemDataCombo, UnsignedItemDataIsThe32BitValue) {
    MixedPage page;
    page.EnsureCreated();
    // The item holds an unsigned number while the field is signed, where the same 32 bits read as
    // -2. The match must be made on the bits; a comparison of the wider numbers would find no
    // item.
    page.Combo()->addItem(QStringLiteral("all"), QVariant(uint32_t(0xFFFFFFFE)));
    page.Combo()->addItem(QStringLiteral("none"), QVariant(uint32_t(7)));
    page.data = int32_t(0xFFFFFFFE);
    ASSERT_TRUE(page.UpdateData(false));
    EXPECT_EQ(page.Combo()->currentIndex(), 0);
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(uint32_t(page.data), 0xFFFFFFFEu);
}

struct MergeCase {
    const char* name;
    std::vector<QString> texts; // one per loaded object
    QString merged;
};

class HelpersMergeString : public ::testing::TestWithParam<MergeCase> {};

TEST_P(HelpersMergeString, MergesTheLoadedObjects) {
    // The old content must not take part: the first object replaces it because loaded is still
    // false.
    QString field = QStringLiteral("stale");
    bool loaded = false;
    // The caller keeps the loaded flag and sets it after the first object. From then on each text
    // is compared with the merged field. For a, b, a the field goes from "a" to the marker at "b",
    // and the last "a" does not bring it back.
    for (const QString& text : GetParam().texts) {
        MergeStringValue(loaded, field, text);
        loaded = true;
    }
    EXPECT_EQ(field, GetParam().merged);
}

// The comparison is case-sensitive, so "a" and "A" merge to the marker. Two empty texts are equal
// and stay an empty text, which is not the same as mixed.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersMergeString,
    ::testing::Values(MergeCase{"One", {QStringLiteral("a")}, QStringLiteral("a")},
                      MergeCase{"Equal", {QStringLiteral("a"), QStringLiteral("a")}, QStringLiteral("a")},
                      MergeCase{"CaseDiffers", {QStringLiteral("a"), QStringLiteral("A")}, fw::mixed::Text()},
                      MergeCase{"MixedStaysMixed",
                                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")},
                                fw::mixed::Text()},
                      MergeCase{"FirstEmpty", {QString(), QString()}, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ReadTextFile ---------------------------------------------------------------------------------------

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QUORVI_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The euro sign makes this text useful: it exists in Windows-1252 as byte 0x80 but not in Latin-1,
// so decoding with the wrong one of the two would show.
const QString kBatchText = QStringLiteral("<batch name=\"Gr\u00fc\u00dfe \u20ac\"/>\n");

} // namespace

TEST(HelpersReadTextFile, Utf8MarkIsDropped) {
    QString text;
    ASSERT_TRUE(ReadTextFile(Fixture("text_utf8_mark.txt"), text));
    EXPECT_EQ(text, kBatchText);
}

TEST(HelpersReadTextFile, Utf16LittleEndianKeepsTheMark) {
    QString text;
    ASSERT_TRUE(ReadTextFile(Fixture("text_utf16le.txt"), text));
    // The two marked encodings differ: the UTF-16 mark stays as the first character, while the
    // UTF-8 mark is removed. Code that uses the text has to expect U+FEFF in front.
    EXPECT_EQ(text, QChar(0xFEFF) + kBatchText);
}

TEST(HelpersReadTextFile, OtherBytesAreWindows1252) {
    QString text;
    ASSERT_TRUE(ReadTextFile(Fixture("text_cp1252.txt"), text));
    // Windows-1252 assigns curly quotes to bytes that are control codes in Latin-1, which tells
    // the two apart. It gives 0x81 no character, and that position comes through as U+0081 instead
    // of being dropped or replaced.
    EXPECT_EQ(text, kBatchText + QStringLiteral("\u201cquoted\u201d \u0081"));
}

TEST(HelpersReadTextFile, OneByteFileIsAnsi) {
    QString text;
    ASSERT_TRUE(ReadTextFile(Fixture("text_one_byte.txt"), text));
    // A single byte is too short for any mark, so it must be decoded without looking for a second
    // one.
    EXPECT_EQ(text, QStringLiteral("\u00e9"));
}

// Marks and their near misses, written to a scratch folder.
struct EncodingCase {
    const char* name;
    // Several cases contain zero bytes, so they are built with an explicit length; otherwise the
    // array would end at the first zero.
    QByteArray bytes;
    QString text;
};

class HelpersTextEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(HelpersTextEncoding, DecodesByMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("case.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    // Closing writes out the buffered bytes before ReadTextFile opens the same path.
    file.close();

    // The starting text shows in the Empty case that a successful read replaces the old content
    // even when the file has nothing in it.
    QString text = QStringLiteral("unchanged");
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, GetParam().text);
}

// Only a complete mark selects Unicode: FF alone, FF 41 and EF BB are all read as Windows-1252. In
// the odd-length case the last byte 42 has no partner and reads as 0042, "B", as if a zero
// followed. In each encoding the text ends at the first zero character. The UTF-8 literal is split
// after \xbf because the letters a and b are hex digits and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersTextEncoding,
    ::testing::Values(EncodingCase{"Empty", QByteArray(), QString()},
                      EncodingCase{"LoneFF", QByteArray("\xff", 1), QStringLiteral("\u00ff")},
                      EncodingCase{"FFNotFollowedByFE", QByteArray("\xff\x41", 2), QStringLiteral("\u00ffA")},
                      EncodingCase{"BareUtf16Mark", QByteArray("\xff\xfe", 2), QString(QChar(0xFEFF))},
                      EncodingCase{"Utf16OddLastByte", QByteArray("\xff\xfe\x41\x00\x42", 5),
                                   QString(QChar(0xFEFF)) + QStringLiteral("AB")},
                      EncodingCase{"Utf16StopsAtNul", QByteArray("\xff\xfe\x41\x00\x00\x00\x42\x00", 8),
                                   QString(QChar(0xFEFF)) + QStringLiteral("A")},
                      EncodingCase{"TwoBytesOfUtf8Mark", QByteArray("\xef\xbb", 2), QStringLiteral("\u00ef\u00bb")},
                      EncodingCase{"BareUtf8Mark", QByteArray("\xef\xbb\xbf", 3), QString()},
                      EncodingCase{"Utf8StopsAtNul",
                                   QByteArray("\xef\xbb\xbf"
                                              "ab\0"
                                              "cd",
                                              8),
                                   QStringLiteral("ab")},
                      EncodingCase{"Utf8WithoutMarkIsAnsi", QByteArray("\xc3\xa9", 2), QStringLiteral("\u00c3\u00a9")},
                      EncodingCase{"AnsiStopsAtNul",
                                   QByteArray("ab\0"
                                              "cd",
                                              5),
                                   QStringLiteral("ab")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpersReadTextFile, UnreadableFileLeavesTextAlone) {
    QTemporaryDir dir;
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(ReadTextFile(dir.filePath(QStringLiteral("missing.txt")), text));
    // A folder exists but cannot be read as a file, so this covers a failure other than a missing
    // path.
    EXPECT_FALSE(ReadTextFile(dir.path(), text)); // a folder
    EXPECT_EQ(text, QStringLiteral("unchanged"));
}

TEST(HelpersReadFileBytes, TwoZeroBytesFollowTheFile) {
    fw::File file(Fixture("text_utf8_mark.txt"), QIODevice::ReadOnly);
    qint64 count = -1;
    const std::unique_ptr<char[]> buffer = ReadFileBytes(file, count);
    // The count is in bytes and leaves out the added zeros: 3 for the mark and 28 for the text, in
    // which ü and ß take two bytes each and the euro sign three.
    ASSERT_EQ(count, 31);
    EXPECT_EQ(QByteArray(buffer.get(), 3), QByteArray("\xef\xbb\xbf"));
    // Two zeros end the data both as a string of bytes and as a string of 16-bit characters, so
    // the buffer must be at least count + 2 bytes long.
    EXPECT_EQ(buffer[31], 0);
    EXPECT_EQ(buffer[32], 0);
}

// --- CAnsiString --------------------------------------------------------------------------------------

TEST(HelpersAnsiString, HoldsAWindows1252Copy) {
    const CAnsiString ansi(QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
    // The literal is split because e is a hex digit and would otherwise become part of the escape
    // before it. The size checked below is seven: one byte for each character, without the closing
    // zero.
    EXPECT_EQ(QByteArray(ansi.c_str()), QByteArray("Gr\xfc\xdf"
                                                   "e \x80"));
    EXPECT_EQ(ansi.size(), 7u);
    EXPECT_FALSE(ansi.lossy());
}

TEST(HelpersAnsiString, EmptyTextIsOneZeroByte) {
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    const CAnsiString ansi{QString()};
    ASSERT_NE(ansi.c_str(), nullptr);
    EXPECT_EQ(ansi.c_str()[0], '\0');
    EXPECT_EQ(ansi.size(), 0u);
}

TEST(HelpersAnsiString, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The last special character lies outside the 16-bit range and takes two QChar units, yet it
    // becomes a single question mark. Replacement therefore goes by character, not by unit.
    const CAnsiString ansi(QStringLiteral("a\u4e2db\U0001F600c"));
    // Passes the object itself, which also checks its implicit conversion to a C string.
    EXPECT_STREQ(ansi, "a?b?c");
    EXPECT_TRUE(ansi.lossy());
}

// Stops the build if the type ever becomes copyable.
static_assert(!std::is_copy_constructible_v<CAnsiString> && !std::is_copy_assignable_v<CAnsiString>);

// --- PickColor -----------------------------------------------------------------------------------------

struct PickCase {
    const char* name;
    fw::ColorRef initial;
    fw::ColorRef preset;                // what the chooser is opened with
    std::optional<fw::ColorRef> answer; // nullopt: cancelled
    fw::ColorRef result;
};

class HelpersPickColor : public ::testing::TestWithParam<PickCase> {};

TEST_P(HelpersPickColor, BlackTravelsAs0x800000) {
    const PickCase& c = GetParam();
    fw::test::ModalScript script;
    std::vector<fw::ColorRef> presets;
    // Records what the chooser is opened with, then answers for the user; an empty answer means
    // Cancel.
    script.OnColor([&](fw::ColorRef initial) {
        presets.push_back(initial);
        return c.answer;
    });
    EXPECT_EQ(PickColor(c.initial, nullptr), c.result);
    // Comparing the whole list also proves that the chooser was opened exactly once.
    EXPECT_EQ(presets, std::vector<fw::ColorRef>{c.preset});
}

// A color value is laid out as 0xBBGGRR, so 0x800000 is a dark blue. Black is handed to the
// chooser as that blue, and the same blue coming back is turned into 0. The price is that this
// exact blue cannot be picked. A cancelled choice returns the initial color itself, so black stays
// 0 and does not come back as 0x800000.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpersPickColor,
    ::testing::Values(PickCase{"BlackPresetsNavy", 0, 0x800000, fw::RGB(1, 2, 3), fw::RGB(1, 2, 3)},
                      PickCase{"NavyChosenIsBlack", fw::RGB(255, 0, 0), fw::RGB(255, 0, 0), 0x800000, 0},
                      PickCase{"BlackStaysBlack", 0, 0x800000, 0x800000, 0},
                      PickCase{"CancelKeepsInitial", fw::RGB(9, 8, 7), fw::RGB(9, 8, 7), std::nullopt,
                               fw::RGB(9, 8, 7)},
                      PickCase{"CancelKeepsBlack", 0, 0x800000, std::nullopt, 0},
                      PickCase{"ChosenBlackIsBlack", fw::RGB(9, 8, 7), fw::RGB(9, 8, 7), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Records its exchanges, so the order of saving, picking and loading shows.
class ColorDialog : public fw::Dialog {
public:
    ColorDialog() : fw::Dialog(900) {}
    std::vector<std::string> events;

protected:
    void DoDataExchange(fw::DataExchange& dx) override { events.push_back(dx.IsSaving() ? "save" : "load"); }
};

} // namespace

TEST(HelpersPickDialogColor, SavesPicksAndLoads) {
    ColorDialog dialog;
    dialog.EnsureCreated(); // a dialog without its controls exchanges nothing
    fw::test::ModalScript script;
    // The "pick" entry is added while the chooser is open, so the final list shows the order.
    // Saving has to come first: loading afterwards rewrites the controls from the fields, and
    // input not yet saved would be lost.
    script.OnColor([&](fw::ColorRef initial) {
        dialog.events.push_back("pick");
        EXPECT_EQ(initial, fw::RGB(0, 128, 0));
        return std::optional<fw::ColorRef>(0x800000);
    });
    fw::ColorRef color = fw::RGB(0, 128, 0);
    PickDialogColor(color, dialog);
    // Dark blue from the chooser arrives as black, so the dialog version follows the same rule as
    // PickColor.
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"save", "pick", "load"}));
}

// --- Version texts --------------------------------------------------------------------------------------

class HelpersVersion : public ::testing::Test {
protected:
    // The registry override is shared by the whole process, so it is undone after each test and
    // later tests do not inherit it.
    void TearDown() override { fw::reg::OverrideForTests(QString()); }
};

TEST_F(HelpersVersion, OnlyTheProgramFileHasAVersion) {
    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(GetFileVersionString(QCoreApplication::applicationFilePath(), text));
    EXPECT_EQ(text, QStringLiteral("7.1.0.7"));

    text = QStringLiteral("unchanged");
    // An existing file that is not the program, a missing file and an empty path all fail alike
    // and leave the text as it was.
    EXPECT_FALSE(GetFileVersionString(Fixture("text_one_byte.txt"), text));
    EXPECT_FALSE(GetFileVersionString(Fixture("no_such_file"), text));
    EXPECT_FALSE(GetFileVersionString(QString(), text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
}

TEST_F(HelpersVersion, ProgramAndEngineVersionsWithAnInstallation) {
    // Points the registry lookup at a prepared installation, so the result does not depend on what
    // the machine has installed.
    fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
    QString program;
    QString engine;
    EXPECT_TRUE(GetProgramVersion(program));
    EXPECT_TRUE(GetEngineVersion(engine));
    EXPECT_EQ(program, QStringLiteral("7.1.0.7"));
    EXPECT_EQ(engine, QStringLiteral("7.1.0.7"));
}

TEST_F(HelpersVersion, UnreadableInstallationIsReportedAndFails) {
    QTemporaryDir dir;
    // The folder is new and empty, so the registry file it names cannot exist.
    fw::reg::OverrideForTests(dir.filePath(QStringLiteral("missing.ini")));
    fw::test::MessageScript messages;
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(GetProgramVersion(text));
    EXPECT_FALSE(GetEngineVersion(text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    // Each of the two calls reports the problem itself, which makes two messages with the same id.
    EXPECT_EQ(messages.ShownIds(), (std::vector<unsigned>{2, 2}));
}

// --- ScaleRect -----------------------------------------------------------------------------------------

struct ScaleCase {
    fw::Rect in;
    float factor;
    fw::Rect out;
};

class HelpersScaleRect : public ::testing::TestWithParam<ScaleCase> {};

// Every edge is scaled and rounded by itself, so the width of the result is not a rounded width.
// Half values move away from zero on both sides: 1 * 0.5 gives 1, and -1 * 0.5 gives -1.
TEST_P(HelpersScaleRect, RoundsEachEdgeHalfAwayFromZero) {
    fw::Rect r = GetParam().in;
    ScaleRect(&r, GetParam().factor);
    EXPECT_EQ(r, GetParam().out);
}

// More numbers: 3 * 1.5 is 4.5 and becomes 5, 11 * 1.5 is 16.5 and becomes 17, and 7 * -0.5 is
// -3.5 and becomes -4. Edges are neither swapped nor sorted. A rectangle from 100 to -300 stays
// that way round, and a negative factor mirrors it.
INSTANTIATE_TEST_SUITE_P(Cases, HelpersScaleRect,
                         ::testing::Values(ScaleCase{{1, -1, 3, -3}, 0.5f, {1, -1, 2, -2}},
                                           ScaleCase{{5, -5, 7, -7}, 0.5f, {3, -3, 4, -4}},
                                           ScaleCase{{100, 200, -300, 400}, 1.0f, {100, 200, -300, 400}},
                                           ScaleCase{{1440, -1440, 2880, 0}, 0.25f, {360, -360, 720, 0}},
                                           ScaleCase{{3, 4, 10, 11}, 1.5f, {5, 6, 15, 17}},
                                           ScaleCase{{10, -10, 0, 7}, -0.5f, {-5, 5, 0, -4}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- UpdateHorizontalExtent ----------------------------------------------------------------------------

TEST(HelpersListExtent, WidestItemInPixelsOrMinusOneWhenEmpty) {
    QListWidget list;
    // -1 stands for an empty list, so a caller can tell it from a list whose widest text has no
    // width.
    EXPECT_EQ(UpdateHorizontalExtent(&list), -1);
    EXPECT_EQ(GetHorizontalExtent(&list), -1);

    const QFontMetrics metrics(list.font());
    list.addItems({QStringLiteral("short"), QStringLiteral("a much longer item text"), QStringLiteral("mid item")});
    const int widest = metrics.horizontalAdvance(QStringLiteral("a much longer item text"));
    // The extent is the bare text width of the widest item, with no margin added, wherever that
    // item stands in the list.
    EXPECT_EQ(UpdateHorizontalExtent(&list), widest);
    EXPECT_EQ(GetHorizontalExtent(&list), widest);

    list.clear();
    // Emptying the list must reset the extent; the width of the removed items must not linger.
    EXPECT_EQ(UpdateHorizontalExtent(&list), -1);
    EXPECT_EQ(GetHorizontalExtent(&list), -1);
}

TEST(HelpersListExtent, FollowsTheListFont) {
    QListWidget list;
    list.addItem(QStringLiteral("WWWWWWWWWW"));
    QFont big = list.font();
    // Far larger than a usual list font, so measuring with some default font would give a clearly
    // different width.
    big.setPixelSize(40);
    list.setFont(big);
    EXPECT_EQ(UpdateHorizontalExtent(&list), QFontMetrics(big).horizontalAdvance(QStringLiteral("WWWWWWWWWW")));
}

// --- Accessors -----------------------------------------------------------------------------------------

// A stand-in for the main frame's services: a current tool, and a document when one is open.
class HelpersAccessors : public ::testing::Test {
protected:
    // Only fills in the table. Each test installs it itself, which leaves room for the case with
    // nothing installed. The functions read the fixture's fields when called, so a test can change
    // the tool, document or page size after installing.
    void SetUp() override {
        services.currentTool = [this] { return currentTool; };
        services.setCurrentTool = [this](int tool) {
            const int former = currentTool;
            currentTool = tool;
            return former;
        };
        services.currentDocument = [this] { return document; };
        services.labelPageSize = [this](CQuorviID32Doc&) { return pageSize; };
    }
    // The installed table is a member of this fixture and its functions refer to the fixture, so
    // it has to be withdrawn before both are gone.
    void TearDown() override { InstallAppServices(nullptr); }

    AppServices services;
    int currentTool = ID_TOOL_POINTER;
    CQuorviID32Doc* document = nullptr;
    fw::Size pageSize;
};

TEST_F(HelpersAccessors, WithoutMainFrameEverythingIsNull) {
    InstallAppServices(nullptr);
    EXPECT_EQ(GetCurrentDocument(), nullptr);
    EXPECT_EQ(GetPreferences(), nullptr);
    EXPECT_EQ(GetDocumentDataSources(), nullptr);
    EXPECT_EQ(GetMaxObjectExtent(), 0);
    EXPECT_EQ(GetCurrentTool(), 0);
    RecordUndoRotation(nullptr); // must not crash
}

TEST_F(HelpersAccessors, SetCurrentToolReturnsTheFormerTool) {
    InstallAppServices(&services);
    EXPECT_EQ(SetCurrentTool(ID_TOOL_ZOOM), ID_TOOL_POINTER);
    EXPECT_EQ(GetCurrentTool(), ID_TOOL_ZOOM);
    EXPECT_EQ(SetCurrentTool(ID_TOOL_TEXT), ID_TOOL_ZOOM);
    EXPECT_EQ(GetCurrentTool(), ID_TOOL_TEXT);
}

TEST_F(HelpersAccessors, NoDocumentWithoutActiveView) {
    InstallAppServices(&services);
    EXPECT_EQ(GetCurrentDocument(), nullptr);
    // The page size service takes a reference to a document, so a null document has to be caught
    // before that call; the extent is then 0.
    EXPECT_EQ(GetMaxObjectExtent(), 0);
}

TEST_F(HelpersAccessors, MaxObjectExtentIsThreeTimesTheLargerPageDimension) {
    // The address only has to be non-null to get past the check for an open document. The page
    // size service above ignores its argument, so nothing reads these bytes as a document.
    alignas(8) char fakeDocument[8] = {};
    document = reinterpret_cast<CQuorviID32Doc*>(fakeDocument); // only its address travels
    InstallAppServices(&services);
    // The height is larger here, giving 47520. In the second size the width is larger, giving
    // 60000, so both dimensions are shown to count.
    pageSize = {12240, 15840};
    EXPECT_EQ(GetMaxObjectExtent(), 3 * 15840);
    pageSize = {20000, 1440};
    EXPECT_EQ(GetMaxObjectExtent(), 60000);
}

// --- SetScreenMappingDC ---------------------------------------------------------------------------------

TEST(HelpersScreenMapping, UsesThePrimaryScreenResolution) {
    // Sets other values first, different for x and y, so that the 96 found afterwards cannot be
    // left over from an earlier test.
    SetMappingDC(600, 300); // a printer, say
    SetScreenMappingDC();
    EXPECT_EQ(dpiX, 96); // the offscreen platform's logical resolution
    EXPECT_EQ(dpiY, 96);
    // 1440 twips are one inch, which at 96 dots per inch makes 96 pixels.
    EXPECT_EQ(TwipsToPixelsX(1440), 96);
}

// --- GetToolCursor -------------------------------------------------------------------------------------

struct ToolCursorCase {
    int tool;
    bool hasCursor;
    QPoint hotSpot; // for cursor images
    // Marks the tool that uses the system's arrow instead of an image; the hot spot is not
    // compared then.
    bool arrow = false;
};

class HelpersToolCursor : public ::testing::TestWithParam<ToolCursorCase> {};

TEST_P(HelpersToolCursor, MapsToolToCursor) {
    const ToolCursorCase& c = GetParam();
    const std::optional<QCursor> cursor = GetToolCursorFor(c.tool);
    ASSERT_EQ(cursor.has_value(), c.hasCursor);
    // A tool without a cursor of its own yields no value rather than an arrow, so the caller can
    // tell the two apart. There is nothing further to compare.
    if (!cursor) return;
    if (c.arrow) {
        EXPECT_EQ(cursor->shape(), Qt::ArrowCursor);
        return;
    }
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    // The hot spots in the table are pixel positions in a 32 by 32 image and would be wrong for
    // any other size.
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor->hotSpot(), c.hotSpot);
}

// (16,16) is the middle of the image, while (2,29) and (1,30) lie near its lower left corner. The
// last four ids, 0 among them, must give no cursor at all.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpersToolCursor,
    ::testing::Values(ToolCursorCase{ID_TOOL_ZOOM, true, {11, 11}}, ToolCursorCase{ID_TOOL_POINTER, true, {}, true},
                      ToolCursorCase{ID_TOOL_BARCODE, true, {8, 8}}, ToolCursorCase{ID_TOOL_ROTATION, true, {16, 16}},
                      ToolCursorCase{ID_TOOL_TEXT, true, {8, 8}}, ToolCursorCase{ID_TOOL_RICHTEXT, true, {8, 8}},
                      ToolCursorCase{ID_TOOL_RECTANGLE, true, {8, 8}}, ToolCursorCase{ID_TOOL_ROUNDRECT, true, {8, 8}},
                      ToolCursorCase{ID_TOOL_ELLIPSE, true, {8, 8}}, ToolCursorCase{ID_TOOL_LINE, true, {8, 8}},
                      ToolCursorCase{ID_TOOL_PICTURE, true, {8, 8}}, ToolCursorCase{ID_TOOL_CROP, true, {7, 7}},
                      ToolCursorCase{ID_TOOL_COMMENT, true, {2, 29}}, ToolCursorCase{ID_TOOL_PEN, true, {1, 30}},
                      ToolCursorCase{32818, false, {}}, ToolCursorCase{32819, false, {}}, ToolCursorCase{0, false, {}},
                      ToolCursorCase{57600, false, {}}),
    [](const auto& info) { return "tool" + std::to_string(info.param.tool); });

TEST_F(HelpersAccessors, ToolCursorFollowsTheCurrentTool) {
    InstallAppServices(&services);
    currentTool = ID_TOOL_PEN;
    ASSERT_TRUE(GetToolCursor().has_value());
    EXPECT_EQ(GetToolCursor()->hotSpot(), QPoint(1, 30));
    // Changing the tool alone changes the answer, so GetToolCursor asks for the current tool on
    // each call and keeps no cursor from before.
    currentTool = 32818;
    EXPECT_FALSE(GetToolCursor().has_value());
}
