#pragma once
// Merge/link source: joins the values of other sources of the label. Each field names a source, the
// strip rules applied to its value, a separator (in the escaped form, "\013\010" for a line break) and
// a flag that drops the field and its separator when its value is empty. Separators stand between
// contributing fields, never after the last one. Without fields the data text is shown.

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/SourceLinks.h"
#include "qvd32/objects/CDataStripper.h"

#include <functional>
#include <map>

class CMultiSource : public CDataSource {
    FW_DECLARE_SERIAL(CMultiSource)
public:
    static constexpr int kSkipWhenEmpty = 0x1;

    struct tagFIELDINFO {
        int id = 0;
        int flags = 0;
        QString separator; // escaped form
        CDataStripper stripper;
        friend bool operator==(const tagFIELDINFO&, const tagFIELDINFO&) = default;
    };

    CMultiSource() = default;

    int GetKind() const override { return kSourceLink; }
    std::unique_ptr<CDataSource> Clone() const override;
    bool CanPromptAtPrint() const override { return false; }

    int GetNumFields() const { return int(m_fields.size()); }
    // i in [0, GetNumFields()).
    const tagFIELDINFO& GetFieldInfo(int i) const { return m_fields.at(size_t(i)); }
    // Null: the count; otherwise copies every field into arr (room for GetNumFields()) and returns it.
    int GetFieldInfo(tagFIELDINFO* arr) const;
    std::vector<tagFIELDINFO> GetFields() const { return m_fields; }
    // Replaces the fields by copies of arr[0..count) (null entries skipped); (null, 0) empties.
    void SetFieldInfo(const tagFIELDINFO* const* arr, int count);
    static void SetFieldInfo(tagFIELDINFO& dst, const tagFIELDINFO& src) { dst = src; }
    void SetFields(std::vector<tagFIELDINFO> fields);
    void AddField(int id, const QString& separator, int flags, const CDataStripper& stripper);

    std::vector<int> GetDSs() const override;
    // Sources for the fields, in field order, for evaluation outside a print run.
    void SetDataSources(const std::vector<CDataSource*>& inFieldOrder);
    void SetSourceResolver(SourceLinks::Resolver resolver) { m_links.SetResolver(std::move(resolver)); }
    // Renumbers field ids in one pass (ids missing from the map stay).
    void RemapIds(const std::map<int, int>& newIds);

    // The joined text of the fields, reading each field's value through valueOf. `code128` keeps the
    // function-character escapes of separators (only for Code 128 bar codes).
    static QString Join(const std::vector<tagFIELDINFO>& fields, const std::function<QString(int id)>& valueOf,
                        bool code128 = false);

    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;
    QString GetData(bool fromDefaults = false) const override;
    QString GetCurrentData() const override;

    bool SameSettings(const CDataSource& other) const override;

protected:
    CMultiSource(const CMultiSource&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    std::vector<tagFIELDINFO> m_fields;
    SourceLinks m_links;
};
