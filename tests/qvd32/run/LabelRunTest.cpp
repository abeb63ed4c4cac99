// Print runs: the order labels fill a page, copies and quantities, serial numbers and merge files over
// several pages, batch data, design pages, prompts and cancelling, the write-back, the Skip and Abort
// actions, and what DrawPage asks each object to draw.

#include "RunTestSupport.h"

#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/run/ScanLabelInfo.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

using Pages = std::vector<QStringList>;

// The directory deletes its files when it is destroyed, so the caller keeps it alive as long as a
// run may read the file. The QFile closes on return, which puts the text on disk before the path
// is used. The file name is fixed: a second call for the same directory would overwrite the first
// file.
QString WriteCsv(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("records.csv"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

// The index is the zero-based column of the merge file, so 0 is the Name column in the files these
// tests write.
std::unique_ptr<CFileSource> MergeField(const QString& path, int index) {
    auto src = std::make_unique<CFileSource>();
    src->Create(0, path, QStringLiteral("f%1").arg(index), index);
    return src;
}

// Start row and column count from 0. The expected pages list one entry per label as
// "column,row=value", in the order in which the labels were filled.
struct OrderCase {
    const char* what;
    int rowsFirst;
    int startRow, startColumn;
    int quantity, copies;
    Pages pages;
};

} // namespace

// A serial number starting at 1 makes the filling order visible as values. On the grid of 3
// columns and 2 rows, starting at column 1 of row 0, rows first gives (1,0), (2,0), (0,1), (1,1),
// while columns first gives (1,0), (1,1), (2,0), (2,1).
TEST(LabelRun, CellsFillInOrderFromTheStartCell) {
    // Without a quantity the page is the limit, even between two copies: starting at row 1 leaves
    // three cells, so two copies each give 1, 1, 2 and the second copy of 2 is not printed.
    const std::vector<OrderCase> cases = {
        {"rows first from the second column", 1, 0, 1, 4, 1, {{"1,0=1", "2,0=2", "0,1=3", "1,1=4"}}},
        {"columns first from the second column", 0, 0, 1, 4, 1, {{"1,0=1", "1,1=2", "2,0=3", "2,1=4"}}},
        {"later pages start at the first cell", 1, 1, 2, 3, 1, {{"2,1=1"}, {"0,0=2", "1,0=3"}}},
        {"a start cell outside the grid starts at the first cell", 1, 5, 0, 2, 1, {{"0,0=1", "1,0=2"}}},
        {"copies repeat an instance in the following cells",
         1,
         0,
         0,
         4,
         2,
         {{"0,0=1", "1,0=1", "2,0=2", "0,1=2", "1,1=3", "2,1=3"}, {"0,0=4", "1,0=4"}}},
        {"no quantity fills one page from the start cell", 1, 1, 1, -1, 1, {{"1,1=1", "2,1=2"}}},
        {"no quantity with copies still fills one page", 1, 1, 0, -1, 2, {{"0,1=1", "1,1=1", "2,1=2"}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        CQVDLabel label;
        SetGrid(label, 3, 2);
        const int id = label.AddObject(SmallText({0, 0}, 1), Serial(1));
        PrintOptions o = Options(c.quantity, c.copies);
        o.rowsFirst = c.rowsFirst;
        o.startRow = c.startRow;
        o.startColumn = c.startColumn;
        // These runs ask for no prompt, database or cancel check, so they do without a host.
        auto run = label.BeginRun(o, nullptr, Printer());
        EXPECT_EQ(RunAll(*run, id), c.pages);
    }
}

// In the expected lists "x" is a label that prints the object and "?" one that does not have it.
// For an object in cell (1,0), mode 0 prints in its own cell, 1 in all six, 2 along row 0 and 3
// down column 1.
TEST(LabelRun, ReplicationChoosesTheCells) {
    // One object in cell (1,0) per replication mode; which labels of a 3 × 2 page print it.
    const std::vector<std::pair<int, QStringList>> cases = {
        {0, {"0,0=?", "1,0=x", "2,0=?", "0,1=?", "1,1=?", "2,1=?"}},
        {1, {"0,0=x", "1,0=x", "2,0=x", "0,1=x", "1,1=x", "2,1=x"}},
        {2, {"0,0=x", "1,0=x", "2,0=x", "0,1=?", "1,1=?", "2,1=?"}},
        {3, {"0,0=?", "1,0=x", "2,0=?", "0,1=?", "1,1=x", "2,1=?"}},
    };
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        CQVDLabel label;
        SetGrid(label, 3, 2);
        const int id = label.AddObject(SmallText({1, 0}, mode), Constant("x"));
        // Six labels fill the 3 × 2 page exactly, so one NextPage call shows the whole pattern.
        auto run = label.BeginRun(Options(6), nullptr, Printer());
        ASSERT_TRUE(run->NextPage());
        EXPECT_EQ(PageSummary(*run, id), expected);
    }
}

// The next start is the start plus the increment for each number used, and a number counts as used
// even if its repeats are not all taken. Five instances at two per number use 1, 2 and 3, with 3
// printed once, and the next run starts at 4. Copies use up nothing: two instances in three copies
// step 10, 15, and then 20 is next.
TEST(LabelRun, SerialNumbersStepPerInstanceAndWriteBackOnSuccessOnly) {
    struct Case {
        const char* what;
        qint64 start, increment;
        quint32 repeat;
        int quantity, copies;
        QStringList values; // over all pages, in order
        qint64 nextStart;
    };
    const std::vector<Case> cases = {
        {"plain", 1, 1, 1, 3, 1, {"1", "2", "3"}, 4},
        {"copies do not step", 10, 5, 1, 2, 3, {"10", "10", "10", "15", "15", "15"}, 20},
        {"repeat serves several instances", 1, 1, 2, 5, 1, {"1", "1", "2", "2", "3"}, 4},
        {"counting down", 3, -2, 1, 3, 1, {"3", "1", "-1"}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass builds a new label, since a successful finish changes the start value stored
        // in the serial number.
        for (bool success : {false, true}) {
            CQVDLabel label;
            SetGrid(label, 2, 2);
            auto serial = Serial(c.start, c.increment, c.repeat);
            // The pointer is taken before the source moves into the label, which owns it from then
            // on. It stays usable while the label lives.
            CSerialNumber* raw = serial.get();
            const int id = label.AddObject(SmallText({0, 0}, 1), std::move(serial));
            auto run = label.BeginRun(Options(c.quantity, c.copies), nullptr, Printer());
            QStringList values;
            for (const QStringList& page : RunAll(*run, id))
                for (const QString& entry : page)
                    values << entry.section(u'=', 1);
            EXPECT_EQ(values, c.values);
            run->Finish(success);
            EXPECT_EQ(raw->start, success ? c.nextStart : c.start);
            // The first Finish call decides. Calling it again with the opposite answer must
            // neither undo a write-back nor make a late one.
            run->Finish(!success); // finishing again changes nothing
            EXPECT_EQ(raw->start, success ? c.nextStart : c.start);
        }
    }
}

// All pages are produced here, yet the start stays at 5: reaching the last page does not count as
// success, only Finish(true) does.
TEST(LabelRun, DestroyingAnUnfinishedRunWritesNothingBack) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    auto serial = Serial(5);
    CSerialNumber* raw = serial.get();
    label.AddObject(SmallText(), std::move(serial));
    {
        // The inner block destroys the run before the start value is checked, so a write-back made
        // on destruction would be caught.
        auto run = label.BeginRun(Options(3), nullptr, Printer());
        while (run->NextPage()) {
        }
    }
    EXPECT_EQ(raw->start, 5);
}

// The last name is quoted in the file because it holds a comma, and it must arrive as the single
// value "Cy, Jr" without its quotes.
TEST(LabelRun, MergeFileDrivesTheRun) {
    QTemporaryDir dir;
    const QString path = WriteCsv(dir, QStringLiteral("Name,Qty\nAnn,1\nBob,2\n\"Cy, Jr\",3\n"));
    struct Case {
        const char* what;
        int quantity, flagE;
        Pages pages;
    };
    // The file has three records and a page two cells. With flagE the run ends at whichever comes
    // first, the quantity or the last record: 5 gives three labels and 2 gives two. Without it a
    // quantity of 4 is printed in full, and the fourth label has an empty value.
    const std::vector<Case> cases = {
        {"no quantity: until the records end", -1, 0, {{"0,0=Ann", "1,0=Bob"}, {"0,0=Cy, Jr"}}},
        {"flagE stops at the end of the data", 5, 1, {{"0,0=Ann", "1,0=Bob"}, {"0,0=Cy, Jr"}}},
        {"flagE stops at the quantity", 2, 1, {{"0,0=Ann", "1,0=Bob"}}},
        {"a quantity alone prints on with empty values", 4, 0, {{"0,0=Ann", "1,0=Bob"}, {"0,0=Cy, Jr", "1,0="}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVDLabel label;
        SetGrid(label, 2, 1);
        const int id = label.AddObject(SmallText({0, 0}, 1), MergeField(path, 0));
        PrintOptions o = Options(c.quantity);
        o.flagE = c.flagE;
        auto run = label.BeginRun(o, nullptr, Printer());
        EXPECT_EQ(RunAll(*run, id), c.pages);
        // Running out of records is a normal end of the data, so it leaves no data error, even
        // where labels go on with empty values.
        EXPECT_TRUE(run->DataErrors().isEmpty()) << run->DataErrors().join(u'\n').toStdString();
    }
}

// The two records end the run, though the serial number could go on for ever.
TEST(LabelRun, MergeFileAndSerialAdvanceTogether) {
    QTemporaryDir dir;
    const QString path = WriteCsv(dir, QStringLiteral("Name\nAnn\nBob\n"));
    CQVDLabel label;
    SetGrid(label, 1, 1);
    const int name = label.AddObject(SmallText(), MergeField(path, 0));
    const int number = label.AddObject(SmallText(), Serial(100));
    auto run = label.BeginRun(Options(-1), nullptr, Printer());
    QStringList seen;
    while (run->NextPage())
        seen << PageSummary(*run, name).join(u' ') + QStringLiteral(" ") + PageSummary(*run, number).join(u' ');
    EXPECT_EQ(seen, (QStringList{"0,0=Ann 0,0=100", "0,0=Bob 0,0=101"}));
    run->Finish(true);
    // Two labels used 100 and 101. Finding the end of the file must not use up a third number, so
    // the next start is 102.
    EXPECT_EQ(static_cast<CSerialNumber*>(label.GetDataSource(number))->start, 102);
}

TEST(LabelRun, SkippedPagesUseUpTheirDataAsPrintedOnesDo) {
    // A run that starts printing at a later page (one range of a print on several threads) must stand
    // where the whole run stands: merge records with repeats, serial numbers with repeats, copies across
    // pages and the start cell all carry over the skipped pages.
    QTemporaryDir dir;
    const QString path = WriteCsv(dir, QStringLiteral("Name,Qty\nAnn,3\nBob,1\nCy,2\nDi,4\nEd,1\nFay,2\n"));
    CQVDLabel label;
    SetGrid(label, 2, 2);
    auto merge = MergeField(path, 0);
    // The second column, Qty, says how many instances a record serves: 3 + 1 + 2 + 4 + 1 + 2 makes
    // 13 instances.
    merge->SetRepeatType(CFileSource::kRepeatFromField);
    merge->SetRepeatFieldIndex(1);
    const int name = label.AddObject(SmallText({0, 0}, 1), std::move(merge));
    // Each number serves two instances, so it changes out of step with the names: Ann 40, Ann 40,
    // Ann 45, Bob 45. A skipped page that miscounts either source shows up as a wrong pair.
    const int number = label.AddObject(SmallText({0, 0}, 1), Serial(40, 5, 2));
    // Three copies of 13 instances are 39 labels. Starting at row 1 leaves two cells on the first
    // page and four on the later ones, so page breaks fall inside groups of copies.
    PrintOptions o = Options(-1, 3);
    o.startRow = 1;
    auto whole = label.BeginRun(o, nullptr, Printer());
    std::vector<QStringList> pages;
    while (whole->NextPage())
        pages.push_back(PageSummary(*whole, name) + PageSummary(*whole, number));
    ASSERT_GE(pages.size(), 5u);
    // Finishing without success leaves the serial number at 40. A write-back here would make all
    // the range runs below start from another number than the pages they are compared with.
    whole->Finish(false);
    // Each possible starting page is tried, from skipping one page to skipping all but the last.
    for (size_t skipped = 1; skipped < pages.size(); ++skipped) {
        SCOPED_TRACE(skipped);
        auto range = label.BeginRun(o, nullptr, Printer());
        for (size_t i = 0; i < skipped; ++i) {
            ASSERT_TRUE(range->SkipPage());
            // A skipped page uses up its data but offers no labels to draw.
            EXPECT_TRUE(range->PageLabels().empty());
        }
        for (size_t i = skipped; i < pages.size(); ++i) {
            ASSERT_TRUE(range->NextPage());
            EXPECT_EQ(PageSummary(*range, name) + PageSummary(*range, number), pages[i]);
        }
        // The range must also end where the whole run ends, neither a page early nor a page late.
        EXPECT_FALSE(range->NextPage());
        EXPECT_EQ(range->InstancesDone(), whole->InstancesDone());
    }
}

TEST(LabelRun, ProblemsOfPrintedPagesAreKeptOnlyWhenTheResultIsRead) {
    // Every label of three pages has an empty text: a run whose result nobody reads keeps only the
    // current page's problems, so a long print does not grow with them.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        CQVDLabel label;
        SetGrid(label, 2, 1);
        label.AddObject(SmallText({0, 0}, 1), Constant(QString()));
        PrintOptions o = Options(6);
        // An empty text leaves its label blank as well. Ignoring the blank label problem leaves
        // one problem per label, so six labels give a count of six.
        o.actions[kScanBlankLabel] = kActionIgnore;
        auto run = label.BeginRun(o, nullptr, Printer());
        run->KeepScanResults(keep);
        int pages = 0;
        while (run->NextPage()) {
            ++pages;
            // This holds in both modes, because the current page's problems are replaced no
            // earlier than the next page.
            EXPECT_EQ(run->PageErrors().size(), 2u) << "the page being printed has its problems";
        }
        EXPECT_EQ(pages, 3);
        const auto info = run->TakeScanInfo();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetNumPages(), 3);
        // Kept results add up to 3 pages × 2 labels = 6 problems. Dropped ones leave the two of
        // the last page, while the page count is 3 either way.
        EXPECT_EQ(info->CountByCode()[kScanEmptyObject], keep ? 6 : 2);
    }
}

TEST(LabelRun, ARunGivenAnotherRunsClockPrintsItsTime) {
    // The ranges of a print on several threads begin at different moments; each prints the time of the
    // run that counted the job, as one run would.
    CQVDLabel label;
    SetGrid(label, 1, 1);
    auto date = std::make_unique<CDateTime>();
    // The reference stays good after the move below, because the object itself does not move, only
    // its ownership. It lets the test format the expected text with the field's own settings.
    const CDateTime& format = *date;
    const int id = label.AddObject(SmallText(), std::move(date));
    auto first = label.BeginRun(Options(1), nullptr, Printer());
    ASSERT_TRUE(first->NextPage());
    const QDateTime then(QDate(2001, 2, 3), QTime(4, 5, 6));
    auto second = label.BeginRun(Options(1), nullptr, Printer());
    // The clock is set after BeginRun and before the first page, so that the page takes its date
    // from it.
    second->SetClock(then);
    ASSERT_TRUE(second->NextPage());
    EXPECT_EQ(second->Clock(), then);
    EXPECT_EQ(PageSummary(*second, id), QStringList{QStringLiteral("0,0=") + format.FormatAt(then)});
    // Setting one run's clock leaves the other run on the same label with its own.
    EXPECT_NE(first->Clock(), then);
}

// The batch gives 2 + 1 + 1 = 4 instances and ends the run without a quantity. Field names match
// the data source's name, PartNo, whatever their case. The third instance has no field of that
// name, so it falls back to the object's own value.
TEST(LabelRun, BatchDataGivesEachInstanceItsValues) {
    CQVDLabel label;
    SetGrid(label, 2, 2);
    const int id = label.AddObject(SmallText({0, 0}, 1), Constant("own", QStringLiteral("PartNo")));
    ASSERT_TRUE(label.SetBatchXMLData(QStringLiteral("<LabelData>"
                                                     "<Label quantity=\"2\"><Field name=\"partno\">A-1</Field></Label>"
                                                     "<Label><Field name=\"Other\">x</Field></Label>"
                                                     "<Label><Field name=\"PARTNO\">B-2</Field></Label>"
                                                     "</LabelData>")));
    auto run = label.BeginRun(Options(-1), nullptr, Printer());
    EXPECT_EQ(RunAll(*run, id), (Pages{{"0,0=A-1", "1,0=A-1", "0,1=own", "1,1=B-2"}}));
}

TEST(LabelRun, DesignPagesPrintInTurnWithSharedData) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    // AddPage returns the index of the new page, so the label now has pages 0 and 1. An object
    // goes onto the page that is current when it is added, hence the SetCurPage calls before each
    // one.
    ASSERT_EQ(label.AddPage(), 1);
    label.SetCurPage(0);
    // The source is added once and attached to both objects by its id, so front and back draw on a
    // single counter.
    const int serialId = label.AddDataSource(Serial(1));
    const int front = label.AddObject(SmallText(), serialId);
    label.SetCurPage(1);
    const int back = label.AddObject(SmallText(), serialId);
    ASSERT_EQ(label.GetObject(back)->GetPage(), 1);
    PrintOptions o = Options(2);
    o.firstPage = 0;
    o.lastPage = 1;
    auto run = label.BeginRun(o, nullptr, Printer());
    QStringList seen;
    // Each entry reads "printed page:design page:label". The whole quantity prints from the front
    // design before the back begins, so the shared counter gives 1 and 2 to the front and 3 and 4
    // to the back.
    while (run->NextPage())
        seen << QStringLiteral("%1:%2:%3")
                    .arg(run->PrintedPageIndex())
                    .arg(run->DesignPage())
                    .arg(PageSummary(*run, run->DesignPage() == 0 ? front : back).join(u' '));
    EXPECT_EQ(seen, (QStringList{"0:0:0,0=1", "1:0:0,0=2", "2:1:0,0=3", "3:1:0,0=4"}));
}

// The question is asked once per run, not once per label: three labels on two pages all show the
// typed value. A refused prompt cancels the run before its first page.
TEST(LabelRun, PromptedValueHoldsForTheRunAndCancelEndsIt) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        CQVDLabel label;
        SetGrid(label, 2, 1);
        auto ds = Constant("default");
        ds->SetPromptAtPrint(true);
        const int id = label.AddObject(SmallText({0, 0}, 1), std::move(ds));
        TestHost host;
        // With no answers to give, the test host refuses the prompt.
        if (answer) host.answers = {QStringLiteral("typed")};
        auto run = label.BeginRun(Options(3), &host, Printer());
        const Pages pages = RunAll(*run, id);
        EXPECT_EQ(host.prompted, std::vector<int>{id});
        if (answer) {
            EXPECT_EQ(pages, (Pages{{"0,0=typed", "1,0=typed"}, {"0,0=typed"}}));
            EXPECT_FALSE(run->IsCancelled());
        } else {
            EXPECT_TRUE(pages.empty());
            EXPECT_TRUE(run->IsCancelled());
        }
    }
}

