// Batch print of merged labels to PDF through the print module, as a script would run it, against the same
// job in glabels-3-batch (when installed): a Letter sheet of 3 x 10 address labels, each with a Code 128 of
// the record's code and two text lines from the record, for 3,000 and 30,000 records of a generated CSV.
//
// Each print runs in a fresh process of its own (this program started again with --child, or
// glabels-3-batch), timed from start to exit (the same job for both: start-up, reading the data, writing
// the PDF), its peak memory taken from the kernel; the print module's child also reports the time spent
// inside QVD_Print. Prints wall time,
// labels per second, peak memory, the growth from the smallest to the largest count and the speed ratio.
// The print module prints each count with each number of threads (QUORVI_PRINT_THREADS), and with
// --repeat the whole set again, interleaved, so that a busy machine slows every configuration alike.
//
//   bench_print_module [--no-glabels] [--threads=1,2,8] [--repeat=N] [count ...]
//                                        (default: 3000 30000, threads 1, 2 and every core, once)
//
// glabels-3-batch is stopped after BENCH_GLABELS_LIMIT seconds (default 900) and then reported FAILED with
// the time it had run.

#include "qvdaxprint/QvdPrintModule.h"

#include "framework/core/printer_settings.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/PrintOptions.h"
#include "tests/support/LetterSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFontHeight = 160; // 8 pt

struct Outcome {
    bool ok = false;
    double seconds = 0;
    long peakKb = 0;
    double printSeconds = 0; // inside QVD_Print (the print module's child only)
    double cpuSeconds = 0;   // all of the child's threads, start-up included (the print module's child only)
    bool timedOut = false;
};

bool WriteCsv(const QString& path, int records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray text = "code,name,line\n";
    for (int i = 0; i < records; ++i)
        text += QByteArray::number(10000000 + i) + ",Item " + QByteArray::number(i) + ",Lot " +
                QByteArray::number(i % 977) + '\n';
    return file.write(text) == text.size();
}

bool WriteGlabels(const QString& path, const QString& csv) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const char* affine = R"(a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")";
    const QByteArray doc = QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Bench" part="3x10" size="US-Letter" description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0in" x_waste="0in" y_waste="0in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="0.125in" y="0.125in" w="1.4in" h="0.5in" backend="gnu-barcode" style="Code128" text="False" checksum="True" color="0x000000ff" field="code" %2/>
    <Object-text x="1.6in" y="0.1in" w="1in" h="0.2in" justify="Left" valign="Top" auto_shrink="False" %2>
      <Span font_family="Liberation Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-text x="1.6in" y="0.4in" w="1in" h="0.2in" justify="Left" valign="Top" auto_shrink="False" %2>
      <Span font_family="Liberation Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="line"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%1"/>
</Glabels-document>
)")
                               .arg(csv.toHtmlEscaped(), QString::fromLatin1(affine))
                               .toUtf8();
    return file.write(doc) == doc.size();
}

std::unique_ptr<CText> NewText(int y) {
    auto text = std::make_unique<CText>();
    LogFont font = CText::MakeDefaultFont();
    font.height = -kFontHeight;
    text->SetFont(font);
    text->SetPosition(2300, -y + kFontHeight);
    text->SetWordWrapWidth(1300);
    text->SetReplication(1);
    return text;
}

std::unique_ptr<CFileSource> Field(const QString& csv, const QString& name, int index) {
    auto field = std::make_unique<CFileSource>();
    field->Create(0, csv, name, index);
    field->SetStartRecord(1);
    return field;
}

