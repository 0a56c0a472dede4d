#ifndef VELMORA_ENGINE_TIMETEXTS_H
#define VELMORA_ENGINE_TIMETEXTS_H

#include <ctime>
#include <string>

// A duration split with 30-day months and 360-day years.
struct dateAndTimeStruct
{
    int years;
    int months;
    int days;
    int hours;
    int minutes;
    int seconds;
};

// A moment broken down in local time.
struct DateAndTimeVar
{
    int year;
    int month;  // 1 to 12
    int day;
    int hour;
    int minute;
    int sec;
};

namespace timetext
{
// The split of t seconds. A value below 0 (or not a number) gives all zeros;
// a value past the 32-bit range is clamped to it.
dateAndTimeStruct Split(double t);
// "yy:mm:dd hh:mm:ss", every field with at least two digits.
std::string Duration(double seconds);
// "d/m/yyyy hh:mm:ss" in local time.
std::string Moment(time_t m);
// Text shown for a moment the local calendar cannot hold.
extern const char* const kNoMoment;
// Two-digit field: "0" before a single digit.
std::string TwoDigits(int v);
bool isDigit(int v);
std::string intToString(long v);
// The leading decimal number as atoi reads it; 0 when there is none. Values
// past the int range are clamped.
int stringToInt(const std::string& s);
// The same for the long members, clamped to the long range.
long stringToLong(const std::string& s);
}  // namespace timetext

#endif