TEST(LabelRun, HostCancelStopsBeforeTheNextInstance) {
    CQVDLabel label;
    SetGrid(label, 2, 1);
    const int id = label.AddObject(SmallText({0, 0}, 1), Serial(1));
    TestHost host;
    // The run asks the host before each instance. Three checks pass and the fourth cancels, so the
    // second page still comes out with the one label already placed on it.
    host.cancelAfterChecks = 3;
    auto run = label.BeginRun(Options(10), &host, Printer());
    EXPECT_EQ(RunAll(*run, id), (Pages{{"0,0=1", "1,0=2"}, {"0,0=3"}}));
    EXPECT_TRUE(run->IsCancelled());
    EXPECT_EQ(run->InstancesDone(), 3);
}

TEST(LabelRun, SkipLeavesTheCellEmptyAndUsesItsData) {
    QTemporaryDir dir;
    // The empty line is a record of its own with an empty name, not a gap in the file.
    const QString path = WriteCsv(dir, QStringLiteral("Name\nAnn\n\nCy\nDee\n"));
    CQVDLabel label;
    SetGrid(label, 2, 2);
    const int id = label.AddObject(SmallText({0, 0}, 1), MergeField(path, 0));
    PrintOptions o = Options(-1);
    o.actions[kScanEmptyObject] = kActionSkip;
    // The label with the empty text would also be reported as blank. With that ignored, exactly
    // one problem is left to check.
    o.actions[kScanBlankLabel] = kActionIgnore;
    auto run = label.BeginRun(o, nullptr, Printer());
    ASSERT_TRUE(run->NextPage());
    // "-" marks the skipped label. Its record is used up with it, so Cy goes to the next cell and
    // does not move into the empty one.
    EXPECT_EQ(PageSummary(*run, id), (QStringList{"0,0=Ann", "1,0=-", "0,1=Cy", "1,1=Dee"}));
    ASSERT_EQ(run->PageErrors().size(), 1u);
    EXPECT_EQ(run->PageErrors()[0]->GetErrCode(), kScanEmptyObject);
    // Reported columns count from 1, so cell (1,0) is column 2.
    EXPECT_EQ(run->PageErrors()[0]->GetLabelCol(), 2);
    EXPECT_FALSE(run->NextPage());
    // The skipped instance counts as done, unlike one that aborts the run.
    EXPECT_EQ(run->InstancesDone(), 4);
    const auto info = run->TakeScanInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetNumPages(), 1);
    EXPECT_EQ(info->CountByCode()[kScanEmptyObject], 1);
}