// The child: builds the label, loads the module from the installation folder and prints every record.
int PrintInChild(const QString& csv, const QString& pdf) {
    CQVDLabel label;
    CLabelLayout& layout = label.GetLayout();
    lettersheet::Apply(layout); // the same sheet as the glabels template below
    auto bars = std::make_unique<CCode128>();
    bars->SetPosition(180, -180);
    bars->SetBarHeight(720);
    bars->densityFormat = CBarCode::kMils;
    bars->density = 15.0;
    bars->printHR = 0;
    bars->SetReplication(1);
    label.AddObject(std::move(bars), Field(csv, QStringLiteral("code"), 0));
    label.AddObject(NewText(300), Field(csv, QStringLiteral("name"), 1));
    label.AddObject(NewText(700), Field(csv, QStringLiteral("line"), 2));
    label.SetPrinterName(QStringLiteral("PDF"), QString::fromUtf16(fw::kPdfPrinterName), pdf);

    QLibrary module(QStringLiteral(QUORVI_STAGE_DIR "/") + QString::fromLatin1(kPrintModuleFileName));
    auto print = reinterpret_cast<QvdPrintFunction>(module.resolve(kQvdPrintExport));
    if (!print) {
        std::fprintf(stderr, "%s\n", qPrintable(module.errorString()));
        return 2;
    }
    PrintOptions options;
    label.GetDefaultPrintOptions(options);
    options.quantity = -1;
    options.flagE = 1; // every record
    options.rowsFirst = 1;
    const auto start = std::chrono::steady_clock::now();
    const int printed = print(&label, &options, 0);
    // The CPU time of every thread of the child, for the parent to compare with the wall time.
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    // The time inside the module, for the parent: the process's start-up is not in it.
    std::printf("%.6f %.6f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                double(self.ru_utime.tv_sec + self.ru_stime.tv_sec) +
                    double(self.ru_utime.tv_usec + self.ru_stime.tv_usec) / 1e6);
    return printed == 1 ? 0 : 1;
}

// Runs a program to its end, or until timeoutSeconds have passed (0: no limit; the program is then killed
// and the outcome is not ok). The first line of its standard output is taken as the time it reports.
Outcome RunProcess(const std::vector<std::string>& argv, double timeoutSeconds = 0) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string output;
    int status = 0;
    rusage usage{};
    Outcome out;
    for (;;) {
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, size_t(n));
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (timeoutSeconds > 0 && out.seconds > timeoutSeconds) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            close(fds[0]);
            out.peakKb = usage.ru_maxrss;
            out.timedOut = true;
            return out;
        }
        usleep(20000);
    }
    close(fds[0]);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.peakKb = usage.ru_maxrss;
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.printSeconds = std::atof(output.c_str());
    if (const size_t space = output.find(' '); space != std::string::npos)
        out.cpuSeconds = std::atof(output.c_str() + space + 1);
    return out;
}

void Report(const char* tool, int labels, const Outcome& o) {
    if (o.timedOut) {
        std::printf("%-16s %6d labels  stopped after %.0f s unfinished, peak %.1f MiB by then\n", tool, labels,
                    o.seconds, o.peakKb / 1024.0);
    } else {
        std::printf("%-16s %6d labels  %s  %7.2f s  %9.1f labels/s  peak %7.1f MiB", tool, labels,
                    o.ok ? "ok    " : "FAILED", o.seconds, o.seconds > 0 ? labels / o.seconds : 0.0, o.peakKb / 1024.0);
        if (o.printSeconds > 0)
            std::printf("  (in the module %.2f s, %.1f labels/s; CPU %.2f s)", o.printSeconds, labels / o.printSeconds,
                        o.cpuSeconds);
        std::printf("\n");
    }
    std::fflush(stdout);
}

