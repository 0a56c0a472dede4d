#include "storage/TasksCodec.h"

#include <cctype>
#include <climits>
#include <sstream>
#include <vector>

#include "engine/TimeTexts.h"
#include "model/global.h"

namespace tasksfile
{

const char* const kDelimiter = "$$#";

namespace
{
const std::string kDelim = kDelimiter;
const int kFieldCount = 38;

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to)
{
    // The replacements never contain `from` (nor form it with their
    // neighbours), so one pass from left to right replaces every occurrence.
    std::string out;
    out.reserve(s.size());
    size_t start = 0;
    for (size_t pos; (pos = s.find(from, start)) != std::string::npos; start = pos + from.size())
        out.append(s, start, pos - start).append(to);
    out.append(s, start, std::string::npos);
    return out;
}

// A carriage return inside a text would end the record's line for the reader,
// so CR LF and lone CR are kept as line feeds.
std::string CarriageReturnsToLineFeeds(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out += s[i];
            continue;
        }
        out += '\n';
        if (i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
    }
    return out;
}

bool ReadFlag(const std::string& s)
{
    return timetext::stringToInt(s) != 0;
}

// `m` broken down in local time, when the calendar can hold it and its year
// can be written as an int (so that its code reads back).
bool BreakDown(time_t m, struct tm& lt)
{
    return localtime_r(&m, &lt) != nullptr && lt.tm_year <= INT_MAX - 1900;
}

