#include "qvdaxprint/QvdRangeHost.h"

#include "qvd32/data/CDataSource.h"

bool QvdRangeHost::PromptForValue(const CDataSource& source, const CPromptFieldFormat&, QString& value) {
    // A value nobody was asked for keeps its suggestion, as in a print without a person.
    if (const auto known = m_prompted.find(source.GetID()); known != m_prompted.end()) value = known->second;
    return true;
}

bool QvdRangeHost::ReplaceMissingMergeFile(QString& path) {
    const auto known = m_mergeFiles.find(path);
    if (known == m_mergeFiles.end() || known->second.isEmpty()) return false;
    path = known->second;
    return true;
}

std::shared_ptr<const MergeFileIndex> QvdRangeHost::IndexMergeFile(const QString& path) {
    const auto known = m_mergeIndexes.find(path);
    return known != m_mergeIndexes.end() ? known->second : MergeFileIndex::Build(path);
}