// The third record is empty and triggers the abort. The labels before it are still delivered as a
// page, the aborted one shows as "-", and Dee and Eve are not reached although the quantity of 20
// is far off.
TEST(LabelRun, AbortEndsTheRunAfterThePage) {
    QTemporaryDir dir;
    const QString path = WriteCsv(dir, QStringLiteral("Name\nAnn\nBob\n\nDee\nEve\n"));
    CQVDLabel label;
    SetGrid(label, 2, 2);
    const int id = label.AddObject(SmallText({0, 0}, 1), MergeField(path, 0));
    auto serial = Serial(1);
    CSerialNumber* raw = serial.get();
    label.AddObject(SmallText({0, 0}, 1), std::move(serial));
    PrintOptions o = Options(20);
    o.actions[kScanEmptyObject] = kActionAbort;
    auto run = label.BeginRun(o, nullptr, Printer());
    ASSERT_TRUE(run->NextPage());
    EXPECT_EQ(PageSummary(*run, id), (QStringList{"0,0=Ann", "1,0=Bob", "0,1=-"}));
    EXPECT_TRUE(run->IsAborted());
    EXPECT_FALSE(run->NextPage());
    EXPECT_EQ(run->InstancesDone(), 2);
    // Even after an abort, Finish(true) writes back the numbers of the two printed labels, 1 and
    // 2, which makes 3 the next one.
    run->Finish(true);
    EXPECT_EQ(raw->start, 3); // the aborted label used nothing up
}

