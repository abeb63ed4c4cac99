/*
 * Checks a value against a length limit and a pattern, and serializes those rules with their
 * descriptive texts. Validate stops at the first test that fails, in the order empty, length,
 * pattern, so its result names a single reason.
 */
#include "qvd32/data/CPromptFieldFormat.h"

#include "qvd32/objects/ObjectStream.h"

#include <QRegularExpression>

FW_IMPLEMENT_SERIAL(CPromptFieldFormat, fw::Object, objstream::kSchema)

CPromptFieldFormat::Check CPromptFieldFormat::Validate(const QString& value) const {
    if (value.isEmpty()) {
        // An allowed empty value passes without being tried against the pattern.
        if (m_allowEmpty) return Check::Ok;
        return Check::EmptyNotAllowed;
    }
    // Code points are counted, not UTF-16 units, so one emoji of QString size 2 passes a limit of
    // 1. A limit of 0 means no limit.
    if (m_maxNumChars > 0 && !m_disableMaxNumChars && value.toUcs4().size() > qsizetype(m_maxNumChars))
        return Check::TooLong;
    if (!m_regex.isEmpty()) {
        // Anchoring makes the pattern cover the whole value: \d{3} accepts 123 but not 1234.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(m_regex));
        if (!pattern.isValid()) return Check::BadPattern;
        if (!pattern.match(value).hasMatch()) return Check::NoMatch;
    }
    return Check::Ok;
}

void CPromptFieldFormat::Serialize(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, m_name);
    Xfer(ar, m_regexDescription);
    Xfer(ar, m_example);
    Xfer(ar, m_regex);
    XferFlag(ar, m_disableMaxNumChars);
    XferFlag(ar, m_allowEmpty);
    quint32 limit = m_maxNumChars;
    Xfer(ar, limit);
    m_maxNumChars = limit;
}

bool operator==(const CPromptFieldFormat& a, const CPromptFieldFormat& b) {
    return a.m_name == b.m_name && a.m_regexDescription == b.m_regexDescription && a.m_example == b.m_example &&
           a.m_regex == b.m_regex && a.m_disableMaxNumChars == b.m_disableMaxNumChars &&
           a.m_allowEmpty == b.m_allowEmpty && a.m_maxNumChars == b.m_maxNumChars;
}
