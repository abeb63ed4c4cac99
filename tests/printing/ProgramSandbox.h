#pragma once
// The program itself started as a script starts it: on a private copy of the staged installation (its own
// registry key, settings folder and single-instance folder), headless, with scripted messages and without
// the tests' strict mode, so what is seen is the program's own handling of steps that need a person.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace printtest {

// Copies the staged installation without what runs of the program left there (preferences, the registry key,
// auto-saved labels, printed files), with an empty AutoSave folder, so a test starts from the shipped state.
bool CopyStagedInstallation(const QString& from, const QString& to);

struct ProgramResult {
    bool endedByItself = false; // false: still running at the safety timeout, then killed
    int exitCode = -1;          // -1 unless it ended normally
    QString errors;             // standard error
};

class ProgramSandbox {
public:
    // withMarkupUser: a markup author is known (else the profile is fresh, as on a first start).
    bool Prepare(bool withMarkupUser = true);

    QString Root() const { return dir_.path(); }
    QString Install() const { return install_; }
    // A folder for the test's own labels and output.
    QString Work() const;

    void Start(QProcess& program, const QString& folder, const QStringList& arguments) const;
    // Starts the program and waits until it ends by itself; a generous safety timeout only catches a hang.
    ProgramResult Run(const QString& folder, const QStringList& arguments) const;
    // Waits for the started program to end by itself (killed after safetyMs).
    static ProgramResult Finish(QProcess& program, int safetyMs);
    // Reads the program's standard error until it holds text (true) or the program ended or safetyMs passed.
    static bool WaitForError(QProcess& program, const QString& text, QString& errors, int safetyMs);
    // Asks the program's single-instance channel whether it answers, which only its event loop does.
    bool Answers() const;

private:
    QTemporaryDir dir_;
    QString install_;
};

} // namespace printtest
