#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "model/global.h"
#include "storage/Files.h"
#include "storage/TasksCodec.h"

#include "support/TestFiles.h"

using namespace tasksfile;

namespace
{
void ExpectSameTask(const task& want, const task& got, int slot)
{
#define SAME(m) EXPECT_EQ(want.m, got.m) << "member " #m " of slot " << slot;
    VELMORA_TASK_MEMBERS(SAME)
#undef SAME
}

// The table through the file, as the main window writes and reads it.
bool WriteTasksFile(const std::string& path, const task* tasks, int count, int selectedRow)
{
    return ReplaceFile(path, TasksFileText(tasks, count, selectedRow));
}

bool LoadTasksFile(const std::string& path, task* table, int capacity, int& last, task& scratch,
                   int& selection)
{
    std::string text;
    if (ReadRegularFile(path, text) != FileRead::Read)
        return false;
    LoadTasksText(text, table, capacity, last, scratch, selection);
    return true;
}

int MemberCount()
{
#define ONE(m) +1
    return 0 VELMORA_TASK_MEMBERS(ONE);
#undef ONE
}

// A timer with every action set and every member away from its default.
task FullTimer(int id)
{
    task t;
    t.id = id;
    t.typeTaskCode = TASK_TIMER;
    t.status = STATUS_PAUSED;
    t.time_at_pause = -5;
    t.taskStageTime = 3725;
    t.initialTaskStageTime = 5000000000L;  // past the int range: a timer years ahead
    t.startDateAndTime = LocalMoment(2024, 1, 15, 12, 0, 0);
    t.endDateAndTime = LocalMoment(2024, 7, 15, 12, 0, 0);
    t.creationDateAndTime = LocalMoment(2024, 3, 31, 2, 59, 59);  // last second of winter time
    t.finalDateAndTime = LocalMoment(2024, 3, 31, 4, 0, 0);       // first second of summer time
    t.description = "Timer " + std::to_string(id);
    t.bMessage = true;
    t.sMessage = "Wake up";
    t.bBeep = true;
    t.bMedia = true;
    t.bDefaultSounds = true;
    t.bPlaySound = true;
    t.DefaultSounds = 3;
    t.repetitionTime = 30;
    t.hz = 880;
    t.ms = 250;
    t.bLoop = true;
    t.pathToSoundFile = "/home/ana/sunete/alarmă.wav";
    t.bProgram = true;
    t.pathToProgramFile = "/usr/bin/xcalc";
    t.parametersForProgram = "--mode 2";
    t.bCommand = true;
    t.optionLock = true;
    t.optionShutdown = true;
    t.optionRestart = true;
    t.optionLogoff = true;
    t.optionHibernate = true;
    t.bExecuteCommand = true;
    t.sCommandToExecute = "echo one\necho two";
    t.bLink = true;
    t.linksText = "https://example.org/a\nhttps://example.org/b";
    t.bOpenDocument = true;
    t.pathToDocumentFile = wxString::FromUTF8("/home/ana/Documente/ședință.odt");
    return t;
}

// The 38 fields of a record line, to be changed one by one.
std::vector<std::string> Fields(const task& t)
{
    std::vector<std::string> f;
    const std::string line = TaskRecordLine(t);
    size_t start = 0;
    for (size_t pos; (pos = line.find("$$#", start)) != std::string::npos; start = pos + 3)
        f.push_back(line.substr(start, pos - start));
    return f;
}

std::string Join(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& f : fields)
        line += f + "$$#";
    return line;
}

std::string Stopwatch(const std::string& id, const std::string& description)
{
    task t;
    t.id = std::atoi(id.c_str());
    t.typeTaskCode = TASK_STOPWATCH;
    t.description = Widen(description);
    return TaskRecordLine(t);
}

class TasksFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Loads `text` into a fresh table of `capacity` slots.
    // Returns the count of lines that were no part of a tasks file.
    int Load(const std::string& text, int capacity = MAXTASKS)
    {
        table.assign(static_cast<size_t>(capacity), task());
        last = -1;
        selection = -1;
        return LoadTasksText(text, table.data(), capacity, last, scratch, selection);
    }

    TempDir dir;
    std::vector<task> table;
    int last = -1;
    int selection = -1;
    task scratch;
};
}  // namespace

// ---- the whole table through the file --------------------------------------

