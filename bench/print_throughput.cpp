// Print throughput: 100 pages of 30 labels (a Code 128 bound to a serial number and two text lines per
// label) rendered to PDF through the engine's print run, and the same primitives painted by a bare
// QPdfWriter loop (zint for the bars, two drawText calls). Each path runs in its own child process so
// that its peak memory is its own. Prints labels per second of wall-clock and of CPU time (the CPU figure
// holds steady on a busy machine), peak memory and the engine/bare ratios.
//
//   bench_print_throughput [pages] [bare|engine]
//
// With a path named, only that path runs, in this process (for a profiler or an instruction counter such
// as `valgrind --tool=callgrind`, whose totals do not depend on how busy the machine is).

#include "BenchLabel.h"

#include <QGuiApplication>
#include <QString>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

struct Outcome {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    long peakKb = 0;
    bool ok = false;
};

// CPU time of this process (all its threads).
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs `work` in a child process; the child sends its elapsed time through a pipe.
Outcome RunInChild(const std::function<bool()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        const bool ok = work();
        const double cpu = CpuSeconds() - cpuStart;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double message[3] = {seconds, ok ? 1.0 : 0.0, cpu};
        const ssize_t written = write(fds[1], message, sizeof message);
        _exit(written == sizeof message ? 0 : 1);
    }
    close(fds[1]);
    double message[3] = {0.0, 0.0, 0.0};
    const ssize_t got = read(fds[0], message, sizeof message);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome out;
    out.seconds = message[0];
    out.cpuSeconds = message[2];
    out.ok = got == sizeof message && message[1] == 1.0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.peakKb = usage.ru_maxrss;
    return out;
}

void Report(const char* name, const Outcome& o, int labels) {
    std::printf("%-8s %s  %8.1f labels/s  %6.2f s  %8.1f labels/CPU s  peak %7.1f MiB\n", name,
                o.ok ? "ok    " : "FAILED", o.seconds > 0 ? labels / o.seconds : 0.0, o.seconds,
                o.cpuSeconds > 0 ? labels / o.cpuSeconds : 0.0, o.peakKb / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int labels = pages * bench::kLabelsPerPage;
    const QString dir = QString::fromLocal8Bit(qgetenv("TMPDIR").isEmpty() ? "/tmp" : qgetenv("TMPDIR"));
    if (argc > 2) {
        const QByteArray path = argv[2];
        if (path == "bare") return bench::PrintBare(dir + "/bench-bare.pdf", pages) ? 0 : 1;
        if (path == "engine") return bench::PrintThroughEngine(dir + "/bench-engine.pdf", pages) ? 0 : 1;
        std::fprintf(stderr, "unknown path %s (bare or engine)\n", path.constData());
        return 2;
    }

    const Outcome bare = RunInChild([&] { return bench::PrintBare(dir + "/bench-bare.pdf", pages); });
    const Outcome engine = RunInChild([&] { return bench::PrintThroughEngine(dir + "/bench-engine.pdf", pages); });

    std::printf("%d pages x %d labels, 300 dpi PDF\n", pages, bench::kLabelsPerPage);
    Report("bare", bare, labels);
    Report("engine", engine, labels);
    if (bare.ok && engine.ok && engine.seconds > 0 && engine.cpuSeconds > 0)
        std::printf("engine speed = %.0f%% of the bare loop (CPU time: %.0f%%), peak memory %.2fx\n",
                    100.0 * bare.seconds / engine.seconds, 100.0 * bare.cpuSeconds / engine.cpuSeconds,
                    bare.peakKb > 0 ? double(engine.peakKb) / bare.peakKb : 0.0);
    return bare.ok && engine.ok ? 0 : 1;
}
