// Commands and tones started from the GUI thread and followed from its main
// loop: nothing here waits.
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
#include <list>
#include <memory>
#include <wx/utils.h>

#include "model/global.h"
#include "platform/SoundOutput.h"

namespace platform
{

namespace
{
// argv as the NUL-terminated array the system takes.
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

    // Reads what the pipe holds, `budget` bytes at most.
    void Read(size_t budget)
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
                return;
            } else {
                End();  // the end of the stream, or an error that ends it
            }
        }
    }
    // The pipe it reads; -1 once the stream has ended.
    int Fd() const { return fd_; }
    // Gives up the pipe, still open, to the caller.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // The kept lines, and the bytes left out.
    void Finish(std::vector<std::string>& lines, uint64_t& leftOut)
    {
        End();
        if (total_ > kept_.size()) {
            // A character cut through by the limit is left out whole.
            for (size_t back = 1; back <= 3 && back <= kept_.size(); ++back) {
                const unsigned char c = static_cast<unsigned char>(kept_[kept_.size() - back]);
                if ((c & 0xC0) != 0x80) {
                    if (Utf8LeadLength(c) > back)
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
    // Room for all that one wake-up reads, so a fast writer is not held
    // between two of them.
    fcntl(fds[0], F_SETPIPE_SZ, static_cast<int>(kCommandOutputKept));
    return true;
}

// What one wake-up may read from a stream: all that its pipe can hold, so
// the read after the command's end takes all that is left.
size_t ReadBudget(int fd)
{
    const int size = fcntl(fd, F_GETPIPE_SZ);
    return std::max<size_t>(kCommandOutputKept, size > 0 ? static_cast<size_t>(size) : 0);
}

// Starts argv with standard input empty and both streams into the pipes
// `out` and `err` (their write ends are closed here). The child's pid, or
// -1 when it could not be started.
pid_t SpawnCaptured(const std::vector<std::string>& argv, int out[2], int err[2])
{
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
    return failed ? -1 : pid;
}

// Reads what `fd` still gets to its end and drops it, in a process of its
// own that outlives ours: a command we no longer follow is not ended by a
// broken pipe when it writes.
void DrainInBackground(int fd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // Blocking reads, as any reader of a pipe expects.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const char* argv[] = {"cat", nullptr};
    pid_t pid;
    posix_spawnp(&pid, "cat", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
}

// A command started and followed from the main loop: its two streams are read
// as they bring something, and its pidfd tells when it has ended. Then the
// last of its output is read and `ended` gets the result. Whatever it left
// running in the background and still writing is not waited for.
class RunningCommand
{
public:
    RunningCommand(pid_t pid, int out, int err, std::function<void(CommandResult)> ended,
                   std::function<void(RunningCommand*)> forget)
        : pid_(pid), out_(out), err_(err), ended_(std::move(ended)), forget_(std::move(forget))
    {
        budget_[0] = ReadBudget(out);
        budget_[1] = ReadBudget(err);
        for (int i = 0; i < 2; ++i)
            streamSource_[i] = g_unix_fd_add(Stream(i).Fd(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                             &RunningCommand::OnStream, this);
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (pidfd_ >= 0)
            endSource_ = g_unix_fd_add(pidfd_, G_IO_IN, &RunningCommand::OnEnded, this);
    }
    // A command still running is no longer followed: it goes on by itself,
    // and what it writes is read and dropped (DrainInBackground).
    ~RunningCommand()
    {
        Unwatch();
        for (int i = 0; i < 2; ++i)
            if (Stream(i).Fd() >= 0)
                DrainInBackground(Stream(i).Release());
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

private:
    Capture& Stream(int i) { return i == 0 ? out_ : err_; }

    static gboolean OnStream(gint fd, GIOCondition, gpointer self)
    {
        auto& c = *static_cast<RunningCommand*>(self);
        const int i = fd == c.out_.Fd() ? 0 : 1;
        c.Stream(i).Read(c.budget_[i]);
        if (c.Stream(i).Fd() >= 0)
            return G_SOURCE_CONTINUE;
        // The stream has ended (its pipe is closed): not watched any more.
        c.streamSource_[i] = 0;
        // Without a pidfd the command is taken to have ended with its streams.
        if (c.pidfd_ < 0 && c.out_.Fd() < 0 && c.err_.Fd() < 0)
            c.Finish();
        return G_SOURCE_REMOVE;
    }

    static gboolean OnEnded(gint, GIOCondition, gpointer self)
    {
        auto& c = *static_cast<RunningCommand*>(self);
        c.endSource_ = 0;
        c.Finish();
        return G_SOURCE_REMOVE;
    }

    // The command has ended: its code, the last of its output, the result.
    void Finish()
    {
        CommandResult result;
        int status = 0;
        pid_t r;
        while ((r = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (r == pid_)
            result.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
        for (int i = 0; i < 2; ++i)
            Stream(i).Read(budget_[i]);
        Unwatch();
        out_.Finish(result.out, result.outLeftOut);
        err_.Finish(result.err, result.errLeftOut);
        // This object goes first: what `ended` starts finds it gone.
        std::function<void(CommandResult)> ended = std::move(ended_);
        const std::function<void(RunningCommand*)> forget = std::move(forget_);
        forget(this);
        ended(std::move(result));
    }

    void Unwatch()
    {
        for (guint* id : {&streamSource_[0], &streamSource_[1], &endSource_})
            if (*id != 0) {
                g_source_remove(*id);
                *id = 0;
            }
        if (pidfd_ >= 0)
            close(pidfd_);
        pidfd_ = -1;
    }

    pid_t pid_;
    Capture out_, err_;
    size_t budget_[2];
    std::function<void(CommandResult)> ended_;
    std::function<void(RunningCommand*)> forget_;
    int pidfd_ = -1;  // readable once the command has ended
    guint streamSource_[2] = {0, 0};
    guint endSource_ = 0;
};

}  // namespace

void CallSoon(std::function<void()> f)
{
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(f)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// What the platform started and follows from the main loop.
struct LinuxPlatform::Followed
{
    std::list<std::unique_ptr<RunningCommand>> commands;
    // Each tone has its own device, so a tone that starts while another
    // sounds does not cut the earlier short.
    std::list<std::unique_ptr<SoundOutput>> tones;

    template <class T>
    static void Forget(std::list<std::unique_ptr<T>>& list, T* item)
    {
        list.remove_if([item](const std::unique_ptr<T>& p) { return p.get() == item; });
    }
};

LinuxPlatform::Followed& LinuxPlatform::Follow()
{
    if (!followed_)
        followed_ = std::make_shared<Followed>();
    return *followed_;
}

void LinuxPlatform::RunCommand(const std::vector<std::string>& argv, std::function<void(CommandResult)> ended)
{
    const auto cannotStart = [&] { CallSoon([ended] { ended(CommandResult()); }); };
    // The system would take only the text before a NUL: another command
    // than the one asked for. Such a command cannot be started.
    if (argv.empty() || std::any_of(argv.begin(), argv.end(), [](const std::string& a) {
            return a.find('\0') != std::string::npos;
        }))
        return cannotStart();
    int out[2], err[2];
    if (!MakePipe(out))
        return cannotStart();
    if (!MakePipe(err)) {
        close(out[0]);
        close(out[1]);
        return cannotStart();
    }
    const pid_t pid = SpawnCaptured(argv, out, err);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return cannotStart();
    }
    Followed& f = Follow();
    f.commands.push_back(std::make_unique<RunningCommand>(
        pid, out[0], err[0], std::move(ended), [&f](RunningCommand* c) { Followed::Forget(f.commands, c); }));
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

void LinuxPlatform::Beep(int hz, int ms, std::function<void()> ended)
{
    Followed& f = Follow();
    f.tones.push_back(std::make_unique<SoundOutput>());
    SoundOutput* tone = f.tones.back().get();
    tone->OnEnd([&f, tone, ended] {
        // The tone is not touched again once its end is told.
        Followed::Forget(f.tones, tone);
        ended();
    });
    if (!tone->PlayTone(hz, ms)) {
        Followed::Forget(f.tones, tone);
        CallSoon(ended);
    }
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
