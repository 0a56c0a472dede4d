// Two real processes: the second start brings the first window forward and
// ends; a killed first instance leaves no lock behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "support/GuiSupport.h"
#include "support/Processes.h"

TEST(SingleInstance, SecondStartRaisesTheFirstAndEndsWithoutAWindow)
{
    TempDir dir;
    AppProcesses app(dir.path());
    const pid_t first = app.Start();
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(first)).empty(); }, 10000));
    // The window manager may not have taken the window in yet when it first
    // shows; a request it ignored then is asked again.
    bool minimised = false;
    for (int attempt = 0; attempt < 10 && !minimised; ++attempt) {
        Shell("xdotool windowminimize " + window);
        minimised = WaitFor([&] { return VisibleWindow(first).empty(); }, 1000);
    }
    ASSERT_TRUE(minimised) << "not minimised";

    const pid_t second = app.Start();
    bool secondHadWindow = false;
    ASSERT_TRUE(WaitFor([&] {
        secondHadWindow = secondHadWindow || !VisibleWindow(second).empty();
        return waitpid(second, nullptr, WNOHANG) == second;
    }, 10000));
    EXPECT_FALSE(secondHadWindow);
    EXPECT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 5000))
        << "the first window did not come back";
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first instance must go on";
    EXPECT_NE(access(dir.file("tasks.txt").c_str(), F_OK), 0) << "nothing is written";
}

TEST(SingleInstance, KilledFirstInstanceLeavesNoLockBehind)
{
    TempDir dir;
    AppProcesses app(dir.path());
    const pid_t first = app.Start();
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000));
    app.Kill(first);
    const pid_t again = app.Start();
    EXPECT_TRUE(WaitFor([&] { return !VisibleWindow(again).empty(); }, 10000));
    EXPECT_EQ(waitpid(again, nullptr, WNOHANG), 0);
}
