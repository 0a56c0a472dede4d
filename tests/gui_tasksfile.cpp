#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"

class TasksFileWindow : public FrameTest
{
};

TEST_F(TasksFileWindow, StartLoadsTheFileWithoutRewritingItAndCloseWritesIt)
{
    const time_t created = LocalMoment(2024, 3, 5, 9, 7, 3);
    const task stored[3] = {MakeStopwatch(3, STATUS_PAUSED, created),
                            MakeStopwatch(8, STATUS_STOPPED, created),
                            MakeStopwatch(12, STATUS_PAUSED, created)};
    // Written by hand with LF line ends: the start must leave these bytes alone.
    std::string text = "[SELECTION]$$#1$$#\n";
    for (const task& t : stored)
        text += tasksfile::TaskRecordLine(t) + "\n";
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, text);

    MakeFrame();
    EXPECT_EQ(tasksNr, 2);
    EXPECT_EQ(ltasks[2].id, 12);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 3);
    EXPECT_EQ(selectedRow_in_grid, 1) << "the saved row wins over the last one";
    EXPECT_EQ(ReadFile(path), text);

    CloseFrame();
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(stored, 3, 1));
}

TEST_F(TasksFileWindow, StartRemovesOnlyTheTemporariesThatKilledWritesLeft)
{
    // A person's files that merely look like temporaries stay.
    const std::vector<std::string> theirs = {"tasks.txt.new-2024-06", "tasks.txt.new-4242-0",
                                             "config.ini.new"};
    for (const std::string& name : theirs)
        WriteFile(dir.file(name), "mine");
    for (const char* name : {".tasks.txt.velmora-4hT0aZ", ".config.ini.velmora-x1Y2z3"})
        WriteFile(dir.file(name), "half");
    MakeFrame();
    std::vector<std::string> left = dir.Entries();
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = theirs;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want) << "nothing was written yet";
    for (const std::string& name : theirs)
        EXPECT_EQ(ReadFile(dir.file(name)), "mine");
}

namespace
{
// A file size limit (ulimit -f) for the lifetime of the object, with the
// signal that the system sends past it left as it is when nobody asks.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        old_ = signal(SIGXFSZ, SIG_DFL);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_);
    }

private:
    rlimit saved_{};
    void (*old_)(int);
};
}  // namespace

TEST_F(TasksFileWindow, AFileSizeLimitFailsTheSaveWithABoxInsteadOfEndingTheProgram)
{
    const std::string path = dir.file("tasks.txt");
    const task stored[1] = {MakeStopwatch(4, STATUS_PAUSED, LocalMoment(2024, 3, 5, 9, 7, 3))};
    const std::string text = tasksfile::TasksFileText(stored, 1, 0);
    WriteFile(path, text);
    MakeFrame();
    ASSERT_EQ(tasksNr, 0);

    SeenMessage seen;
    {
        // Room for the stored table, not for one more task.
        FileSizeLimit limit(text.size());
        wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    }
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("File too large"), std::string::npos) << seen.text;
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"}) << "a temporary was left";

    CloseFrame();
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, 2, selectedRow_in_grid));
}

TEST_F(TasksFileWindow, ASaveThatFailsIsToldOnceNamingTheFileAndTheReason)
{
    // The tasks file is a link onto a drive that is not there: the writes
    // fail whoever runs them.
    const std::string path = dir.file("tasks.txt");
    ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
    MakeFrame();
    EXPECT_EQ(tasksNr, -1);

    SeenMessage seen;
    wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("No such file or directory"), std::string::npos) << seen.text;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    EXPECT_EQ(tasksNr, 0) << "the task stays in the table";

    // Any further box would fail the test.
    frame->AddTaskAndStartTimeCounter();
    EXPECT_EQ(tasksNr, 1);
    CloseFrame();
}

