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

std::optional<QStringList> QvdRangeHost::ReadMergeFile(const QString& path) {
    const auto known = m_mergeLines.find(path);
    return known != m_mergeLines.end() ? known->second : MergeFile::ReadLines(path);
}
