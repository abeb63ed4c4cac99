/*
 * Turns a stored clock reading into text by a format code. Refresh takes the current time into
 * m_clock, and GetCurrentData and GetData(false) format that reading, so the text stays the same
 * between refreshes. The Create paths that set up the object end in Refresh, and SerializeKind
 * transfers the format code but not the clock.
 */
#include "qvd32/data/CDateTime.h"

#include "qvd32/data/DateTimeFormat.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CDateTime, CDataSource, objstream::kSchema)

CDateTime::CDateTime() : m_clock(QDateTime::currentDateTime()) {}

std::unique_ptr<CDataSource> CDateTime::Clone() const {
    return std::unique_ptr<CDataSource>(new CDateTime(*this));
}

void CDateTime::SetFormat(quint8 code, bool toDefaults) {
    if (!DateTimeFormat::IsValidCode(code)) return;
    if (toDefaults)
        DEFAULT_FORMAT = code;
    else
        format = code;
}

std::vector<ListItem> CDateTime::FillListBox() {
    return DateTimeFormat::Samples();
}

QString CDateTime::FormatAt(const QDateTime& when) const {
    return DateTimeFormat::Format(when, format, true);
}

QString CDateTime::GetData(bool fromDefaults) const {
    if (fromDefaults) return CDataSource::GetData(true);
    return GetCurrentData();
}

QString CDateTime::GetCurrentData() const {
    return FormatAt(m_clock);
}

void CDateTime::Refresh() {
    m_clock = QDateTime::currentDateTime();
}

void CDateTime::Create() {
    CDataSource::Create();
    format = DEFAULT_FORMAT;
    Refresh();
}

void CDateTime::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    if (toDefaults) {
        // A source of another kind leaves the class default as it was; this object is not touched
        // on either path.
        if (const auto* dt = dynamic_cast<const CDateTime*>(from)) DEFAULT_FORMAT = dt->format;
        return;
    }
    CopyCommon(*from);
    // From another kind of source this object keeps its present format.
    if (const auto* dt = dynamic_cast<const CDateTime*>(from)) format = dt->format;
    Refresh();
}

void CDateTime::SerializeKind(fw::Archive& ar) {
    objstream::XferEnum<quint8>(ar, format, DateTimeFormat::kFirstCode, DateTimeFormat::kLastCode, 0);
}

// The clock is left out, so two sources that differ only in their last reading can still count as
// equal.
bool CDateTime::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CDateTime*>(&other);
    return o && CDataSource::SameSettings(other) && format == o->format;
}
