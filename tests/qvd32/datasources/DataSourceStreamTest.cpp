/*
 * Exercises data sources as stored objects and as live values: a filled-in set of sources goes
 * through an in-memory archive and is compared with what comes back, then streams are cut short or
 * altered to see how the reader copes. EveryKind builds the set, while Store and Load are the two
 * halves of the round trip. No count is written to the stream, so the caller must tell Load how
 * many objects to expect. The round-trip, cloning and drag tests rest on SameSettings, so a
 * property that comparison overlooks would be lost without a failure here. The other tests cover
 * settings copied between sources, prompt validation, id remapping and formulas shown on screen.
 */
#include "framework/core/archive.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/formula/FormulaError.h"

#include <QBuffer>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Fills the settings that the source kinds share. The id is worked into both the name and the
// data, so two sources that change places in a stream compare as different, and the name has a
// non-ASCII letter to exercise text encoding.
void FillCommon(CDataSource& ds, int id) {
    ds.SetID(id);
    ds.SetName(QStringLiteral("Field \u00e9%1").arg(id));
    ds.SetData(QStringLiteral("data of %1").arg(id));
    ds.SetPromptAtPrint(true);
    ds.SetUpdateOnFileOpen(true);
    ds.SetSpellChecked(true);
    CPromptFieldFormat& f = ds.GetPromptFieldFormat();
    f.SetName(QStringLiteral("Zip"));
    f.SetRegexDescription(QStringLiteral("Five digits"));
    f.SetExample(QStringLiteral("12345"));
    f.SetRegex(QStringLiteral("\\d{5}"));
    f.SetDisableMaxNumChars(true);
    f.SetAllowEmpty(true);
    f.SetMaxNumChars(9);
    // The clone test expects exactly three entries here, so a change of this list must be carried
    // over there.
    ds.GetOrvaneExecutionScenarios() = {4, -2, 77};
}

// One source of every kind, every property away from its default.
std::vector<std::unique_ptr<CDataSource>> EveryKind() {
    // The order matters: the round-trip test takes index 5 as the serial number and casts it
    // without a check. A new kind belongs at the end, or that index must move with it.
    std::vector<std::unique_ptr<CDataSource>> all;
    auto constant = std::make_unique<CDataSource>();
    FillCommon(*constant, 1);
    all.push_back(std::move(constant));

    auto dt = std::make_unique<CDateTime>();
    FillCommon(*dt, 3);
    dt->SetFormat(21);
    all.push_back(std::move(dt));

    auto db = std::make_unique<CDBSource>();
    FillCommon(*db, 4);
    db->SetDataSourceName(QStringLiteral("Stock"));
    db->SetTable(QStringLiteral("dbo.Orders"));
    db->SetDataField(QStringLiteral("Part No"));
    all.push_back(std::move(db));

    auto file = std::make_unique<CFileSource>();
    // FillCommon runs after Create, so the common settings end up at the test values whatever
    // Create does to them. Both are given the same id.
    file->Create(5, QStringLiteral("/data/parts.csv"), QStringLiteral("Part"), 3);
    FillCommon(*file, 5);
    file->SetStartRecord(7);
    file->SetRepeatType(CFileSource::kRepeatFromField);
    file->SetRepeatCount(4);
    file->SetRepeatFieldIndex(2);
    all.push_back(std::move(file));

    auto multi = std::make_unique<CMultiSource>();
    FillCommon(*multi, 7);
    CDataStripper s;
    // Both strip modes are on at once, with different characters and counts for the two ends, so a
    // mix-up of lead and trail in the stream shows in the comparison.
    s.mode = CDataStripper::kStripLeadMatching | CDataStripper::kStripLeadTrail;
    s.leadChar = u'x';
    s.trailChar = u'y';
    s.numLeading = 2;
    s.numTrailing = 3;
    s.stripMatchingFirst = 0;
    // The separator is stored as typed, a backslash and three decimal digits for each character:
    // \013\010 is eight characters here and becomes carriage return and line feed when the fields
    // are joined.
    multi->AddField(1, QStringLiteral("\\013\\010"), CMultiSource::kSkipWhenEmpty, s);
    multi->AddField(3, QStringLiteral(", "), 0, CDataStripper());
    all.push_back(std::move(multi));

    auto serial = std::make_unique<CSerialNumber>();
    FillCommon(*serial, 8);
    serial->SetMask(QStringLiteral("00\"A\"###"));
    // Minus five billion does not fit in 32 bits, so a stream that narrowed the value would bring
    // back another number.
    serial->start = -5000000000LL;
    serial->increment = -3;
    serial->repeat = 4;
    all.push_back(std::move(serial));

    auto formula = std::make_unique<CFormulaDS>();
    FillCommon(*formula, 9);
    formula->SetExpression(QStringLiteral("{1} + \"-\" + {3}"));
    formula->SetOperands({{1, QStringLiteral("First")}, {3, QStringLiteral("Date")}});
    all.push_back(std::move(formula));
    return all;
}