TEST_F(TasksFileTest, WrittenTableReadsBackMemberForMember)
{
    ASSERT_EQ(MemberCount(), 38);
    std::vector<task> tasks;
    tasks.push_back(FullTimer(3));
    tasks[0].description = wxString::FromUTF8("Întâlnire ședință");
    tasks.push_back(FullTimer(8));
    tasks[1].description = "first line\nsecond line\n\nfourth";
    tasks.push_back(FullTimer(12));
    tasks[2].description = "price $$#5 $$$$## end";
    tasks[2].sCommandToExecute = "echo a$$#b";
    tasks.push_back(FullTimer(13));
    tasks[3].description = "before<;<*nl>;>after";
    tasks.push_back(FullTimer(14));
    tasks[4].description = "dos line\r\nmac line\rlast";
    tasks[4].linksText = "https://a.example\r\nhttps://b.example";
    task plain;  // the default record itself
    tasks.push_back(plain);

    std::vector<task> want = tasks;
    want[2].description = "price 5  end";
    want[2].sCommandToExecute = "echo ab";
    want[3].description = "before\nafter";
    want[4].description = "dos line\nmac line\nlast";
    want[4].linksText = "https://a.example\nhttps://b.example";

    const std::string path = dir.file("tasks.txt");
    ASSERT_TRUE(WriteTasksFile(path, tasks.data(), static_cast<int>(tasks.size()), 4));
    // The running table keeps its texts as they were.
    EXPECT_EQ(tasks[2].description, "price $$#5 $$$$## end");

    table.assign(MAXTASKS, task());
    ASSERT_TRUE(LoadTasksFile(path, table.data(), MAXTASKS, last, scratch, selection));
    ASSERT_EQ(last, static_cast<int>(tasks.size()) - 1);
    EXPECT_EQ(selection, 4);
    for (size_t i = 0; i < want.size(); ++i)
        ExpectSameTask(want[i], table[i], static_cast<int>(i));
    // Each record is one line of the file.
    const std::string text = ReadFile(path);
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, tasks.size() + 1);
}

TEST_F(TasksFileTest, SmallFileHasTheseExactBytes)
{
    task t;
    t.id = 4;
    t.typeTaskCode = TASK_STOPWATCH;
    t.status = STATUS_PAUSED;
    t.time_at_pause = 65;
    t.taskStageTime = 65;
    t.startDateAndTime = t.endDateAndTime = t.creationDateAndTime = t.finalDateAndTime =
        LocalMoment(2024, 3, 5, 9, 7, 3);
    t.description = "Tea\nbreak";
    task u;
    u.id = 5;
    u.typeTaskCode = TASK_TIMER;
    u.status = STATUS_STOPPED;
    u.initialTaskStageTime = -1;
    u.creationDateAndTime = u.finalDateAndTime = u.startDateAndTime = u.endDateAndTime =
        LocalMoment(2024, 12, 31, 23, 59, 59);
    u.bBeep = u.bMedia = true;
    u.hz = 440;
    u.ms = 100;
    u.linksText = "x";
    const task tasks[2] = {t, u};

    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "old content that must go\r\n");
    ASSERT_TRUE(WriteTasksFile(path, tasks, 2, 1));
    const std::string d1 = "5*3*2024*9*7*3*$$#";
    const std::string d2 = "31*12*2024*23*59*59*$$#";
    EXPECT_EQ(ReadFile(path),
              "[SELECTION]$$#1$$#\r\n"
              "4$$#" + d1 + d1 + d1 + d1 +
              "1$$#2$$#65$$#65$$#0$$#Tea<;<*nl>;>break$$#0$$#$$#0$$#0$$#0$$#0$$#0$$#0$$#0$$#$$#"
              "0$$#0$$#0$$#$$#$$#0$$#$$#0$$#0$$#0$$#0$$#0$$#0$$#0$$#$$#0$$#$$#\r\n"
              "5$$#" + d2 + d2 + d2 + d2 +
              "2$$#0$$#0$$#0$$#-1$$#$$#0$$#$$#1$$#1$$#440$$#100$$#0$$#0$$#0$$#$$#"
              "0$$#0$$#0$$#$$#$$#0$$#$$#0$$#0$$#0$$#0$$#0$$#0$$#0$$#x$$#0$$#$$#\r\n");
}

TEST_F(TasksFileTest, SelectionLineOnlyForARowThatExists)
{
    const task tasks[2] = {FullTimer(0), FullTimer(1)};
    const std::string path = dir.file("tasks.txt");
    const struct {
        int count;
        int selected;
        bool line;
    } cases[] = {{2, 0, true}, {2, 1, true}, {2, -1, false}, {2, 2, false}, {1, 1, false},
                 {0, 0, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteTasksFile(path, tasks, c.count, c.selected));
        const std::string text = ReadFile(path);
        EXPECT_EQ(text.rfind("[SELECTION]$$#", 0) == 0, c.line)
            << c.count << " tasks, row " << c.selected;
        if (c.count == 0) {
            EXPECT_EQ(text, "") << "an empty table is an empty file";
        }
    }
}

