// A termination signal (SIGTERM, SIGINT) that arrives while the module prints stops the print between pages,
// with or without a person: nothing is printed, the temporary file is gone, the PDF file an earlier print
// left stays as it was and no serial number moves on. The signal is noted as the program's handler notes
// it, from another thread once the print has written some pages to its temporary file.

#include "PrintModuleSupport.h"

#include "framework/ui/run_end.h"
#include "qvd32/data/CSerialNumber.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace printtest;

namespace {

// Pages of the sheet take a few kilobytes each in the temporary file.
constexpr qint64 kSomePagesBytes = 100000;

// Notes the signal once the print's hidden temporary file in folder holds some pages.
class SignalWhenPrinting {
public:
    explicit SignalWhenPrinting(const QString& folder)
        : thread_([this, folder] {
              const QDeadlineTimer safety(120000);
              while (!stop_ && !safety.hasExpired()) {
                  for (const QFileInfo& file :
                       QDir(folder).entryInfoList({QStringLiteral(".*.pdf")}, QDir::Files | QDir::Hidden)) {
                      if (file.size() < kSomePagesBytes) continue;
                      fw::NoteTerminationSignal(SIGTERM);
                      noted_ = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll of the folder
              }
          }) {}
    ~SignalWhenPrinting() {
        stop_ = true;
        thread_.join();
        fw::ClearTerminationSignal();
    }
    bool Noted() const { return noted_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> noted_{false};
    std::thread thread_;
};

TEST(PrintTermination, ASignalDuringThePrintStopsItAndLeavesNothing) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    for (const int interactive : {0, 1}) {
        SCOPED_TRACE(interactive ? "with a person" : "without a person");
        QTemporaryDir dir;
        auto label = SheetLabel(SerialNumbers(1));
        const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
        const QByteArray earlierPrint = "%PDF-1.4 an earlier print\n";
        {
            QFile earlier(pdf);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write(earlierPrint);
        }
        SetPdfPrinter(*label, pdf);
        PrintOptions options = OptionsFor(*label, 3000000);
        options.flagP = 1;
        int printed = -1;
        bool noted = false;
        {
            const SignalWhenPrinting signal(dir.path());
            printed = module.Print(*label, options, interactive);
            noted = signal.Noted();
        }

        EXPECT_TRUE(noted) << "the print was under way when the signal came";
        EXPECT_EQ(printed, 0);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stopped.pdf")});
        QFile target(pdf);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), earlierPrint);
        for (CDataSource* ds : label->GetAllDataSources()) {
            if (auto* s = dynamic_cast<CSerialNumber*>(ds)) {
                EXPECT_EQ(s->start, 1);
            }
        }
    }
}

} // namespace
