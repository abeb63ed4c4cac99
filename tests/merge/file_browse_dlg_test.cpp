// "File Info": one record of a merge file at a time, stepping and typing the record at which printing starts,
// the repeat settings, and files that give no records (empty, damaged, missing) told to the user with the
// start record kept at the first record. A file of 10,000 records in UTF-8 or Windows-1252, with quoted
// commas and line breaks, shows the record typed, and the lists hold only that record's values.

#include "MergeCsvFixture.h"

#include "datasources/merge/FileBrowseDlg.h"
#include "framework/testing/modal_script.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using mergetest::WriteBytes;

// The tests play the user through handlers registered with a ModalScript, which run while DoModal
// holds the dialog open. Browse bundles that sequence and returns the getters' values in this
// struct, so checks inside a handler cover what is on screen and checks after it cover what a
// caller receives. The record box counts from 1 while the start record counts from 0: "2" in the
// box comes back as start record 1.
struct BrowseResult {
    int answer = 0;
    int startRecord = 0;
    int repeatType = 0;
    unsigned repeatCount = 0;
    int repeatFieldIndex = 0;
};

class FileBrowseDlgTest : public ::testing::Test {
protected:
    // The handler has to be registered before DoModal, because that call runs the dialog to its
    // end. user is held by reference, so it and whatever it captures must live until DoModal
    // returns. A test may call Browse again, and each call registers its own handler.
    BrowseResult Browse(const QString& path, int start, int type, unsigned count, int field,
                        std::function<int(DialogDriver&, FileBrowseDlg&)> user) {
        ms.On<FileBrowseDlg>([&](DialogDriver& d) { return user(d, d.Dialog<FileBrowseDlg>()); });
        FileBrowseDlg dialog;
        dialog.Setup(nullptr, path, start, type, count, field);
        BrowseResult result;
        result.answer = dialog.DoModal();
        result.startRecord = dialog.GetStartRecord();
        result.repeatType = dialog.GetRepeatType();
        result.repeatCount = dialog.GetRepeatCount();
        result.repeatFieldIndex = dialog.GetRepeatFieldIndex();
        return result;
    }
    // The records have three, three and two values. The first keeps a quoted comma inside "b,c",
    // the second ends in an empty value, and the third has no value at index 2, so the tests can
    // tell an empty field from an absent one.
    QString ThreeLines() { return WriteBytes(dir.filePath("three.csv"), "a,\"b,c\",d\na,b,\na,\"b,c\"\n"); }

    QTemporaryDir dir;
    ModalScript ms;
};

TEST_F(FileBrowseDlgTest, StepsThroughRecordsSplitAtCommasOutsideQuotes) {
    const BrowseResult result = Browse(ThreeLines(), 0, 0, 2, -1, [](DialogDriver& d, FileBrowseDlg& dialog) {
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "1");
        EXPECT_EQ(dialog.GetShownValues(), QStringList({"a", "b,c", "d"}));
        d.Click(FileBrowseDlg::IDC_BACKWARDS); // already the first
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "1");
        d.Click(FileBrowseDlg::IDC_FORWARDS);
        // The trailing comma of the second line counts: it yields a third, empty value instead of
        // ending the record after "b".
        EXPECT_EQ(dialog.GetShownValues(), QStringList({"a", "b", ""}));
        d.Click(FileBrowseDlg::IDC_FORWARDS);
        EXPECT_EQ(dialog.GetShownValues(), QStringList({"a", "b,c"}));
        d.Click(FileBrowseDlg::IDC_FORWARDS); // already the last
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "3");
        // This step back from record 3 to record 2 is what makes the start record 1 below.
        d.Click(FileBrowseDlg::IDC_BACKWARDS);
        // Repeat type 0 shows the count and hides the field list; type 1 swaps the two.
        EXPECT_TRUE(d.Visible(FileBrowseDlg::IDC_REPEAT_COUNT));
        EXPECT_FALSE(d.Visible(FileBrowseDlg::IDC_FIELDS));
        d.SetText(FileBrowseDlg::IDC_REPEAT_COUNT, "4");
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(result.answer, fw::IDOK);
    EXPECT_EQ(result.startRecord, 1);
    EXPECT_EQ(result.repeatType, 0);
    // The count passed in was 2, so 4 shows that the typed text is read back at OK.
    EXPECT_EQ(result.repeatCount, 4u);
}

