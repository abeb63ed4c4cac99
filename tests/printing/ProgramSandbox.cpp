/*
 * Runs the program as a separate process inside a temporary folder and collects how it ended.
 * Prepare comes first and fills that folder; Start then points the child at it through environment
 * variables, and Run or Finish waits and builds the result. Where code in the test process must
 * look in the same folders as the child, the variable is set here for one scope only. The folder
 * names used by Prepare, Start and Answers therefore have to agree.
 */
#include "ProgramSandbox.h"

#include "framework/ui/docview/single_instance.h"
#include "inkmark/TUserProfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace printtest {

namespace {

// Sets an environment variable of the test process for one scope.
class ScopedVariable {
public:
    // The old value is read before the body overwrites it. Only the pointer to the name is kept,
    // so the name must outlive the object, as a literal does.
    ScopedVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedVariable() {
        // A variable that was set but empty is put back as empty, not removed, which the old value
        // alone could not tell.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

bool CopyStagedInstallation(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // Paths are relative to the source, so the two named files are skipped only at the top
        // level, while a .pdf is skipped at any depth.
        if (relative == QLatin1String("preferences.qvp") || relative == QLatin1String("registry.ini") ||
            relative.startsWith(QLatin1String("AutoSave/")) || relative.endsWith(QLatin1String(".pdf")))
            continue;
        const QString target = QDir(to).filePath(relative);
        // QFile::copy does not overwrite, so a target folder that already holds one of the files
        // makes the copy fail.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) return false;
    }
    return QDir().mkpath(QDir(to).filePath(QStringLiteral("AutoSave")));
}

bool ProgramSandbox::Prepare(bool withMarkupUser) {
    if (!dir_.isValid()) return false;
    install_ = dir_.filePath(QStringLiteral("install"));
    if (!CopyStagedInstallation(QStringLiteral(QUORVI_STAGE_DIR), install_)) return false;
    if (!QDir().mkpath(Work())) return false;
    QFile registry(dir_.filePath(QStringLiteral("registry.ini")));
    if (!registry.open(QIODevice::WriteOnly)) return false;
    registry.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" +
                   install_.toUtf8() + "\"\n\"Language\"=hex:09,04\n");
    registry.close();
    if (!withMarkupUser) return true;
    // Save runs in this process, so the variable must name the folder that Start later gives the
    // child. It is restored on return.
    const ScopedVariable profile("QUORVI_PROFILE_DIR", dir_.filePath(QStringLiteral("profile")));
    Inkmark::TUserProfile user;
    user.SetName(QStringLiteral("Script User"));
    user.SetInitials(QStringLiteral("SU"));
    return user.Save("ZRW");
}

QString ProgramSandbox::Work() const {
    return dir_.filePath(QStringLiteral("work"));
}

void ProgramSandbox::Start(QProcess& program, const QString& folder, const QStringList& arguments) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORVI_SCRIPTED_MESSAGES"), QStringLiteral("default"));
    // The child inherits the test process's environment, where this may be set.
    env.remove(QStringLiteral("QUORVI_STRICT_MODALS"));
    env.insert(QStringLiteral("QUORVI_REGISTRY"), dir_.filePath(QStringLiteral("registry.ini")));
    env.insert(QStringLiteral("QUORVI_PROFILE_DIR"), dir_.filePath(QStringLiteral("profile")));
    env.insert(QStringLiteral("QUORVI_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    // waitForReadyRead watches the current read channel, so WaitForError would not wake for error
    // output without this.
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(QUORVI_PROGRAM_PATH), arguments);
}

ProgramResult ProgramSandbox::Run(const QString& folder, const QStringList& arguments) const {
    QProcess program;
    Start(program, folder, arguments);
    return Finish(program, 120000);
}

ProgramResult ProgramSandbox::Finish(QProcess& program, int safetyMs) {
    ProgramResult result;
    result.endedByItself = program.waitForFinished(safetyMs);
    if (!result.endedByItself) {
        program.kill();
        program.waitForFinished();
    } else if (program.exitStatus() == QProcess::NormalExit) {
        // A crash counts as having ended by itself but leaves the exit code at -1.
        result.exitCode = program.exitCode();
    }
    // Text that WaitForError has already read is gone from the process and does not appear here
    // again.
    result.errors = QString::fromUtf8(program.readAllStandardError());
    return result;
}

bool ProgramSandbox::WaitForError(QProcess& program, const QString& text, QString& errors, int safetyMs) {
    const QDeadlineTimer safety(safetyMs);
    for (;;) {
        // Output is appended, so a text that arrives in two pieces is still found. It is read
        // before the state is checked, so the last words of a program that has just ended count
        // too.
        errors += QString::fromUtf8(program.readAllStandardError());
        if (errors.contains(text)) return true;
        if (program.state() == QProcess::NotRunning || safety.hasExpired()) return false;
        program.waitForReadyRead(int(std::max<qint64>(1, safety.remainingTime())));
    }
}

bool ProgramSandbox::Answers() const {
    // The same folder as in Start, or the call would look for another instance's channel.
    const ScopedVariable runtime("QUORVI_RUNTIME_DIR", dir_.filePath(QStringLiteral("run")));
    return fw::SingleInstance::HandOver(std::nullopt, std::chrono::milliseconds(2000));
}

} // namespace printtest
