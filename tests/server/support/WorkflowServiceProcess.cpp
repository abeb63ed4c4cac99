#include "tests/server/support/WorkflowServiceProcess.h"

#include <QDeadlineTimer>
#include <QDir>

QString WorkflowServiceProcess::ScriptPath() {
    return QDir(QStringLiteral(QUORVI_TEST_DATA_DIR "/../../../tools")).absoluteFilePath("orvane_workflow_service.py");
}

WorkflowServiceProcess::WorkflowServiceProcess(const QString& password) {
    // Debian's interpreter, not one a version manager put first on the PATH: only it sees python3-spyne.
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList arguments{ScriptPath(), "--port", "0", "--database", DatabasePath()};
    if (!password.isEmpty()) arguments << "--password" << password;
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("cannot start /usr/bin/python3: ") + process_.errorString();
        return;
    }
    const QDeadlineTimer deadline(15000);
    QByteArray output;
    while (!deadline.hasExpired() && !output.contains('\n')) {
        if (!process_.waitForReadyRead(int(deadline.remainingTime()))) break;
        output += process_.readAllStandardOutput();
    }
    const QByteArray prefix = "listening on ";
    if (!output.startsWith(prefix)) {
        error_ = QStringLiteral("the workflow service did not start (is python3-spyne installed?): ") +
                 QString::fromUtf8(output);
        return;
    }
    baseAddress_ = QString::fromUtf8(output.mid(prefix.size()).trimmed());
}

WorkflowServiceProcess::~WorkflowServiceProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}
