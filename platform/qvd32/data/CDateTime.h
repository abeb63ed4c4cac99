#pragma once
// Date and time source: the clock formatted by a format code (DateTimeFormat). On screen the clock is
// the time of the last Refresh; a print run reads its own clock once when it starts.

#include "qvd32/data/CDataSource.h"

#include <QDateTime>

class CDateTime : public CDataSource {
    FW_DECLARE_SERIAL(CDateTime)
public:
    static inline quint8 DEFAULT_FORMAT = 0;

    CDateTime();

    int GetKind() const override { return kSourceDateTime; }
    std::unique_ptr<CDataSource> Clone() const override;

    quint8 GetFormat(bool fromDefaults = false) const { return fromDefaults ? DEFAULT_FORMAT : format; }
    // Unknown codes are refused (the format stays).
    void SetFormat(quint8 code, bool toDefaults = false);

    // The engine's formats in code order, with their sample texts (item data = code).
    static std::vector<ListItem> FillListBox();

    QString GetData(bool fromDefaults = false) const override;
    QString GetCurrentData() const override;
    // Takes the current time.
    void Refresh() override;
    void Prompt() { Refresh(); }
    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;

    QDateTime GetClock() const { return m_clock; }
    void SetClock(const QDateTime& when) { m_clock = when; }
    QString FormatAt(const QDateTime& when) const;

    bool SameSettings(const CDataSource& other) const override;

    quint8 format = DEFAULT_FORMAT;

protected:
    CDateTime(const CDateTime&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    QDateTime m_clock;
};