// ---- reading ---------------------------------------------------------------

TEST_F(TasksFileTest, ReaderEdgeCases)
{
    task base = FullTimer(1);
    base.description = "base";
    std::vector<std::string> f = Fields(base);
    ASSERT_EQ(f.size(), 38u);

    auto with = [&f](std::initializer_list<std::pair<int, std::string>> changes) {
        std::vector<std::string> g = f;
        for (const auto& c : changes)
            g[static_cast<size_t>(c.first - 1)] = c.second;
        return Join(g);
    };
    const std::string two = "[SELECTION]$$#1$$#\n" + Stopwatch("1", "one") + "\n" +
                            Stopwatch("2", "two") + "\n";
    auto withEnds = [&two](const std::string& end) {
        std::string s;
        for (char c : two)
            s += c == '\n' ? end : std::string(1, c);
        return s;
    };
    auto twoStopwatches = [](const std::vector<task>& t) {
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].description, "one");
        EXPECT_EQ(t[1].description, "two");
        EXPECT_EQ(t[1].id, 2);
    };

    const struct {
        const char* name;
        std::string text;
        int tasks;
        int selection;
        std::function<void(const std::vector<task>&)> check;
    } cases[] = {
        {"flag 2 reads true", with({{12, "2"}, {15, "0"}}), 1, -1,
         [](const std::vector<task>& t) {
             EXPECT_TRUE(t[0].bMessage);
             EXPECT_FALSE(t[0].bBeep);
         }},
        {"-1 and empty integers", with({{1, "-1"}, {16, ""}, {17, " 12ms"}}), 1, -1,
         [](const std::vector<task>& t) {
             EXPECT_EQ(t[0].id, -1);
             EXPECT_EQ(t[0].hz, 0);
             EXPECT_EQ(t[0].ms, 12);
         }},
        {"integers past the range saturate",
         with({{1, "18446744073709551616"}, {8, "-99999999999999999999"}}), 1, -1,
         [](const std::vector<task>& t) {
             EXPECT_EQ(t[0].id, INT_MAX);
             EXPECT_EQ(t[0].time_at_pause, LONG_MIN);
         }},
        {"LF line ends", withEnds("\n"), 2, 1, twoStopwatches},
        {"CR LF line ends", withEnds("\r\n"), 2, 1, twoStopwatches},
        {"lone CR line ends", withEnds("\r"), 2, 1, twoStopwatches},
        {"no end on the last line", two.substr(0, two.size() - 1), 2, 1, twoStopwatches},
        {"byte-order mark", "\xEF\xBB\xBF" + two, 2, 1, twoStopwatches},
        {"[SELECTION] in a description", Stopwatch("0", "[SELECTION]") + "\r\n" +
                                             Stopwatch("1", "[SELECTION]$$#3$$#") + "\r\n",
         2, -1,
         [](const std::vector<task>& t) {
             EXPECT_EQ(t[0].description, "[SELECTION]");
             EXPECT_EQ(t[1].description, "[SELECTION]3");
         }},
        {"empty file", "", 0, -1, nullptr},
        {"blank lines and lines without delimiter", "\r\n\r\nnothing here\r\n   \r\n", 0, -1,
         nullptr},
        {"selection without its row", "[SELECTION]$$#\r\n" + Stopwatch("0", "a") + "\r\n", 1, -1,
         nullptr},
        {"selection of row 2", "[SELECTION]$$#2$$#\r\n", 0, 2, nullptr},
        {"more than 38 fields", with({}) + "99$$#extra$$#trailing", 1, -1,
         [&base](const std::vector<task>& t) { ExpectSameTask(base, t[0], 0); }},
        {"text after the last delimiter", with({}) + "junk", 1, -1,
         [&base](const std::vector<task>& t) { ExpectSameTask(base, t[0], 0); }},
        {"line-feed marks in fields of every kind",
         with({{1, "<;<*nl>;>7"}, {11, "a<;<*nl>;>b"}, {21, "/x<;<*nl>;><;<*nl>;>y"}, {38, "/d<;<*nl>;>"}}), 1,
         -1,
         [](const std::vector<task>& t) {
             EXPECT_EQ(t[0].id, 7);
             EXPECT_EQ(t[0].description, "a\nb");
             EXPECT_EQ(t[0].pathToSoundFile, "/x\n\ny");
             EXPECT_EQ(t[0].pathToDocumentFile, "/d\n");
         }},
        {"a selection row after a line-feed mark", "[SELECTION]$$#<;<*nl>;>2$$#\r\n", 0, 2, nullptr},
        {"dollar signs before a delimiter", Stopwatch("0", "cost $") + "\r\n" + Stopwatch("1", "$$") + "\r\n",
         2, -1,
         [](const std::vector<task>& t) {
             EXPECT_EQ(t[0].description, "cost $");
             EXPECT_EQ(t[1].description, "$$");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, c.text);
        table.assign(MAXTASKS, task());
        last = -1;
        selection = -1;
        ASSERT_TRUE(LoadTasksFile(path, table.data(), MAXTASKS, last, scratch, selection));
        EXPECT_EQ(last + 1, c.tasks);
        EXPECT_EQ(selection, c.selection);
        if (c.check && last + 1 == c.tasks) {
            c.check(std::vector<task>(table.begin(), table.begin() + last + 1));
        }
    }
}