TEST_F(FileBrowseDlgTest, StartBeyondTheLastRecordShowsTheLast) {
    // Start record 4 means the fifth record of a file that has three. The box falls back to 3, and
    // OK hands back 2, the corrected value, not the 4 that was passed in.
    const BrowseResult result = Browse(ThreeLines(), 4, 0, 1, -1, [](DialogDriver& d, FileBrowseDlg& dialog) {
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "3");
        EXPECT_EQ(dialog.GetCurrentRecord(), 3);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(result.startRecord, 2);
}

TEST_F(FileBrowseDlgTest, UseFieldPicksAFieldByItsValueAndAMissingOneGivesMinusOne) {
    // The first record has the indexes 0 to 2, so field 5 matches no row and -1 comes back. Type 1
    // at opening shows the field list without a click on the button.
    const BrowseResult missing = Browse(ThreeLines(), 0, 1, 1, 5, [](DialogDriver& d, FileBrowseDlg&) {
        EXPECT_TRUE(d.Visible(FileBrowseDlg::IDC_FIELDS));
        EXPECT_FALSE(d.Visible(FileBrowseDlg::IDC_REPEAT_COUNT));
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(missing.repeatType, 1);
    EXPECT_EQ(missing.repeatFieldIndex, -1);

    // Here the dialog opens on the count with field 1 already given; the index has to survive
    // until the click brings up the field list.
    const BrowseResult picked = Browse(ThreeLines(), 0, 0, 1, 1, [](DialogDriver& d, FileBrowseDlg& dialog) {
        d.Click(FileBrowseDlg::IDC_USE_FIELD);
        EXPECT_TRUE(d.Visible(FileBrowseDlg::IDC_FIELDS));
        auto* fields = dynamic_cast<QListView*>(dialog.GetDlgItem(FileBrowseDlg::IDC_FIELDS));
        EXPECT_EQ(fields->currentIndex().row(), 1) << "the index given is selected";
        // Row 2 is "d" in the first record. The second record also has a row 2, though its value
        // is empty, so the choice can be carried over.
        fields->setCurrentIndex(fields->model()->index(2, 0));
        d.Click(FileBrowseDlg::IDC_FORWARDS); // the field stays picked while its record has it
        EXPECT_EQ(fields->currentIndex().row(), 2);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(picked.repeatType, 1);
    EXPECT_EQ(picked.repeatFieldIndex, 2);
}

TEST_F(FileBrowseDlgTest, TypedNumberOutsideTheRecordsIsRefusedAndTheFormerShownAgain) {
    // The handler answers the refusal with OK; without it the message raised inside the dialog's
    // handler would have no scripted answer.
    ms.OnMessage(91519, fw::IDOK);
    const BrowseResult result = Browse(ThreeLines(), 0, 0, 1, -1, [](DialogDriver& d, FileBrowseDlg& dialog) {
        // The typed number takes effect as soon as the text is set: the values change before OK is
        // pressed.
        d.SetText(FileBrowseDlg::IDC_RECORD, "2");
        EXPECT_EQ(dialog.GetShownValues(), QStringList({"a", "b", ""}));
        d.SetText(FileBrowseDlg::IDC_RECORD, "9");
        // The number put back is the last accepted one, 2, not the 1 the dialog opened with.
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "2");
        return d.Press(fw::IDOK);
    });
    // One message means that neither the valid 2 nor putting it back after the 9 raised another.
    // The assertion stops the test here on an empty list, which front() could not read.
    ASSERT_EQ(ms.Messages().size(), 1u);
    EXPECT_EQ(ms.Messages().front().text, "Maximum number of records available is 3.");
    EXPECT_EQ(result.startRecord, 1);
}

TEST_F(FileBrowseDlgTest, FilesWithoutRecordsAreToldAndKeepTheFirstRecord) {
    const struct {
        const char* name;
        // The binary bytes carry an explicit length of 6, since a plain literal would end at its
        // first zero byte. The long case is 131,072 bytes (1 << 17) without a comma or a line
        // break.
        QByteArray bytes;
        unsigned message;
    } cases[] = {
        {"empty.csv", QByteArray(), 91520},
        {"binary.csv", QByteArray("PK\x03\x04\0\0", 6), 91521},
        {"long.csv", QByteArray(1 << 17, 'x'), 91521},
        {"missing.csv", QByteArray(), 91522},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // The missing file must stay unwritten; its empty bytes in the table are just a filler.
        if (QLatin1String(c.name) != QLatin1String("missing.csv")) WriteBytes(path, c.bytes);
        // A script for each case starts with no recorded messages, so the comparison at the end
        // sees this case's message alone.
        ModalScript messages;
        messages.OnMessage(c.message, fw::IDOK);
        // Without records the box reads 0 and can't be typed in, but the dialog still opens and
        // accepts OK.
        messages.On<FileBrowseDlg>([](DialogDriver& d) {
            EXPECT_FALSE(d.Enabled(FileBrowseDlg::IDC_FORWARDS));
            EXPECT_FALSE(d.Enabled(FileBrowseDlg::IDC_RECORD));
            EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "0");
            return d.Press(fw::IDOK);
        });
        FileBrowseDlg dialog;
        // Start record 6 goes in so that the constant checked below can't be the passed value
        // coming back untouched.
        dialog.Setup(nullptr, path, 6, 0, 1, -1);
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
        EXPECT_EQ(dialog.GetStartRecord(), FileBrowseDlg::kEmptyFileStartRecord);
        EXPECT_EQ(messages.MessageIds(), std::vector<unsigned>{c.message});
    }
}

TEST_F(FileBrowseDlgTest, TenThousandRecordsInUtf8AndWindows1252ShowTheTypedRecordOnly) {
    using mergetest::CsvEncoding;
    for (const CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::Windows1252}) {
        SCOPED_TRACE(encoding == CsvEncoding::Utf8 ? "UTF-8" : "Windows-1252");
        const QString path = dir.filePath("large.csv");
        ASSERT_TRUE(mergetest::WriteLargeCsv(path, 10000, encoding));
        // Start record 1 opens on the second record, the first one after the field names.
        const BrowseResult result = Browse(path, 1, 0, 1, -1, [](DialogDriver& d, FileBrowseDlg& dialog) {
            EXPECT_EQ(dialog.GetRecordCount(), 10001) << "the field names and 10,000 records";
            d.SetText(FileBrowseDlg::IDC_RECORD, "5001"); // record 5000 after the field names
            // The expected values are computed from the record number, so the check doesn't depend
            // on literals picked from the large file.
            const QStringList expected{mergetest::CodeOf(5000), mergetest::NameOf(5000), mergetest::NoteOf(5000),
                                       mergetest::CityOf(5000)};
            EXPECT_EQ(dialog.GetShownValues(), expected);
            auto* values = dynamic_cast<QListView*>(dialog.GetDlgItem(FileBrowseDlg::IDC_VALUES));
            EXPECT_EQ(values->model()->rowCount(), 4) << "the list holds one record, not the file";
            d.Click(FileBrowseDlg::IDC_FORWARDS);
            EXPECT_EQ(dialog.GetShownValues().front(), mergetest::CodeOf(5001));
            return d.Press(fw::IDOK);
        });
        // Box 5001 plus one step forward is 5002, which is start record 5001 counted from 0.
        EXPECT_EQ(result.startRecord, 5001);
    }
}

} // namespace
