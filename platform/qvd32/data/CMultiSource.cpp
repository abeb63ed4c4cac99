/*
 * Joins the values of other sources into one text. GetCurrentData finds each field's source
 * through m_links, and Join strips the values, drops the fields that do not count and places the
 * separators. Join is static and gets its values through a callback, so the same rules can serve
 * another supply of values. With no fields, the text is m_data.
 */
#include "qvd32/data/CMultiSource.h"

#include "qvd32/data/EvaluationGuard.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CMultiSource, CDataSource, objstream::kSchema)

namespace {
constexpr quint32 kMaxFields = 1u << 16;
}

std::unique_ptr<CDataSource> CMultiSource::Clone() const {
    return std::unique_ptr<CDataSource>(new CMultiSource(*this));
}

int CMultiSource::GetFieldInfo(tagFIELDINFO* arr) const {
    if (arr)
        for (size_t i = 0; i < m_fields.size(); ++i)
            arr[i] = m_fields[i];
    return int(m_fields.size());
}

void CMultiSource::SetFieldInfo(const tagFIELDINFO* const* arr, int count) {
    // Building the list aside lets entries of arr point into the present fields while they are
    // copied.
    std::vector<tagFIELDINFO> fields;
    for (int i = 0; arr && i < count; ++i)
        if (arr[i]) fields.push_back(*arr[i]);
    SetFields(std::move(fields));
}

void CMultiSource::SetFields(std::vector<tagFIELDINFO> fields) {
    m_fields = std::move(fields);
}

void CMultiSource::AddField(int id, const QString& separator, int flags, const CDataStripper& stripper) {
    m_fields.push_back({id, flags, separator, stripper});
}

// Duplicates are kept and the order is that of the fields, because SetDataSources pairs its
// pointers with this list by position.
std::vector<int> CMultiSource::GetDSs() const {
    std::vector<int> ids;
    for (const auto& f : m_fields)
        ids.push_back(f.id);
    return ids;
}

void CMultiSource::SetDataSources(const std::vector<CDataSource*>& inFieldOrder) {
    m_links.Set(GetDSs(), inFieldOrder);
}

void CMultiSource::RemapIds(const std::map<int, int>& newIds) {
    for (auto& f : m_fields) {
        const auto it = newIds.find(f.id);
        if (it != newIds.end()) f.id = it->second;
    }
}

QString CMultiSource::Join(const std::vector<tagFIELDINFO>& fields, const std::function<QString(int)>& valueOf,
                           bool code128) {
    QString out;
    QString pendingSeparator;
    bool any = false;
    for (const auto& f : fields) {
        const QString v = f.stripper.Apply(valueOf(f.id));
        // The test comes after stripping, so a value the stripper empties is dropped too. Values
        // "Ann", "" and "Bob" with separators ", " and "; " give "Ann, Bob" when the second field
        // has the flag, and "Ann, ; Bob" when it has not.
        if (v.isEmpty() && (f.flags & kSkipWhenEmpty)) continue;
        // The flag any is needed because a first field without kSkipWhenEmpty may leave out empty
        // and still be due its separator.
        if (any) out += pendingSeparator;
        out += v;
        any = true;
        pendingSeparator = f.separator;
        // The escapes are replaced in a copy, so the field keeps its separator in the escaped
        // form.
        CDataObject::ReplaceAsciiCodes(pendingSeparator, code128);
    }
    return out;
}

void CMultiSource::Create() {
    CDataSource::Create();
    m_fields.clear();
}

void CMultiSource::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    // This class has no defaults of its own to set.
    if (toDefaults) return;
    CopyCommon(*from);
    if (const auto* multi = dynamic_cast<const CMultiSource*>(from)) {
        m_fields = multi->m_fields;
        m_data = multi->m_data;
    }
}

QString CMultiSource::GetData(bool fromDefaults) const {
    if (fromDefaults) return CDataSource::GetData(true);
    return GetCurrentData();
}

QString CMultiSource::GetCurrentData() const {
    if (m_fields.empty()) return m_data;
    EvaluationGuard guard(this);
    // A refused evaluation gives an empty text; unlike a formula, this source keeps no error code.
    if (!guard.Entered()) return QString();
    return Join(m_fields, [this](int id) {
        const CDataSource* ds = m_links.Find(id);
        // A missing source reads as empty, so kSkipWhenEmpty drops its field as well.
        return ds ? ds->GetCurrentData() : QString();
    });
}

void CMultiSource::SerializeKind(fw::Archive& ar) {
    using namespace objstream;
    const quint32 n = XferCount(ar, quint32(m_fields.size()), kMaxFields);
    if (ar.IsStoring()) {
        for (auto& f : m_fields) {
            Xfer(ar, f.id);
            Xfer(ar, f.flags);
            Xfer(ar, f.separator);
            f.stripper.Serialize(ar);
        }
        return;
    }
    // The fields are replaced only after the whole list has been read, in the same member order as
    // the storing branch.
    std::vector<tagFIELDINFO> fields;
    for (quint32 i = 0; i < n; ++i) {
        tagFIELDINFO f;
        Xfer(ar, f.id);
        Xfer(ar, f.flags);
        Xfer(ar, f.separator);
        f.stripper.Serialize(ar);
        fields.push_back(std::move(f));
    }
    m_fields = std::move(fields);
}

bool CMultiSource::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CMultiSource*>(&other);
    return o && CDataSource::SameSettings(other) && m_fields == o->m_fields;
}