TEST_F(TasksFileTest, OneHundredTasksAtMost)
{
    std::string text;
    for (int i = 0; i < 101; ++i)
        text += Stopwatch(std::to_string(i), "task " + std::to_string(i)) + "\r\n";
    text += "[SELECTION]$$#7$$#\r\n";  // still read after the table is full
    text += Stopwatch("101", "task 101") + "\r\n";
    table.assign(MAXTASKS, task());
    int past = -1;
    EXPECT_EQ(LoadTasksText(text, table.data(), MAXTASKS, last, scratch, selection, &past), 0);
    EXPECT_EQ(past, 2) << "records that the full table passed over";
    EXPECT_EQ(last, 99);
    EXPECT_EQ(table[99].id, 99);
    EXPECT_EQ(table[99].description, "task 99");
    EXPECT_EQ(selection, 7);
}

TEST_F(TasksFileTest, ALongFileReadsAsAShortOneDoes)
{
    // A file of megabytes is read by several threads at once: every record
    // lands in its slot in the order of the lines, with every member, and
    // the selection, the lines past a full table and the lines that are no
    // part of a tasks file count as in a short file.
    std::vector<task> tasks;
    std::string text = "prose before\r\n";
    for (int i = 0; i < 103; ++i) {
        task t = FullTimer(i);
        wxString description = wxString::Format("Sarcina %d, ", i);
        for (int l = 0; l < 2000; ++l)
            description += wxString::FromUTF8("rândul ") + wxString::Format("%d", l) + (l % 7 ? " " : "\n");
        t.description = description;
        t.sMessage = description.Left(100 + i);
        t.linksText = std::string(i * 37, 'x') + "\n" + std::to_string(i);
        tasks.push_back(t);
        text += TaskRecordLine(t) + (i % 2 ? "\r\n" : "\n");
        if (i == 50)
            text += "[SELECTION]$$#42$$#\r\n";
    }
    ASSERT_GT(text.size(), 2u << 20) << "long enough to be read in threads";
    table.assign(MAXTASKS, task());
    int past = -1;
    EXPECT_EQ(LoadTasksText(text, table.data(), MAXTASKS, last, scratch, selection, &past), 1);
    EXPECT_EQ(past, 3);
    EXPECT_EQ(selection, 42);
    ASSERT_EQ(last, MAXTASKS - 1);
    for (int i = 0; i < MAXTASKS; ++i)
        ExpectSameTask(tasks[static_cast<size_t>(i)], table[static_cast<size_t>(i)], i);
    // A table that already holds tasks takes the file's after them.
    table.assign(MAXTASKS, task());
    last = 96;
    LoadTasksText(text, table.data(), MAXTASKS, last, scratch, selection);
    ASSERT_EQ(last, MAXTASKS - 1);
    for (int i = 97; i < MAXTASKS; ++i)
        ExpectSameTask(tasks[static_cast<size_t>(i - 97)], table[static_cast<size_t>(i)], i);
}

