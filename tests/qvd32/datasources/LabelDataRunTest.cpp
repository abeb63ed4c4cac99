/*
 * Follows print runs over the data sources of a label. Sources are added to a FakeLabelSources
 * under an id, and a LabelDataRun is made with the ids the label binds, an optional host that
 * answers questions, and options such as quantity and clock. Begin asks for prompted values, Value
 * gives a field for the current instance, Advance moves to the next one, and Finish(true) writes
 * the next serial start back. RunValues reads several ids over several instances and gives one
 * line for each, with the values joined by a bar.
 */
#include "RunFixture.h"

#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/formula/FormulaError.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Refresh comes last, because the mask and the three plain fields must be in place before the
// current value is worked out from them.
std::unique_ptr<CSerialNumber> Serial(const char* mask, qint64 start, qint64 increment, quint32 repeat) {
    auto s = std::make_unique<CSerialNumber>();
    s->Create();
    s->SetMask(QString::fromUtf8(mask));
    s->start = start;
    s->increment = increment;
    s->repeat = repeat;
    s->Refresh();
    return s;
}

std::unique_ptr<CDataSource> Constant(const char* text) {
    auto c = std::make_unique<CDataSource>();
    c->SetData(QString::fromUtf8(text));
    return c;
}

// Sets no operands and no resolver: during a run, references such as {1} are looked up by id in
// the label.
std::unique_ptr<CFormulaDS> Formula(const char* expression) {
    auto f = std::make_unique<CFormulaDS>();
    f->SetExpression(QString::fromUtf8(expression));
    return f;
}

} // namespace

