#pragma once
// Serial number source: a mask applied to a running value that starts at `start`, moves by `increment`
// and keeps each value for `repeat` label instances (0 counts as 1). Refresh never steps; a print run
// steps its own copy and, when it succeeds, writes the next unused value back into `start`.

#include "qvd32/data/CDataSource.h"

class CSerialNumber : public CDataSource {
    FW_DECLARE_SERIAL(CSerialNumber)
public:
    static inline QString DEFAULT_MASK;
    static inline qint64 DEFAULT_START = 1;
    static inline qint64 DEFAULT_INCREMENT = 1;
    static inline quint32 DEFAULT_REPEAT = 1;

    CSerialNumber() = default;

    int GetKind() const override { return kSourceSerialNumber; }
    std::unique_ptr<CDataSource> Clone() const override;

    QString GetMask(bool fromDefaults = false) const { return fromDefaults ? DEFAULT_MASK : m_mask; }
    void GetMask(QString& out, bool fromDefaults = false) const { out = GetMask(fromDefaults); }
    void SetMask(const QString& mask, bool toDefaults = false);

    // The value shown now (current, no run): start after Refresh.
    qint64 GetCurrentValue() const { return m_current; }

    QString GetData(bool fromDefaults = false) const override;
    QString GetCurrentData() const override;
    void Refresh() override { m_current = start; }
    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;

    // The value after `value` (saturating at the ends of the 64-bit range).
    qint64 Step(qint64 value) const;
    quint32 EffectiveRepeat() const { return repeat == 0 ? 1 : repeat; }

    bool SameSettings(const CDataSource& other) const override;

    qint64 start = DEFAULT_START;
    qint64 increment = DEFAULT_INCREMENT; // may be negative
    quint32 repeat = DEFAULT_REPEAT;

protected:
    CSerialNumber(const CSerialNumber&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    QString m_mask = DEFAULT_MASK;
    qint64 m_current = DEFAULT_START;
};