// Recording objects log each draw call instead of relying on pixels. The log is declared before
// the label, so it outlives the objects that write to it.
TEST(LabelRun, DrawPagePutsEachLabelAtItsCell) {
    std::vector<DrawCall> log;
    CQVDLabel label;
    SetGrid(label, 2, 1);
    label.SetScreenPos(QPoint(5000, -7000)); // the run draws from the page's own corner wherever it is shown
    auto text = std::make_unique<Recording<CText>>(&log);
    text->SetReplication(1);
    const int textId = label.AddObject(std::move(text), Serial(1));
    auto box = std::make_unique<Recording<CRectangle>>(&log);
    box->SetBoundingBox({100, -100, 500, -500});
    // The text repeats in both cells and the box stands in the second one only, which makes three
    // draw calls: text, then text and box.
    box->SetLabel({1, 0});
    const int boxId = label.AddObject(std::move(box));
    PrintOptions o = Options(2);
    auto run = label.BeginRun(o, nullptr, Printer());
    ASSERT_TRUE(run->NextPage());
    // The image is smaller than the page, which does no harm because only the logged calls are
    // checked.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    run->DrawPage(p, Printer());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].id, textId);
    EXPECT_EQ(log[0].offset, QPoint(0, 0));
    EXPECT_EQ(log[0].text, QStringLiteral("1"));
    EXPECT_TRUE(log[0].hasText);
    // Drawing goes label by label and not object by object: the second label's text comes before
    // its box, and both have the same offset, one label width to the right.
    EXPECT_EQ(log[1].id, textId);
    EXPECT_EQ(log[1].offset, QPoint(kLabelW, 0));
    EXPECT_EQ(log[1].text, QStringLiteral("2"));
    EXPECT_EQ(log[2].id, boxId);
    EXPECT_EQ(log[2].offset, QPoint(kLabelW, 0));
    EXPECT_FALSE(log[2].hasText);
    // An unturned page adds nothing to the painter's transform, and the screen position set above
    // must not show up in it either.
    EXPECT_TRUE(log[0].transform.isIdentity());
}

