/*
 * Formats a counter through its mask and copies, saves and compares the counter's settings. Both
 * forms of Create end in Refresh unless they write the shared defaults, so m_current begins at
 * start. Step only computes a value; the caller keeps the running one.
 */
#include "qvd32/data/CSerialNumber.h"

#include "qvd32/data/SerialMask.h"
#include "qvd32/objects/ObjectStream.h"

#include <limits>

FW_IMPLEMENT_SERIAL(CSerialNumber, CDataSource, objstream::kSchema)

std::unique_ptr<CDataSource> CSerialNumber::Clone() const {
    return std::unique_ptr<CDataSource>(new CSerialNumber(*this));
}

void CSerialNumber::SetMask(const QString& mask, bool toDefaults) {
    if (toDefaults)
        DEFAULT_MASK = mask;
    else
        m_mask = mask;
}

QString CSerialNumber::GetData(bool fromDefaults) const {
    if (fromDefaults) return CDataSource::GetData(true);
    return GetCurrentData();
}

QString CSerialNumber::GetCurrentData() const {
    // Outside a run there is no total, so the quantity is given as 1.
    return SerialMask::Format(m_mask, m_current, 1);
}

void CSerialNumber::Create() {
    CDataSource::Create();
    m_mask = DEFAULT_MASK;
    start = DEFAULT_START;
    increment = DEFAULT_INCREMENT;
    repeat = DEFAULT_REPEAT;
    Refresh();
}

void CSerialNumber::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    const auto* serial = dynamic_cast<const CSerialNumber*>(from);
    // Here only the static defaults change, and a source of another kind changes nothing.
    if (toDefaults) {
        if (serial) {
            DEFAULT_MASK = serial->m_mask;
            DEFAULT_START = serial->start;
            DEFAULT_INCREMENT = serial->increment;
            DEFAULT_REPEAT = serial->repeat;
        }
        return;
    }
    // From a source of another kind only the common part is taken; mask, start, increment and
    // repeat stay as they are.
    CopyCommon(*from);
    if (serial) {
        m_mask = serial->m_mask;
        start = serial->start;
        increment = serial->increment;
        repeat = serial->repeat;
    }
    Refresh();
}

qint64 CSerialNumber::Step(qint64 value) const {
    qint64 next = 0;
    // The sign of the increment tells which end was passed: with increment 1 the largest value
    // stays where it is.
    if (__builtin_add_overflow(value, increment, &next))
        return increment > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return next;
}

void CSerialNumber::SerializeKind(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, m_mask);
    Xfer(ar, start);
    Xfer(ar, increment);
    Xfer(ar, repeat);
    // The running value is not in the stream, so a loaded source shows its start.
    if (ar.IsLoading()) m_current = start;
}

bool CSerialNumber::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CSerialNumber*>(&other);
    return o && CDataSource::SameSettings(other) && m_mask == o->m_mask && start == o->start &&
           increment == o->increment && repeat == o->repeat;
}
