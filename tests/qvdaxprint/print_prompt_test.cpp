// Values typed at print time: asked once per print through the module's prompt (also when a scan runs
// before the print), field after field in label order, each refused until it has its own source's format,
// and taken as they stand when nobody is there to ask, unless one of them is outside its format.

#include "PrintModuleSupport.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/testing/modal_script.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace printtest;

namespace {

std::unique_ptr<CDataSource> PromptedSource() {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(QStringLiteral("SUGGESTED"));
    ds->SetName(QStringLiteral("Batch"));
    ds->SetPromptAtPrint(true);
    ds->GetPromptFieldFormat().SetRegex(QStringLiteral("B-[0-9]{4}"));
    return ds;
}

class PromptAtPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
        label = SheetLabel(PromptedSource());
        pdf = dir.filePath(QStringLiteral("prompted.pdf"));
        SetPdfPrinter(*label, pdf);
        options = OptionsFor(*label, 3);
        options.flagP = 1; // the stored printer, no print dialog
    }

    PrintModule module;
    QTemporaryDir dir;
    std::unique_ptr<CQVDLabel> label;
    QString pdf;
    PrintOptions options;
};

TEST_F(PromptAtPrint, TheTypedValueMustHaveTheFormatAndIsAskedOnce) {
    // An Abort action makes the module scan the whole job before printing: still one question.
    options.actions[kScanClipped] = kActionAbort;
    int asked = 0;
    fw::test::ModalScript ms;
    ms.OnMessage(kMsgPromptInvalid, fw::IDOK);
    ms.OnTemplate(kPromptDialogTemplate, [&](fw::test::DialogDriver& d) {
        ++asked;
        EXPECT_EQ(d.Text(kIdPromptValue), QStringLiteral("SUGGESTED"));
        d.SetText(kIdPromptValue, QStringLiteral("B-12"));
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded()) << "a value without the format is refused";
        d.SetText(kIdPromptValue, QStringLiteral("B-2024"));
        return d.Press(fw::IDOK);
    });

    ASSERT_EQ(module.Print(*label, options, 1), 1);

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{kMsgPromptInvalid});
    const std::vector<QString> cells = DecodePage(pdf, 1);
    ASSERT_GE(cells.size(), 3u);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(cells[size_t(cell)], QStringLiteral("B-2024")) << "cell " << cell;
}