long long FloorDiv(long long a, long long b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Days from 1 January 1970 to the first day of `month` (1 to 12) of `year`,
// in the Gregorian calendar carried back in time.
long long DaysBeforeMonth(long long year, long long month)
{
    year -= month <= 2;
    const long long era = FloorDiv(year, 400);
    const long long yoe = year - era * 400;
    const long long doy = (153 * ((month + 9) % 12) + 2) / 5;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The offset from UTC in force at moment m; false when the calendar cannot
// hold m.
bool OffsetAt(long long m, long& offset)
{
    const time_t t = static_cast<time_t>(m);
    struct tm lt;
    if (!localtime_r(&t, &lt))
        return false;
    offset = lt.tm_gmtoff;
    return true;
}

bool Writable(long long m)
{
    struct tm lt;
    return BreakDown(static_cast<time_t>(m), lt);
}

// The last (`upward`) or first moment whose date code can be written.
long long WritableEnd(bool upward)
{
    // Moment 0 can be written; the ends of the 64-bit range cannot.
    long long in = 0, out = upward ? LLONG_MAX : LLONG_MIN;
    for (;;) {
        const unsigned long long gap = upward
            ? static_cast<unsigned long long>(out) - static_cast<unsigned long long>(in)
            : static_cast<unsigned long long>(in) - static_cast<unsigned long long>(out);
        if (gap <= 1)
            return in;
        const long long half = static_cast<long long>(gap / 2);
        const long long mid = upward ? in + half : in - half;
        (Writable(mid) ? in : out) = mid;
    }
}

// The moment at which local clocks show `wall` (seconds counted as if local
// time were UTC). Reading must not depend on anything but the fields: the
// hour that repeats when summer time ends is always its first, summer-time
// occurrence, and a time that the clocks skip when summer time begins is
// read with the offset in force before the change (so it falls that much
// after it). A moment the writer could not write back is moved to the
// nearest one it can.
time_t MomentAtWallTime(long long wall)
{
    // The offsets in force a day before and a day after: around a change of
    // the clocks they differ, and each that holds at its own moment gives an
    // occurrence of the wall time.
    long offsets[3];
    int count = 0;
    for (long long probe : {wall - 86400, wall, wall + 86400})
        if (OffsetAt(probe, offsets[count]))
            ++count;
    bool found = false;
    long long m = wall;
    for (int i = 0; i < count; ++i) {
        const long long candidate = wall - offsets[i];
        long actual;
        if (OffsetAt(candidate, actual) && actual == offsets[i] && (!found || candidate < m)) {
            m = candidate;
            found = true;
        }
    }
    if (!found && count > 0)
        m = wall - offsets[0];
    if (!Writable(m))
        m = WritableEnd(m > 0);
    return static_cast<time_t>(m);
}

// The moment of these calendar fields, month 1 to 12; each field may lie
// outside its range and carries over into the larger units.
time_t MomentFromCalendar(long long year, long long month, long long day, long long hour,
                          long long minute, long long second)
{
    // With int fields every sum stays far inside 64 bits.
    year += FloorDiv(month - 1, 12);
    month -= 12 * FloorDiv(month - 1, 12);
    const long long days = DaysBeforeMonth(year, month) + day - 1;
    return MomentAtWallTime(days * 86400 + hour * 3600 + minute * 60 + second);
}
}  // namespace

std::string RemoveDelimiter(std::string s)
{
    // One pass that copies the text onto itself and drops a delimiter as
    // soon as its last character arrives: one that a removal brings together
    // ends at the character arriving then, so it goes as well. No delimiter
    // overlaps another, so the result is the same as removing the first one
    // again and again.
    if (s.find(kDelim) == std::string::npos)
        return s;
    size_t out = 0;
    for (size_t in = 0; in < s.size(); ++in) {
        s[out++] = s[in];
        if (out >= kDelim.size() && s[out - 1] == kDelim.back() &&
            s.compare(out - kDelim.size(), kDelim.size(), kDelim) == 0)
            out -= kDelim.size();
    }
    s.resize(out);
    return s;
}

std::string DateCode(time_t m)
{
    struct tm lt;
    if (!BreakDown(m, lt)) {
        const time_t zero = 0;
        if (!BreakDown(zero, lt))
            return "1*1*1970*0*0*0*";
    }
    std::ostringstream os;
    os << lt.tm_mday << '*' << lt.tm_mon + 1 << '*' << static_cast<long long>(lt.tm_year) + 1900
       << '*' << lt.tm_hour << '*' << lt.tm_min << '*' << lt.tm_sec << '*';
    return os.str();
}

time_t MomentFromFields(int year, int month, int day, int hour, int minute, int second)
{
    return MomentFromCalendar(year, month, day, hour, minute, second);
}

time_t MomentFromDateCode(const std::string& code)
{
    int v[6] = {0, 0, 0, 0, 0, 0};
    int n = 0;
    for (size_t start = 0, star; n < 6 && (star = code.find('*', start)) != std::string::npos;
         start = star + 1)
        v[n++] = timetext::stringToInt(code.substr(start, star - start));

    // A missing month or year is January 1900, as in a zeroed broken-down time.
    if (n < 2)
        v[1] = 1;
    if (n < 3)
        v[2] = 1900;
    return MomentFromCalendar(v[2], v[1], v[0], v[3], v[4], v[5]);
}

std::string TaskRecordLine(const task& t)
{
    std::string line;
    auto field = [&line](const std::string& s) { line.append(s).append(kDelim); };
    auto number = [&field](long v) { field(timetext::intToString(v)); };
    auto flag = [&field](bool b) { field(b ? "1" : "0"); };
    auto text = [&field](const std::string& s) { field(RemoveDelimiter(s)); };
    auto wide = [&text](const wxString& s) { text(Narrow(s)); };
    auto path = [&text](const wxString& s) { text(NarrowPath(s)); };
    auto moment = [&field](time_t m) { field(DateCode(m)); };

    number(t.id);
    moment(t.creationDateAndTime);
    moment(t.finalDateAndTime);
    moment(t.startDateAndTime);
    moment(t.endDateAndTime);
    number(t.typeTaskCode);
    number(t.status);
    number(t.time_at_pause);
    number(t.taskStageTime);
    number(t.initialTaskStageTime);
    wide(t.description);
    flag(t.bMessage);
    wide(t.sMessage);
    flag(t.bMedia);
    flag(t.bBeep);
    number(t.hz);
    number(t.ms);
    flag(t.bDefaultSounds);
    number(t.DefaultSounds);
    flag(t.bPlaySound);
    text(t.pathToSoundFile);
    flag(t.bLoop);
    number(t.repetitionTime);
    flag(t.bProgram);
    text(t.pathToProgramFile);
    text(t.parametersForProgram);
    flag(t.bExecuteCommand);
    text(t.sCommandToExecute);
    flag(t.bCommand);
    flag(t.optionLogoff);
    flag(t.optionLock);
    flag(t.optionShutdown);
    flag(t.optionRestart);
    flag(t.optionHibernate);
    flag(t.bLink);
    text(t.linksText);
    flag(t.bOpenDocument);
    path(t.pathToDocumentFile);

    return ReplaceAll(CarriageReturnsToLineFeeds(line), "\n", delimiterForNewLine);
}

void ParseTaskRecord(const std::string& line, task& into)
{
    // Starting from the default record, a short or damaged line can never
    // carry over the actions of the record parsed before it.
    into.ResetValues();

    std::vector<std::string> f;
    size_t start = 0;
    for (size_t pos; f.size() < static_cast<size_t>(kFieldCount) &&
                     (pos = line.find(kDelim, start)) != std::string::npos;
         start = pos + kDelim.size())
        f.push_back(line.substr(start, pos - start));

    const size_t n = f.size();
    auto integer = [&](size_t k, int& m) { if (k <= n) m = timetext::stringToInt(f[k - 1]); };
    auto longint = [&](size_t k, long& m) { if (k <= n) m = timetext::stringToLong(f[k - 1]); };
    auto flag = [&](size_t k, bool& m) { if (k <= n) m = ReadFlag(f[k - 1]); };
    auto moment = [&](size_t k, time_t& m) { if (k <= n) m = MomentFromDateCode(f[k - 1]); };
    auto text = [&](size_t k, std::string& m) { if (k <= n) m = f[k - 1]; };
    auto wide = [&](size_t k, wxString& m) { if (k <= n) m = Widen(f[k - 1]); };
    auto path = [&](size_t k, wxString& m) { if (k <= n) m = WidenPath(f[k - 1]); };

    integer(1, into.id);
    moment(2, into.creationDateAndTime);
    moment(3, into.finalDateAndTime);
    moment(4, into.startDateAndTime);
    moment(5, into.endDateAndTime);
    integer(6, into.typeTaskCode);
    integer(7, into.status);
    longint(8, into.time_at_pause);
    longint(9, into.taskStageTime);
    longint(10, into.initialTaskStageTime);
    wide(11, into.description);
    flag(12, into.bMessage);
    wide(13, into.sMessage);
    flag(14, into.bMedia);
    flag(15, into.bBeep);
    integer(16, into.hz);
    integer(17, into.ms);
    flag(18, into.bDefaultSounds);
    integer(19, into.DefaultSounds);
    flag(20, into.bPlaySound);
    text(21, into.pathToSoundFile);
    flag(22, into.bLoop);
    integer(23, into.repetitionTime);
    flag(24, into.bProgram);
    text(25, into.pathToProgramFile);
    text(26, into.parametersForProgram);
    flag(27, into.bExecuteCommand);
    text(28, into.sCommandToExecute);
    flag(29, into.bCommand);
    flag(30, into.optionLogoff);
    flag(31, into.optionLock);
    flag(32, into.optionShutdown);
    flag(33, into.optionRestart);
    flag(34, into.optionHibernate);
    flag(35, into.bLink);
    text(36, into.linksText);
    flag(37, into.bOpenDocument);
    path(38, into.pathToDocumentFile);
}

std::string TasksFileText(const task* tasks, int count, int selectedRow)
{
    std::string out;
    // Only a row that exists is remembered: right after a delete the
    // selection can still name a row past the new last task.
    if (selectedRow >= 0 && selectedRow < count)
        out += sINITIAL_SELECTION + kDelim + timetext::intToString(selectedRow) + kDelim + "\r\n";
    for (int i = 0; i < count; ++i)
        out += TaskRecordLine(tasks[i]) + "\r\n";
    return out;
}

int LoadTasksText(const std::string& text, task* table, int capacity, int& last, task& scratch,
                   int& selection)
{
    int foreign = 0;
    size_t start = 0;
    // A byte-order mark says UTF-8, which the file is anyway.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;

    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line =
            ReplaceAll(text.substr(start, end - start), delimiterForNewLine, "\n");
        // Past the line end: CR LF, LF or a lone CR.
        start = end;
        if (start < text.size()) {
            const bool crlf =
                text[start] == '\r' && start + 1 < text.size() && text[start + 1] == '\n';
            start += crlf ? 2 : 1;
        }

        const size_t first = line.find(kDelim);
        if (first == std::string::npos) {
            if (line.find_first_not_of(" \t") != std::string::npos)
                ++foreign;
            continue;
        }
        if (line.compare(0, first, sINITIAL_SELECTION) == 0 && first == sINITIAL_SELECTION.size()) {
            const size_t from = first + kDelim.size();
            const size_t second = line.find(kDelim, from);
            if (second != std::string::npos)
                selection = timetext::stringToInt(line.substr(from, second - from));
            continue;
        }
        if (last + 1 >= capacity)
            continue;  // the table is full; later selection lines still count
        ParseTaskRecord(line, scratch);
        table[++last] = scratch;
    }
    return foreign;
}

}  // namespace tasksfile
