#pragma once
// The strip rules a data object applies to its data before use: matching characters at either end
// and a fixed number of characters, in the order the object chooses.

#include <QString>
#include <QtGlobal>

namespace fw {
class Archive;
}

class CDataStripper {
public:
    static constexpr quint32 kStripLeadMatching = 0x1;
    static constexpr quint32 kStripTrailMatching = 0x2;
    static constexpr quint32 kStripLeadTrail = 0x4;
    static constexpr quint32 kModeMask = 0x7;
    static constexpr quint32 kMaxCount = 1000;

    static inline quint32 DEFAULT_MODE = 0;
    static inline char16_t DEFAULT_LEADCHAR = u'0';
    static inline char16_t DEFAULT_TRAILCHAR = u' ';
    static inline quint32 DEFAULT_NUMLEADING = 0;
    static inline quint32 DEFAULT_NUMTRAILING = 0;
    static inline qint32 DEFAULT_STRIPMATCHINGFIRST = 1;

    quint32 mode = DEFAULT_MODE;
    char16_t leadChar = DEFAULT_LEADCHAR;   // 0 = none
    char16_t trailChar = DEFAULT_TRAILCHAR; // 0 = none
    quint32 numLeading = DEFAULT_NUMLEADING;
    quint32 numTrailing = DEFAULT_NUMTRAILING;
    qint32 stripMatchingFirst = DEFAULT_STRIPMATCHINGFIRST;

    void SetStripLeadMatching(bool on, bool toDefaults = false);
    void SetStripTrailMatching(bool on, bool toDefaults = false);
    void SetStripLeadTrail(bool on, bool toDefaults = false);
    bool GetStripLeadMatching() const { return mode & kStripLeadMatching; }
    bool GetStripTrailMatching() const { return mode & kStripTrailMatching; }
    bool GetStripLeadTrail() const { return mode & kStripLeadTrail; }

    // The data after the rules: matching strip and count strip, in the order stripMatchingFirst says.
    QString Apply(QString value) const;

    // u32 mode, u16 lead, u16 trail, u32 numLead, u32 numTrail, i32 matching-first.
    void Serialize(fw::Archive& ar);
    friend bool operator==(const CDataStripper&, const CDataStripper&) = default;

private:
    QString StripMatching(QString v) const;
    QString StripCount(QString v) const;
};