TEST_F(TasksFileWindow, AFailureFirstMetAtCloseIsToldThere)
{
    const std::string path = dir.file("tasks.txt");
    ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
    MakeFrame();
    PutTasks({MakeStopwatch(1, STATUS_PAUSED, time(nullptr))});
    SeenMessage seen;
    wxTEST_DIALOG(CloseFrame(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
}

// ---- a tasks file that gives no task --------------------------------------

namespace
{
struct StoredFile
{
    const char* name;
    // Puts the file at `path`; returns what must survive of it (its text,
    // or the name of a file inside when it is a folder).
    std::function<std::string(const std::string& path)> make;
    bool unreadable;
};

void PrintTo(const StoredFile& f, std::ostream* os)
{
    *os << f.name;
}

std::string Put(const std::string& path, const std::string& text)
{
    WriteFile(path, text);
    return text;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const StoredFile kStoredFiles[] = {
    {"a folder",
     [](const std::string& p) {
         mkdir(p.c_str(), 0755);
         WriteFile(p + "/inside.txt", "kept");
         return std::string("inside.txt");
     },
     true},
    {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); return std::string(); },
     true},
    {"lines of which none is a task",
     [](const std::string& p) { return Put(p, "3;Tea;5 minutes\r\n4;Call Ana;tomorrow\r\n"); },
     true},
    {"a selection line and text",
     [](const std::string& p) { return Put(p, "[SELECTION]$$#0$$#\r\nnot a task\r\n"); }, true},
    {"bytes of another program",
     [](const std::string& p) { return Put(p, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
     true},
    {"an empty file", [](const std::string& p) { return Put(p, ""); }, false},
    {"only a selection line",
     [](const std::string& p) { return Put(p, "[SELECTION]$$#2$$#\r\n"); }, false},
    {"only blank lines", [](const std::string& p) { return Put(p, "\r\n \r\n\t\n"); }, false},
};

class StoredTasksFile : public FrameTest, public ::testing::WithParamInterface<StoredFile>
{
};
}  // namespace

TEST_P(StoredTasksFile, IsNeverWrittenOverWhenItGaveNoTask)
{
    const StoredFile& c = GetParam();
    const std::string path = dir.file("tasks.txt");
    const std::string kept = path + ".unreadable";
    WriteFile(kept, "an older unreadable file");
    const std::string survivor = c.make(path);

    SeenMessage seen;
    if (c.unreadable) {
        wxTEST_DIALOG(MakeFrame(), ExpectMessage(&seen));
        EXPECT_NE(seen.text.find(path + "\n"), std::string::npos) << seen.text;
        EXPECT_NE(seen.text.find(kept), std::string::npos) << seen.text;
    } else {
        MakeFrame();
    }
    EXPECT_EQ(tasksNr, -1);

    // The first write of the run: a stopwatch is added.
    frame->AddTaskAndStartTimeCounter();
    ASSERT_EQ(tasksNr, 0);
    const std::string written = tasksfile::TasksFileText(ltasks, 1, selectedRow_in_grid);
    EXPECT_EQ(ReadFile(path), written);
    if (!c.unreadable) {
        EXPECT_EQ(ReadFile(kept), "an older unreadable file") << "nothing to keep";
    } else if (c.name == std::string("a folder")) {
        EXPECT_TRUE(IsFolder(kept));
        EXPECT_EQ(ReadFile(kept + "/" + survivor), "kept");
    } else if (c.name == std::string("a named pipe")) {
        struct stat st;
        EXPECT_TRUE(lstat(kept.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else {
        EXPECT_EQ(ReadFile(kept), survivor) << "kept as it was, the older one replaced";
    }

    // Told once: later writes and the close show nothing.
    frame->AddTaskAndStartTimeCounter();
    CloseFrame();
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, 2, selectedRow_in_grid));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTasksFile, ::testing::ValuesIn(kStoredFiles),
                         [](const ::testing::TestParamInfo<StoredFile>& i) {
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 if (isalnum(static_cast<unsigned char>(*p)))
                                     n += *p;
                             return n;
                         });

TEST_F(TasksFileWindow, AFileThatCannotGoAsideIsNotWrittenOver)
{
    // The name to keep it under is taken by a folder that holds something:
    // the tasks file stays as it is, and the user hears why nothing is saved.
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "not a task\r\n");
    ASSERT_EQ(mkdir((path + ".unreadable").c_str(), 0755), 0);
    WriteFile(path + ".unreadable/notes.txt", "mine");
    SeenMessage told;
    wxTEST_DIALOG(MakeFrame(), ExpectMessage(&told));

    SeenMessage seen;
    wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_EQ(seen.caption, "Error");
    frame->AddTaskAndStartTimeCounter();
    CloseFrame();
    EXPECT_EQ(ReadFile(path), "not a task\r\n");
    EXPECT_EQ(ReadFile(path + ".unreadable/notes.txt"), "mine");
}

TEST_F(TasksFileWindow, DataFilesThatAreLinksStayLinks)
{
    // Both files live elsewhere and are linked into the program's folder:
    // the program's writes reach the targets, the links stay.
    ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
    const time_t created = LocalMoment(2024, 3, 5, 9, 7, 3);
    const task stored[1] = {MakeStopwatch(4, STATUS_PAUSED, created)};
    WriteFile(dir.file("data/tasks.txt"), tasksfile::TasksFileText(stored, 1, 0));
    WriteFile(dir.file("data/config.ini"), "");
    for (const char* name : {"tasks.txt", "config.ini"})
        ASSERT_EQ(symlink((std::string("data/") + name).c_str(), dir.file(name).c_str()), 0);

    MakeFrame();
    ASSERT_EQ(tasksNr, 0);
    checkForUpdates_state = false;
    frame->WriteSettingToFile();
    frame->AddTaskAndStartTimeCounter();
    CloseFrame();

    for (const char* name : {"tasks.txt", "config.ini"}) {
        struct stat st;
        EXPECT_TRUE(lstat(dir.file(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << name;
    }
    EXPECT_EQ(ReadFile(dir.file("data/tasks.txt")),
              tasksfile::TasksFileText(ltasks, 2, selectedRow_in_grid));
    EXPECT_NE(ReadFile(dir.file("data/config.ini")).find("CheckForUpdates 0"), std::string::npos);
}

TEST_F(TasksFileWindow, ADescriptionHoldingANulByteIsShownWhole)
{
    // A damaged or hand-made file may hold a NUL byte in a text. A text box
    // or label ends its text there, or shows none of it; saving what the box
    // then showed would lose the rest.
    task t = MakeStopwatch(3, STATUS_PAUSED, LocalMoment(2024, 3, 5, 9, 7, 3));
    t.description = "before~after";
    std::string line = tasksfile::TaskRecordLine(t);
    line[line.find('~')] = '\0';
    WriteFile(dir.file("tasks.txt"), "[SELECTION]$$#0$$#\r\n" + line + "\r\n");

    MakeFrame();
    ASSERT_EQ(tasksNr, 0);
    const wxString shown = wxString::FromUTF8("before\xEF\xBF\xBD" "after");
    EXPECT_EQ(frame->TextCtrl1->GetValue(), shown);
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 4), shown);
    EXPECT_EQ(ltasks[0].description, shown);
}