TEST(LabelDataRun, SerialNumbersStepByStartIncrementAndRepeat) {
    struct Case {
        const char* mask;
        qint64 start, increment;
        quint32 repeat;
        qint64 quantity;
        std::vector<QString> expected;
        qint64 nextStart;
    };
    // The second case steps 10, 7, 4, 1 and leaves -2 as the next start. In the third, 15 has been
    // used once out of two, yet the next run begins at 20, so an unfinished repeat is not resumed.
    // An @ in the mask shows the quantity, as in 1 of 3. At the largest 64-bit number the counter
    // stays where it is instead of wrapping to a negative one.
    const Case cases[] = {
        {"000", 1, 1, 1, 4, Lines({"001", "002", "003", "004"}), 5},
        {"000", 10, -3, 1, 4, Lines({"010", "007", "004", "001"}), -2},
        {"####", 5, 5, 2, 5, Lines({"5", "5", "10", "10", "15"}), 20}, // the last value was used once
        {"#", 7, 1, 0, 3, Lines({"7", "8", "9"}), 10},                 // repeat 0 counts as 1
        {"## of @", 1, 1, 1, 3, Lines({"1 of 3", "2 of 3", "3 of 3"}), 4},
        {"0", 9223372036854775806LL, 1, 1, 3,
         Lines({"9223372036854775806", "9223372036854775807", "9223372036854775807"}), 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        FakeLabelSources label;
        // The label owns the source and Add returns a reference to it, so the test can watch start
        // while the run is going on.
        CSerialNumber& s = label.Add(8, Serial(c.mask, c.start, c.increment, c.repeat));
        DataRunOptions options;
        options.quantity = c.quantity;
        LabelDataRun run(label, {8}, nullptr, options);
        ASSERT_TRUE(run.Begin());
        EXPECT_EQ(RunValues(run, {8}, int(c.expected.size())), c.expected) << c.mask;
        EXPECT_EQ(s.start, c.start) << "nothing is written back before the run finishes";
        run.Finish(true);
        EXPECT_EQ(s.start, c.nextStart) << c.mask;
        EXPECT_EQ(s.GetCurrentValue(), c.nextStart) << "the screen shows the new start";
    }
}

TEST(LabelDataRun, FailedRunsAndRefreshNeverWriteBack) {
    FakeLabelSources label;
    CSerialNumber& s = label.Add(2, Serial("0", 1, 1, 1));
    {
        // The inner block destroys the run before start is checked, so neither Finish(false) nor
        // the destructor may write back, even after three values were drawn.
        LabelDataRun run(label, {2}, nullptr);
        RunValues(run, {2}, 3);
        run.Finish(false);
    }
    EXPECT_EQ(s.start, 1);
    // Refresh shows the start again and does not count on, however often it is called.
    s.Refresh();
    s.Refresh();
    EXPECT_EQ(s.GetCurrentData(), QStringLiteral("1"));
}

TEST(LabelDataRun, EachSourceIsEvaluatedOncePerInstanceAndTheClockOnce) {
    FakeLabelSources label;
    label.Add(1, Serial("0", 1, 1, 1));
    // Two formulas read the same serial number: both see the same value in one instance.
    label.Add(2, Formula("\"A\" + {1}"));
    label.Add(3, Formula("\"B\" + {1}"));
    auto date = std::make_unique<CDateTime>();
    date->SetFormat(16);
    label.Add(4, std::move(date));
    label.Add(5, Formula("FormatDate(Date(), 5, 1)"));
    DataRunOptions options;
    // The run takes this moment in place of the system time. The date source and Date() inside a
    // formula both read it, so the three instances show the same second.
    options.clock = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    LabelDataRun run(label, {2, 3, 4, 5}, nullptr, options);
    ASSERT_TRUE(run.Begin());
    // Source 1 is not bound and is read last, after both formulas have used it. It still shows the
    // number they saw, so reading a serial number does not advance it within an instance.
    EXPECT_EQ(RunValues(run, {2, 3, 4, 5, 1}, 3),
              Lines({"A1|B1|23:59:58|2024-02-29|1", "A2|B2|23:59:58|2024-02-29|2", "A3|B3|23:59:58|2024-02-29|3"}));
}

TEST(LabelDataRun, FormulasOverOtherFields) {
    FakeLabelSources label;
    label.Add(1, Constant("Widget"));
    label.Add(2, Serial("000", 41, 1, 1));
    label.Add(3, Formula("Uppercase({1}) + \"-\" + {2}"));
    label.Add(4, Formula("If(Number({2}) > 42) then(\"late\") Else(\"early\")"));
    label.Add(5, Formula("{3} + \"/\" + {4}")); // a formula over formulas
    label.Add(6, Formula("Number({1})"));       // fails: not a number
    label.Add(7, Formula("{99} + \"x\""));      // a missing source reads as empty
    // Sources 3 and 4 are not bound but are reached through 5. The serial number runs 41, 42, 43,
    // so the condition above 42 first holds in the third instance.
    LabelDataRun run(label, {5, 6, 7}, nullptr);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(RunValues(run, {3, 4, 5, 6, 7}, 3),
              Lines({"WIDGET-041|early|WIDGET-041/early||x", "WIDGET-042|early|WIDGET-042/early||x",
                     "WIDGET-043|late|WIDGET-043/late||x"}));
    // A failed formula leaves its own field empty and keeps its code for later questions, while
    // the other fields of the instance are still filled.
    EXPECT_EQ(run.FormulaError(6), qvd::formula::kNotANumber);
    EXPECT_EQ(run.FormulaError(5), 0);
}

TEST(LabelDataRun, ReferenceCyclesGiveErrorTwentyFourAndEmptyFields) {
    FakeLabelSources label;
    label.Add(1, Formula("{2} + \"a\""));
    label.Add(2, Formula("{1} + \"b\""));
    label.Add(3, Formula("{3}"));
    auto link = std::make_unique<CMultiSource>();
    // The separator goes with the field before it. Reading the link inside itself gives an empty
    // text, and without the skip flag the plus sign stays, so the result is +c.
    link->AddField(4, QStringLiteral("+"), 0, CDataStripper());
    link->AddField(5, QString(), 0, CDataStripper());
    label.Add(4, std::move(link)); // a link that contains itself
    label.Add(5, Constant("c"));
    LabelDataRun run(label, {1, 3, 4}, nullptr);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.Value(1), QString());
    EXPECT_EQ(run.FormulaError(1), qvd::formula::kSyntax);
    // Source 2 was never asked for directly: reading 1 went through it, and both members of the
    // cycle get the error.
    EXPECT_EQ(run.FormulaError(2), qvd::formula::kSyntax);
    EXPECT_EQ(run.Value(3), QString());
    EXPECT_EQ(run.FormulaError(3), qvd::formula::kSyntax);
    EXPECT_EQ(run.Value(4), QStringLiteral("+c"));
}

