/*
 * Pins the exact text that each date and time format code produces, then the effect of dropping
 * leading zeros and the hours around midnight and noon. The last test checks CDateTime, which
 * holds a moment and shows it through the same codes until Refresh takes a new one.
 */
#include "qvd32/data/DateTimeFormat.h"
#include "qvd32/data/CDateTime.h"

#include <gtest/gtest.h>

TEST(DateTimeFormat, EveryCodeFormatsTheSampleDate) {
    // The position in this table is the format code, so the order is part of the test and the
    // table must reach up to kLastCode. The day-of-year forms give 315, since ten months of a leap
    // year make 305 days and the date adds 10.
    const char* expected[] = {
        "11/10/2004",
        "11/10/04",
        "11-04",
        "10/11/2004",
        "10/11/04",
        "2004-11-10",
        "20041110",
        "10.11.2004",
        "November 10, 2004",
        "10 November 2004",
        "Nov 10, 2004",
        "10-Nov-04",
        "Wednesday, November 10, 2004",
        "11/2004",
        "04315",
        "2004315",
        "14:25:30",
        "14:25",
        "02:25:30 PM",
        "02:25 PM",
        "11/10/2004 14:25:30",
        "11/10/2004 02:25 PM",
    };
    const QDateTime sample(QDate(2004, 11, 10), QTime(14, 25, 30));
    for (int code = DateTimeFormat::kFirstCode; code <= DateTimeFormat::kLastCode; ++code)
        EXPECT_EQ(DateTimeFormat::Format(sample, code), QString::fromUtf8(expected[code])) << "code " << code;

    const std::vector<ListItem> list = CDateTime::FillListBox();
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list[14].text, QStringLiteral("04315"));
    EXPECT_EQ(list[14].data, 14);
}

TEST(DateTimeFormat, LeadingZerosAndClockEdges) {
    struct Case {
        QDateTime when;
        int code;
        bool keepZeros;
        const char* expected;
    };
    // Dropping zeros affects month, day and the 12-hour clock, but not the 24-hour clock or the
    // compact forms. March 4 is day 31 + 28 + 4 = 63, padded to 063. The unknown code 99 falls
    // back to code 0.
    const Case cases[] = {
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 0, false, "3/4/2005"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 0, true, "03/04/2005"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 18, true, "12:05:09 AM"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 18, false, "12:05:09 AM"},
        {QDateTime(QDate(2005, 3, 4), QTime(9, 5, 9)), 19, false, "9:05 AM"},
        {QDateTime(QDate(2005, 3, 4), QTime(12, 0, 0)), 19, true, "12:00 PM"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 16, false, "00:05:09"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 14, false, "05063"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 11, false, "4-Mar-05"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 6, false, "20050304"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 5, 9)), 99, true, "03/04/2005"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeFormat::Format(c.when, c.code, c.keepZeros), QString::fromUtf8(c.expected)) << c.code;
}

TEST(CDateTime, ShowsTheClockOfTheLastRefreshInItsFormat) {
    CDateTime dt;
    dt.SetFormat(5);
    dt.SetFormat(200); // refused
    EXPECT_EQ(dt.GetFormat(), 5);
    // A fixed moment makes the text predictable; the Refresh further down replaces it with the
    // system time.
    dt.SetClock(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(dt.GetCurrentData(), QStringLiteral("2001-02-03"));
    // The date read before and after the refresh: across midnight the refresh may show either.
    const QDate before = QDate::currentDate();
    dt.Refresh();
    const QDate after = QDate::currentDate();
    const QString shown = dt.GetCurrentData();
    EXPECT_TRUE(shown == before.toString(QStringLiteral("yyyy-MM-dd")) ||
                shown == after.toString(QStringLiteral("yyyy-MM-dd")))
        << shown.toStdString();
}
