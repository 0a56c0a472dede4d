// The main window's time helpers and the six big counters.
#include <wx/stattext.h>

#include "mainwindow/VelmoraMain.h"

// The elapsed seconds from a to b, subtracted as doubles; (100, 160) gives 60.
double VelmoraFrame::diffTimeCounter(long a, long b)
{
    return static_cast<double>(b) - static_cast<double>(a);
}

// The seconds left until a, which go negative once a is past; (160, 100) gives 60.
double VelmoraFrame::diffTimeAlarm(long a, long b)
{
    return static_cast<double>(a) - static_cast<double>(b);
}

void VelmoraFrame::showTime(double t)
{
    // A negative or not-a-number time leaves the counters as they are.
    if (!(t >= 0))
        return;
    const dateAndTimeStruct d = timetext::Split(t);
    const std::pair<wxStaticText*, int> counters[6] = {
        {yearsText, d.years}, {monthsText, d.months}, {daysText, d.days},
        {hoursText, d.hours}, {minutesText, d.minutes}, {secondsText, d.seconds}};
    for (const auto& c : counters) {
        // Only a counter whose number changed is set (and so redrawn).
        if (stringToIntFunc(Narrow(c.first->GetLabel())) != c.second)
            c.first->SetLabel(Widen(timetext::TwoDigits(c.second)));
    }
}

std::string VelmoraFrame::RemainingTimeToString(double n)
{
    return timetext::Duration(n);
}

std::string VelmoraFrame::DateToString(time_t m)
{
    return timetext::Moment(m);
}

std::string VelmoraFrame::intToStringFunc(long v)
{
    return timetext::intToString(v);
}

int VelmoraFrame::stringToIntFunc(const std::string& s)
{
    return timetext::stringToInt(s);
}