TEST(LabelDataRun, LinkJoinsWithSeparatorsStripRulesAndTheEmptyFieldFlag) {
    CDataStripper zeros; // strip leading '0's
    zeros.mode = CDataStripper::kStripLeadMatching;
    zeros.leadChar = u'0';
    CDataStripper cut; // drop the first two characters
    cut.mode = CDataStripper::kStripLeadTrail;
    cut.numLeading = 2;
    struct Field {
        int id;
        int flags;
        const char* separator;
        CDataStripper stripper;
    };
    struct Case {
        std::vector<Field> fields;
        const char* expected;
    };
    const CDataStripper none;
    // A separator is written between two fields, so the one on the last field is dropped. Strip
    // rules work on a field before it is joined: 00042 becomes 42, and Acme without its first two
    // characters becomes me. Two typed backslashes give a single one. A link without fields shows
    // its own data text.
    const Case cases[] = {
        {{{1, 0, "\\013\\010", none}, {2, 0, "\\013\\010", none}}, "Acme\r\n00042"},
        {{{1, 0, ", ", none}, {3, 1, ", ", none}, {2, 0, ", ", zeros}}, "Acme, 42"},   // empty field skipped
        {{{1, 0, ", ", none}, {3, 0, ", ", none}, {2, 0, ", ", zeros}}, "Acme, , 42"}, // kept without the flag
        {{{3, 1, "-", none}, {1, 0, "-", none}}, "Acme"},                              // no leading separator
        {{{1, 0, "-", none}, {3, 1, "-", none}}, "Acme"},                              // no trailing separator
        {{{1, 0, "\\\\", cut}, {4, 0, "", none}}, "me\\x"},
        {{{2, 0, "\\F1", none}, {4, 0, "", none}}, "00042\\F1x"}, // FNC escapes only for Code 128
        {{}, "<< LINK BROKEN >>"},
    };
    for (const Case& c : cases) {
        FakeLabelSources label;
        label.Add(1, Constant("Acme"));
        label.Add(2, Constant("00042"));
        label.Add(3, Constant(""));
        label.Add(4, Constant("x"));
        auto link = std::make_unique<CMultiSource>();
        link->SetData(QStringLiteral("<< LINK BROKEN >>"));
        for (const Field& f : c.fields)
            link->AddField(f.id, QString::fromUtf8(f.separator), f.flags, f.stripper);
        label.Add(7, std::move(link));
        LabelDataRun run(label, {7}, nullptr);
        // Value works here without a call to Begin.
        EXPECT_EQ(run.Value(7), QString::fromUtf8(c.expected));
    }

    // The same join shown on screen, through the sources the label resolved.
    FakeLabelSources label;
    label.Add(1, Constant("Acme"));
    label.Add(2, Constant("00042"));
    auto link = std::make_unique<CMultiSource>();
    link->AddField(1, QStringLiteral(" #"), 0, none);
    link->AddField(2, QString(), 0, zeros);
    // The link borrows these pointers from the label, in addition to the ids in its fields.
    link->SetDataSources({label.FindDataSource(1), label.FindDataSource(2)});
    EXPECT_EQ(link->GetCurrentData(), QStringLiteral("Acme #42"));
    // The clone keeps fields and separators but not the borrowed pointers, so both fields read as
    // empty and the separator alone remains.
    EXPECT_EQ(link->Clone()->GetCurrentData(), QStringLiteral(" #")) << "a copy reads no sources of the label";

    // Source 9 is added after the run was made and is still found, so the run looks sources up
    // when they are asked for.
    LabelDataRun run(label, {}, nullptr);
    CMultiSource& fnc = label.Add(9, std::make_unique<CMultiSource>());
    fnc.AddField(1, QStringLiteral("\\F1"), 0, none);
    fnc.AddField(2, QString(), 0, none);
    // With true, \F1 becomes one private-use character that stands for the function code; with
    // false the three typed characters stay in the text.
    EXPECT_EQ(run.Value(9, true), QStringLiteral("Acme") + QChar(0xF0F1) + QStringLiteral("00042"));
    EXPECT_EQ(run.Value(9, false), QStringLiteral("Acme\\F100042"));
}