// Writes the sources one after another and closes the archive before returning, so that nothing
// the archive may still hold is missing from the bytes. The sources stay with the caller.
QByteArray Store(const std::vector<std::unique_ptr<CDataSource>>& sources) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    for (const auto& ds : sources)
        ar.WriteObject(ds.get());
    ar.Close();
    return bytes;
}

// Takes the bytes by value because QBuffer needs an array it can point to and change. An exception
// thrown while reading passes to the caller, and the sources read so far are freed with the
// vector.
std::vector<std::unique_ptr<CDataSource>> Load(QByteArray bytes, size_t count) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    std::vector<std::unique_ptr<CDataSource>> loaded;
    for (size_t i = 0; i < count; ++i)
        loaded.push_back(ar.ReadObjectAs<CDataSource>());
    return loaded;
}

} // namespace

TEST(DataSourceStream, EveryKindRoundTripsWithAllProperties) {
    const auto original = EveryKind();
    const auto loaded = Load(Store(original), original.size());
    ASSERT_EQ(loaded.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        ASSERT_TRUE(loaded[i]);
        EXPECT_EQ(loaded[i]->GetRuntimeClass().name, original[i]->GetRuntimeClass().name);
        EXPECT_EQ(loaded[i]->GetKind(), original[i]->GetKind());
        EXPECT_TRUE(loaded[i]->SameSettings(*original[i])) << original[i]->GetRuntimeClass().name;
    }
    // A settings difference is seen by the comparison (so the test above can fail).
    auto changed = original[5]->Clone();
    // The filled-in repeat is 4, so 5 makes this single field differ while the rest of the clone
    // stays equal.
    static_cast<CSerialNumber&>(*changed).repeat = 5;
    EXPECT_FALSE(changed->SameSettings(*original[5]));
}

// Stores each kind alone, so the cuts fall inside that kind's own fields. A cut of 0 is the empty
// stream, and the loop stops one byte short of the full size because the whole stream is valid.
TEST(DataSourceStream, TruncatedStreamsFailWithTheArchiveError) {
    const auto original = EveryKind();
    for (const auto& ds : original) {
        std::vector<std::unique_ptr<CDataSource>> one;
        // Store wants a vector that owns its sources, and the originals already have an owner, so
        // a clone goes in.
        one.push_back(ds->Clone());
        const QByteArray bytes = Store(one);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            EXPECT_THROW(Load(bytes.left(cut), 1), fw::ArchiveException)
                << ds->GetRuntimeClass().name << " cut " << cut;
    }
}

// Both damaged fields are found by counting back from the end of the stream. A field added after
// either of them would shift the target, and the test would then corrupt something else.
TEST(DataSourceStream, BogusCountsAndEnumsAreBounded) {
    std::vector<std::unique_ptr<CDataSource>> one;
    auto dt = std::make_unique<CDateTime>();
    dt->SetFormat(7);
    one.push_back(std::move(dt));
    QByteArray bytes = Store(one);
    // The format byte is the last byte of a date source: an unknown code reads as code 0.
    bytes[bytes.size() - 1] = char(0xEE);
    auto loaded = Load(bytes, 1);
    EXPECT_EQ(static_cast<CDateTime&>(*loaded[0]).GetFormat(), 0);

    // A huge scenario count on a short stream is refused before anything is allocated.
    std::vector<std::unique_ptr<CDataSource>> constant;
    constant.push_back(std::make_unique<CDataSource>());
    QByteArray c = Store(constant);
    const qsizetype countAt = c.size() - 4; // the scenario count is the constant's last field
    // Read low byte first, the four bytes give 2147483647, the largest signed 32-bit number, so a
    // check for negative counts alone would not stop it.
    c[countAt] = char(0xFF);
    c[countAt + 1] = char(0xFF);
    c[countAt + 2] = char(0xFF);
    c[countAt + 3] = char(0x7F);
    EXPECT_THROW(Load(c, 1), fw::ArchiveException);
}

