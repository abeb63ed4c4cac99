#pragma once
// How a run ends when nobody can answer it or the system asks it to stop: whether a modal step may wait for
// a person at all, the termination signal (SIGTERM, SIGINT) that a long run looks at between labels, and
// the end of the run that follows, in which every modal loop returns and no further modal step is shown.

#include <QString>

namespace fw {

// "%1 needs an answer from a person ...: the run ends." (strings/runs.tsv)
inline constexpr unsigned kIdpNobodyToAnswer = 61730;

// True when a modal step must not wait for a person: scripted messages are on, or there is no display (the
// offscreen or minimal platform). A test that answers modal steps itself (a modal hook, strict mode) is
// never refused.
bool NobodyToAsk();

// Called from the signal handler: only sets a flag, as a handler may.
void NoteTerminationSignal(int signal);
// The signal that asked the program to end and has not been dealt with yet; 0 when none.
int PendingTerminationSignal();
// The signal was dealt with the way the close box would (nothing was running).
void ClearTerminationSignal();

// Ends the run with code: every modal loop running returns now, later modal steps answer Cancel without
// showing, and the program ends once control is back at the event loop (or before it starts).
void EndRunNow(int code);
bool RunEnding();
int RunEndCode();

// The exit code of a run ended by a termination signal: 128 + the signal, as a shell reports it.
int ExitCodeForSignal(int signal);

// A step that needs a person, met with nobody to ask: says so (message box, so standard error in the
// scripted mode) and ends the run with exit code 1. stepName is the step's caption.
void RefuseUnattendedStep(const QString& stepName);

// Marks a long run (a print) while it works: a termination signal that arrives meanwhile stops the run
// between labels and ends the program, instead of closing the main window under it.
class LongRunScope {
public:
    LongRunScope();
    ~LongRunScope();
    LongRunScope(const LongRunScope&) = delete;
    LongRunScope& operator=(const LongRunScope&) = delete;

    static bool Active();
};

} // namespace fw
