/*
 * Covers how the main frame reads and writes its tasks file and config file, through real files in
 * the fixture's folder. Each test writes the files by hand and builds the frame with MakeFrame. It
 * then drives writes through AddTaskAndStartTimeCounter, WriteListWithTasksInFile or CloseFrame
 * and compares bytes with what tasksfile::TasksFileText produces for ltasks. Message boxes are
 * expected with wxTEST_DIALOG and recorded in a SeenMessage, so any box not wrapped that way fails
 * the test. Start must never rewrite the file. Unusable or overflowing contents are kept aside
 * under a numbered ".unreadable" name before the first write replaces them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <dirent.h>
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

// Empty fixture that only groups these tests under one name.
class TasksFileWindow : public FrameTest
{
};

TEST_F(TasksFileWindow, StartLoadsTheFileWithoutRewritingItAndCloseWritesIt)
{
    const time_t created = LocalMoment(2024, 3, 5, 9, 7, 3);
    // Ids 3, 8 and 12 are not consecutive. The checks below show they are kept as stored, and that
    // tasksNr is the last index (2 for three tasks).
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
    // The selection line names row 1, and the frame selects that row rather than the last one
    // loaded.
    EXPECT_EQ(selectedRow_in_grid, 1) << "the saved row wins over the last one";
    // Start only reads: the LF text is byte for byte unchanged.
    EXPECT_EQ(ReadFile(path), text);

    CloseFrame();
    // Close writes the codec's own text for the same three tasks and selected row 1, which need
    // not match the LF text written by hand.
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(stored, 3, 1));
}

TEST_F(TasksFileWindow, StartRemovesOnlyTheTemporariesThatKilledWritesLeft)
{
    // A person's files that merely look like temporaries stay.
    const std::vector<std::string> theirs = {"tasks.txt.new-2024-06", "tasks.txt.new-4242-0",
                                             "config.ini.new"};
    for (const std::string& name : theirs)
        WriteFile(dir.file(name), "mine");
    // These two names have the form of the program's own temporaries, and start removes them. The
    // three names above merely resemble temporaries and must stay.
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
        const FileSizeLimit limit(text.size(), SIG_DFL);
        wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    }
    // The box names the file and the system's error text.
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("File too large"), std::string::npos) << seen.text;
    // A failed save leaves the old bytes and no temporary behind.
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"}) << "a temporary was left";

    CloseFrame();
    // Two tasks are written at close: the loaded one and the one whose save failed.
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, 2, selectedRow_in_grid));
}

TEST_F(TasksFileWindow, ASaveThatFailsIsToldOnceNamingTheFileAndTheReason)
{
    // The tasks file is a link onto a drive that is not there: the writes
    // fail whoever runs them.
    const std::string path = dir.file("tasks.txt");
    // The link points into a folder that does not exist, so every write through it fails with no
    // such file or directory.
    ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
    MakeFrame();
    // tasksNr -1 means the table is empty: the dangling link gave no task.
    EXPECT_EQ(tasksNr, -1);

    SeenMessage seen;
    wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("No such file or directory"), std::string::npos) << seen.text;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    // The failed save does not undo the add.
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
    // Nothing is saved before the close, so the close makes the first failing write and must show
    // the box itself.
    PutTasks({MakeStopwatch(1, STATUS_PAUSED, time(nullptr))});
    SeenMessage seen;
    wxTEST_DIALOG(CloseFrame(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
}

// ---- a tasks file that gives no task --------------------------------------

namespace
{
// One kind of tasks file that yields no task.
struct StoredFile
{
    const char* name;
    // Puts the file at `path`; returns what must survive of it (its text,
    // or the name of a file inside when it is a folder).
    std::function<std::string(const std::string& path)> make;
    // True when start must tell the user and keep the file aside under a new name; false when
    // there is nothing to keep.
    bool unreadable;
};

// gtest uses this to print the parameter by its name in failure messages.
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

bool IsThere(const std::string& path)
{
    struct stat st;
    // lstat is used so a dangling link or a named pipe counts as present without being followed or
    // opened.
    return lstat(path.c_str(), &st) == 0;
}

// The text of a regular file; what is no such file (a named pipe would
// keep the reader waiting) reads as a mark.
std::string RegularFileText(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? ReadFile(path) : "<no file>";
}

// The first five cases hold something that is not a task and must be kept aside. The last three
// hold nothing worth keeping (no bytes, only a selection line, only blank lines) and are treated
// as an empty table.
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
    // A file already at the first kept name. The new copy must skip it, so it is expected at
    // ".unreadable-2".
    const std::string older = path + ".unreadable";
    WriteFile(older, "an older unreadable file");
    const std::string kept = path + ".unreadable-2";
    const std::string survivor = c.make(path);

    SeenMessage seen;
    if (c.unreadable) {
        wxTEST_DIALOG(MakeFrame(), ExpectMessage(&seen));
        // The box names the tasks file and the kept copy, each followed by a newline.
        EXPECT_NE(seen.text.find(path + "\n"), std::string::npos) << seen.text;
        EXPECT_NE(seen.text.find(kept + "\n"), std::string::npos) << seen.text;
    } else {
        MakeFrame();
    }
    EXPECT_EQ(tasksNr, -1);

    // The first write of the run: a stopwatch is added.
    frame->AddTaskAndStartTimeCounter();
    ASSERT_EQ(tasksNr, 0);
    // The first write holds just the added stopwatch.
    const std::string written = tasksfile::TasksFileText(ltasks, 1, selectedRow_in_grid);
    EXPECT_EQ(ReadFile(path), written);
    EXPECT_EQ(RegularFileText(older), "an older unreadable file") << "a kept copy is never replaced";
    if (!c.unreadable) {
        EXPECT_FALSE(IsThere(kept)) << "nothing to keep";
    } else if (c.name == std::string("a folder")) {
        EXPECT_TRUE(IsFolder(kept));
        EXPECT_EQ(ReadFile(kept + "/" + survivor), "kept");
    } else if (c.name == std::string("a named pipe")) {
        struct stat st;
        EXPECT_TRUE(lstat(kept.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else {
        EXPECT_EQ(RegularFileText(kept), survivor) << "kept as it was";
    }

    // Told once: later writes and the close show nothing.
    frame->AddTaskAndStartTimeCounter();
    CloseFrame();
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, 2, selectedRow_in_grid));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTasksFile, ::testing::ValuesIn(kStoredFiles),
                         [](const ::testing::TestParamInfo<StoredFile>& i) {
                             // gtest test names take only letters, digits and underscores, so the
                             // case name is reduced to its letters and digits; for example "a
                             // named pipe" becomes "anamedpipe".
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 if (isalnum(static_cast<unsigned char>(*p)))
                                     n += *p;
                             return n;
                         });

TEST_F(TasksFileWindow, AKeptCopyTakesTheFirstNameThatNothingHas)
{
    // Names taken by a folder that holds something, an empty folder, a
    // link to nothing: the copy goes to the first name that none of them
    // has, and the save goes on.
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "not a task\r\n");
    ASSERT_EQ(mkdir((path + ".unreadable").c_str(), 0755), 0);
    WriteFile(path + ".unreadable/notes.txt", "mine");
    ASSERT_EQ(mkdir((path + ".unreadable-2").c_str(), 0755), 0);
    // A link to nothing still holds the name: ".unreadable" is a full folder, "-2" an empty folder
    // and "-3" this dangling link, so the copy goes to "-4".
    ASSERT_EQ(symlink("gone", (path + ".unreadable-3").c_str()), 0);
    const std::string kept = path + ".unreadable-4";
    SeenMessage told;
    wxTEST_DIALOG(MakeFrame(), ExpectMessage(&told));
    EXPECT_NE(told.text.find(kept + "\n"), std::string::npos) << told.text;

    frame->AddTaskAndStartTimeCounter();
    EXPECT_EQ(ReadFile(kept), "not a task\r\n");
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, 1, selectedRow_in_grid));
    EXPECT_EQ(ReadFile(path + ".unreadable/notes.txt"), "mine");
    EXPECT_TRUE(IsFolder(path + ".unreadable-2"));
    // The five entries are tasks.txt, the three names taken beforehand, and the kept copy.
    EXPECT_EQ(dir.Entries().size(), 5u);
    CloseFrame();
}

TEST_F(TasksFileWindow, WhatTheTableCannotHoldIsKeptAsideBeforeTheFirstWrite)
{
    // The table takes 100 tasks and no line that is not one: before the
    // first write would drop the rest, the file as it was is kept aside,
    // and the user is told once what it holds that the table does not.
    const time_t created = LocalMoment(2024, 3, 5, 9, 7, 3);
    // Stopwatch record lines with ids from through from + count - 1, each ended by CRLF.
    const auto records = [created](int from, int count) {
        std::string text;
        for (int id = from; id < from + count; ++id)
            text += tasksfile::TaskRecordLine(MakeStopwatch(id, STATUS_PAUSED, created)) + "\r\n";
        return text;
    };
    std::string notes;
    for (int i = 0; i < 51; ++i)
        notes += "note " + std::to_string(i) + "\r\n";
    // loaded is how many tasks the table takes, past how many records lie beyond the limit of 100,
    // and other how many lines are no task.
    const struct {
        const char* name;
        std::string text;
        int loaded, past, other;
        bool olderCopy;  // a copy kept by an earlier start is there
    } cases[] = {
        {"150 records", records(1, 150), 100, 50, 0, false},
        {"a record and 51 lines of other text", records(1, 1) + notes, 1, 0, 51, true},
        {"101 records and other text between them",
         records(1, 50) + "Tea, 5 minutes\r\n" + records(51, 51) + "call Ana\r\n", 100, 1, 2, false},
        {"100 records, selection lines and blank lines",
         "[SELECTION]$$#3$$#\r\n" + records(1, 100) + "\r\n \r\n[SELECTION]$$#4$$#\r\n", 100, 0, 0,
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round closes the previous frame, resets program state and uses its own folder, with
        // fake.exePath pointed there so the tasks file read is folder/tasks.txt.
        CloseFrame();
        ResetProgramState();
        const std::string folder = dir.file("case" + std::to_string(++n));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        fake.exePath = folder + "/velmora";
        const std::string path = folder + "/tasks.txt";
        WriteFile(path, c.text);
        if (c.olderCopy)
            WriteFile(path + ".unreadable", "older");
        const std::string kept = path + (c.olderCopy ? ".unreadable-2" : ".unreadable");
        // A copy is kept only when something would be dropped.
        const bool drops = c.past + c.other > 0;

        if (drops) {
            SeenMessage seen;
            wxTEST_DIALOG(MakeFrame(), ExpectMessage(&seen));
            EXPECT_NE(seen.text.find(path + "\n"), std::string::npos) << seen.text;
            EXPECT_NE(seen.text.find(kept + "\n"), std::string::npos) << seen.text;
            EXPECT_NE(seen.text.find("Tasks past the limit of 100: " + std::to_string(c.past) + "\n"),
                      std::string::npos)
                << seen.text;
            EXPECT_NE(seen.text.find("Lines that are no task: " + std::to_string(c.other) + "\n"),
                      std::string::npos)
                << seen.text;
            EXPECT_TRUE(seen.style & wxICON_WARNING);
        } else {
            MakeFrame();
        }
        // tasksNr is the last index, so one more gives the number loaded.
        EXPECT_EQ(tasksNr + 1, c.loaded);
        EXPECT_EQ(ReadFile(path), c.text) << "nothing is written at start";

        frame->WriteListWithTasksInFile();
        EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, c.loaded, selectedRow_in_grid));
        if (drops) {
            EXPECT_TRUE(ReadFile(kept) == c.text) << "the file as it was is not at " << kept;
        } else {
            EXPECT_FALSE(IsThere(kept));
        }
        // Kept once: the file written now is the program's own.
        frame->WriteListWithTasksInFile();
        CloseFrame();
        std::vector<std::string> want = {"tasks.txt"};
        if (drops)
            want.push_back(kept.substr(folder.size() + 1));
        if (c.olderCopy)
            want.push_back("tasks.txt.unreadable");
        std::vector<std::string> got;
        // Entries starting with a dot are skipped, which leaves out "." and "..".
        if (DIR* d = opendir(folder.c_str())) {
            while (const dirent* e = readdir(d))
                if (e->d_name[0] != '.')
                    got.push_back(e->d_name);
            closedir(d);
        }
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        if (c.olderCopy) {
            EXPECT_EQ(ReadFile(path + ".unreadable"), "older");
        }
    }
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
    // Set before the config write, so "CheckForUpdates 0" in the linked target shows the write
    // went through the link.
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
    // The marker is replaced by a NUL byte inside the record line, so the file holds a description
    // with a NUL in its middle.
    line[line.find('~')] = '\0';
    WriteFile(dir.file("tasks.txt"), "[SELECTION]$$#0$$#\r\n" + line + "\r\n");

    MakeFrame();
    ASSERT_EQ(tasksNr, 0);
    // The text expected everywhere: "before" and "after" with these bytes in place of the NUL, so
    // no part of the description is cut off.
    const wxString shown = wxString::FromUTF8("before\xEF\xBF\xBD" "after");
    EXPECT_EQ(frame->TextCtrl1->GetValue(), shown);
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 4), shown);
    // The task record holds the same shown text as the boxes, so a later save writes what the user
    // saw.
    EXPECT_EQ(ltasks[0].description, shown);
}