TEST(DataSource, DuplicatesKeepIdAndNameAndAreIndependent) {
    for (const auto& ds : EveryKind()) {
        auto copy = ds->Clone();
        // Compares addresses, not names: two objects of one class share a single class descriptor.
        EXPECT_EQ(&copy->GetRuntimeClass(), &ds->GetRuntimeClass());
        EXPECT_TRUE(copy->SameSettings(*ds)) << ds->GetRuntimeClass().name;
        copy->SetName(QStringLiteral("other"));
        // A list shared between the two would now show four entries in the original, which must
        // still have three.
        copy->GetOrvaneExecutionScenarios().push_back(1);
        EXPECT_NE(ds->GetName(), copy->GetName());
        EXPECT_EQ(ds->GetOrvaneExecutionScenarios().size(), 3);
    }
}

TEST(DataSource, CreateFromAnotherTakesCommonSettingsAndTheCurrentValue) {
    CSerialNumber serial;
    serial.Create();
    serial.SetName(QStringLiteral("Serial"));
    serial.SetPromptAtPrint(true);
    serial.SetMask(QStringLiteral("0000"));
    serial.start = 42;
    // Writing start runs no code, since it is a plain field, so Refresh brings the current value
    // up to 42 before it is copied.
    serial.Refresh();

    CDataSource constant;
    // A constant has no counter or mask, so it takes the text shown at this moment: 42 through the
    // mask 0000 gives 0042.
    constant.Create(&serial);
    EXPECT_EQ(constant.GetName(), QStringLiteral("Serial"));
    EXPECT_TRUE(constant.GetPromptAtPrint());
    EXPECT_EQ(constant.GetData(), QStringLiteral("0042"));
    EXPECT_EQ(constant.GetID(), 0);

    // Between two serial numbers the mask and the start are copied as well as the common settings.
    CSerialNumber other;
    other.Create(&serial);
    EXPECT_EQ(other.GetMask(), QStringLiteral("0000"));
    EXPECT_EQ(other.GetCurrentData(), QStringLiteral("0042"));
    other.Create(&constant); // not a serial: only the common settings
    EXPECT_EQ(other.start, 42);
}

// Spaces, dots and parentheses are allowed in a name. Braces are refused, and formulas use them to
// enclose a field name, as in {Part No}.
TEST(DataSource, FieldNameAlphabet) {
    EXPECT_TRUE(CDataSource::IsValidName(QStringLiteral("Part No. (main)")));
    for (const char* bad : {"a{b", "a}b", "a[b", "a]b", "a\"b", "a\\b", "a,b", "a;b", "a\tb", "a\nb"})
        EXPECT_FALSE(CDataSource::IsValidName(QString::fromUtf8(bad))) << bad;
}

