/*
 * Reads one field of one record from a merge file. Refresh stores the text in m_data, which
 * GetData(false) returns, while GetCurrentData goes through m_cache and parses the file again only
 * when the path, file time, size, record or field has changed. The stored path passes through the
 * host's ResolvePath before a read. The repeat settings are only held, copied, compared and
 * serialized here.
 */
#include "qvd32/data/CFileSource.h"

#include "qvd32/data/CDataSourceHost.h"
#include "qvd32/data/IRunDataHost.h"
#include "qvd32/data/MergeFile.h"
#include "qvd32/data/merge/MergeFileReader.h"
#include "qvd32/objects/ObjectStream.h"

#include <QFileInfo>

#include <limits>

FW_IMPLEMENT_SERIAL(CFileSource, CDataSource, objstream::kSchema)

std::unique_ptr<CDataSource> CFileSource::Clone() const {
    return std::unique_ptr<CDataSource>(new CFileSource(*this));
}

// With toDefaults only the default path changes and the other arguments are ignored. Otherwise
// Create() has to run first, because it resets the very path and field members that are filled in
// after it.
void CFileSource::Create(int id, const QString& path, const QString& fieldName, int fieldIndex, bool toDefaults) {
    if (toDefaults) {
        DEFAULT_PATH = path;
        return;
    }
    Create();
    SetID(id);
    m_path = path;
    m_fieldName = fieldName;
    SetFieldIndex(fieldIndex);
}

void CFileSource::Create() {
    CDataSource::Create();
    m_path = DEFAULT_PATH;
    m_fieldName.clear();
    m_fieldIndex = 0;
    m_startRecord = 1;
    m_repeatType = kRepeatFixed;
    m_repeatCount = 1;
    m_repeatFieldIndex = -1;
}

void CFileSource::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    const auto* file = dynamic_cast<const CFileSource*>(from);
    if (toDefaults) {
        if (file) DEFAULT_PATH = file->m_path;
        return;
    }
    CopyCommon(*from);
    // Another kind of source has no file settings to give, so the present ones stay.
    if (file) {
        m_path = file->m_path;
        m_fieldName = file->m_fieldName;
        m_fieldIndex = file->m_fieldIndex;
        m_startRecord = file->m_startRecord;
        m_repeatType = file->m_repeatType;
        m_repeatCount = file->m_repeatCount;
        m_repeatFieldIndex = file->m_repeatFieldIndex;
        m_data = file->m_data;
    }
}

void CFileSource::SetPath(const QString& path) {
    m_path = path;
}

QString CFileSource::GetResolvedPath() const {
    return GetHost() ? GetHost()->ResolvePath(m_path) : m_path;
}

std::vector<ListItem> CFileSource::FillMergeFileFieldsList(const QString& path) {
    std::vector<ListItem> items;
    const std::optional<QString> header = MergeFileReader::ReadLine(path, 0);
    if (!header) return items;
    const QStringList names = MergeFile::SplitLine(*header);
    // The position is the same 0-based index that SetFieldIndex takes: a header with the names
    // Name and City gives 0 and 1.
    for (int i = 0; i < names.size(); ++i)
        items.push_back({names[i], i});
    return items;
}

bool CFileSource::IsCsvFile(const QString& path) {
    return MergeFile::IsCsvFile(path);
}

// The existence test uses the resolved path, but the host is offered the stored one and its answer
// is compared with that. Nothing is changed here, so the caller has to apply the returned path.
QString CFileSource::Prompt(IRunDataHost* host) const {
    if (!host || m_path.isEmpty() || QFileInfo::exists(GetResolvedPath())) return QString();
    QString replacement = m_path;
    if (!host->ReplaceMissingMergeFile(replacement) || replacement == m_path) return QString();
    return replacement;
}

QString CFileSource::ReadStartRecordField() const {
    const QString path = GetResolvedPath();
    const QFileInfo info(path);
    // The size is compared as well as the time, so a rewrite that keeps the timestamp is noticed
    // when the length differs. A default Cache cannot match, since its line and field are -1 and
    // the setters keep both at 0 or more.
    if (m_cache.path == path && m_cache.modified == info.lastModified() && m_cache.size == info.size() &&
        m_cache.line == m_startRecord && m_cache.field == m_fieldIndex)
        return m_cache.value;
    QString value;
    if (const std::optional<QString> record = MergeFileReader::ReadLine(path, m_startRecord)) {
        const QStringList fields = MergeFile::SplitLine(*record);
        // A record with too few fields gives an empty text, as does one that cannot be read: index
        // 2 in a record of two fields is empty. The empty result is cached too.
        if (m_fieldIndex < fields.size()) value = fields[m_fieldIndex];
    }
    m_cache = {path, info.lastModified(), info.size(), m_startRecord, m_fieldIndex, value};
    return value;
}

QString CFileSource::GetData(bool fromDefaults) const {
    if (fromDefaults) return CDataSource::GetData(true);
    return m_data;
}

QString CFileSource::GetCurrentData() const {
    return ReadStartRecordField();
}

void CFileSource::Refresh() {
    // Dropping the cache forces a real read, even when the file's time and size look unchanged.
    m_cache = Cache();
    m_data = ReadStartRecordField();
}

void CFileSource::SerializeKind(fw::Archive& ar) {
    using namespace objstream;
    constexpr int kMax = std::numeric_limits<int>::max();
    // The order of these transfers is the stored layout, so loading depends on it. Only the repeat
    // field may go down to -1, its value for none.
    Xfer(ar, m_path);
    Xfer(ar, m_fieldName);
    XferClamped(ar, m_fieldIndex, 0, kMax);
    XferClamped(ar, m_startRecord, 0, kMax);
    XferEnum(ar, m_repeatType, int(kRepeatFixed), int(kRepeatFromField), int(kRepeatFixed));
    XferClamped(ar, m_repeatCount, 0, kMax);
    XferClamped(ar, m_repeatFieldIndex, -1, kMax);
}

bool CFileSource::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CFileSource*>(&other);
    return o && CDataSource::SameSettings(other) && m_path == o->m_path && m_fieldName == o->m_fieldName &&
           m_fieldIndex == o->m_fieldIndex && m_startRecord == o->m_startRecord && m_repeatType == o->m_repeatType &&
           m_repeatCount == o->m_repeatCount && m_repeatFieldIndex == o->m_repeatFieldIndex;
}
