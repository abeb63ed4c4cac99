// The scan before printing decides what happens to labels with a problem: Ignore and Flag print them (Flag
// reports), Skip leaves their cells empty while the data goes on, Abort prints nothing at all.

#include "PrintModuleSupport.h"

#include "qvd32/data/CFileSource.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

constexpr int kRecords = 30;
// Records (0-based) whose note is empty: their text prints nothing ("Empty Objects").
constexpr int kEmptyNotes[] = {3, 7};

bool IsEmptyNote(int record) {
    return std::find(std::begin(kEmptyNotes), std::end(kEmptyNotes), record) != std::end(kEmptyNotes);
}

QString Code(int record) {
    return QStringLiteral("REC-%1").arg(record, 3, 10, QLatin1Char('0'));
}

std::unique_ptr<CFileSource> Field(const QString& path, const QString& name, int index) {
    auto field = std::make_unique<CFileSource>();
    field->Create(0, path, name, index);
    field->SetStartRecord(1);
    return field;
}

} // namespace

TEST(ScanActions, DecideWhatPrints) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("records.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("code,note\n");
        for (int r = 0; r < kRecords; ++r)
            file.write(
                (Code(r) + QLatin1Char(',') + (IsEmptyNote(r) ? QString() : QStringLiteral("ok")) + QLatin1Char('\n'))
                    .toUtf8());
    }

    struct Case {
        const char* name;
        int action;
        int returned;
        bool emptyCellsForProblems; // the problem labels' cells stay empty
        int reported;               // "Empty Objects" in the result
    };
    const Case cases[] = {
        {"ignore", kActionIgnore, 1, false, 0},
        {"flag", kActionFlag, 1, false, 2},
        {"skip", kActionSkip, 1, true, 2},
        {"abort", kActionAbort, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = SheetLabel(Field(csv, QStringLiteral("code"), 0), Field(csv, QStringLiteral("note"), 1));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        // A file already there stays as it was when nothing prints.
        {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("earlier print");
        }
        SetPdfPrinter(*label, pdf);
        PrintOptions options = OptionsFor(*label, -1);
        options.flagE = 1; // every record of the file
        options.actions[kScanEmptyObject] = c.action;
        std::unique_ptr<ScanLabelInfo> result;
        options.scanResult = &result;

        ASSERT_EQ(module.Print(*label, options, 0), c.returned);

        ASSERT_TRUE(result) << "the scan result is handed back either way";
        EXPECT_EQ(CountByCode(*result)[kScanEmptyObject], c.reported);
        if (c.returned == 0) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("earlier print"));
            continue;
        }
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const std::vector<QString> cells = DecodePage(pdf, 1);
        ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
        for (int r = 0; r < kRecords; ++r) {
            const QString expected = c.emptyCellsForProblems && IsEmptyNote(r) ? QString() : Code(r);
            EXPECT_EQ(cells[size_t(r)], expected) << "cell " << r;
        }
    }
}
