/*
 * Holds the settings common to all data sources and carries them through copying, storing and drag
 * and drop. Derived kinds reuse CopyCommon and SameSettings and add their own fields, while
 * Serialize is fixed here and calls SerializeKind for theirs. A source may have a host, which is
 * told when the id changes and when the source is destroyed.
 */
#include "qvd32/data/CDataSource.h"

#include "qvd32/data/CDataSourceHost.h"
#include "qvd32/objects/ObjectStream.h"

#include <QBuffer>
#include <QMimeData>

#include <unordered_set>

FW_IMPLEMENT_SERIAL(CDataSource, fw::Object, objstream::kSchema)

const QString CDataSource::s_invalidNameChars = QStringLiteral("{}[]\"\\,;");
const QString CDataSource::s_clipFormat = QStringLiteral("application/x-qvd32-datasources");

namespace {

// Scenario lists are short; the bound only keeps a damaged count from driving the reader.
constexpr quint32 kMaxScenarios = 1u << 20;
// Sources in one drag.
constexpr quint32 kMaxDraggedSources = 1u << 16;

} // namespace

// m_host is left out and stays null, so destroying the copy or changing its id does not reach the
// original's host.
CDataSource::CDataSource(const CDataSource& other)
    : fw::Object(other), m_data(other.m_data), m_id(other.m_id), m_name(other.m_name),
      m_promptAtPrint(other.m_promptAtPrint), m_updateOnFileOpen(other.m_updateOnFileOpen),
      m_spellChecked(other.m_spellChecked), m_promptFormat(other.m_promptFormat), m_scenarios(other.m_scenarios) {}

CDataSource& CDataSource::operator=(const CDataSource& other) {
    if (this == &other) return *this;
    m_data = other.m_data;
    const int oldId = m_id;
    m_id = other.m_id;
    CopyCommon(other);
    // The source keeps its own host, which is told last, when all common fields already have their
    // new values.
    if (m_host && oldId != m_id) m_host->DataSourceIdChanged(*this, oldId);
    return *this;
}

CDataSource::~CDataSource() {
    // The derived part is already gone here, so a virtual call made by the host on this object
    // runs the CDataSource version.
    if (m_host) m_host->DataSourceDestroyed(*this);
}

std::unique_ptr<CDataSource> CDataSource::Clone() const {
    return std::unique_ptr<CDataSource>(new CDataSource(*this));
}

void CDataSource::SetID(int id) {
    if (id == m_id) return;
    const int oldId = m_id;
    m_id = id;
    // The host is called with the new id already in place and gets the old one as an argument, so
    // it can find the entry to replace.
    if (m_host) m_host->DataSourceIdChanged(*this, oldId);
}

QString CDataSource::GetData(bool fromDefaults) const {
    return fromDefaults ? DEFAULT_DATA : m_data;
}

void CDataSource::SetData(const QString& text, bool toDefaults) {
    if (toDefaults)
        DEFAULT_DATA = text;
    else
        m_data = text;
}

QString CDataSource::GetCurrentData() const {
    return m_data;
}

// Id, name and host are left alone: a reset source keeps its identity.
void CDataSource::Create() {
    m_data = DEFAULT_DATA;
    m_promptAtPrint = DEFAULT_PROMPTATPRINT;
    m_updateOnFileOpen = false;
    m_spellChecked = false;
    m_promptFormat = CPromptFieldFormat();
    m_scenarios.clear();
}

void CDataSource::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    if (toDefaults) {
        // Only the prompt flag and the data text have defaults, so the other settings of `from`
        // are not used in this branch.
        DEFAULT_PROMPTATPRINT = from->GetPromptAtPrint();
        DEFAULT_DATA = from->GetCurrentData();
        return;
    }
    CopyCommon(*from);
    // GetCurrentData is virtual, so a computed source is taken over as the text it shows now, not
    // as its rule.
    m_data = from->GetCurrentData();
}

// Leaves out the id, the data text and the host; a caller that wants the first two copies them
// itself.
void CDataSource::CopyCommon(const CDataSource& from) {
    if (this == &from) return;
    m_name = from.m_name;
    m_promptAtPrint = from.m_promptAtPrint;
    m_updateOnFileOpen = from.m_updateOnFileOpen;
    m_spellChecked = from.m_spellChecked;
    m_promptFormat = from.m_promptFormat;
    m_scenarios = from.m_scenarios;
}

