// Processes, sound and the event loop: the parts of the Linux platform that
// wait while the GUI goes on.
#include "platform/LinuxPlatform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glib-unix.h>

#include <algorithm>
#include <cerrno>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/SoundOutput.h"

namespace platform
{

namespace
{
// argv as the NUL-terminated array wxExecute takes.
struct Argv
{
    explicit Argv(const std::vector<std::string>& args)
    {
        for (const std::string& a : args)
            ptrs.push_back(a.c_str());
        ptrs.push_back(nullptr);
    }
    std::vector<const char*> ptrs;
};

// The lines of a command's output as raw bytes: the output is whatever it
// wrote, and a byte that is not UTF-8 must not cost the lines after it (the
// report decides how to show it). A line ends at LF, CR LF or a lone CR; a
// last line without its end counts when it is not empty.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The bytes a UTF-8 character that starts with `lead` has; 1 for a byte that
// starts none.
size_t Utf8Length(unsigned char lead)
{
    return lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? (lead < 0xF0 ? 3 : 1) : lead >= 0xC0 ? 2 : 1;
}

// One output stream of a running command, read from a non-blocking pipe as
// it comes. Its first kCommandOutputKept bytes are kept; the rest is read,
// so the command is never held up, and only counted.
class Capture
{
public:
    explicit Capture(int fd) : fd_(fd) {}
    ~Capture() { End(); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Reads what the pipe holds, `budget` bytes at most. True when it is
    // drained for now: nothing more waits, or the stream has ended.
    bool Read(size_t budget)
    {
        char buf[64 * 1024];
        while (fd_ >= 0 && budget > 0) {
            const ssize_t n = read(fd_, buf, std::min(sizeof buf, budget));
            if (n > 0) {
                Take(buf, static_cast<size_t>(n));
                budget -= static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return true;
            } else {
                End();  // the end of the stream, or an error that ends it
            }
        }
        return fd_ < 0;
    }
    // The pipe it reads; -1 once the stream has ended.
    int Fd() const { return fd_; }
    // The kept lines, and the bytes left out.
    void Finish(std::vector<std::string>& lines, uint64_t& leftOut)
    {
        End();
        if (total_ > kept_.size()) {
            // A character cut through by the limit is left out whole.
            for (size_t back = 1; back <= 4 && back <= kept_.size(); ++back) {
                const unsigned char c = static_cast<unsigned char>(kept_[kept_.size() - back]);
                if ((c & 0xC0) != 0x80) {
                    if (Utf8Length(c) > back)
                        kept_.resize(kept_.size() - back);
                    break;
                }
            }
        }
        leftOut = total_ - kept_.size();
        lines = SplitLines(kept_);
        kept_.clear();
        kept_.shrink_to_fit();
    }

private:
    void Take(const char* data, size_t n)
    {
        total_ += n;
        if (kept_.size() < kCommandOutputKept)
            kept_.append(data, std::min(n, kCommandOutputKept - kept_.size()));
    }
    void End()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    int fd_;
    std::string kept_;
    uint64_t total_ = 0;
};

// A pipe whose ends the child does not inherit; the read end does not block.
bool MakePipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // Room for a step's worth, so a fast writer is not held between steps.
    fcntl(fds[0], F_SETPIPE_SZ, static_cast<int>(kCommandOutputKept));
    return true;
}

// What one reading step may take from a stream: all that its pipe can hold,
// so the step after the command's end takes all that is left.
size_t StepBudget(int fd)
{
    const int size = fcntl(fd, F_GETPIPE_SZ);
    return std::max<size_t>(kCommandOutputKept, size > 0 ? static_cast<size_t>(size) : 0);
}

// Runs `step` in an event loop of its own, nested in whatever runs now (as
// WaitDispatching does), until it gives true: once at the start, then each
// time one of the two streams has something or has ended, and when the
// command `pid` ends. Nothing else wakes it.
class CommandWait
{
public:
    CommandWait(pid_t pid, const Capture& out, const Capture& err, std::function<bool()> step)
        : streams_{&out, &err}, step_(std::move(step))
    {
        if (step_())
            return;
        for (int i = 0; i < 2; ++i)
            if (streams_[i]->Fd() >= 0)
                sources_[i] = g_unix_fd_add(streams_[i]->Fd(),
                                            static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                            &CommandWait::OnReady, this);
        ended_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (ended_ >= 0)
            sources_[2] = g_unix_fd_add(ended_, G_IO_IN, &CommandWait::OnReady, this);
        else
            sources_[2] = g_timeout_add(100, &CommandWait::OnTimeout, this);  // a kernel without them
        loop_.Run();
    }
    ~CommandWait()
    {
        for (guint& id : sources_)
            if (id != 0)
                g_source_remove(id);
        if (ended_ >= 0)
            close(ended_);
    }
    CommandWait(const CommandWait&) = delete;
    CommandWait& operator=(const CommandWait&) = delete;

private:
    static gboolean OnReady(gint, GIOCondition, gpointer self)
    {
        static_cast<CommandWait*>(self)->Step();
        return G_SOURCE_CONTINUE;
    }
    static gboolean OnTimeout(gpointer self)
    {
        static_cast<CommandWait*>(self)->Step();
        return G_SOURCE_CONTINUE;
    }
    void Step()
    {
        if (done_)
            return;
        done_ = step_();
        // A stream that has ended is watched no more (its pipe is closed).
        for (int i = 0; i < 2; ++i)
            if (sources_[i] != 0 && (done_ || streams_[i]->Fd() < 0)) {
                g_source_remove(sources_[i]);
                sources_[i] = 0;
            }
        if (done_ && sources_[2] != 0) {
            g_source_remove(sources_[2]);
            sources_[2] = 0;
        }
        if (done_ && loop_.IsRunning())
            loop_.Exit();
    }

