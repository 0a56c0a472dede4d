#include "engine/TimeTexts.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace timetext
{

const char* const kNoMoment = "-/-/---- --:--:--";

dateAndTimeStruct Split(double t)
{
    dateAndTimeStruct d{0, 0, 0, 0, 0, 0};
    if (!(t >= 0))
        return d;
    const long long s = t >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long long>(t);
    d.seconds = static_cast<int>(s % 60);
    d.minutes = static_cast<int>((s / 60) % 60);
    d.hours = static_cast<int>((s / 3600) % 24);
    const long long days = s / 86400;
    d.days = static_cast<int>(days % 30);
    d.months = static_cast<int>((days / 30) % 12);
    d.years = static_cast<int>(days / 360);
    return d;
}

bool isDigit(int v)
{
    return v >= 0 && v <= 9;
}

namespace
{
// Writes v in decimal at `out` (room for any long), "0" first for a single
// digit; returns the end.
char* PutTwoDigits(char* out, long v)
{
    if (v >= 0 && v <= 99) {
        *out++ = static_cast<char>('0' + v / 10);
        *out++ = static_cast<char>('0' + v % 10);
        return out;
    }
    return std::to_chars(out, out + 24, v).ptr;
}
}  // namespace

std::string intToString(long v)
{
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string TwoDigits(int v)
{
    char buf[24];
    return std::string(buf, PutTwoDigits(buf, v));
}

std::string Duration(double seconds)
{
    // Runs for every running task every second: built in one buffer.
    const dateAndTimeStruct d = Split(seconds);
    char buf[6 * 24];
    char* p = buf;
    const int fields[6] = {d.years, d.months, d.days, d.hours, d.minutes, d.seconds};
    const char separators[6] = {':', ':', ' ', ':', ':', '\0'};
    for (int i = 0; i < 6; ++i) {
        p = PutTwoDigits(p, fields[i]);
        if (separators[i])
            *p++ = separators[i];
    }
    return std::string(buf, p);
}

std::string Moment(time_t m)
{
    struct tm lt;
    if (!localtime_r(&m, &lt) || lt.tm_year + 1900 < 0 || lt.tm_year + 1900 > 9999)
        return kNoMoment;
    return intToString(lt.tm_mday) + "/" + intToString(lt.tm_mon + 1) + "/" +
           intToString(lt.tm_year + 1900) + " " + TwoDigits(lt.tm_hour) + ":" +
           TwoDigits(lt.tm_min) + ":" + TwoDigits(lt.tm_sec);
}

long stringToLong(const std::string& s)
{
    // strtoll reads just that: leading blanks (isspace), one sign, decimal
    // digits up to the first other character, and a value past its range
    // saturates. Its overflow report is not needed: errno stays as it was.
    const int saved = errno;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    errno = saved;
    return v > LONG_MAX ? LONG_MAX : v < LONG_MIN ? LONG_MIN : static_cast<long>(v);
}

int stringToInt(const std::string& s)
{
    const long v = stringToLong(s);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

}  // namespace timetext
