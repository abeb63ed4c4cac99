// "Prompt Options" over the prompt field formats file of an installation folder: the formats offered, the
// stored one chosen again, the limit's state, what OK stores, and the damaged files that leave "None" only.

#include "datasources/prompts/CPromptOptionsDlg.h"
#include "datasources/prompts/PromptFieldFormats.h"
#include "framework/core/registry.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDataSource.h"

#include <QComboBox>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Checks how the prompt format dialog reads its formats from an XML file and carries one of them
// into a CDataSource. The fixture makes a temporary folder pose as the installation by overriding
// the registry, and WriteFormats puts the XML there, which has to happen before the dialog runs.
// Each dialog test scripts the modal run and then looks at the stored format or at the messages
// shown. The last test skips dialog and registry and calls the loader directly, to check text
// encodings.
constexpr unsigned kIdsBadXml = 14;

// One format sits inside a Group and two directly under the root, and all have to be offered. The
// three disableMaxLength spellings differ on purpose: TRUE counts as true, yes and false do not.
// The character reference stands for the é expected in the list.
const char* const kPromptFormatsXml = R"(<?xml version="1.0" encoding="windows-1252"?>
<Formats>
  <Group>
    <PromptFieldFormat name="Zip Code" description="Five digits" example="12345" disableMaxLength="TRUE" regex="[0-9]{5}"/>
  </Group>
  <PromptFieldFormat name="Lot" description="L and four digits" example="L0042" disableMaxLength="yes" regex="L[0-9]{4}"/>
  <PromptFieldFormat name="Caf&#233;" description="" example="" disableMaxLength="false" regex=""/>
</Formats>
)";

class PromptOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile ini(dir.filePath(QStringLiteral("registry.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" +
                  dir.path().toUtf8() + "\"\n\"Language\"=hex:09,04\n");
        // Closing writes the buffered text to disk before the override names the file; otherwise a
        // reader could find it empty.
        ini.close();
        fw::reg::OverrideForTests(ini.fileName());
    }
    // The override reaches beyond this object, so it is taken back here; later tests would
    // otherwise look into a folder that has been deleted.
    void TearDown() override { fw::reg::OverrideForTests({}); }
    // Opening with WriteOnly empties an existing file, so a loop can call this again for each
    // case. The file is closed on return, before a dialog reads it. A failed ASSERT leaves only
    // this helper, not the calling test.
    void WriteFormats(const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(kPromptFieldFormatsFile)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList Offered(DialogDriver& d) {
        const auto* combo = d.Dialog<CPromptOptionsDlg>().Item<QComboBox>(CPromptOptionsDlg::IDC_FORMAT);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    QTemporaryDir dir;
    fw::test::ModalScript ms;
};

TEST_F(PromptOptions, OffersTheFileFormatsAndStoresTheChosenOne) {
    WriteFormats(QByteArray(kPromptFormatsXml));
    CDataSource source;
    // Lower case on purpose: the stored name has to find the format Lot all the same.
    source.GetPromptFieldFormat().SetName(QStringLiteral("lot"));
    source.GetPromptFieldFormat().SetMaxNumChars(8);
    ms.On<CPromptOptionsDlg>([](DialogDriver& d) {
        // None is sorted in among the formats and does not lead the list.
        EXPECT_EQ(Offered(d), (QStringList{QString::fromUtf8("Café"), "Lot", "None", "Zip Code"}));
        EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_FORMAT), "Lot");
        EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_EXAMPLE), "L0042");
        // The box follows from the stored number: 8 is a limit and checks it, while zero leaves it
        // unchecked.
        EXPECT_EQ(d.Check(CPromptOptionsDlg::IDC_LIMIT), 1);
        EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_LIMIT_COUNT), "8");
        EXPECT_TRUE(d.Enabled(CPromptOptionsDlg::IDC_LIMIT_COUNT)); // "yes" is not true

        // TRUE in capitals turns the limit off for this format.
        d.SelectString(CPromptOptionsDlg::IDC_FORMAT, "Zip Code");
        EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_DESCRIPTION), "Five digits");
        EXPECT_FALSE(d.Enabled(CPromptOptionsDlg::IDC_LIMIT));
        EXPECT_FALSE(d.Enabled(CPromptOptionsDlg::IDC_LIMIT_COUNT));
        d.SetCheck(CPromptOptionsDlg::IDC_ALLOW_EMPTY, 1);
        return d.Press(fw::IDOK);
    });
    // A fresh dialog knows nothing of the source until LoadFrom, and the source changes only with
    // SaveTo.
    CPromptOptionsDlg dialog;
    dialog.LoadFrom(&source);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    dialog.SaveTo(&source);
    const CPromptFieldFormat& format = source.GetPromptFieldFormat();
    // The source came with just a name and a limit; pattern, example and description are copied
    // from the file's Zip Code entry.
    EXPECT_EQ(format.GetName(), "Zip Code");
    EXPECT_EQ(format.GetRegex(), "[0-9]{5}");
    EXPECT_EQ(format.GetExample(), "12345");
    EXPECT_EQ(format.GetRegexDescription(), "Five digits");
    EXPECT_TRUE(format.GetDisableMaxNumChars());
    EXPECT_TRUE(format.IsAllowEmpty());
    // The limit is disabled for this format, but the number 8 is kept and not reset to zero.
    EXPECT_EQ(format.GetMaxNumChars(), 8u);
    // The pattern asks for five digits, so an empty text passes only because empty input was
    // allowed in the dialog.
    EXPECT_TRUE(format.IsValid(QString()));
    EXPECT_TRUE(format.IsValid(QStringLiteral("12345")));
    // Four digits match and the x does not, so the whole text has to fit the pattern.
    EXPECT_FALSE(format.IsValid(QStringLiteral("1234x")));
}