TEST_F(PromptAtPrint, CancelEndsThePrint) {
    fw::test::ModalScript ms;
    ms.OnTemplate(kPromptDialogTemplate, [](fw::test::DialogDriver& d) { return d.Press(fw::IDCANCEL); });

    EXPECT_EQ(module.Print(*label, options, 1), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PromptAtPrint, WithoutAPersonTheSuggestionStands) {
    fw::test::ModalScript ms; // answers nothing: a prompt would fail the print
    auto* source = label->GetAllDataSources().front();
    source->GetPromptFieldFormat().SetRegex(QString());

    ASSERT_EQ(module.Print(*label, options, 0), 1);
    EXPECT_TRUE(ms.Log().empty());
    EXPECT_EQ(DecodePage(pdf, 1).front(), QStringLiteral("SUGGESTED"));
}

struct PromptedField {
    const char* name;
    const char* stored;
    CPromptFieldFormat format;
    std::vector<const char*> refused; // typed first, each refused with the format message
    const char* accepted;
};

CPromptFieldFormat SeveralPromptsFormat(const char* regex, const char* description, const char* example, unsigned limit,
                                        bool allowEmpty) {
    CPromptFieldFormat format;
    format.SetName(QString::fromUtf8(description));
    format.SetRegex(QString::fromUtf8(regex));
    format.SetRegexDescription(QString::fromUtf8(description));
    format.SetExample(QString::fromUtf8(example));
    format.SetMaxNumChars(limit);
    format.SetAllowEmpty(allowEmpty);
    return format;
}

// The sheet's bar code, first text line and second text line, in the order they were made (and numbered).
std::vector<PromptedField> SheetFields() {
    return {
        {"Batch",
         "B-0001",
         SeveralPromptsFormat("B-[0-9]{4}", "B, a dash and four digits", "B-2024", 0, false),
         {"B-12", "b-2024"},
         "B-2024"},
        {"Item", "Item 4711-A", SeveralPromptsFormat("", "", "", 12, false), {""}, "Crate 7"},
        {"Lot",
         "",
         SeveralPromptsFormat("[A-Z]{2}[0-9]{3}", "Two letters and three digits", "AB123", 5, true),
         {"ab123", "AB12"},
         "QX042"},
    };
}

class SeveralPromptsAtPrint : public PromptAtPrint {
protected:
    void SetUp() override {
        PromptAtPrint::SetUp();
        label = SheetLabel(std::make_unique<CDataSource>(), std::make_unique<CDataSource>());
        SetPdfPrinter(*label, pdf);
        options = OptionsFor(*label, 3);
        options.flagP = 1;
        const std::vector<CLabelObj*> objects = label->GetAllLabelObjs();
        ASSERT_EQ(objects.size(), fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            CDataSource* source = label->GetDataSource(objects[i]);
            source->SetName(QString::fromUtf8(fields[i].name));
            source->SetData(QString::fromUtf8(fields[i].stored));
            source->SetPromptAtPrint(true);
            source->GetPromptFieldFormat() = fields[i].format;
        }
        // The second text line goes behind the others: the label's order is no longer the order of the ids.
        label->PushToBack({objects[2]});
    }

    const std::vector<PromptedField> fields = SheetFields();
};

TEST_F(SeveralPromptsAtPrint, EachFieldIsAskedOnceInLabelOrderAndHeldToItsOwnFormat) {
    const std::vector<size_t> labelOrder{2, 0, 1};
    std::vector<QString> asked;
    unsigned refusals = 0;
    fw::test::ModalScript ms;
    ms.OnMessage(kMsgPromptInvalid, fw::IDOK);
    ms.OnTemplate(kPromptDialogTemplate, [&](fw::test::DialogDriver& d) {
        const QStringList hint = d.Text(kIdPromptHint).split(QLatin1Char('\n'));
        asked.push_back(hint.front());
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const PromptedField& f) { return hint.front() == f.name; });
        if (field == fields.end()) return d.Press(fw::IDCANCEL);
        SCOPED_TRACE(field->name);
        // The hint names the field, then says what its format wants and shows the example.
        QStringList expectedHint{QString::fromUtf8(field->name)};
        if (*field->format.GetRegexDescription().toUtf8().constData())
            expectedHint << field->format.GetRegexDescription() << "Example: " + field->format.GetExample();
        EXPECT_EQ(hint, expectedHint);
        EXPECT_EQ(d.Text(kIdPromptValue), QString::fromUtf8(field->stored));
        for (const char* refused : field->refused) {
            d.SetText(kIdPromptValue, QString::fromUtf8(refused));
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded()) << "\"" << refused << "\" is refused";
            ++refusals;
        }
        d.SetText(kIdPromptValue, QString::fromUtf8(field->accepted));
        return d.Press(fw::IDOK);
    });

    ASSERT_EQ(module.Print(*label, options, 1), 1);

    std::vector<QString> expectedOrder;
    for (size_t i : labelOrder)
        expectedOrder.push_back(QString::fromUtf8(fields[i].name));
    EXPECT_EQ(asked, expectedOrder);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>(refusals, kMsgPromptInvalid));
    const std::vector<QString> cells = DecodePage(pdf, 1);
    ASSERT_GE(cells.size(), 3u);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(cells[size_t(cell)], QStringLiteral("B-2024")) << "cell " << cell;
    const std::optional<QByteArray> text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    ASSERT_TRUE(text);
    EXPECT_EQ(QString::fromUtf8(*text).count(QStringLiteral("Crate 7")), 3);
    EXPECT_EQ(QString::fromUtf8(*text).count(QStringLiteral("QX042")), 3);
}

TEST_F(SeveralPromptsAtPrint, WithoutAPersonAStoredValueOutsideItsFormatPrintsNothing) {
    // Nobody is asked and no message box waits: the reason goes to standard error (the program's own test
    // of the command line reads it there).
    struct Case {
        const char* name;
        size_t field;
        const char* stored;
        bool printed;
    };
    const Case cases[] = {
        {"all stored values fit", 0, "B-0001", true},
        {"a batch without its digits", 0, "B-X", false},
        {"an empty item", 1, "", false},
        {"an item over its limit", 1, "Item 4711-A and more", false},
        {"an empty lot is allowed", 2, "", true},
        {"a lot in lower case", 2, "qx042", false},
    };
    const std::vector<CLabelObj*> objects = label->GetAllLabelObjs(); // the lot first, pushed to the back
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        CDataSource* source = label->GetDataSource(objects[c.field == 2 ? 0 : c.field + 1]);
        ASSERT_EQ(source->GetName(), QString::fromUtf8(fields[c.field].name));
        const QString before = source->GetData(false);
        source->SetData(QString::fromUtf8(c.stored));
        fw::test::ModalScript ms;

        EXPECT_EQ(module.Print(*label, options, 0), c.printed ? 1 : 0);

        EXPECT_EQ(QFileInfo::exists(pdf), c.printed);
        EXPECT_TRUE(ms.Log().empty());
        EXPECT_TRUE(ms.Messages().empty());
        source->SetData(before);
    }
}

} // namespace