TEST_F(TasksFileTest, LinesThatAreNoPartOfATasksFileAreCounted)
{
    // The start-up keeps a file aside only when it holds such lines and
    // gave no task.
    const struct {
        const char* name;
        std::string text;
        int foreign;
    } cases[] = {
        {"empty", "", 0},
        {"blank lines", " \r\n\t\n\r", 0},
        {"selection line", "\xEF\xBB\xBF[SELECTION]$$#0$$#\r\n", 0},
        {"a record", TaskRecordLine(FullTimer(1)) + "\r\n", 0},
        {"prose", "Monday\r\n\r\nbuy milk\rcall Ana\n", 3},
        {"prose after a record", TaskRecordLine(FullTimer(1)) + "\r\nnote", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Load(c.text), c.foreign) << c.name;
}

TEST_F(TasksFileTest, ShortLineDoesNotInheritThePreviousActions)
{
    // A damaged record after a full one: it must not pick up the command
    // lines or the shutdown of the task read before it.
    Load(TaskRecordLine(FullTimer(1)) + "\r\n" + "2$$#1*1*2024*0*0*0*$$#\r\n");
    ASSERT_EQ(last, 1);
    EXPECT_TRUE(table[0].optionShutdown);
    task want;
    want.id = 2;
    want.creationDateAndTime = LocalMoment(2024, 1, 1, 0, 0, 0);
    ExpectSameTask(want, table[1], 1);
}

TEST_F(TasksFileTest, MissingOrUnreadableFileLoadsNothing)
{
    table.assign(MAXTASKS, task());
    for (const char* name : {"absent.txt", "folder"}) {
        EXPECT_FALSE(
            LoadTasksFile(dir.file(name), table.data(), MAXTASKS, last, scratch, selection))
            << name;
        mkdir(dir.file("folder").c_str(), 0755);
    }
    EXPECT_EQ(last, -1);
    EXPECT_EQ(selection, -1);
}

// ---- texts and date codes --------------------------------------------------

TEST_F(TasksFileTest, StrayBytesInTextsReadAsLatin1LettersAndComeBackTheSame)
{
    const std::vector<std::string> base = Fields(FullTimer(1));
    auto lineWith = [&base](const std::string& text) {
        std::vector<std::string> f = base;
        f[10] = text;  // description, a wide text
        f[20] = text;  // sound file, a narrow text
        return Join(f);
    };
    using std::string;
    const struct {
        string bytes;
        const char* shown;  // the description, UTF-8
    } cases[] = {
        {"caf\xC3\xA9 \xE9t\xE9", "café été"},           // valid UTF-8 beside one-byte letters
        {"\xF4\x90\x80\x80 past U+10FFFF", "ô\u0090\u0080\u0080 past U+10FFFF"},
        {"\xED\xA0\x80 half of a pair", "í\u00a0\u0080 half of a pair"},
        {"\xC0\xAF overlong", "À¯ overlong"},
        {"cut short \xE2\x82", "cut short â\u0082"},
        {"\xE2\x82\xAC sign", "€ sign"},
        {"\xF0\x9F\x98\x80 and \xF0\x9F\x98", "😀 and ð\u009f\u0098"},
        {string("nul\0inside", 10), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Load(lineWith(c.bytes) + "\r\n");
        ASSERT_EQ(last, 0);
        const task first = table[0];
        if (c.shown) {
            EXPECT_EQ(first.description, wxString::FromUTF8(c.shown));
            EXPECT_EQ(Narrow(first.description), c.shown);
        }
        EXPECT_EQ(first.pathToSoundFile, c.bytes) << "a narrow text keeps its bytes";
        // Written and read again, the same record.
        Load(TaskRecordLine(first) + "\r\n");
        ASSERT_EQ(last, 0);
        ExpectSameTask(first, table[0], 0);
    }

    // Every single byte (but the line ends) between two letters is one
    // letter of its own; NUL, which no box can show, the replacement
    // character.
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        const string text = "ă" + string(1, static_cast<char>(b)) + "x";
        Load(lineWith(text) + "\r\n");
        ASSERT_EQ(last, 0);
        const task first = table[0];
        ASSERT_EQ(first.description.length(), 3u) << b;
        EXPECT_EQ(first.description[0], wxUniChar(0x103)) << b;
        EXPECT_EQ(first.description[1], wxUniChar(b == 0 ? 0xFFFD : b)) << b;
        Load(TaskRecordLine(first) + "\r\n");
        ExpectSameTask(first, table[0], b);
    }
}

TEST_F(TasksFileTest, LongTextsReadTheSameWhereverTheirSpecialBytesFall)
{
    // Long runs of plain letters are passed over many bytes at a time, and
    // a long text is decoded in steps of some thousands of characters: a
    // byte that matters reads the same at every place in such a run and
    // around such a step, and so does the end of the line after it.
    const std::vector<std::string> base = Fields(FullTimer(1));
    using std::string;
    const struct {
        string bytes;
        std::wstring wide;  // as the description reads it
        string narrow;      // as a narrow text reads it
    } pieces[] = {
        {"ș", L"\x219", "ș"},
        {"\xE9", L"\xE9", "\xE9"},
        {string("\0", 1), L"\xFFFD", string("\0", 1)},
        {"<;<*nl>;>", L"\n", "\n"},
        {"<;<*nl>", L"<;<*nl>", "<;<*nl>"},
        {"$$", L"$$", "$$"},
        {"#", L"#", "#"},
    };
    for (const auto& piece : pieces) {
        std::vector<size_t> places;
        for (size_t at = 0; at < 40; ++at)
            places.push_back(at);
        for (size_t at = 4070; at < 4110; ++at)
            places.push_back(at);
        for (size_t at : places) {
            SCOPED_TRACE(testing::Message() << piece.narrow << " after " << at << " letters");
            const string before(at, 'a'), after(17, 'b');
            std::vector<string> f = base;
            f[10] = before + piece.bytes + after;  // description
            f[20] = before + piece.bytes + after;  // sound file
            const string text = Join(f) + "\r\n" + Stopwatch("2", before + "c") + "\n";
            Load(text);
            ASSERT_EQ(last, 1);
            EXPECT_EQ(table[0].description, wxString(std::wstring(before.begin(), before.end()) + piece.wide +
                                                     std::wstring(after.begin(), after.end())));
            EXPECT_EQ(table[0].pathToSoundFile, before + piece.narrow + after);
            EXPECT_EQ(table[0].hz, 880) << "the fields after it";
            EXPECT_EQ(table[1].description, before + "c");
        }
    }
}

TEST_F(TasksFileTest, PathsAndCommandLinesKeepTheirBytes)
{
    // A file name is bytes: one made in a one-byte encoding, or holding any
    // byte that is no UTF-8, names that file only as it is. Read and written
    // again, every path and every text handed to the system is byte for byte
    // what the file held.
    const std::vector<std::string> base = Fields(FullTimer(1));
    const size_t kinds[] = {20, 24, 25, 27, 35, 37};  // sound, program, parameters, commands, links, document
    using std::string;
    const string cases[] = {
        "/home/ana/caf\xE9.txt",                  // Latin-1
        "/tmp/caf\xC3\xA9 \xE9t\xE9",             // UTF-8 beside Latin-1
        "/tmp/\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82",  // overlong, a UTF-16 half, past U+10FFFF, cut short
        "/tmp/\xF4\x80\x83\xA9 \xF3\xB0\x80\x80",  // characters of the private planes
        "/tmp/\xFF\xFE\x80\x81",
        string("/tmp/nul\0inside", 15),
    };
    for (const string& bytes : cases) {
        SCOPED_TRACE(bytes);
        std::vector<string> f = base;
        for (size_t k : kinds)
            f[k] = bytes;
        Load(Join(f) + "\r\n");
        ASSERT_EQ(last, 0);
        const std::vector<string> written = Fields(table[0]);
        for (size_t k : kinds)
            EXPECT_EQ(written[k], bytes) << "field " << k + 1;
        // The wide path is handed to the system as the same bytes.
        EXPECT_EQ(NarrowPath(table[0].pathToDocumentFile), bytes);
    }
}

TEST(FileCheck, APathHoldingNulNamesNoFile)
{
    TempDir dir;
    WriteFile(dir.file("bell.wav"), "RIFF");
    EXPECT_TRUE(ReadableFile(dir.file("bell.wav")));
    EXPECT_FALSE(ReadableFile(dir.file("bell.wav") + std::string("\0junk", 5)));
    EXPECT_FALSE(ReadableFile(dir.file("bell.wav") + std::string("\0", 1)));
}

TEST(TasksFileCodec, DelimiterRemoval)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},        {"a$$#b", "ab"},   {"$$#$$#", ""},
        {"$$$$##", ""},            {"x$$$##y", "x$#y"}, {"$$", "$$"},
        {"#$$ $#", "#$$ $#"},      {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDelimiter(c.in), c.out) << c.in;

    // The same as removing the first delimiter again and again, for every
    // text of up to nine characters made of "$", "#" and a letter.
    auto byRepeatedSearch = [](std::string s) {
        for (size_t at; (at = s.find("$$#")) != std::string::npos;)
            s.erase(at, 3);
        return s;
    };
    std::string text;
    std::function<void(size_t)> every = [&](size_t length) {
        ASSERT_EQ(RemoveDelimiter(text), byRepeatedSearch(text)) << text;
        if (length == 9)
            return;
        for (char c : {'$', '#', 'a'}) {
            text.push_back(c);
            every(length + 1);
            text.pop_back();
        }
    };
    every(0);
}

