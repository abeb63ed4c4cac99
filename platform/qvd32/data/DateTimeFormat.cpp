/*
 * Turns a moment into text by preparing every piece first (padded and plain numbers, names, day of
 * year) and letting the switch join them. Samples sends one fixed moment through the same Format,
 * so the listed texts follow the real patterns.
 */
#include "qvd32/data/DateTimeFormat.h"

#include <array>

namespace {

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"};

QString Two(int v, bool keepZero) {
    return keepZero ? QString::asprintf("%02d", v) : QString::number(v);
}

// Pads with zeros but never cuts: 7 at width 3 gives 007.
QString Fixed(int v, int width) {
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString DateTimeFormat::Format(const QDateTime& when, int code, bool keepLeadingZeros) {
    const QDate d = when.date();
    const QTime t = when.time();
    const bool z = keepLeadingZeros;
    const QString month = Two(d.month(), z);
    const QString day = Two(d.day(), z);
    const QString year = Fixed(d.year(), 4);
    const QString yy = Fixed(d.year() % 100, 2);
    // An invalid date has month 0, which would index before the table, so its names stay empty.
    // The same holds for the weekday below, which Qt counts from 1 for Monday.
    const QString monthName = d.isValid() ? QString::fromLatin1(kMonthNames[d.month() - 1]) : QString();
    const QString shortMonth = monthName.left(3);
    const QString dayName = d.isValid() ? QString::fromLatin1(kDayNames[d.dayOfWeek() - 1]) : QString();
    // 10 November 2004 is day 315, so code 14 gives 04315 and code 15 gives 2004315.
    const QString julianDay = Fixed(d.dayOfYear(), 3);
    // Hours 0 and 12 both show as 12, and 14 shows as 2.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString ap = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    // Padded whatever keepLeadingZeros says; only the 12-hour form follows the flag, so 9:05 in
    // the morning is 09:05 in code 17 but can be 9:05 AM in code 19.
    const QString h24 = Fixed(t.hour(), 2);
    const QString h12 = Two(hour12, z);
    const QString mm = Fixed(t.minute(), 2);
    const QString ss = Fixed(t.second(), 2);
    // The patterns with the day beside a month name and spaces use this form, so they show no
    // leading zero even when the flag keeps zeros.
    const QString dayPlain = QString::number(d.day());

    switch (code) {
    default:
    case 0:
        return month + '/' + day + '/' + year;
    case 1:
        return month + '/' + day + '/' + yy;
    case 2:
        return month + '-' + yy;
    case 3:
        return day + '/' + month + '/' + year;
    case 4:
        return day + '/' + month + '/' + yy;
    case 5:
        return year + '-' + month + '-' + day;
    case 6:
        return year + Fixed(d.month(), 2) + Fixed(d.day(), 2); // a sortable key stays fixed-width
    case 7:
        return day + '.' + month + '.' + year;
    case 8:
        return monthName + ' ' + dayPlain + ", " + year;
    case 9:
        return dayPlain + ' ' + monthName + ' ' + year;
    case 10:
        return shortMonth + ' ' + dayPlain + ", " + year;
    case 11:
        return day + '-' + shortMonth + '-' + yy;
    case 12:
        return dayName + ", " + monthName + ' ' + dayPlain + ", " + year;
    case 13:
        return month + '/' + year;
    case 14:
        return yy + julianDay;
    case 15:
        return year + julianDay;
    case 16:
        return h24 + ':' + mm + ':' + ss;
    case 17:
        return h24 + ':' + mm;
    case 18:
        return h12 + ':' + mm + ':' + ss + ' ' + ap;
    case 19:
        return h12 + ':' + mm + ' ' + ap;
    case 20:
        return month + '/' + day + '/' + year + ' ' + h24 + ':' + mm + ':' + ss;
    case 21:
        return month + '/' + day + '/' + year + ' ' + h12 + ':' + mm + ' ' + ap;
    }
}

std::vector<ListItem> DateTimeFormat::Samples() {
    // An afternoon time makes the 12-hour and 24-hour entries differ: 02:25 PM against 14:25.
    const QDateTime sample(QDate(2004, 11, 10), QTime(14, 25, 30));
    std::vector<ListItem> items;
    for (int code = kFirstCode; code <= kLastCode; ++code)
        items.push_back({Format(sample, code), code});
    return items;
}
