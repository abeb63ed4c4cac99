#pragma once
// The host of a print run that prints one range of a job's pages on a worker thread: it asks nobody, but
// answers prompts and missing merge files as the job's own host was answered, accepts every spelling (a
// job whose spellings would be asked prints on one thread), and is cancelled when the job is.

#include "qvd32/run/IPrintHost.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>

class QvdRangeHost : public IPrintHost {
public:
    // mergeIndexes: the merge files the job's host indexed, shared by every range (each reads on its own).
    QvdRangeHost(std::map<int, QString> prompted, std::map<QString, QString> mergeFiles,
                 std::map<QString, std::shared_ptr<const MergeFileIndex>> mergeIndexes,
                 const std::atomic<bool>& cancelled)
        : m_prompted(std::move(prompted)), m_mergeFiles(std::move(mergeFiles)), m_mergeIndexes(std::move(mergeIndexes)),
          m_cancelled(cancelled) {}

    bool PromptForValue(const CDataSource& source, const CPromptFieldFormat& format, QString& value) override;
    bool CheckSpelling(const QString&) override { return true; }
    bool ReplaceMissingMergeFile(QString& path) override;
    std::shared_ptr<const MergeFileIndex> IndexMergeFile(const QString& path) override;
    bool IsCancelled() override { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::map<int, QString> m_prompted;
    std::map<QString, QString> m_mergeFiles;
    std::map<QString, std::shared_ptr<const MergeFileIndex>> m_mergeIndexes;
    const std::atomic<bool>& m_cancelled;
};