TEST(LabelDataRun, PromptedValuesHoldForTheWholeRun) {
    FakeLabelSources label;
    CDataSource& lot = label.Add(1, Constant("L-1"));
    lot.SetPromptAtPrint(true);
    lot.GetPromptFieldFormat().SetRegex(QStringLiteral("L-\\d+"));
    CFormulaDS& formula = label.Add(2, Formula("{1} + \"!\""));
    formula.SetPromptAtPrint(true); // formulas are never asked for
    // A prompted serial number shows the answer 500 in both instances and does not count on from
    // it.
    CSerialNumber& serial = label.Add(3, Serial("0", 1, 1, 1));
    serial.SetPromptAtPrint(true);

    ScriptedHost host;
    // The bound sources are asked first, then the sources they read.
    host.answers = {QStringLiteral("500"), QStringLiteral("bad"), QStringLiteral("L-77")};
    LabelDataRun run(label, {2, 3}, &host);
    ASSERT_TRUE(run.Begin());
    // Source 2 is skipped although it is flagged, so 3 is asked first and gets 500. Source 1
    // follows because the formula reads it; bad does not match L-\d+, and the second question gets
    // L-77.
    EXPECT_EQ(host.prompted, (std::vector<int>{3, 1, 1})) << "an answer that breaks the format is asked again";
    EXPECT_EQ(RunValues(run, {2, 3}, 2), Lines({"L-77!|500", "L-77!|500"}));
    EXPECT_EQ(lot.GetData(), QStringLiteral("L-1")) << "the answer is not stored";

    // A host without prepared answers cancels the first question. Begin then returns false, and
    // values read afterwards are empty.
    ScriptedHost cancelling;
    LabelDataRun cancelled(label, {2}, &cancelling);
    EXPECT_FALSE(cancelled.Begin());
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_EQ(cancelled.Value(1), QString());
}

TEST(LabelDataRun, SpellCheckedValuesAreCheckedOncePerDistinctValue) {
    FakeLabelSources label;
    CDataSource& text = label.Add(1, Constant("Helo"));
    text.SetSpellChecked(true);
    ScriptedHost host;
    LabelDataRun run(label, {1}, &host);
    // Two reads in each of three instances make six, yet the host is asked about the word once.
    RunValues(run, {1, 1}, 3);
    EXPECT_EQ(host.spelled, std::vector<QString>{QStringLiteral("Helo")});
    EXPECT_FALSE(run.IsCancelled());

    ScriptedHost refusing;
    refusing.rejected << QStringLiteral("Helo");
    // Refusal of a word cancels the run from inside Value, without Begin, and the value that was
    // asked for comes back empty.
    LabelDataRun refused(label, {1}, &refusing);
    EXPECT_EQ(refused.Value(1), QString());
    EXPECT_TRUE(refused.IsCancelled());
}

TEST(LabelDataRun, BatchValuesReplaceSourcesForOneInstance) {
    FakeLabelSources label;
    label.Add(1, Constant("own"));
    label.Add(2, Formula("{1} + \"?\""));
    LabelDataRun run(label, {2}, nullptr);
    // The value reaches the formula through the reference to source 1, which is not bound itself.
    // Advance drops it, and the next instance reads the source's own text again.
    run.SetInstanceValues({{1, QStringLiteral("batch")}});
    EXPECT_EQ(run.Value(2), QStringLiteral("batch?"));
    run.Advance();
    EXPECT_EQ(run.Value(2), QStringLiteral("own?"));
}
