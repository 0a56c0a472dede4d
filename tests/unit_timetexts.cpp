/*
 * Tests for the timetext helpers. Duration splits a count of seconds into years:months:days and
 * hours:minutes:seconds, using 30-day months and 12-month years. Split gives zero for negative or
 * not-a-number input. Moment prints a local time as day/month/year, or kNoMoment when the time
 * falls outside the calendar. stringToInt and stringToLong read a leading decimal number and
 * saturate instead of failing.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "engine/TimeTexts.h"
#include "support/TestFiles.h"


TEST(DurationText, SplitsWithThirtyDayMonthsAndTwelveMonthYears)
{
    // Each case pairs a duration in seconds with the text Duration must give for it.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00 00:00:00"},
        {59, "00:00:00 00:00:59"},
        {60, "00:00:00 00:01:00"},
        {3725, "00:00:00 01:02:05"},
        {86399, "00:00:00 23:59:59"},
        {90061, "00:00:01 01:01:01"},
        {2591999, "00:00:29 23:59:59"},
        {2592000, "00:01:00 00:00:00"},
        {31536000, "01:00:05 00:00:00"},
        {59.9, "00:00:00 00:00:59"},          // truncated, not rounded
        {-1, "00:00:00 00:00:00"},            // a negative duration shows zero
        {-86400.5, "00:00:00 00:00:00"},
        {1e12, "69:00:15 03:14:07"},          // clamped to the 32-bit range
    };
    // Example: 31536000 s is 365 days, which is 12*30+5, so the text is "01:00:05". A 1e12 input
    // is clamped to 2147483647 s: that is 24855 days (69 years of 360 days plus 15 days) and 11647
    // s, which is 03:14:07.
    for (const auto& c : cases)
        EXPECT_EQ(timetext::Duration(c.seconds), c.text) << c.seconds;
}

TEST(DurationText, SplitOfNegativeOrNotANumberIsZero)
{
    for (double t : {-5.0, -0.5, 0.0 / 0.0}) {
        const dateAndTimeStruct d = timetext::Split(t);
        // Summing the fields checks all six at once, the NaN case included.
        EXPECT_EQ(d.years + d.months + d.days + d.hours + d.minutes + d.seconds, 0) << t;
    }
}

TEST(MomentText, DayMonthWithoutLeadingZerosTimeWithTwoDigits)
{
    EXPECT_EQ(timetext::Moment(LocalMoment(2021, 3, 5, 7, 8, 9)), "5/3/2021 07:08:09");
    EXPECT_EQ(timetext::Moment(LocalMoment(2021, 12, 31, 23, 59, 5)), "31/12/2021 23:59:05");
    EXPECT_EQ(timetext::Moment(LocalMoment(2022, 1, 1, 0, 0, 0)), "1/1/2022 00:00:00");
}

TEST(MomentText, MomentOutsideTheCalendarGivesAFixedText)
{
    // Both extremes of time_t lie far outside any calendar conversion, so each must give the fixed
    // text.
    EXPECT_EQ(timetext::Moment(static_cast<time_t>(LLONG_MAX)), timetext::kNoMoment);
    EXPECT_EQ(timetext::Moment(static_cast<time_t>(LLONG_MIN)), timetext::kNoMoment);
}

TEST(NumberTexts, IntegersReadAndWrittenAsTheFilesNeed)
{
    EXPECT_EQ(timetext::intToString(-1), "-1");
    EXPECT_EQ(timetext::intToString(1234567), "1234567");
    const struct {
        const char* text;
        int value;
    } reads[] = {
        {"  42abc", 42}, {"abc", 0}, {"", 0}, {"-17", -17}, {"+8", 8}, {" \t-0", 0},
        {"07", 7}, {"2147483647", INT_MAX}, {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN}, {"- 5", 0}, {"12 3", 12},
        // 20 digits and more saturate instead of wrapping around
        {"99999999999999999999", INT_MAX}, {"18446744073709551616", INT_MAX},
        {"-18446744073709551616", INT_MIN}, {"000000000000000000000000000001", 1},
        {"123456789012345678901234567890123456789x", INT_MAX},
        // every blank that isspace knows may lead; one sign only, right
        // before the digits; decimal only
        {"\n\v\f\r 9", 9}, {"\xa0" "5", 0}, {"+-1", 0}, {"-+1", 0}, {"+ 1", 0},
        {"0x1A", 0}, {"1e3", 1}, {".5", 0},
    };
    for (const auto& r : reads)
        EXPECT_EQ(timetext::stringToInt(r.text), r.value) << '"' << r.text << '"';
    // The explicit length of 3 keeps the NUL inside the string, so the reader meets it right after
    // the 4.
    EXPECT_EQ(timetext::stringToInt(std::string("4\0" "2", 3)), 4);  // a NUL ends the number
    const struct {
        const char* text;
        long value;
    } longs[] = {
        {"9223372036854775807", LONG_MAX}, {"9223372036854775808", LONG_MAX},
        {"-9223372036854775808", LONG_MIN}, {"-9223372036854775809", LONG_MIN},
        {"99999999999999999999", LONG_MAX}, {"18446744073709551616", LONG_MAX},
        {"184467440737095516160", LONG_MAX}, {"-99999999999999999999", LONG_MIN},
    };
    for (const auto& r : longs)
        EXPECT_EQ(timetext::stringToLong(r.text), r.value) << '"' << r.text << '"';
    // errno is cleared first, so any change the overflowing read makes to it would show.
    errno = 0;
    timetext::stringToLong("99999999999999999999");
    EXPECT_EQ(errno, 0) << "reading a number leaves errno as it was";
    EXPECT_EQ(timetext::TwoDigits(7), "07");
    EXPECT_EQ(timetext::TwoDigits(10), "10");
    EXPECT_EQ(timetext::TwoDigits(-1), "-1");
}