TEST_F(PromptOptions, AnUncheckedLimitStoresNoneAndNoneClearsTheFormat) {
    WriteFormats(QByteArray(kPromptFormatsXml));
    CDataSource source;
    // No format in the file has this name, so the dialog falls back to None.
    source.GetPromptFieldFormat().SetName(QStringLiteral("Gone"));
    source.GetPromptFieldFormat().SetRegex(QStringLiteral("x"));
    ms.On<CPromptOptionsDlg>([](DialogDriver& d) {
        EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_FORMAT), "None");
        EXPECT_FALSE(d.Enabled(CPromptOptionsDlg::IDC_LIMIT_COUNT));
        // The limit is switched on, set to 12 and switched off again, so 12 is still in the field
        // at OK. The stored value has to be 0: the box decides, not the leftover text.
        d.SetCheck(CPromptOptionsDlg::IDC_LIMIT, 1);
        d.SetText(CPromptOptionsDlg::IDC_LIMIT_COUNT, "12");
        d.SetCheck(CPromptOptionsDlg::IDC_LIMIT, 0);
        return d.Press(fw::IDOK);
    });
    CPromptOptionsDlg dialog;
    dialog.LoadFrom(&source);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    dialog.SaveTo(&source);
    EXPECT_EQ(source.GetPromptFieldFormat().GetMaxNumChars(), 0u);
    EXPECT_EQ(source.GetPromptFieldFormat().GetName(), QString());
    // The pattern x set above has to go along with the name, or None would still restrict the
    // input.
    EXPECT_EQ(source.GetPromptFieldFormat().GetRegex(), QString());
}

TEST_F(PromptOptions, ADamagedFileLeavesNoneOnly) {
    // In the first case A is complete and only B lacks its example, yet A is not offered either:
    // one bad element discards the whole list. The last two cases also end with None, but without
    // a message, because finding no formats is not treated as damage.
    const struct {
        const char* why;
        QByteArray bytes;
        bool message;
    } cases[] = {
        {"an element without its example",
         R"(<F><PromptFieldFormat name="A" description="" example="" disableMaxLength="" regex=""/>)"
         R"(<PromptFieldFormat name="B" description="" disableMaxLength="" regex=""/></F>)",
         true},
        {"not XML", "<F><PromptFieldFormat", true},
        {"a document type with entities", R"(<!DOCTYPE F [<!ENTITY a "aaaa">]><F/>)", true},
        {"no format element", "<F><Other/></F>", false},
        {"an empty file", "", false},
    };
    for (const auto& c : cases) {
        WriteFormats(c.bytes);
        // A new script for each case, so the message list starts empty and holds this case's
        // messages only.
        fw::test::ModalScript inner;
        if (c.message) inner.OnMessage(kIdsBadXml, fw::IDOK);
        inner.On<CPromptOptionsDlg>([&c](DialogDriver& d) {
            EXPECT_EQ(Offered(d), QStringList{"None"}) << c.why;
            return d.Press(fw::IDCANCEL);
        });
        CPromptOptionsDlg dialog;
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
        // Comparing the whole list checks both ways: exactly one message for a damaged file, and
        // none for the quiet cases.
        EXPECT_EQ(inner.MessageIds(), c.message ? std::vector<unsigned>{kIdsBadXml} : std::vector<unsigned>{}) << c.why;
    }
}

TEST(PromptFieldFormatsText, UnicodeFilesAreReadWhateverTheirDeclarationSays) {
    QTemporaryDir dir;
    const QString text = QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"
                                        R"(<F><PromptFieldFormat name="Größe" description="" example="" )"
                                        R"(disableMaxLength="True" regex=""/></F>)");
    // The declaration says ISO-8859-1 in both passes while the bytes are UTF-8 or UTF-16, each
    // with a byte order mark. The mark has to win, or the name would come back garbled.
    for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Utf16LE}) {
        QFile file(dir.filePath(QStringLiteral("formats.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        file.write(encoder.encode(text));
        // The loader opens the file by name, so the text must be on disk first.
        file.close();
        const TPromptFieldFormatList formats = LoadPromptFieldFormats(file.fileName());
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats.front().name, QString::fromUtf8("Größe"));
        EXPECT_TRUE(formats.front().disableMaxLength);
    }
}

} // namespace
