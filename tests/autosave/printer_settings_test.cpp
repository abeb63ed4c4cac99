// The document's printer: the settings blob stored in the label, following the system default printer,
// merging settings, the printer dialog's hand-over, and a label whose printer has gone.

#include "AutoSaveInstallation.h"

#include "framework/testing/message_script.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <map>

namespace {

// Checks the printer settings of a document in three layers: the blob they are stored as, the
// merging of two sets, and documents that choose, follow, save and reload a printer. Settings
// builds the values to compare, with orientation 0 for portrait and 1 for landscape. Most document
// tests run on FakePrinters, which replaces the program's source of printers with two functions
// reading the fixture's own map and default name, so a test changes the printers by editing those.
// The last test uses the system's real printers.
DocPrinterSettings Settings(const QString& name, QPageSize::PageSizeId id, int orientation, int resolution) {
    DocPrinterSettings s;
    s.printerName = name;
    s.pageSizeId = int(id);
    s.paperSizeMm = QPageSize(id).size(QPageSize::Millimeter);
    s.orientation = orientation;
    s.resolution = resolution;
    return s;
}

TEST(DocPrinterSettings, BlobRoundTrips) {
    // A name outside ASCII and a paper of no standard size are the values most easily lost. Custom
    // has no size of its own, so the 62 by 29 mm are set by hand.
    DocPrinterSettings custom = Settings(QStringLiteral("Étiquettes 3"), QPageSize::Custom, 1, 203);
    custom.paperSizeMm = QSizeF(62, 29);
    const DocPrinterSettings cases[] = {
        Settings(QStringLiteral("PDF file"), QPageSize::A4, QPageLayout::Portrait, 1200),
        Settings(QStringLiteral("Office"), QPageSize::Letter, QPageLayout::Landscape, 0),
        custom,
    };
    for (const DocPrinterSettings& s : cases) {
        const std::optional<DocPrinterSettings> back = DocPrinterSettings::FromBlob(s.ToBlob());
        ASSERT_TRUE(back) << s.printerName.toStdString();
        EXPECT_EQ(*back, s);
    }
}

TEST(DocPrinterSettings, DamagedBlobsAreRefused) {
    const QByteArray good = Settings(QStringLiteral("Office"), QPageSize::A5, 0, 600).ToBlob();
    // Each shorter length is tried, from no bytes up to one byte too few, so a cut inside any
    // field is refused.
    for (int length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DocPrinterSettings::FromBlob(good.left(length))) << "cut at " << length;
    EXPECT_FALSE(DocPrinterSettings::FromBlob(good + '\0')) << "trailing bytes";
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';
    EXPECT_FALSE(DocPrinterSettings::FromBlob(otherMagic));
    QByteArray hugeName = good;
    // The changed bytes belong to the length of the name, which now claims far more text than the
    // blob holds. Reading must check it against the bytes left before using it.
    hugeName[6] = char(0xFF);
    hugeName[7] = char(0xFF);
    EXPECT_FALSE(DocPrinterSettings::FromBlob(hugeName));
    for (const int orientation : {2, -1}) {
        DocPrinterSettings bad = Settings(QStringLiteral("Office"), QPageSize::A5, 0, 600);
        bad.orientation = orientation;
        // ToBlob writes the bad orientation without complaint; the check sits in FromBlob, which
        // accepts only what a stored label may hold.
        EXPECT_FALSE(DocPrinterSettings::FromBlob(bad.ToBlob())) << orientation;
    }
    DocPrinterSettings noPaper = Settings(QStringLiteral("Office"), QPageSize::A5, 0, 600);
    noPaper.paperSizeMm = QSizeF(0, 0);
    EXPECT_FALSE(DocPrinterSettings::FromBlob(noPaper.ToBlob()));
}

TEST(DocPrinterSettings, MergeTakesThePrinterPartOnlyFromTheSamePrinter) {
    // Page size and orientation pass to the target in both cases, while the resolution belongs to
    // the printer. \"office\" matches \"OFFICE\" and goes from 600 to 300; \"Shop\" takes Letter
    // and landscape but stays at 600. The target keeps its own name.
    const DocPrinterSettings source = Settings(QStringLiteral("OFFICE"), QPageSize::Letter, 1, 300);
    struct Case {
        const char* what;
        DocPrinterSettings target;
        DocPrinterSettings expected;
    } cases[] = {
        {"same printer, other letter case", Settings(QStringLiteral("office"), QPageSize::A4, 0, 600),
         Settings(QStringLiteral("office"), QPageSize::Letter, 1, 300)},
        {"another printer", Settings(QStringLiteral("Shop"), QPageSize::A4, 0, 600),
         Settings(QStringLiteral("Shop"), QPageSize::Letter, 1, 600)},
    };
    for (Case& c : cases) {
        MergeDevMode(c.target, source);
        EXPECT_EQ(c.target, c.expected) << c.what;
    }
    DocPrinterSettings otherLayout = Settings(QStringLiteral("OFFICE"), QPageSize::A4, 0, 600);
    otherLayout.layout = DocPrinterSettings::kLayout + 1;
    const DocPrinterSettings before = otherLayout;
    MergeDevMode(otherLayout, source);
    EXPECT_EQ(otherLayout, before) << "settings of another layout are not merged";
}

// Printers that come and go while a test runs.
class FakePrinters : public AutoSaveInstallation {
protected:
    void SetUp() override {
        AutoSaveInstallation::SetUp();
        printers[QStringLiteral("Shop")] = Settings(QStringLiteral("Shop"), QPageSize::A4, 0, 300);
        printers[QStringLiteral("Office")] = Settings(QStringLiteral("Office"), QPageSize::Letter, 0, 600);
        defaultPrinter = QStringLiteral("Shop");
        // The two functions give the default printer's name and the settings of a named printer,
        // with nothing for a printer not in the map. They point into this fixture, so the former
        // system is kept and must be put back before the fixture is gone.
        previous = SetDocPrinterSystem({[this] { return defaultPrinter; },
                                        [this](const QString& name) -> std::optional<DocPrinterSettings> {
                                            const auto it = printers.find(name);
                                            if (it == printers.end()) return std::nullopt;
                                            return it->second;
                                        }});
    }
    void TearDown() override {
        // Undone before the base class cleans up, the reverse of the order in SetUp.
        SetDocPrinterSystem(previous);
        AutoSaveInstallation::TearDown();
    }