TEST(LabelRun, DrawPageTurnsThePageByTheOrientation) {
    // Where the page's top-left and top-right corners land on the paper, in device pixels.
    CQVDLabel label;
    SetGrid(label, 1, 1);
    QImage image(200, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi: the 4 in × 2 in page is 384 × 192 pixels
    image.setDotsPerMeterY(3780);
    // Lengths are in units of 1440 to the inch. Using the image's own resolution keeps the
    // expected corners in line with what the painter works with.
    const double w = kLabelW * image.logicalDpiX() / 1440.0, h = kLabelH * image.logicalDpiY() / 1440.0;
    // The four pairs are upright, a quarter turn clockwise, upside down and a quarter turn
    // anticlockwise. For the clockwise turn of the 384 × 192 page, the top-left corner lands at
    // (192, 0) and the top-right at (192, 384), so the top edge runs down the paper's right side.
    const std::vector<std::pair<QPointF, QPointF>> expected = {
        {{0, 0}, {w, 0}}, {{h, 0}, {h, w}}, {{w, h}, {0, h}}, {{0, w}, {0, 0}}};
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        std::vector<DrawCall> log;
        auto box = std::make_unique<Recording<CRectangle>>(&log);
        box->SetBoundingBox({100, -100, 500, -500});
        const int id = label.AddObject(std::move(box));
        PrintOptions o = Options(1);
        o.orientation = orientation;
        auto run = label.BeginRun(o, nullptr, Printer(96));
        ASSERT_TRUE(run->NextPage());
        QPainter p(&image);
        run->DrawPage(p, Printer(96));
        p.end();
        ASSERT_EQ(log.size(), 1u);
        const QPointF topLeft = log[0].transform.map(QPointF(0, 0));
        const QPointF topRight = log[0].transform.map(QPointF(w, 0));
        EXPECT_NEAR(topLeft.x(), expected[size_t(orientation)].first.x(), 1e-6);
        EXPECT_NEAR(topLeft.y(), expected[size_t(orientation)].first.y(), 1e-6);
        EXPECT_NEAR(topRight.x(), expected[size_t(orientation)].second.x(), 1e-6);
        EXPECT_NEAR(topRight.y(), expected[size_t(orientation)].second.y(), 1e-6);
        // The object writes to this pass's log, which is gone after the pass. Left on the label,
        // it would be drawn again by the next run through a dangling pointer.
        label.RemoveObject(id);
    }
}

