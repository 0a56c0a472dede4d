/*
 * Drives real program instances for tests. Shell runs a command line through popen and returns its
 * output with trailing newlines and spaces cut; the window helpers call xdotool through it, and
 * CloseWithCloseBox speaks to the X server directly. AppProcesses copies the executable into a
 * test folder and starts instances whose runtime and config folders lie in that folder. Each pid
 * Start returns stays in started_ until WaitExit sees it end or Kill reaps it, and the destructor
 * kills whatever is left. WaitFor polls every 50 ms, and RepeatUntilExit builds on WaitExit.
 */
#include "support/Processes.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <X11/Xlib.h>

std::string Shell(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    // Only the end is trimmed: "  42 \n" gives "  42".
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    // With ms of 0 or less only the final check runs; that final check also catches a condition
    // met during the last sleep.
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        usleep(50 * 1000);
    }
    return done();
}

// The grep keeps windows whose width has at least three digits, 100 pixels or more; the first
// match is printed and the loop stops, so the result holds one id at most.
std::string WindowTitled(pid_t pid, const std::string& title)
{
    // xdotool matches names without regard to case: the tray icon's tooltip,
    // named "velmora" and as wide as a window, shows when the pointer rests
    // where the icon comes. The name is compared as it is.
    return Shell("for w in $(xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                 " --name '^" + title + "$' 2>/dev/null); do "
                 "  [ \"$(xdotool getwindowname $w)\" = '" + title + "' ] && "
                 "  xdotool getwindowgeometry $w | grep -q 'Geometry: [0-9][0-9][0-9]' && echo $w && break; "
                 "done");
}

std::string VisibleWindow(pid_t pid)
{
    return WindowTitled(pid, "Velmora");
}

void CloseWithCloseBox(const std::string& window)
{
    // The request a close box sends: the window manager asks the window to
    // close (WM_DELETE_WINDOW). Unlike a key press, it does not depend on
    // which window has the focus on a loaded display.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The id is read as a decimal number; an empty string makes std::stoul throw.
    event.xclient.window = static_cast<Window>(std::stoul(window));
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager or the like: always honoured
    // Sent to the root window with the redirect mask, the message reaches the window manager,
    // which then closes the window.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XCloseDisplay(display);
}

std::string ProcessState(pid_t pid)
{
    const std::string p = std::to_string(pid);
    // For each thread, fields 2 and 3 of its stat file are the command name in parentheses and the
    // state letter; wchan names the kernel function it sleeps in.
    return Shell("for t in /proc/" + p + "/task/*; do "
                 "  echo \"thread $(basename $t) $(cut -d' ' -f2,3 $t/stat) in $(cat $t/wchan)\"; done; "
                 "for w in $(xdotool search --all --pid " + p + " 2>/dev/null); do "
                 "  echo \"window $w '$(xdotool getwindowname $w)'\"; done 2>&1");
}

AppProcesses::AppProcesses(const std::string& f) : folder(f)
{
    // A failed copy is only reported; later starts then fail to exec.
    if (system(("cp '" VELMORA_EXE "' '" + folder + "/velmora'").c_str()) != 0)
        fprintf(stderr, "cannot copy the program\n");
    runtime_ = folder + "/.runtime";
    // Owner-only, as a runtime folder must be.
    mkdir(runtime_.c_str(), 0700);
}

AppProcesses::~AppProcesses()
{
    for (pid_t p : started_)
        Kill(p);
}

pid_t AppProcesses::Start(const std::string& pathFirst, const std::vector<std::string>& env)
{
    const std::string exe = folder + "/velmora";
    // The child sets its environment and execs; only the parent reaches push_back.
    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        if (!pathFirst.empty()) {
            const char* path = getenv("PATH");
            // When PATH is unset, the new folder goes before /usr/bin:/bin.
            setenv("PATH", (pathFirst + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        }
        for (const std::string& change : env) {
            // The first '=' splits: "A=b=c" sets A to "b=c".
            const size_t eq = change.find('=');
            if (eq == std::string::npos)
                unsetenv(change.c_str());
            else
                setenv(change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), 1);
        }
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    started_.push_back(pid);
    return pid;
}

bool AppProcesses::WaitExit(pid_t pid, int ms, int* status)
{
    int st = 0;
    // WNOHANG lets WaitFor poll; a reaped pid is taken out of started_ so the destructor does not
    // kill a pid that may have been reused.
    const bool ended = WaitFor([&] { return waitpid(pid, &st, WNOHANG) == pid; }, ms);
    if (ended) {
        started_.erase(std::remove(started_.begin(), started_.end(), pid), started_.end());
        if (status)
            *status = st;
    }
    return ended;
}

bool AppProcesses::RepeatUntilExit(pid_t pid, const std::function<void()>& step, int ms, int* status)
{
    // With ms 10000 the waits are 3000, 3000, 3000 and 1000 ms, each one after a fresh step: four
    // steps in all.
    const int every = 3000;
    for (int waited = 0; waited < ms; waited += every) {
        step();
        if (WaitExit(pid, std::min(every, ms - waited), status))
            return true;
    }
    return false;
}

void AppProcesses::Kill(pid_t pid)
{
    // SIGKILL cannot be caught; the blocking waitpid then reaps the child so it leaves no zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    started_.erase(std::remove(started_.begin(), started_.end(), pid), started_.end());
}
