#pragma once
// The SOAP test service of tools/orvane_workflow_service.py (spyne over SQLite), started on a free loopback
// port with Debian's own python3 and a fresh store, ended when the object goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class WorkflowServiceProcess {
public:
    // password: the one of the user "designer" (the service's default, "label", when empty).
    explicit WorkflowServiceProcess(const QString& password = {});
    ~WorkflowServiceProcess();

    // False (with the reason in Error()) when the service did not start.
    bool Started() const { return !baseAddress_.isEmpty(); }
    const QString& Error() const { return error_; }
    // "http://127.0.0.1:<port>/"
    const QString& BaseAddress() const { return baseAddress_; }
    QString DatabasePath() const { return folder_.filePath(QStringLiteral("workflow.sqlite")); }

    static QString ScriptPath();

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString baseAddress_;
    QString error_;
};
