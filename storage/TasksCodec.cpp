#include "storage/TasksCodec.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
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
    bool found = false, foundWritable = false;
    long long m = wall;
    for (int i = 0; i < count; ++i) {
        // Away from a change of the clocks the offsets agree: their one
        // candidate is looked at once.
        if (std::find(offsets, offsets + i, offsets[i]) != offsets + i)
            continue;
        const long long candidate = wall - offsets[i];
        const time_t t = static_cast<time_t>(candidate);
        struct tm lt;
        if (localtime_r(&t, &lt) && lt.tm_gmtoff == offsets[i] && (!found || candidate < m)) {
            m = candidate;
            found = true;
            foundWritable = lt.tm_year <= INT_MAX - 1900;
        }
    }
    if (!found && count > 0)
        m = wall - offsets[0];
    if (!(found ? foundWritable : Writable(m)))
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

namespace
{
// Where one field of a line lies in the text: [begin, end).
struct Field
{
    size_t begin, end;
};

// Goes once through the text from `begin` to the end of its line (the first
// CR or LF, or the end of the text), noting the first kFieldCount fields that
// a "$$#" ends and whether a line-feed mark may be in it. Returns where the
// line ends.
size_t ScanLine(const std::string& text, size_t begin, std::vector<Field>& fields, bool& marks)
{
    fields.clear();
    marks = false;
    // A delimiter ends at its "#"; the "$$" before it cannot belong to the
    // delimiter before, which ends in "#". A line-feed mark holds neither
    // "$" nor "#", so it never spans two fields. Once one "<" is seen, the
    // scan looks no more for others.
    size_t fieldStart = begin, i = begin;
    const size_t n = text.size();
    const char* const p = text.data();
    for (; (i = FindStop(p, i, n, {'#', '\r', '\n', marks ? '#' : '<'}, false)) < n; ++i) {
        const char c = p[i];
        if (c == '#') {
            if (i >= begin + 2 && p[i - 1] == '$' && p[i - 2] == '$') {
                if (fields.size() < static_cast<size_t>(kFieldCount))
                    fields.push_back({fieldStart, i - 2});
                fieldStart = i + 1;
            }
        } else if (c == '<') {
            marks = true;
        } else if (c == '\n' || c == '\r') {
            break;
        }
    }
    return i;
}

// `to` takes the value of `from`: texts change places, the rest is copied.
void Take(wxString& from, wxString& to)
{
    to.swap(from);
}
void Take(std::string& from, std::string& to)
{
    to.swap(from);
}
template <class T>
void Take(T& from, T& to)
{
    to = from;
}

// `to` becomes the record `from` was, without copying its texts; `from` is
// left with what `to` held.
void MoveRecord(task& from, task& to)
{
#define VELMORA_TAKE(m) Take(from.m, to.m);
    VELMORA_TASK_MEMBERS(VELMORA_TAKE)
#undef VELMORA_TAKE
    to.serial = from.serial;
}

// The text of a field, its line-feed marks turned back into line feeds.
std::string FieldText(const std::string& text, const Field& f, bool marks)
{
    const char* p = text.data() + f.begin;
    const char* const end = text.data() + f.end;
    if (!marks)
        return std::string(p, end);
    // Copied once, from one "<" to the next.
    const std::string& mark = delimiterForNewLine;
    std::string out;
    out.reserve(f.end - f.begin);
    while (const void* found = std::memchr(p, '<', static_cast<size_t>(end - p))) {
        const char* at = static_cast<const char*>(found);
        if (static_cast<size_t>(end - at) >= mark.size() && std::memcmp(at, mark.data(), mark.size()) == 0) {
            out.append(p, at).push_back('\n');
            p = at + mark.size();
        } else {
            out.append(p, at + 1);
            p = at + 1;
        }
    }
    out.append(p, end);
    return out;
}

// The fields of one record line into `into`, which is first made the
// default record: a field the line lacks keeps its default.
void ParseFields(const std::string& line, const std::vector<Field>& fields, bool marks, task& into)
{
    // Starting from the default record, a short or damaged line can never
    // carry over the actions of the record parsed before it.
    into.ResetValues();

    const size_t n = fields.size();
    auto f = [&](size_t k) { return FieldText(line, fields[k - 1], marks); };
    auto integer = [&](size_t k, int& m) { if (k <= n) m = timetext::stringToInt(f(k)); };
    auto longint = [&](size_t k, long& m) { if (k <= n) m = timetext::stringToLong(f(k)); };
    auto flag = [&](size_t k, bool& m) { if (k <= n) m = ReadFlag(f(k)); };
    auto moment = [&](size_t k, time_t& m) { if (k <= n) m = MomentFromDateCode(f(k)); };
    auto text = [&](size_t k, std::string& m) { if (k <= n) m = f(k); };
    // A text is decoded straight from the line, its marks with it, and takes
    // the member's place rather than being copied there.
    auto wide = [&](size_t k, wxString& m) {
        if (k <= n) {
            const Field& field = fields[k - 1];
            wxString w = WidenMarked(line.data() + field.begin, field.end - field.begin, marks);
            m.swap(w);
        }
    };
    auto path = [&](size_t k, wxString& m) { if (k <= n) m = WidenPath(f(k)); };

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

}  // namespace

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

namespace
{
// A record line of a long text, parsed once the whole text is scanned.
struct RecordLine
{
    std::vector<Field> fields;
    bool marks;
    int slot;
};

// From this many bytes of text on, the records are parsed by several
// threads at once. Each writes its texts into memory of its own, and the
// first writing of that much memory costs more than decoding what goes in.
const size_t kParallelBytes = size_t(1) << 20;

// Parses records[i] into into[i], sharing the records out among threads
// (the calling one too). An exception in any of them comes out here.
void ParseRecords(const std::string& text, const std::vector<RecordLine>& records, const std::vector<task*>& into)
{
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t threads = std::min<size_t>({cores == 0 ? 1 : cores, 8, records.size()});
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (size_t i; (i = next++) < records.size();)
                ParseFields(text, records[i].fields, records[i].marks, *into[i]);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = records.size();
        }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads: fewer do the work
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
}  // namespace

int LoadTasksText(const std::string& text, task* table, int capacity, int& last, task& scratch,
                  int& selection, int* pastCapacity)
{
    int foreign = 0;
    if (pastCapacity)
        *pastCapacity = 0;
    size_t start = 0;
    // A byte-order mark says UTF-8, which the file is anyway.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;

    // One pass over the text finds the lines and their fields together;
    // only the fields a record uses are copied, each once.
    std::vector<Field> fields;
    fields.reserve(static_cast<size_t>(kFieldCount));
    // A long text's records are gathered and parsed together afterwards.
    const bool together = text.size() >= kParallelBytes;
    std::vector<RecordLine> records;
    while (start < text.size()) {
        bool marks = false;
        const size_t lineStart = start;
        const size_t end = ScanLine(text, start, fields, marks);
        // Past the line end: CR LF, LF or a lone CR.
        start = end;
        if (start < text.size()) {
            const bool crlf =
                text[start] == '\r' && start + 1 < text.size() && text[start + 1] == '\n';
            start += crlf ? 2 : 1;
        }

        if (fields.empty()) {
            for (size_t i = lineStart; i < end; ++i)
                if (text[i] != ' ' && text[i] != '\t') {
                    ++foreign;
                    break;
                }
            continue;
        }
        const Field& first = fields[0];
        if (text.compare(first.begin, first.end - first.begin, sINITIAL_SELECTION) == 0) {
            if (fields.size() > 1)
                selection = timetext::stringToInt(FieldText(text, fields[1], marks));
            continue;
        }
        if (last + 1 >= capacity) {
            // The table is full; later selection lines still count.
            if (pastCapacity)
                ++*pastCapacity;
            continue;
        }
        if (together) {
            records.push_back({fields, marks, ++last});
            continue;
        }
        ParseFields(text, fields, marks, scratch);
        // A long description is decoded once and not copied again.
        MoveRecord(scratch, table[++last]);
    }
    if (!records.empty()) {
        // Each record but the last is parsed into a record of its own, the
        // last into `scratch`; they then take their places in the order of
        // the lines, as when they are parsed one after the other.
        std::vector<task> parsed(records.size() - 1);
        std::vector<task*> into;
        for (task& t : parsed)
            into.push_back(&t);
        into.push_back(&scratch);
        try {
            ParseRecords(text, records, into);
        } catch (...) {
            last = records.front().slot - 1;  // none of them is in the table
            throw;
        }
        for (size_t i = 0; i < records.size(); ++i)
            MoveRecord(*into[i], table[records[i].slot]);
    }
    return foreign;
}

}  // namespace tasksfile