    std::map<QString, DocPrinterSettings> printers;
    QString defaultPrinter;
    DocPrinterSystem previous;
};

TEST_F(FakePrinters, TheDefaultPrinterIsFollowedOnlyByDocumentsThatUseIt) {
    CQuorviID32Doc* following = NewDocument();
    ASSERT_TRUE(following->GetDevNames());
    EXPECT_EQ(following->GetDevNames()->device, "Shop");
    EXPECT_TRUE(following->GetDevNames()->isDefault);

    CQuorviID32Doc* chosen = NewDocument();
    // The function stands in for the dialog: it fills in the names and settings a user would have
    // picked and returns the button.
    const int answer = chosen->DoPrintDialog([](DocPrintDialogData& data) {
        data.devNames = BuildDevNames(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
        data.devMode = Settings(QStringLiteral("Office"), QPageSize::A5, 1, 600);
        return fw::IDOK;
    });
    EXPECT_EQ(answer, fw::IDOK);

    defaultPrinter = QStringLiteral("Office");
    following->UpdateDefaultPrinter(false);
    chosen->UpdateDefaultPrinter(false);
    EXPECT_EQ(following->GetDevNames()->device, "Office");
    EXPECT_EQ(following->GetDevMode()->pageSizeId, int(QPageSize::Letter));

    // While Office was the default, the chosen document would have shown Office either way. Only
    // with the default back at Shop does it prove that it keeps its own printer.
    defaultPrinter = QStringLiteral("Shop");
    chosen->UpdateDefaultPrinter(false);
    EXPECT_EQ(chosen->GetDevNames()->device, "Office") << "a printer chosen for the document stays";
    EXPECT_EQ(chosen->GetDevMode()->pageSizeId, int(QPageSize::A5));

    // With no printer at all the document has none, and the label keeps what it held.
    printers.clear();
    // The default name is still Shop, but no printer answers to it any more, and that counts as
    // having none.
    following->UpdateDefaultPrinter(false);
    EXPECT_FALSE(following->GetDevNames());
    DocPrintDialogData data;
    EXPECT_FALSE(following->GetPrinterDeviceDefaults(data));
    // These bytes are no valid settings blob, so any settings written over them would show.
    following->GetLabel().SetDevMode(QByteArray("kept"));
    following->SavePrinterToLabel();
    EXPECT_EQ(following->GetLabel().GetDevMode(), QByteArray("kept"));
    Close(following);
    Close(chosen);
}

TEST_F(FakePrinters, ThePrinterTravelsInsideTheLabelFile) {
    CQuorviID32Doc* document = NewDocument();
    document->DoPrintDialog([](DocPrintDialogData& data) {
        data.devNames = BuildDevNames(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
        data.devMode = Settings(QStringLiteral("Office"), QPageSize::A6, 1, 600);
        return fw::IDOK;
    });
    const QString path = dir.filePath("office.qvl");
    ASSERT_TRUE(document->OnSaveDocument(path));
    Close(document);

    auto* opened = new CQuorviID32Doc;
    ASSERT_TRUE(opened->OnOpenDocument(path));
    ASSERT_TRUE(opened->GetDevMode() && opened->GetDevNames());
    // The fake Office printer offers Letter in portrait, so A6 in landscape can only have come
    // from the label file.
    EXPECT_EQ(*opened->GetDevMode(), Settings(QStringLiteral("Office"), QPageSize::A6, 1, 600));
    EXPECT_EQ(opened->GetDevNames()->device, "Office");
    EXPECT_FALSE(opened->GetDevNames()->isDefault);
    QString driver, device, output;
    opened->GetLabel().GetPrinterName(driver, device, output);
    EXPECT_EQ(device, "Office");
    Close(opened);
}

TEST_F(FakePrinters, ThePrintDialogHandsOverItsPrinter) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> runs; // answer and error of each run of the dialog
        // What DoPrintDialog must return, which is the answer of the last run.
        int answer;
        bool takesDialogPrinter;
        // Whether the dialog must find neither names nor settings when it is run again after a
        // printer was not found.
        bool secondRunStartsEmpty;
    } cases[] = {
        {"OK", {{fw::IDOK, 0}}, fw::IDOK, true, false},
        {"Cancel still takes the printer", {{fw::IDCANCEL, 0}}, fw::IDCANCEL, true, false},
        {"printer not found runs again without a printer",
         {{0, DocPrintDialogData::kPrinterNotFound}, {fw::IDOK, 0}},
         fw::IDOK,
         true,
         true},
        {"another error ends at once", {{0, 0x0FFF}}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuorviID32Doc* document = NewDocument();
        size_t run = 0;
        const int answer = document->DoPrintDialog([&](DocPrintDialogData& data) {
            if (run == 0) {
                EXPECT_EQ(data.devNames->device, "Shop");
            }
            if (run == 1 && c.secondRunStartsEmpty) {
                EXPECT_FALSE(data.devNames || data.devMode);
            }
            // A run beyond the scripted ones throws from at(), so a dialog repeated without end
            // fails the test instead of hanging it.
            const auto [result, error] = c.runs.at(run++);
            // The dialog fills in Office even on the runs that fail, so the error case shows that
            // the document ignores the data and stays with Shop.
            data.devNames = BuildDevNames(QStringLiteral("CUPS"), QStringLiteral("Office"), QString());
            data.devMode = printers.at(QStringLiteral("Office"));
            data.error = error;
            return result;
        });
        EXPECT_EQ(answer, c.answer);
        // Catches a missing repeat after the printer was not found, as well as an early end.
        EXPECT_EQ(run, c.runs.size());
        EXPECT_EQ(document->GetDevNames()->device, c.takesDialogPrinter ? "Office" : "Shop");
        Close(document);
    }
}

// The real system's printers: a label naming a printer that does not exist opens with the default printer
// (the PDF file printer when the system names none) and a working reference device.
class RealPrinters : public AutoSaveInstallation {};

TEST_F(RealPrinters, ALabelWhosePrinterHasGoneOpensWithTheDefaultPrinter) {
    const QString missing = QStringLiteral("Printer That Was Removed 7f3a");
    CQuorviID32Doc* writer = NewDocument();
    writer->GetLabel().SetPrinterName(QStringLiteral("CUPS"), missing, QString());
    // The missing printer is named twice in the label, as plain names and inside the settings, and
    // opening must fall back from both.
    writer->GetLabel().SetDevMode(Settings(missing, QPageSize::A5, QPageLayout::Landscape, 600).ToBlob());
    const QString path = dir.filePath("gone.qvl");
    ASSERT_TRUE(writer->SaveToFile(path));
    Close(writer);

    auto* opened = new CQuorviID32Doc;
    ASSERT_TRUE(opened->OnOpenDocument(path));
    const QString fallback = SystemDefaultPrinterName();
    ASSERT_TRUE(opened->GetDevMode());
    EXPECT_EQ(opened->GetDevMode()->printerName, fallback);
    // This has to be checked before GetPrinterDeviceDefaults below, which is the call that fetches
    // the names.
    EXPECT_FALSE(opened->GetDevNames()) << "the default printer's names are fetched when next needed";
    ASSERT_NE(opened->GetReferencePrinter(), nullptr);
    EXPECT_EQ(opened->GetReferenceDevice().dev, opened->GetReferencePrinter());
    EXPECT_GT(opened->GetReferenceDevice().dpiY, 96);

    DocPrintDialogData data;
    ASSERT_TRUE(opened->GetPrinterDeviceDefaults(data));
    EXPECT_EQ(data.devNames->device, fallback);
    QPrinter printer(QPrinter::HighResolution);
    opened->ConfigurePrinter(printer);
    // The default depends on the machine running the test. The output format can be foretold only
    // when the fallback is the PDF printer, so it is left unchecked for a real one.
    if (fallback == QString::fromUtf16(kPdfPrinterName)) {
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    }
    Close(opened);
}

} // namespace
