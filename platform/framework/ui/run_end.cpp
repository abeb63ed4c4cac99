#include "framework/ui/run_end.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <atomic>

namespace fw {

namespace {

// Lock-free, so the signal handler may set it and any thread may read it.
std::atomic<int> g_pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
bool g_runEnding = false;
int g_runEndCode = 0;
int g_longRuns = 0;

} // namespace

bool NobodyToAsk() {
    if (CurrentModalHook() || StrictModals()) return false;
    if (qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES")) return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void NoteTerminationSignal(int signal) {
    g_pendingSignal = signal;
}

int PendingTerminationSignal() {
    return g_pendingSignal.load();
}

void ClearTerminationSignal() {
    g_pendingSignal = 0;
}

void EndRunNow(int code) {
    if (!g_runEnding) g_runEndCode = code;
    g_runEnding = true;
    // Every event loop of the thread returns (a dialog's, a message box's, the main one); a loop that starts
    // later is not entered, as modal steps are refused from now on.
    QCoreApplication::exit(g_runEndCode);
}

bool RunEnding() {
    return g_runEnding;
}

int RunEndCode() {
    return g_runEndCode;
}

int ExitCodeForSignal(int signal) {
    return 128 + signal;
}

void RefuseUnattendedStep(const QString& stepName) {
    AfxMessageBox(Msg{kIdpNobodyToAnswer, FormatMessage(kIdpNobodyToAnswer, {stepName})}, MB_OK | MB_ICONHAND);
    EndRunNow(1);
}

LongRunScope::LongRunScope() {
    ++g_longRuns;
}

LongRunScope::~LongRunScope() {
    --g_longRuns;
}

bool LongRunScope::Active() {
    return g_longRuns > 0;
}

} // namespace fw
