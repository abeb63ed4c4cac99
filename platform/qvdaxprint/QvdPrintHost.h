#pragma once
// What a print run asks of the print module while it works: values typed at print time, spelling checks
// through the program's spell checker, a replacement for a merge file that has gone, whether the operator
// cancelled, and the database access for database fields. Without a person (non-interactive) the
// suggested values stand (one outside its format stops the print: nobody could correct it), every spelling
// is accepted and a missing merge file stays missing. A termination signal (SIGTERM, SIGINT) or the end of
// the program's run cancels the print like the operator would.
//
// Answers are kept for the whole print, so the scan that runs before the print does not ask twice.

#include "qvd32/run/IPrintHost.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class IProofreader;
class QProgressDialog;
class QWidget;

class QvdPrintHost : public IPrintHost {
public:
    QvdPrintHost(bool interactive, IProofreader* checker, QWidget* parent);
    ~QvdPrintHost() override;

    bool PromptForValue(const CDataSource& source, const CPromptFieldFormat& format, QString& value) override;
    bool CheckSpelling(const QString& text) override;
    bool ReplaceMissingMergeFile(QString& path) override;
    std::shared_ptr<const MergeFileIndex> IndexMergeFile(const QString& path) override;
    bool IsCancelled() override;
    IDatabaseFactory* GetDatabaseFactory() override;

    // Shows how far the print is: a progress dialog for an interactive print; without a person, a line on
    // standard error about once a second when someone may read it (a terminal, or the scripted mode).
    // total 0: no known end.
    void StartProgress(qint64 total);
    void SetProgress(qint64 labelsDone, int pagesDone);
    void EndProgress();
    // Tests cancel through this instead of the progress dialog's button.
    void SetCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }

    // What the print was told so far, for the runs that print page ranges beside it (they ask nobody).
    const std::map<int, QString>& PromptedValues() const { return m_prompted; }
    const std::map<QString, QString>& MergeFileReplacements() const { return m_mergeFiles; }
    const std::map<QString, std::shared_ptr<const MergeFileIndex>>& MergeFilesIndexed() const { return m_mergeIndexes; }
    // Why a print without a person stopped at a value outside its format; empty when none did.
    const QString& RefusedValue() const { return m_refusedValue; }
    // A spelling check would ask the operator: runs that ask nobody cannot stand in for this print.
    bool AsksAboutSpelling() const { return m_interactive && m_checker; }

private:
    bool m_interactive;
    IProofreader* m_checker;
    QWidget* m_parent;
    std::unique_ptr<IDatabaseFactory> m_databases;
    std::map<int, QString> m_prompted; // source id -> value given
    QString m_refusedValue;
    std::map<QString, bool> m_spellings;                                     // text -> accepted
    std::map<QString, QString> m_mergeFiles;                                 // missing path -> replacement ("" none)
    std::map<QString, std::shared_ptr<const MergeFileIndex>> m_mergeIndexes; // path -> index, once for the print
    std::unique_ptr<QProgressDialog> m_progress;                             // interactive prints only
    QElapsedTimer m_sinceEvents;
    QElapsedTimer m_sinceReport; // valid while a run without a person reports its progress
    qint64 m_labelsDone = 0;
    int m_pagesDone = 0;
    bool m_cancelled = false;
    std::function<bool()> m_cancelCheck;
};
