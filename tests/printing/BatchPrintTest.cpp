// Printing from the command line, end to end: the program itself is started headless on a private copy
// of the staged installation and prints a merged label sheet to a PDF file without a person; the PDF is
// rasterised with pdftoppm and every bar code of the first and the last page is read back with ZXing in
// its cell. Also: the sample shipped in the installation folder is the one the generator makes, and it
// prints with the batch command of the README from any working folder, under a batch host's 1 GB
// address-space limit too.

#include "ProgramSandbox.h"
#include "SampleLabel.h"

#include "document/CQuorviID32Doc.h"
#include "inkmark/TUserProfile.h"
#include "tests/support/LabelFingerprint.h"
#include "tests/support/pdf/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace printtest;
using namespace testsupport;

namespace {

constexpr int kDpi = 300;

QString ShippedSampleFolder() {
    return QDir::cleanPath(QStringLiteral(QUORVI_TEST_DATA_DIR "/../../../resources/install/Samples"));
}

// The bar codes of every cell of a page (1-based), rows first; an empty text where none was read.
std::vector<QString> DecodePage(const QString& pdf, int page) {
    std::vector<QString> texts;
    const QImage image = PdfPage(pdf, page, kDpi);
    if (image.isNull()) return texts;
    for (int row = 0; row < kSampleDown; ++row) {
        for (int column = 0; column < kSampleAcross; ++column) {
            const CellRect r = SampleCell(column, row, kDpi);
            texts.push_back(DecodeCode128(image, QRect(r.x, r.y, r.width, r.height)));
        }
    }
    return texts;
}

// The codes page `page` (1-based) of a rows-first print from the first record holds.
std::vector<QString> ExpectedPage(int page) {
    std::vector<QString> codes;
    for (int cell = 0; cell < kSampleLabelsPerPage; ++cell)
        codes.push_back(SampleCode((page - 1) * kSampleLabelsPerPage + cell));
    return codes;
}

class BatchPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        install = dir.filePath(QStringLiteral("install"));
        ASSERT_TRUE(CopyStagedInstallation(QStringLiteral(QUORVI_STAGE_DIR), install));
        ASSERT_TRUE(QFileInfo::exists(QDir(install).filePath(QStringLiteral("qvdAXPrint.so"))))
            << "the print module is not staged";
        registry = dir.filePath(QStringLiteral("registry.ini"));
        QFile file(registry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" + install.toUtf8() +
                   "\"\n\"Language\"=hex:09,04\n");
        file.close();
        // A markup author is known, so the program does not ask for one.
        qputenv("QUORVI_PROFILE_DIR", dir.filePath(QStringLiteral("profile")).toUtf8());
        Inkmark::TUserProfile user;
        user.SetName(QStringLiteral("Test User"));
        user.SetInitials(QStringLiteral("TU"));
        ASSERT_TRUE(user.Save("ZRW"));
        qunsetenv("QUORVI_PROFILE_DIR");
    }

    // Runs the program in folder with arguments; its exit code, standard error in errors.
    // addressSpaceLimit: bytes the program may map (RLIMIT_AS), 0 for no limit.
    int RunProgram(const QString& folder, const QStringList& arguments, QString& errors, rlim_t addressSpaceLimit = 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVI_SCRIPTED_MESSAGES"), QStringLiteral("default"));
        env.insert(QStringLiteral("QUORVI_STRICT_MODALS"), QStringLiteral("1")); // no dialog may wait for a person
        env.insert(QStringLiteral("QUORVI_REGISTRY"), registry);
        env.insert(QStringLiteral("QUORVI_PROFILE_DIR"), dir.filePath(QStringLiteral("profile")));
        env.insert(QStringLiteral("QUORVI_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder);
        if (addressSpaceLimit != 0) {
            program.setChildProcessModifier([addressSpaceLimit] {
                const rlimit limit{addressSpaceLimit, addressSpaceLimit};
                setrlimit(RLIMIT_AS, &limit);
            });
        }
        program.start(QStringLiteral(QUORVI_PROGRAM_PATH), arguments);
        if (!program.waitForFinished(180000)) {
            program.kill();
            program.waitForFinished();
            errors = QString::fromUtf8(program.readAllStandardError());
            return -1;
        }
        errors = QString::fromUtf8(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QTemporaryDir dir;
    QString install;
    QString registry;
};

TEST_F(BatchPrint, ThreeHundredMergeRecordsPrintToPdfEachInItsCell) {
    const QString work = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(WriteSampleCsv(QDir(work).filePath(QStringLiteral("records.csv")), 300));
    {
        CQuorviID32Doc doc;
        BuildSampleLabel(doc, QStringLiteral("records.csv"), QStringLiteral("out.pdf"));
        ASSERT_TRUE(doc.SaveToFile(QDir(work).filePath(QStringLiteral("sheet.qvl"))));
    }
    QString errors;
    ASSERT_EQ(RunProgram(work, {QStringLiteral("sheet.qvl"), QStringLiteral("/P300"), QStringLiteral("/E")}, errors), 0)
        << errors.toStdString();
    const QString pdf = QDir(work).filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << errors.toStdString();
    ASSERT_EQ(PdfPageCount(pdf), 10);
    for (const int page : {1, 10}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(DecodePage(pdf, page), ExpectedPage(page));
    }
}

TEST_F(BatchPrint, TheShippedSamplePrintsWithTheReadmeCommand) {
    QString errors;
    // /Pe: every record of the merge file, no dialog.
    ASSERT_EQ(RunProgram(install, {QStringLiteral("Samples/sample.qvl"), QStringLiteral("/Pe"), QStringLiteral("/E")},
                         errors),
              0)
        << errors.toStdString();
    const QString pdf = QDir(install).filePath(QStringLiteral("Samples/sample.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << errors.toStdString();
    const int pages = kShippedSampleRecords / kSampleLabelsPerPage;
    ASSERT_EQ(PdfPageCount(pdf), pages);
    EXPECT_EQ(DecodePage(pdf, pages), ExpectedPage(pages));
}

// The sample's merge file and PDF lie beside it: started from the installation, from the sample's own
// folder, from an unrelated folder and as a copy taken elsewhere, it prints the same pages beside itself.
TEST_F(BatchPrint, TheShippedSamplePrintsTheSamePdfFromEveryWorkingFolder) {
    const QString samples = QDir(install).filePath(QStringLiteral("Samples"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(copy) && QDir().mkpath(elsewhere));
    for (const QString& name : {QStringLiteral("sample.qvl"), QStringLiteral("sample.csv")})
        ASSERT_TRUE(QFile::copy(QDir(samples).filePath(name), QDir(copy).filePath(name)));
    struct Run {
        QString folder, label, pdf;
    };
    const QString samplePdf = QDir(samples).filePath(QStringLiteral("sample.pdf"));
    const Run runs[] = {
        {install, QStringLiteral("Samples/sample.qvl"), samplePdf},
        {samples, QStringLiteral("sample.qvl"), samplePdf},
        {elsewhere, QDir(samples).filePath(QStringLiteral("sample.qvl")), samplePdf},
        {elsewhere, QStringLiteral("../copy/sample.qvl"), QDir(copy).filePath(QStringLiteral("sample.pdf"))},
    };
    const int pages = kShippedSampleRecords / kSampleLabelsPerPage;
    std::vector<QImage> firstPrint;
    for (const Run& run : runs) {
        SCOPED_TRACE((run.folder + QStringLiteral(": ") + run.label).toStdString());
        QFile::remove(run.pdf);
        QString errors;
        ASSERT_EQ(RunProgram(run.folder, {run.label, QStringLiteral("/Pe"), QStringLiteral("/E")}, errors), 0)
            << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("message "))) << errors.toStdString(); // nothing to report
        ASSERT_TRUE(QFileInfo::exists(run.pdf)) << errors.toStdString();
        ASSERT_EQ(PdfPageCount(run.pdf), pages);
        std::vector<QImage> print;
        for (int page = 1; page <= pages; ++page)
            print.push_back(PdfPage(run.pdf, page, 100));
        if (firstPrint.empty()) {
            EXPECT_EQ(DecodePage(run.pdf, pages), ExpectedPage(pages));
            firstPrint = print;
        } else {
            EXPECT_TRUE(print == firstPrint);
        }
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing is written into the working folder";
}

// Batch hosts cap a job's address space; reading the merge file must not reserve more than it needs.
TEST_F(BatchPrint, TheShippedSamplePrintsUnderAOneGigabyteAddressSpaceLimit) {
    const QString samples = QDir(install).filePath(QStringLiteral("Samples"));
    QString errors;
    ASSERT_EQ(
        RunProgram(dir.path(),
                   {QDir(samples).filePath(QStringLiteral("sample.qvl")), QStringLiteral("/Pe"), QStringLiteral("/E")},
                   errors, 1000000000),
        0)
        << errors.toStdString();
    const QString pdf = QDir(samples).filePath(QStringLiteral("sample.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << errors.toStdString();
    const int pages = kShippedSampleRecords / kSampleLabelsPerPage;
    ASSERT_EQ(PdfPageCount(pdf), pages);
    EXPECT_EQ(DecodePage(pdf, pages), ExpectedPage(pages));
}

// A script points the label at another merge file (a path from its own working folder) and saves it: the
// saved label names that file wherever it is opened from, and nothing else in it changed.
TEST_F(BatchPrint, AMergeFileRemappedByAScriptIsSavedWithTheLabel) {
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(data));
    ASSERT_TRUE(WriteSampleCsv(QDir(work).filePath(QStringLiteral("records.csv")), 30));
    ASSERT_TRUE(WriteSampleCsv(QDir(data).filePath(QStringLiteral("orders.csv")), 30));
    const QString label = QDir(work).filePath(QStringLiteral("sheet.qvl"));
    {
        CQuorviID32Doc doc;
        BuildSampleLabel(doc, QStringLiteral("records.csv"), QStringLiteral("out.pdf"));
        ASSERT_TRUE(doc.SaveToFile(label));
    }
    // Opening a document reads the installation key (for the auto-save folder).
    qputenv("QUORVI_REGISTRY", registry.toUtf8());
    CQuorviID32Doc before;
    ASSERT_TRUE(before.OnOpenDocument(label));
    QString errors;
    ASSERT_EQ(
        RunProgram(dir.path(),
                   {QStringLiteral("work/sheet.qvl"), QStringLiteral("/D1;data/orders.csv"), QStringLiteral("/Es")},
                   errors),
        0)
        << errors.toStdString();
    CQuorviID32Doc after;
    ASSERT_TRUE(after.OnOpenDocument(label));
    const QString orders = QDir(data).filePath(QStringLiteral("orders.csv"));
    EXPECT_EQ(after.GetLabel().GetMergeFilePaths(), std::vector<QString>{orders});
    before.GetLabel().RemapMergeFile(QStringLiteral("records.csv"), orders);
    // The layout records where the view placed the page on its desk; a label saved from a view carries it.
    before.GetLabel().GetLayout().SetPosition(after.GetLabel().GetLayout().GetRawPosition());
    EXPECT_EQ(Fingerprint(after.GetLabel()), Fingerprint(before.GetLabel()));
    QString driver[2], device[2], output[2];
    before.GetLabel().GetPrinterName(driver[0], device[0], output[0]);
    after.GetLabel().GetPrinterName(driver[1], device[1], output[1]);
    EXPECT_EQ(device[1], device[0]);
    EXPECT_EQ(output[1], QStringLiteral("out.pdf"));
    qunsetenv("QUORVI_REGISTRY");
}

TEST_F(BatchPrint, APrintThatFailsEndsTheProgramWithAnErrorCode) {
    ASSERT_TRUE(QFile::remove(QDir(install).filePath(QStringLiteral("qvdAXPrint.so"))));
    QString errors;
    EXPECT_EQ(RunProgram(install, {QStringLiteral("Samples/sample.qvl"), QStringLiteral("/P5"), QStringLiteral("/E")},
                         errors),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("message 57522:"))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(install).filePath(QStringLiteral("Samples/sample.pdf"))));
}

// QUORVI_WRITE_SAMPLE=1 writes the sample into resources/install/Samples after a deliberate change.
TEST(ShippedSample, IsTheOneTheGeneratorMakes) {
    QTemporaryDir dir;
    const QString label = dir.filePath(QStringLiteral("sample.qvl"));
    const QString csv = dir.filePath(QStringLiteral("sample.csv"));
    {
        CQuorviID32Doc doc;
        BuildSampleLabel(doc, QStringLiteral("sample.csv"), QStringLiteral("sample.pdf"));
        ASSERT_TRUE(doc.SaveToFile(label));
    }
    ASSERT_TRUE(WriteSampleCsv(csv, kShippedSampleRecords));
    const QString shipped = ShippedSampleFolder();
    if (qEnvironmentVariableIntValue("QUORVI_WRITE_SAMPLE") == 1) {
        ASSERT_TRUE(QDir().mkpath(shipped));
        for (const QString& name : {QStringLiteral("sample.qvl"), QStringLiteral("sample.csv")}) {
            QFile::remove(QDir(shipped).filePath(name));
            ASSERT_TRUE(QFile::copy(dir.filePath(name), QDir(shipped).filePath(name)));
        }
    }
    for (const QString& name : {QStringLiteral("sample.qvl"), QStringLiteral("sample.csv")}) {
        SCOPED_TRACE(name.toStdString());
        QFile made(dir.filePath(name));
        QFile kept(QDir(shipped).filePath(name));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "run with QUORVI_WRITE_SAMPLE=1 to write it";
        EXPECT_TRUE(made.readAll() == kept.readAll());
    }
}

} // namespace
