/*
 * Applies the strip rules of a data object to a string, driven by a bit mask that switches each
 * rule on. Matching strip removes whole runs of one character, count strip a fixed number of
 * characters, and Apply chains the two.
 */
#include "qvd32/objects/CDataStripper.h"

#include "qvd32/objects/ObjectStream.h"

// The setters pass either the object's mode or the shared default, so other bits survive in both.
static void SetBit(quint32& mode, quint32 bit, bool on) {
    mode = on ? (mode | bit) : (mode & ~bit);
}

void CDataStripper::SetStripLeadMatching(bool on, bool toDefaults) {
    SetBit(toDefaults ? DEFAULT_MODE : mode, kStripLeadMatching, on);
}

void CDataStripper::SetStripTrailMatching(bool on, bool toDefaults) {
    SetBit(toDefaults ? DEFAULT_MODE : mode, kStripTrailMatching, on);
}

void CDataStripper::SetStripLeadTrail(bool on, bool toDefaults) {
    SetBit(toDefaults ? DEFAULT_MODE : mode, kStripLeadTrail, on);
}

QString CDataStripper::StripMatching(QString v) const {
    if ((mode & kStripLeadMatching) && leadChar != 0) {
        qsizetype i = 0;
        while (i < v.size() && v.at(i).unicode() == leadChar)
            ++i;
        v.remove(0, i);
    }
    if ((mode & kStripTrailMatching) && trailChar != 0) {
        qsizetype n = v.size();
        while (n > 0 && v.at(n - 1).unicode() == trailChar)
            --n;
        v.truncate(n);
    }
    return v;
}

QString CDataStripper::StripCount(QString v) const {
    if (!(mode & kStripLeadTrail)) return v;
    // Counts are capped by what is left, and the trailing one is taken after the lead is gone:
    // "abc" with 2 and 2 becomes "c", then empty.
    const qsizetype lead = std::min<qsizetype>(numLeading, v.size());
    v.remove(0, lead);
    const qsizetype trail = std::min<qsizetype>(numTrailing, v.size());
    v.chop(trail);
    return v;
}

// The order matters: "00123" with lead character '0' and one leading character to drop gives "23"
// when matching runs first, but "123" when the count runs first.
QString CDataStripper::Apply(QString value) const {
    if (stripMatchingFirst) return StripCount(StripMatching(std::move(value)));
    return StripMatching(StripCount(std::move(value)));
}

void CDataStripper::Serialize(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, mode);
    Xfer(ar, leadChar);
    Xfer(ar, trailChar);
    Xfer(ar, numLeading);
    Xfer(ar, numTrailing);
    Xfer(ar, stripMatchingFirst);
    if (ar.IsLoading()) mode &= kModeMask;
}