TEST(LabelRun, SkippedLabelsAreNotDrawn) {
    std::vector<DrawCall> log;
    CQVDLabel label;
    SetGrid(label, 2, 1);
    auto text = std::make_unique<Recording<CText>>(&log);
    text->SetLabel({1, 0});
    label.AddObject(std::move(text), Constant("x"));
    PrintOptions o = Options(2);
    o.actions[kScanBlankLabel] = kActionSkip; // cell (0,0) is blank
    auto run = label.BeginRun(o, nullptr, Printer());
    ASSERT_TRUE(run->NextPage());
    // A skipped label keeps its place in PageLabels() and is only marked, so the list still has an
    // entry for each cell used.
    ASSERT_EQ(run->PageLabels().size(), 2u);
    EXPECT_TRUE(run->PageLabels()[0].skipped);
    EXPECT_FALSE(run->PageLabels()[1].skipped);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    run->DrawPage(p, Printer());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].offset, QPoint(kLabelW, 0));
}

TEST(LabelRun, ScanStartSkipsInstances) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    const int id = label.AddObject(SmallText(), Serial(1));
    PrintOptions o = Options(2);
    // The first three instances are passed over with their data, and the quantity of 2 counts from
    // there: the numbers are 4 and 5, not 4 alone or 1 and 2.
    o.scanStart = 3;
    auto run = label.BeginRun(o, nullptr, Printer());
    EXPECT_EQ(RunAll(*run, id), (Pages{{"0,0=4"}, {"0,0=5"}}));
}

