#pragma once
// How the value typed at print time for a data source is checked: a regular expression that must match
// the whole value, a length limit and whether an empty value is allowed. The name, description and
// example come from the chosen entry of the prompt field formats file.

#include "framework/core/object.h"

#include <QString>

class CPromptFieldFormat : public fw::Object {
    FW_DECLARE_SERIAL(CPromptFieldFormat)
public:
    enum class Check { Ok, EmptyNotAllowed, TooLong, NoMatch, BadPattern };

    CPromptFieldFormat() = default;
    CPromptFieldFormat(const CPromptFieldFormat&) = default;
    CPromptFieldFormat& operator=(const CPromptFieldFormat&) = default;

    bool IsAllowEmpty() const { return m_allowEmpty; }
    void SetAllowEmpty(bool on) { m_allowEmpty = on; }
    // 0 = no limit.
    unsigned GetMaxNumChars() const { return m_maxNumChars; }
    void SetMaxNumChars(unsigned n) { m_maxNumChars = n; }
    bool GetDisableMaxNumChars() const { return m_disableMaxNumChars; }
    void SetDisableMaxNumChars(bool on) { m_disableMaxNumChars = on; }
    QString GetName() const { return m_name; }
    void SetName(const QString& s) { m_name = s; }
    QString GetRegexDescription() const { return m_regexDescription; }
    void SetRegexDescription(const QString& s) { m_regexDescription = s; }
    QString GetExample() const { return m_example; }
    void SetExample(const QString& s) { m_example = s; }
    QString GetRegex() const { return m_regex; }
    void SetRegex(const QString& s) { m_regex = s; }

    // Checks a typed value: empty only when allowed (an allowed empty value is not matched against the
    // pattern); not longer than the limit unless the limit is disabled; the pattern (when set) matches
    // the whole value. A pattern that does not compile accepts nothing.
    Check Validate(const QString& value) const;
    bool IsValid(const QString& value) const { return Validate(value) == Check::Ok; }

    // name, regex description, example, regex, u8 disable limit, u8 allow empty, u32 limit.
    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const CPromptFieldFormat& a, const CPromptFieldFormat& b);

private:
    QString m_name;
    QString m_regexDescription;
    QString m_example;
    QString m_regex;
    bool m_disableMaxNumChars = false;
    bool m_allowEmpty = false;
    unsigned m_maxNumChars = 0;
};
