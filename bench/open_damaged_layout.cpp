// Peak memory of reading and printing one page of the shipped sample whose layout record was damaged: the
// intact sample, 0x7FFFFFFF labels across or down, and every byte of the five size fields (page, margins, label,
// across and down, repeat) set to 0x00, 0x7F and 0xFF. Each variant runs in a child process of its own, so its
// peak is its own; a variant whose peak exceeds the intact sample's by more than the allowance fails the run.
//
//   bench_open_damaged_layout [sample.qvl]

#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/LabelRun.h"
#include "qvd32/run/PrintOptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A damaged layout may cost what a page of labels costs, not what its counts say.
constexpr long kAllowanceKb = 64 * 1024;

enum class LayoutRead { refused, printed, failed };

// Reads the label and prints the first page of it to a PDF file.
LayoutRead ReadAndPrintFirstPage(const QByteArray& bytes, const QString& pdfPath) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<CQVDLabel> label;
    try {
        fw::Archive ar(buffer, fw::Archive::load);
        label = ar.ReadObjectAs<CQVDLabel>();
    } catch (const fw::Exception&) {
        return LayoutRead::refused;
    }
    if (!label) return LayoutRead::refused;
    QPdfWriter writer(pdfPath);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    if (!painter.isActive()) return LayoutRead::failed;
    RefDevice printer;
    printer.dev = &writer;
    printer.dpiX = printer.dpiY = 300;
    printer.printer = true;
    PrintOptions options;
    std::unique_ptr<LabelRun> run = label->BeginRun(options, nullptr, printer);
    if (!run) return LayoutRead::failed;
    if (run->NextPage()) run->DrawPage(painter, printer);
    run->Finish(true);
    return painter.end() ? LayoutRead::printed : LayoutRead::failed;
}

struct ChildOutcome {
    int status = -1; // the child's exit code: a LayoutRead, or -1 when it died
    long peakKb = 0;
};

ChildOutcome RunVariantInChild(const QByteArray& bytes, const QString& pdfPath) {
    const pid_t pid = fork();
    if (pid == 0) _exit(int(ReadAndPrintFirstPage(bytes, pdfPath)));
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildOutcome out;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.peakKb = usage.ru_maxrss;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile file(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORVI_SAMPLE_PATH));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 2;
    }
    const QByteArray sample = file.readAll();
    const QByteArray name("CLabelLayout");
    const qsizetype fieldsAt = sample.indexOf(name) + name.size();
    if (fieldsAt < name.size() || fieldsAt + 40 > sample.size()) {
        std::fprintf(stderr, "no layout record in %s\n", qPrintable(file.fileName()));
        return 2;
    }
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("page.pdf"));

    const ChildOutcome intact = RunVariantInChild(sample, pdfPath);
    std::printf("intact sample: %s, peak %.1f MiB\n", intact.status == int(LayoutRead::printed) ? "printed" : "FAILED",
                intact.peakKb / 1024.0);
    int variants = 0, refused = 0, over = 0;
    long worstKb = 0;
    const auto measure = [&](const QByteArray& bytes, const char* what, qsizetype at) {
        const ChildOutcome out = RunVariantInChild(bytes, pdfPath);
        ++variants;
        refused += out.status == int(LayoutRead::refused) ? 1 : 0;
        worstKb = std::max(worstKb, out.peakKb);
        if (out.status < 0 || out.peakKb > intact.peakKb + kAllowanceKb) {
            ++over;
            std::printf("%s at byte %lld: %s, peak %.1f MiB\n", what, static_cast<long long>(at),
                        out.status < 0 ? "died" : "over the allowance", out.peakKb / 1024.0);
        }
    };
    for (qsizetype field : {fieldsAt + 24, fieldsAt + 28}) {
        QByteArray bytes = sample;
        bytes.replace(field, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        measure(bytes, "0x7FFFFFFF labels", field);
    }
    for (qsizetype at = fieldsAt; at < fieldsAt + 40; ++at) {
        for (const char value : {char(0x00), char(0x7F), char(0xFF)}) {
            if (sample[at] == value) continue;
            QByteArray bytes = sample;
            bytes[at] = value;
            measure(bytes, "damaged size field", at);
        }
    }
    std::printf("%d damaged layouts: %d refused, worst peak %.1f MiB, %d over the allowance of %ld MiB\n", variants,
                refused, worstKb / 1024.0, over, kAllowanceKb / 1024);
    return intact.status == int(LayoutRead::printed) && over == 0 ? 0 : 1;
}