void CDataSource::SetPromptAtPrint(bool on, bool toDefaults) {
    if (toDefaults)
        DEFAULT_PROMPTATPRINT = on;
    else
        m_promptAtPrint = on;
}

// One bad character is enough: "Price [EUR]" fails at the bracket. An empty name passes.
bool CDataSource::IsValidName(const QString& name) {
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || s_invalidNameChars.contains(c)) return false;
    }
    return true;
}

// One function for both directions, so the order of the calls is the stored format and must stay
// the same for both.
void CDataSource::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CheckSchema(ar);
    // The id passes through a local variable so that a negative value read from a stream can be
    // replaced by 0 before it reaches m_id.
    qint32 id = m_id;
    Xfer(ar, id);
    Xfer(ar, m_name);
    Xfer(ar, m_data);
    XferFlag(ar, m_promptAtPrint);
    XferFlag(ar, m_updateOnFileOpen);
    XferFlag(ar, m_spellChecked);
    m_promptFormat.Serialize(ar);
    const quint32 n = XferCount(ar, quint32(m_scenarios.size()), kMaxScenarios);
    if (ar.IsStoring()) {
        for (qint32 s : m_scenarios)
            ar << s;
    } else {
        // Collected in a local list first: if a read throws, m_scenarios still has its former
        // content.
        QVector<qint32> scenarios;
        for (quint32 i = 0; i < n; ++i) { // each read fails at the end of a short stream before growing far
            qint32 s = 0;
            ar >> s;
            scenarios.push_back(s);
        }
        m_scenarios = std::move(scenarios);
        // A loaded source is not yet in a label: no host to tell.
        m_id = id < 0 ? 0 : id;
    }
    // The kind's own fields come last, after the common part has been read or written.
    SerializeKind(ar);
}

// The class names are compared as well, so two kinds with equal common settings still differ.
// Overrides call this and then compare their own fields.
bool CDataSource::SameSettings(const CDataSource& other) const {
    return GetRuntimeClass().name == other.GetRuntimeClass().name && m_id == other.m_id && m_name == other.m_name &&
           m_data == other.m_data && m_promptAtPrint == other.m_promptAtPrint &&
           m_updateOnFileOpen == other.m_updateOnFileOpen && m_spellChecked == other.m_spellChecked &&
           m_promptFormat == other.m_promptFormat && m_scenarios == other.m_scenarios;
}

std::vector<std::unique_ptr<CDataSource>> CDataSource::CreateFromOleData(const QMimeData& data) {
    if (!data.hasFormat(s_clipFormat)) return {};
    // QBuffer works on this array without owning it, so it has to outlive the buffer and the
    // archive.
    QByteArray bytes = data.data(s_clipFormat);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    static const std::unordered_set<std::string> allowed = {"CDataSource",  "CDateTime",     "CDBSource", "CFileSource",
                                                            "CMultiSource", "CSerialNumber", "CFormulaDS"};
    fw::ArchiveLimits limits;
    limits.allowedClasses = &allowed;
    std::vector<std::unique_ptr<CDataSource>> sources;
    try {
        fw::Archive ar(buffer, fw::Archive::load, nullptr, limits);
        quint32 n = 0;
        ar >> n;
        // Checked before any object is read; a count above 65,536 gives an empty result.
        if (n > kMaxDraggedSources) return {};
        for (quint32 i = 0; i < n; ++i) {
            auto ds = ar.ReadObjectAs<CDataSource>();
            // All or nothing: one unreadable source drops those already read too.
            if (!ds) return {};
            sources.push_back(std::move(ds));
        }
    } catch (const fw::Exception&) {
        return {};
    }
    return sources;
}

std::unique_ptr<QMimeData> CDataSource::ToMimeData(const std::vector<const CDataSource*>& sources) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(buffer, fw::Archive::store);
        // The count has to match what is written, so both loops skip null pointers: a list of two
        // sources and a null writes 2.
        quint32 n = 0;
        for (const CDataSource* ds : sources)
            n += ds ? 1 : 0;
        ar << n;
        for (const CDataSource* ds : sources)
            if (ds) ar.WriteObject(ds);
        // The archive is closed and destroyed before bytes is handed to the mime data, so its
        // output is complete by then.
        ar.Close();
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(s_clipFormat, bytes);
    return mime;
}
