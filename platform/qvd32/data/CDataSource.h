#pragma once
// A data source of a label: where an object's data comes from. This class is itself the constant kind
// (its data text is the value; for a picture, the picture path); the other kinds derive from it and
// compute their value (dates, serial numbers, formulas, merge files, database fields, links).
//
// Print runs do not go through GetCurrentData: LabelDataRun evaluates every source once per label
// instance and steps serial numbers and record cursors. GetCurrentData is the value shown on screen.

#include "framework/core/object.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CPromptFieldFormat.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class CDataSourceHost;
class QMimeData;

class CDataSource : public fw::Object {
    FW_DECLARE_SERIAL(CDataSource)
public:
    CDataSource() = default;
    ~CDataSource() override;

    // DataSourceKind of the class.
    virtual int GetKind() const { return kSourceConstant; }
    // Deep copy with the same id and name, in no label.
    virtual std::unique_ptr<CDataSource> Clone() const;

    int GetID() const { return m_id; }
    // Tells the holding label, which keeps its id index in step.
    void SetID(int id);
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // The stored data text (constant value, picture path, dropped value). Computed kinds override it.
    virtual QString GetData(bool fromDefaults = false) const;
    virtual void SetData(const QString& text, bool toDefaults = false);
    void GetData(QString& out, bool fromDefaults = false) const { out = GetData(fromDefaults); }
    // The value shown now; strip rules are the object's business.
    virtual QString GetCurrentData() const;
    void GetCurrentData(QString& out) const { out = GetCurrentData(); }
    // Recomputes the current value from the settings without stepping anything.
    virtual void Refresh() {}
    // Empty settings (the class defaults).
    virtual void Create();
    // Takes the common settings of `from` and its current value as this source's data text. Kinds that
    // share settings with `from` (same class) take those too.
    virtual void Create(const CDataSource* from, bool toDefaults = false);

    bool GetPromptAtPrint() const { return m_promptAtPrint; }
    void SetPromptAtPrint(bool on, bool toDefaults = false);
    bool GetUpdateOnFileOpen() const { return m_updateOnFileOpen; }
    void SetUpdateOnFileOpen(bool on) { m_updateOnFileOpen = on; }
    bool IsSpellChecked() const { return m_spellChecked; }
    void SetSpellChecked(bool on) { m_spellChecked = on; }
    CPromptFieldFormat& GetPromptFieldFormat() { return m_promptFormat; }
    const CPromptFieldFormat& GetPromptFieldFormat() const { return m_promptFormat; }
    // Ids of the server's execution scenarios, opaque to the engine.
    QVector<qint32>& GetOrvaneExecutionScenarios() { return m_scenarios; }
    const QVector<qint32>& GetOrvaneExecutionScenarios() const { return m_scenarios; }
    // False when the data text is empty (a picture bound to such a constant shows its embedded image).
    bool HasDataText() const { return !m_data.isEmpty(); }

    // Ids of the sources this one reads (link fields, formula operands), in their order.
    virtual std::vector<int> GetDSs() const { return {}; }
    // Links and formulas are computed from other fields and are never asked for at print time.
    virtual bool CanPromptAtPrint() const { return true; }

    CDataSourceHost* GetHost() const { return m_host; }
    void SetHost(CDataSourceHost* host) { m_host = host; }

    // i32 id, name, data text, u8 prompt, u8 update on open, u8 spell check, prompt format, u32 n,
    // n x i32 scenarios; then the kind's own fields.
    void Serialize(fw::Archive& ar) final;

    // Field names may not contain these (braces and brackets delimit names in formulas and lists),
    // nor control characters.
    static const QString s_invalidNameChars;
    static bool IsValidName(const QString& name);

    // Process-wide running number for provisional ids of sources made outside a label.
    static inline int s_oldID = 1;

    static inline bool DEFAULT_PROMPTATPRINT = false;
    static inline QString DEFAULT_DATA;

    // Drag format: u32 count, then the tagged sources.
    static const QString s_clipFormat;
    // The sources in the data (owned by the caller); empty when the data is missing or damaged.
    static std::vector<std::unique_ptr<CDataSource>> CreateFromOleData(const QMimeData& data);
    static std::unique_ptr<QMimeData> ToMimeData(const std::vector<const CDataSource*>& sources);

    // Every stored property (not the id of the holding label's link); for tests and change checks.
    virtual bool SameSettings(const CDataSource& other) const;

protected:
    // Copies settings and id, never the host link.
    CDataSource(const CDataSource& other);
    CDataSource& operator=(const CDataSource& other);
    void CopyCommon(const CDataSource& from);
    virtual void SerializeKind(fw::Archive&) {}

    QString m_data;

private:
    int m_id = 0;
    QString m_name;
    bool m_promptAtPrint = DEFAULT_PROMPTATPRINT;
    bool m_updateOnFileOpen = false;
    bool m_spellChecked = false;
    CPromptFieldFormat m_promptFormat;
    QVector<qint32> m_scenarios;
    CDataSourceHost* m_host = nullptr;
};
