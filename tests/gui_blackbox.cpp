// The program as a user runs it: build/velmora started from its own folder
// with a tasks file, closed with the close box.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "support/GuiSupport.h"
#include "support/Processes.h"

namespace
{
std::string Code(time_t m)
{
    struct tm lt;
    localtime_r(&m, &lt);
    char buf[64];
    snprintf(buf, sizeof buf, "%d*%d*%d*%d*%d*%d*", lt.tm_mday, lt.tm_mon + 1, lt.tm_year + 1900,
             lt.tm_hour, lt.tm_min, lt.tm_sec);
    return buf;
}

// One record line of the tasks file; `fields` maps field numbers (1-38) to
// their text, every other field is "0" (or empty for the texts).
std::string Record(const std::map<int, std::string>& fields)
{
    static const std::set<int> texts = {11, 13, 21, 25, 26, 28, 36, 38};
    std::string line;
    for (int f = 1; f <= 38; ++f) {
        auto it = fields.find(f);
        line += it != fields.end() ? it->second : (texts.count(f) ? "" : "0");
        line += "$$#";
    }
    return line;
}

std::string Fake(const std::string& dir, const std::string& name, const std::string& log)
{
    const std::string path = dir + "/" + name;
    WriteFile(path, "#!/bin/sh\necho \"" + name + " $*\" >> '" + log + "'\n");
    chmod(path.c_str(), 0755);
    return path;
}
}  // namespace

TEST(BlackBox, ClosingWritesTheTableItReadBackWithCrLf)
{
    TempDir dir;
    const time_t t = time(nullptr);
    const std::string c = Code(t - 7200), s = Code(t - 3600);
    const std::vector<std::string> lines = {
        "[SELECTION]$$#1$$#",
        Record({{1, "3"}, {2, c}, {3, s}, {4, s}, {5, s}, {6, "1"}, {7, "2"}, {8, "75"}, {9, "75"},
                {11, "Întâlnire ședință"}}),
        Record({{1, "8"}, {2, c}, {3, s}, {4, s}, {5, s}, {6, "1"}, {7, "0"}, {8, "12"}, {9, "12"},
                {11, "two<;<*nl>;>lines"}}),
        Record({{1, "12"}, {2, c}, {3, s}, {4, c}, {5, s}, {6, "2"}, {7, "0"}, {10, "3600"},
                {11, "finished"}, {27, "1"}, {28, "echo never"}}),
        Record({{1, "13"}, {2, c}, {3, Code(t + 600)}, {4, c}, {5, s}, {6, "2"}, {7, "2"},
                {8, "500"}, {9, "500"}, {10, "900"}}),
    };
    std::string lf, crlf;
    for (const std::string& l : lines) {
        lf += l + "\n";
        crlf += l + "\r\n";
    }
    WriteFile(dir.file("tasks.txt"), lf);

    AppProcesses app(dir.path());
    const pid_t pid = app.Start();
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(pid)).empty(); }, 10000));
    sleep(2);
    EXPECT_EQ(ReadFile(dir.file("tasks.txt")), lf) << "start-up must not write the file";
    ASSERT_TRUE(app.RepeatUntilExit(pid, [&] { CloseWithCloseBox(window); }, 15000))
        << "the close box did not end the program\n" << ProcessState(pid);
    EXPECT_EQ(ReadFile(dir.file("tasks.txt")), crlf);
}

TEST(BlackBox, TimerRunsItsCommandOpensItsLinkLocksAndIsStoredFinished)
{
    TempDir dir;
    const std::string bin = dir.file("bin");
    mkdir(bin.c_str(), 0755);
    const std::string log = dir.file("calls.log");
    for (const char* tool : {"xdg-open", "systemctl", "loginctl"})
        Fake(bin, tool, log);

    // Due some seconds after the start: a timer whose moment passed before
    // the program's first pass never fires, and a loaded machine can take
    // a few seconds to start it.
    const time_t t = time(nullptr);
    const std::string fired = dir.file("fired.txt");
    WriteFile(dir.file("tasks.txt"),
              Record({{1, "0"}, {2, Code(t - 60)}, {3, Code(t + 6)}, {4, Code(t - 60)},
                      {5, Code(t + 6)}, {6, "2"}, {7, "1"}, {9, "63"}, {10, "63"},
                      {11, "black box"}, {27, "1"}, {28, "echo fired > '" + fired + "'"},
                      {29, "1"}, {31, "1"}, {35, "1"}, {36, "https://example.invalid/page"}}) +
                  "\r\n");

    AppProcesses app(dir.path());
    const pid_t pid = app.Start(bin);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(pid)).empty(); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return access(fired.c_str(), F_OK) == 0; }, 15000))
        << "the command line did not run";
    EXPECT_EQ(ReadFile(fired), "fired\n");
    EXPECT_TRUE(WaitFor([&] { return !WindowTitled(pid, "Command/ commands execution report").empty(); },
                        5000));
    EXPECT_TRUE(WaitFor([&] { return ReadFile(log).find("loginctl lock-session") != std::string::npos; },
                        5000));
    EXPECT_NE(ReadFile(log).find("xdg-open https://example.invalid/page"), std::string::npos);
    EXPECT_EQ(ReadFile(log).find("systemctl"), std::string::npos);

    ASSERT_TRUE(app.RepeatUntilExit(pid, [&] { CloseWithCloseBox(window); }, 15000)) << ProcessState(pid);
    const std::string stored = ReadFile(dir.file("tasks.txt"));
    // Fields 7 (status) and 9 (stage) of a finished timer are 0.
    std::vector<std::string> fields;
    for (size_t at = 0, next; (next = stored.find("$$#", at)) != std::string::npos; at = next + 3)
        fields.push_back(stored.substr(at, next - at));
    ASSERT_GE(fields.size(), 38u) << stored;
    const size_t first = fields[0].rfind("[SELECTION]", 0) == 0 ? 2 : 0;
    EXPECT_EQ(fields[first + 5], "2");
    EXPECT_EQ(fields[first + 6], "0");
    EXPECT_EQ(fields[first + 8], "0");
}

TEST(BlackBox, ASettingsFileThatIsNoFileStartsWithTheDefaults)
{
    // A folder once ended the start with an uncaught exception, a named pipe
    // kept it waiting in open() for ever. Now the start tells that it will
    // be kept aside, and a run that saves no settings leaves it where it is.
    for (const char* kind : {"folder", "pipe"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const std::string config = dir.file("config.ini");
        ASSERT_EQ(kind == std::string("folder") ? mkdir(config.c_str(), 0755)
                                                : mkfifo(config.c_str(), 0644),
                  0);

        AppProcesses app(dir.path());
        const pid_t pid = app.Start();
        std::string window;
        EXPECT_TRUE(WaitFor([&] { return !(window = VisibleWindow(pid)).empty(); }, 10000))
            << "no window";
        if (window.empty())
            continue;
        std::string box;
        EXPECT_TRUE(WaitFor([&] { return !(box = WindowTitled(pid, "Alert")).empty(); }, 10000))
            << "no box";
        if (!box.empty()) {
            CloseWithCloseBox(box);
            EXPECT_TRUE(WaitFor([&] { return WindowTitled(pid, "Alert").empty(); }, 10000));
        }
        int status = -1;
        ASSERT_TRUE(app.RepeatUntilExit(pid, [&] { CloseWithCloseBox(window); }, 15000, &status))
            << ProcessState(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        struct stat st;
        EXPECT_TRUE(lstat(config.c_str(), &st) == 0 &&
                    (kind == std::string("folder") ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode)));
    }
}