TEST(DataSource, DragDataRoundTripsAndDamagedDataGivesNothing) {
    const auto sources = EveryKind();
    // The pointers are borrowed, so the sources must stay alive while the drag data is built.
    std::vector<const CDataSource*> raw;
    for (const auto& ds : sources)
        raw.push_back(ds.get());
    const auto mime = CDataSource::ToMimeData(raw);
    const auto back = CDataSource::CreateFromOleData(*mime);
    ASSERT_EQ(back.size(), sources.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_TRUE(back[i]->SameSettings(*sources[i]));

    QMimeData damaged;
    QByteArray bytes = mime->data(CDataSource::s_clipFormat);
    // Half of the data may well hold some complete sources, yet the result must be empty: a
    // damaged drop gives nothing instead of a part.
    damaged.setData(CDataSource::s_clipFormat, bytes.left(bytes.size() / 2));
    EXPECT_TRUE(CDataSource::CreateFromOleData(damaged).empty());
    QMimeData other;
    other.setText(QStringLiteral("x"));
    EXPECT_TRUE(CDataSource::CreateFromOleData(other).empty());
}

// An allowed empty value is accepted before the pattern is tried, so it passes even against \d+. A
// maximum of 0 means no limit, which is why five digits pass with it.
TEST(CPromptFieldFormat, ValidatesTypedValues) {
    struct Case {
        bool allowEmpty;
        unsigned maxChars;
        bool disableMax;
        const char* regex;
        const char* value;
        CPromptFieldFormat::Check expected;
    };
    using C = CPromptFieldFormat::Check;
    const Case cases[] = {
        {false, 0, false, "", "", C::EmptyNotAllowed},
        {true, 0, false, "\\d+", "", C::Ok},
        {false, 0, false, "\\d{5}", "12345", C::Ok},
        {false, 0, false, "\\d{5}", "123456", C::NoMatch}, // anchored: no partial match
        {false, 0, false, "\\d{5}", "a12345", C::NoMatch},
        {false, 0, false, "[A-Z]+|\\d+", "AB", C::Ok}, // alternatives are anchored as a whole
        {false, 0, false, "[A-Z]+|\\d+", "AB1", C::NoMatch},
        {false, 3, false, "", "abcd", C::TooLong},
        {false, 3, false, "", "abc", C::Ok},
        {false, 3, true, "", "abcdef", C::Ok},
        {false, 3, false, "", "\U0001F600\U0001F600\U0001F600", C::Ok}, // characters, not UTF-16 units
        {false, 0, false, "(", "x", C::BadPattern},
    };
    for (const Case& c : cases) {
        CPromptFieldFormat f;
        f.SetAllowEmpty(c.allowEmpty);
        f.SetMaxNumChars(c.maxChars);
        f.SetDisableMaxNumChars(c.disableMax);
        f.SetRegex(QString::fromUtf8(c.regex));
        EXPECT_EQ(f.Validate(QString::fromUtf8(c.value)), c.expected) << c.regex << " / " << c.value;
    }
}

// The map is looked up with the old id at each reference. {12} is a whole id and stays, although
// it begins with 1, a reference by name is left alone, and { 1 } comes back without its spaces.
TEST(DataSource, RemapIdsRewritesEveryReferenceInOnePass) {
    // 1 -> 2 and 2 -> 3 at once: a sequential text replacement would turn both into 3.
    const std::map<int, int> shift = {{1, 2}, {2, 3}};
    CFormulaDS formula;
    formula.SetExpression(QStringLiteral("{1} + {2} + { 1 } + {12} + {Name}"));
    formula.SetOperands({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
    formula.RemapIds(shift);
    EXPECT_EQ(formula.GetExpression(), QStringLiteral("{2} + {3} + {2} + {12} + {Name}"));
    // GetIDs follows the operand list, while GetDSs also reports 12, which appears in the
    // expression without an operand.
    EXPECT_EQ(formula.GetIDs(), (std::vector<int>{2, 3}));
    EXPECT_EQ(formula.GetDSs(), (std::vector<int>{2, 3, 12}));

    CMultiSource link;
    link.AddField(1, QString(), 0, CDataStripper());
    link.AddField(2, QString(), 0, CDataStripper());
    link.AddField(5, QString(), 0, CDataStripper());
    link.RemapIds(shift);
    // An id that is not in the map, here 5, is kept.
    EXPECT_EQ(link.GetDSs(), (std::vector<int>{2, 3, 5}));
}

TEST(CFormulaDS, EvaluatesOnScreenThroughResolvedSourcesWithoutLooping) {
    CDataSource part;
    part.SetID(1);
    part.SetData(QStringLiteral("P-7"));
    CFormulaDS formula;
    formula.SetID(2);
    formula.SetExpression(QStringLiteral("Lowercase({1})"));
    formula.SetOperands({{1, QStringLiteral("Part")}});
    // The formula borrows the pointer. The constant is declared first and is therefore destroyed
    // after the formula.
    formula.SetDataSources({&part});
    EXPECT_EQ(formula.GetData(), QStringLiteral("p-7"));
    EXPECT_EQ(formula.GetErrorCode(), 0);

    CFormulaDS self;
    self.SetID(3);
    self.SetExpression(QStringLiteral("{3} + 1"));
    // The resolver hands the formula back to itself, so evaluating it leads straight into it
    // again. That must end in an error code and an empty text, not in endless recursion.
    self.SetSourceResolver([&self](int id) -> CDataSource* { return id == 3 ? &self : nullptr; });
    EXPECT_EQ(self.GetData(), QString());
    EXPECT_EQ(self.GetErrorCode(), qvd::formula::kSyntax);

    // A new expression replaces the earlier result: the next read evaluates again and updates the
    // error code.
    formula.SetExpression(QStringLiteral("1 / 0"));
    EXPECT_EQ(formula.GetCurrentData(), QString());
    EXPECT_EQ(formula.GetErrorCode(), qvd::formula::kDivisionByZero);
}