// "1,2,8" -> {1, 2, 8}; nothing readable -> {}.
std::vector<int> ThreadList(const char* text) {
    std::vector<int> list;
    for (const QByteArray& part : QByteArray(text).split(','))
        if (const int n = part.trimmed().toInt(); n > 0) list.push_back(n);
    return list;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return PrintInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    bool glabels = true;
    std::vector<int> counts;
    const int cores = std::max(1, int(sysconf(_SC_NPROCESSORS_ONLN)));
    std::vector<int> threads;
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-glabels") == 0)
            glabels = false;
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
            threads = ThreadList(argv[i] + 10);
        else if (std::strncmp(argv[i], "--repeat=", 9) == 0)
            repeat = std::max(1, std::atoi(argv[i] + 9));
        else if (const int n = std::atoi(argv[i]); n > 0)
            counts.push_back(n);
    }
    if (counts.empty()) counts = {3000, 30000};
    if (threads.empty()) threads = cores > 2 ? std::vector<int>{1, 2, cores} : std::vector<int>{1, cores};
    const QString glabelsPath = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    // glabels-3-batch slows down more than linearly and may not finish a large job in reasonable time.
    const double glabelsLimit = qEnvironmentVariableIsSet("BENCH_GLABELS_LIMIT")
                                    ? qEnvironmentVariable("BENCH_GLABELS_LIMIT").toDouble()
                                    : 900.0;
    if (glabelsPath.isEmpty()) glabels = false;

    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const std::string self = QFile::decodeName(argv[0]).isEmpty() ? "" : argv[0];
    // ours[t][c]: the fastest of the repeats with threads[t] at counts[c].
    std::vector<std::vector<Outcome>> ours(threads.size(), std::vector<Outcome>(counts.size()));
    std::vector<Outcome> theirs;
    bool ok = true;
    for (size_t c = 0; c < counts.size(); ++c) {
        const int count = counts[c];
        const QString csv = dir.filePath(QStringLiteral("records%1.csv").arg(count));
        const QString layout = dir.filePath(QStringLiteral("sheet%1.glabels").arg(count));
        if (!WriteCsv(csv, count) || !WriteGlabels(layout, csv)) return 2;
        const QString pdf = dir.filePath(QStringLiteral("module%1.pdf").arg(count));
        for (int r = 0; r < repeat; ++r) {
            for (size_t t = 0; t < threads.size(); ++t) {
                qputenv("QUORVI_PRINT_THREADS", QByteArray::number(threads[t]));
                const Outcome o = RunProcess({self, "--child", csv.toStdString(), pdf.toStdString()});
                const std::string name = "module " + std::to_string(threads[t]) + " thr";
                Report(name.c_str(), count, o);
                ok = ok && o.ok;
                if (!ours[t][c].ok || o.seconds < ours[t][c].seconds) ours[t][c] = o;
            }
        }
        if (glabels) {
            const QString out = dir.filePath(QStringLiteral("glabels%1.pdf").arg(count));
            theirs.push_back(
                RunProcess({glabelsPath.toStdString(), "-o", out.toStdString(), layout.toStdString()}, glabelsLimit));
            Report("glabels-3-batch", count, theirs.back());
        }
    }
    for (size_t t = 0; t < threads.size(); ++t) {
        const Outcome& first = ours[t].front();
        const Outcome& last = ours[t].back();
        if (counts.size() > 1 && first.ok && last.ok && first.seconds > 0)
            std::printf("%d threads: %d -> %d labels (x%.1f) took x%.2f the time (x%.2f inside the module), "
                        "peak memory x%.2f\n",
                        threads[t], counts.front(), counts.back(), double(counts.back()) / counts.front(),
                        last.seconds / first.seconds,
                        first.printSeconds > 0 ? last.printSeconds / first.printSeconds : 0.0,
                        first.peakKb > 0 ? double(last.peakKb) / first.peakKb : 0.0);
    }
    for (size_t t = 1; t < threads.size(); ++t)
        for (size_t c = 0; c < counts.size(); ++c)
            if (ours[0][c].ok && ours[t][c].ok && ours[t][c].seconds > 0)
                std::printf("at %d labels %d threads are %.2fx as fast as %d\n", counts[c], threads[t],
                            ours[0][c].seconds / ours[t][c].seconds, threads[0]);
    const std::vector<Outcome>& fastest = ours.back();
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (!fastest[i].ok || fastest[i].seconds <= 0) continue;
        if (theirs[i].ok)
            std::printf("at %d labels the print module (%d threads) is %.1fx as fast as glabels-3-batch\n", counts[i],
                        threads.back(), theirs[i].seconds / fastest[i].seconds);
        else if (theirs[i].timedOut)
            std::printf("at %d labels the print module (%d threads) is more than %.0fx as fast as glabels-3-batch\n",
                        counts[i], threads.back(), theirs[i].seconds / fastest[i].seconds);
    }
    if (!glabels) std::printf("glabels-3-batch not run (not installed, or --no-glabels)\n");
    return ok ? 0 : 1;
}