TEST(LabelRun, DefaultPrintOptionsComeFromTheLabel) {
    CQVDLabel label;
    label.SetPrinterName(QStringLiteral("drv"), QStringLiteral("Office"), QStringLiteral("usb:1"));
    label.GetLayout().SetPrintOrientation(3);
    label.GetLayout().SetDrawRowsFirst(true);
    label.AddPage();
    label.SetCurPage(1);
    PrintOptions o;
    // The value set beforehand shows that the call overwrites the options it is given: the
    // quantity comes back as 1.
    o.quantity = 77;
    label.GetDefaultPrintOptions(o);
    EXPECT_EQ(o.printerDevice, QStringLiteral("Office"));
    EXPECT_EQ(o.printerDriver, QStringLiteral("drv"));
    EXPECT_EQ(o.printerDisplay, QStringLiteral("Office on usb:1"));
    EXPECT_EQ(o.orientation, 3);
    EXPECT_EQ(o.rowsFirst, 0);
    EXPECT_EQ(o.quantity, 1);
    EXPECT_EQ(o.copies, 1);
    // The default range is the current page alone, although the label has two pages.
    EXPECT_EQ(o.firstPage, 1);
    EXPECT_EQ(o.lastPage, 1);
    EXPECT_EQ(o.actions, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(o.minReadableResolution, 10.0);
    EXPECT_EQ(o.scanResult, nullptr);
}

TEST(LabelRun, DrawPagePaintsRealObjectsInTheirCells) {
    // A solid black rectangle replicated on a 2 × 1 page at 96 dpi: each label is 384 × 192 pixels and the
    // box covers pixels 19..96 of its label both ways.
    CQVDLabel label;
    SetGrid(label, 2, 1);
    // 288 units are 288 × 96 / 1440 = 19.2 pixels and 1440 units are 96 pixels, which gives the
    // range stated above.
    auto box = Box({288, -288, 1440, -1440});
    box->SetReplication(1);
    box->SetFillPattern(CShape::kSolid);
    box->SetColor(0x000000);
    box->SetPenColor(0x000000);
    label.AddObject(std::move(box));
    QImage image(768, 192, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage has undefined contents, so the white checks below need this fill.
    image.fill(Qt::white);
    auto run = label.BeginRun(Options(2), nullptr, Printer(96));
    ASSERT_TRUE(run->NextPage());
    QPainter p(&image);
    run->DrawPage(p, Printer(96));
    p.end();
    // Pixel (50, 50) lies inside the first box, and adding 384 moves it to the same spot of the
    // second label. (250, 50) is right of the first box and (50, 150) is below it, so both stay
    // white.
    ASSERT_EQ(image.pixelColor(50, 50), QColor(Qt::black)) << "rectangles are not drawn";
    EXPECT_EQ(image.pixelColor(384 + 50, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(250, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 150), QColor(Qt::white));
}
