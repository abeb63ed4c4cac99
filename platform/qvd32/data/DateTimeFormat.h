#pragma once
// The engine's date and time formats: a code (0..21) names one output pattern. Month and day names are
// English whatever the interface language, so printed labels never change with the user's language.

#include "qvd32/QvdTypes.h"

#include <QDateTime>
#include <QString>

#include <vector>

class DateTimeFormat {
public:
    static constexpr int kFirstCode = 0;
    static constexpr int kLastCode = 21;

    static bool IsValidCode(int code) { return code >= kFirstCode && code <= kLastCode; }
    // keepLeadingZeros false drops the leading zero of the day, the month and the 12-hour hour (the
    // formula function FormatDate(date, id, 0)); year digits, minutes and seconds always keep theirs.
    // An unknown code formats as code 0.
    static QString Format(const QDateTime& when, int code, bool keepLeadingZeros = true);
    // Every format in code order; the text is the format's sample for 10 November 2004 14:25:30.
    static std::vector<ListItem> Samples();
};
