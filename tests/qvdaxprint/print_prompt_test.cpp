// Values typed at print time: asked once per print through the module's prompt (also when a scan runs
// before the print), refused until they have the source's format, and taken as they stand when nobody is
// there to ask.

#include "PrintModuleSupport.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/testing/modal_script.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace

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
