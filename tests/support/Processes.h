#ifndef VELMORA_TESTS_PROCESSES_H
#define VELMORA_TESTS_PROCESSES_H

// Real Velmora processes started from a copy of build/velmora in a test's
// own folder, and the X tools that look at their windows.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Output of a shell command line.
std::string Shell(const std::string& cmd);
// Polls `done` (without dispatching GUI events) for up to `ms` milliseconds.
bool WaitFor(const std::function<bool()>& done, int ms);
// The visible main window of `pid` ("" when there is none). The tray icon's
// small window, also named after the program, does not count.
std::string VisibleWindow(pid_t pid);
// The visible window of `pid` titled `title` ("" when none).
std::string WindowTitled(pid_t pid, const std::string& title);
// Closes `window` as its close box does (the window manager's close).
void CloseWithCloseBox(const std::string& window);
// What `pid` is doing, for a failure message: each thread's state and the
// kernel function it waits in, and the titles of its windows.
std::string ProcessState(pid_t pid);

class AppProcesses
{
public:
    // Copies the program into `folder`; its data files live there.
    explicit AppProcesses(const std::string& folder);
    ~AppProcesses();  // kills what is still running

    // Starts one instance. `pathFirst`: a folder put first on PATH. `env`:
    // changes to its environment, "NAME=value" to set one, "NAME" to unset.
    pid_t Start(const std::string& pathFirst = "", const std::vector<std::string>& env = {});
    // Waits for `pid` to end; false when it did not within `ms`.
    bool WaitExit(pid_t pid, int ms, int* status = nullptr);
    // Does `step` (a close, a menu choice) and waits for `pid` to end,
    // doing it again every few seconds: a window manager or a loaded
    // display may drop one request. False when `pid` still runs after `ms`.
    bool RepeatUntilExit(pid_t pid, const std::function<void()>& step, int ms, int* status = nullptr);
    void Kill(pid_t pid);

    std::string folder;

private:
    std::string runtime_;
    std::vector<pid_t> started_;
};

#endif