TEST(TasksFileCodec, DelimiterRemovalTakesOnePassOverAnyText)
{
    // Megabytes of delimiters, side by side or each brought together by the
    // removal of the one inside it, are gone in a moment. The limit only
    // tells a pass from a search that starts again after each removal.
    const size_t n = 1400000;
    const struct {
        const char* name;
        std::string text, left;
    } cases[] = {
        {"side by side", [n] {
             std::string s;
             for (size_t i = 0; i < n; ++i)
                 s += "$$#";
             return s;
         }(), ""},
        {"nested", std::string(2 * n, '$') + std::string(n, '#'), ""},
        {"between letters", [n] {
             std::string s;
             for (size_t i = 0; i < n; ++i)
                 s += "a$$#";
             return s;
         }(), std::string(n, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InChild(10, [&c] { return RemoveDelimiter(c.text) == c.left ? 0 : 1; }), 0)
            << c.name;
    }
}

TEST(TasksFileCodec, DateCodes)
{
    EXPECT_EQ(DateCode(LocalMoment(2024, 3, 5, 9, 7, 3)), "5*3*2024*9*7*3*");
    EXPECT_EQ(DateCode(LocalMoment(1999, 12, 31, 23, 0, 59)), "31*12*1999*23*0*59*");

    const struct {
        const char* code;
        time_t moment;
    } cases[] = {
        {"5*3*2024*9*7*3*", LocalMoment(2024, 3, 5, 9, 7, 3)},
        {"5*3*2024*9*7*3*99*junk", LocalMoment(2024, 3, 5, 9, 7, 3)},  // further parts ignored
        {"31*2*2024*0*0*0*", LocalMoment(2024, 3, 2, 0, 0, 0)},        // carries over
        {"15*7*2024*12*0*0*", LocalMoment(2024, 7, 15, 12, 0, 0)},     // summer time
        {"15*1*2024*12*0*0*", LocalMoment(2024, 1, 15, 12, 0, 0)},     // winter time
        {"5*3*2024*", LocalMoment(2024, 3, 5, 0, 0, 0)},               // missing fields are 0
        {"5*3*2024*9*7*3", LocalMoment(2024, 3, 5, 9, 7, 0)},          // unended part ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(MomentFromDateCode(c.code), c.moment) << c.code;

    EXPECT_EQ(MomentFromFields(2024, 7, 15, 12, 0, 0), LocalMoment(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(MomentFromFields(2024, 1, 15, 12, 0, 0), LocalMoment(2024, 1, 15, 12, 0, 0));
}

TEST(TasksFileCodec, EveryMomentWrittenReadsBack)
{
    // Both sides of both changes of 2024, whatever the season of the run.
    for (time_t m : {LocalMoment(2024, 3, 31, 2, 59, 59), LocalMoment(2024, 3, 31, 4, 0, 0),
                     LocalMoment(2024, 10, 27, 2, 59, 59), LocalMoment(2024, 10, 27, 4, 0, 1),
                     LocalMoment(2024, 1, 15, 12, 0, 0), LocalMoment(2024, 7, 15, 12, 0, 0), time_t(0),
                     time_t(-1)})
        EXPECT_EQ(MomentFromDateCode(DateCode(m)), m) << DateCode(m);

    // A moment the calendar cannot hold is stored as moment 0.
    EXPECT_EQ(DateCode(LLONG_MAX), DateCode(0));
    EXPECT_EQ(MomentFromDateCode(DateCode(LLONG_MIN)), 0);
}

TEST(TasksFileCodec, DatesPastTheCalendarAreClampedToWhatTheWriterCanWrite)
{
    // The last and the first moment that a date code can name.
    const std::string latest = "31*12*2147483647*23*59*59*";
    const std::string earliest = "1*1*-2147481748*0*0*0*";
    const time_t last = MomentFromDateCode(latest);
    const time_t first = MomentFromDateCode(earliest);
    ASSERT_EQ(DateCode(last), latest);
    ASSERT_EQ(DateCode(first), earliest);

    const struct {
        const char* code;
        time_t moment;
    } cases[] = {
        {"1*13*2147483647*0*0*0*", last},
        {"1*2147483647*2147483647*0*0*0*", last},
        {"2147483647*2147483647*2147483647*2147483647*2147483647*2147483647*", last},
        {"99999999999999999999*1*2024*0*0*0*", MomentFromDateCode("2147483647*1*2024*0*0*0*")},
        {"1*1*-2147483648*0*0*0*", first},
        {"1*-2147483648*2024*0*0*0*", MomentFromDateCode("1*4*-178954947*0*0*0*")},  // carries over
        {"-2147483648*-2147483648*-2147483648*-2147483648*-2147483648*-2147483648*", first},
        {"0*1*-2147481748*23*59*59*", first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const time_t m = MomentFromDateCode(c.code);
        EXPECT_EQ(m, c.moment);
        // Whatever the reader accepts, the writer writes back.
        EXPECT_EQ(MomentFromDateCode(DateCode(m)), m) << DateCode(m);
    }
}

TEST(TasksFileCodec, TheSameDateCodeGivesTheSameMomentWhereverItStands)
{
    // In Bucharest 29 October 2023 has 03:30 twice, in summer time (UTC+3)
    // and an hour later in winter time (UTC+2); 26 March 2023 has no 03:30.
    // The earlier, summer-time moment is the one read; a time the clocks
    // skipped is read with the offset in force before the change.
    const char* const saved = getenv("TZ");
    const std::string before = saved ? saved : "";
    setenv("TZ", "Europe/Bucharest", 1);
    tzset();

    const struct {
        const char* code;
        time_t utc;
    } cases[] = {
        {"29*10*2023*3*30*0*", 1698539400},  // 00:30 UTC
        {"29*10*2023*3*0*0*", 1698537600},
        {"29*10*2023*3*59*59*", 1698541199},
        {"29*10*2023*2*59*59*", 1698537599},
        {"29*10*2023*4*0*0*", 1698544800},
        {"26*3*2023*3*30*0*", 1679794200},  // 01:30 UTC, 04:30 summer time
        {"28*10*2023*27*30*0*", 1698539400},  // carried over into the repeated hour
    };
    const char* const previous[] = {"15*7*2023*12*0*0*", "15*1*2023*12*0*0*", "29*10*2023*4*30*0*",
                                    "29*10*2023*2*30*0*", "1*1*1900*0*0*0*"};
    for (const auto& c : cases) {
        for (const char* p : previous) {
            SCOPED_TRACE(std::string(c.code) + " after " + p);
            MomentFromDateCode(p);
            EXPECT_EQ(MomentFromDateCode(c.code), c.utc);
            task table[2], scratch;
            int last = -1, selection = -1;
            LoadTasksText(std::string("1$$#") + p + "$$#\n2$$#" + c.code + "$$#\n", table, 2, last,
                          scratch, selection);
            ASSERT_EQ(last, 1);
            EXPECT_EQ(table[1].creationDateAndTime, c.utc);
        }
    }

    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// ---- failed and interrupted writes -----------------------------------------

TEST_F(TasksFileTest, FailedWriteKeepsTheOldFile)
{
    std::vector<task> tasks(50, FullTimer(1));
    const std::string old = TaskRecordLine(FullTimer(9)) + "\r\n";

    {
        SCOPED_TRACE("the folder does not exist");
        EXPECT_FALSE(WriteTasksFile(dir.file("gone/tasks.txt"), tasks.data(), 50, 0));
        EXPECT_EQ(dir.Entries().size(), 0u);
    }
    {
        SCOPED_TRACE("a folder stands at the file's path");
        const std::string path = dir.file("tasks.txt");
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        EXPECT_FALSE(WriteTasksFile(path, tasks.data(), 50, 0));
        struct stat st;
        EXPECT_TRUE(stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
        rmdir(path.c_str());
    }
    {
        SCOPED_TRACE("the disk takes only part of the file");
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, old);
        bool written;
        {
            const FileSizeLimit limit(1000, SIG_IGN);
            written = WriteTasksFile(path, tasks.data(), 50, 0);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
    }
}

TEST_F(TasksFileTest, KilledWriterLeavesAWholeFile)
{
    // A writer killed at any moment leaves the old file or the new one,
    // never a cut one.
    const std::string path = dir.file("tasks.txt");
    std::vector<task> a(100, FullTimer(1)), b(100, FullTimer(2));
    const std::string textA = TasksFileText(a.data(), 100, 0);
    const std::string textB = TasksFileText(b.data(), 100, 0);
    ASSERT_TRUE(WriteTasksFile(path, a.data(), 100, 0));

    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WriteTasksFile(path, i % 2 ? a.data() : b.data(), 100, 0);
        }
        usleep(static_cast<useconds_t>(2000 + 3000 * round));
        kill(child, SIGKILL);
        int st = 0;
        waitpid(child, &st, 0);
        const std::string now = ReadFile(path);
        EXPECT_TRUE(now == textA || now == textB)
            << "round " << round << ": " << now.size() << " bytes";
    }
}