    const Capture* streams_[2];
    std::function<bool()> step_;
    wxGUIEventLoop loop_;
    guint sources_[3] = {0, 0, 0};  // the two streams, the command's end
    int ended_ = -1;                // readable once the command has ended
    bool done_ = false;
};
}  // namespace

CommandResult LinuxPlatform::RunAndCapture(const std::vector<std::string>& argv)
{
    CommandResult result;
    if (argv.empty())
        return result;
    // The system would take only the text before a NUL: another command
    // than the one asked for. Such a command cannot be started.
    for (const std::string& a : argv)
        if (a.find('\0') != std::string::npos)
            return result;

    int out[2], err[2];
    if (!MakePipe(out))
        return result;
    if (!MakePipe(err)) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    // The command starts with every signal as the system sets it, whatever
    // this process ignores or blocks.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // Nothing else of ours goes along (the single-instance lock included).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    Argv args(argv);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, args.ptrs[0], &actions, &attr, const_cast<char* const*>(args.ptrs.data()),
                                    environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    close(err[1]);
    Capture outCapture(out[0]), errCapture(err[0]);
    if (failed)
        return result;
    const size_t outBudget = StepBudget(out[0]), errBudget = StepBudget(err[0]);

    // Each step reads what has come, a bounded amount, when something has
    // (CommandWait); once the command has ended, a last step takes what it
    // left in the pipes. Whatever it left
    // running and still writing is not waited for.
    bool ended = false, done = false;
    const auto step = [&] {
        if (done)
            return true;
        const bool endedBefore = ended;
        if (!ended) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                ended = true;
                result.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
            } else if (r < 0 && errno != EINTR) {
                ended = true;  // reaped elsewhere: its code is not known
            }
        }
        const bool outDrained = outCapture.Read(outBudget);
        const bool errDrained = errCapture.Read(errBudget);
        done = ended && ((outDrained && errDrained) || endedBefore);
        return done;
    };
    if (wxTheApp) {
        const CommandWait waiting(pid, outCapture, errCapture, step);
    } else {
        WaitDispatching(step);
    }
    outCapture.Finish(result.out, result.outLeftOut);
    errCapture.Finish(result.err, result.errLeftOut);
    return result;
}

bool LinuxPlatform::Spawn(const std::vector<std::string>& argv, const std::string& workdir)
{
    if (argv.empty())
        return false;
    Argv args(argv);
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    // The child changes into the folder by the toolkit's file-name
    // conversion, so the same conversion keeps every byte of its name.
    if (!workdir.empty())
        env.cwd = wxString(workdir.c_str(), *wxConvFileName);
    return wxExecute(args.ptrs.data(), wxEXEC_ASYNC, nullptr, &env) > 0;
}

void WaitDispatching(const std::function<bool()>& done)
{
    if (done())
        return;
    if (!wxTheApp) {
        while (!done())
            wxMilliSleep(5);
        return;
    }
    // An event loop of its own, nested in whatever runs now: unlike a yield,
    // which refuses to run inside another, it dispatches at any depth.
    wxGUIEventLoop loop;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() && loop.IsRunning())
            loop.Exit();
    });
    poll.Start(5);
    loop.Run();
}

void LinuxPlatform::Beep(int hz, int ms)
{
    // Each tone has its own device, so a tone that starts while another
    // sounds (a timer firing during a beep) does not cut the earlier short.
    SoundOutput tone;
    if (!tone.PlayTone(hz, ms))
        return;
    WaitDispatching([&tone] { return !tone.Playing(); });
}

bool LinuxPlatform::PlaySound(const std::string& path, bool loop)
{
    if (!sound_)
        sound_.reset(new SoundOutput);
    return sound_->PlayFile(path, loop);
}

void LinuxPlatform::StopSound()
{
    if (sound_)
        sound_->Stop();
}

}  // namespace platform
