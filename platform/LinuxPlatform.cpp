#include "platform/LinuxPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <glib-unix.h>

#include "platform/FileSizeSignal.h"
#include "platform/SoundOutput.h"

namespace platform
{

Platform::~Platform() = default;

namespace
{
LinuxPlatform& Linux()
{
    static LinuxPlatform linux;
    return linux;
}
Platform* current = nullptr;

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A real folder (not a link to one) of this user that no one else may
// enter or write into.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

sockaddr_un SocketAddress(const std::string& path, bool& fits)
{
    sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // No path is no socket (an empty one would name an abstract socket).
    fits = !path.empty() && path.size() < sizeof addr.sun_path;
    if (fits)
        memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return addr;
}
}  // namespace

Platform& P()
{
    return current ? *current : Linux();
}

void SetPlatform(Platform* p)
{
    current = p;
}

LinuxPlatform::LinuxPlatform() = default;

LinuxPlatform::~LinuxPlatform()
{
    if (listenSource_)
        g_source_remove(listenSource_);
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0)
        close(lockFd_);
    if (folderLockFd_ >= 0)
        close(folderLockFd_);
}

// Both from the same clock, so that the tick, woken when the next second has
// begun, sees it begin. (time() reads a coarser copy of it that can lag by a
// few milliseconds.)
time_t LinuxPlatform::Now()
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec;
}

int LinuxPlatform::MillisecondsToNextSecond()
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // Rounded up: waking at the returned time is never early.
    return static_cast<int>((1000000000L - ts.tv_nsec + 999999L) / 1000000L);
}

std::string LinuxPlatform::ExecutablePath()
{
    std::string buf(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", &buf[0], buf.size());
    if (n <= 0)
        return std::string();
    buf.resize(static_cast<size_t>(n));
    return buf;
}

std::string LinuxPlatform::SystemFolder()
{
    return "/usr/share/sounds";
}

bool LinuxPlatform::VersionAboveVista()
{
    // A desktop program is not relaunched elevated here.
    return false;
}

bool LinuxPlatform::IsElevated()
{
    return geteuid() == 0;
}

bool LinuxPlatform::RelaunchElevated(const std::string&)
{
    return false;
}

std::string LinuxPlatform::PrivateRuntimeFolder()
{
    // A runtime folder of another user's (kept in the environment by su) or
    // one that others may write into is not used.
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && IsPrivateFolder(runtime))
        return runtime;
    const char* tmp = getenv("TMPDIR");
    const std::string folder = std::string((tmp && IsDirectory(tmp)) ? tmp : "/tmp") + "/velmora-" +
                               std::to_string(geteuid());
    // One that is there already is taken only when it is ours and private:
    // in a shared temporary folder another user may have made it first.
    mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string LinuxPlatform::SocketPath(const std::string& name, const std::string& folder)
{
    // Named after the data folder itself (its device and inode), so every
    // path that reaches the folder gives the one socket.
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return std::string();
    const std::string runtime = PrivateRuntimeFolder();
    if (runtime.empty())
        return std::string();
    char id[64];
    snprintf(id, sizeof id, "-%llx-%llx.sock", static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino));
    return runtime + "/" + name + id;
}

namespace
{
// The lock file at `path`, opened without following a link and without
// waiting on what is no file: made when missing, readable by everyone, so
// that every user of the folder can open and lock the one file (a lock
// needs no write access); the one there is opened for reading. -1 when it
// is missing and cannot be made, cannot be opened, or is no regular file.
int OpenLockFile(const std::string& path)
{
    const int how = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | how, 0644);
    if (fd >= 0) {
        // Made now: its mode is ours to set, whatever the umask took away.
        fchmod(fd, 0644);
    } else {
        fd = open(path.c_str(), O_RDONLY | how);
    }
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// Locks `fd` for good. False when it cannot be; `held` then says whether
// another process holds it. A descriptor that is not locked is closed.
bool LockOrClose(int fd, bool& held)
{
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    held = held || errno == EWOULDBLOCK;
    close(fd);
    return false;
}
}  // namespace

InstanceLock LinuxPlatform::AcquireInstanceLock(const std::string& name, const std::string& folder)
{
    if (lockFd_ >= 0 || folderLockFd_ >= 0)
        return InstanceLock::Taken;
    // Two locks, each taken wherever it can be, and an instance holds every
    // one it can open: a lock file of the program's own in the folder (its
    // users may be allowed to write there but not to list it), and the
    // folder itself (they may be allowed to list it but not to write there;
    // older versions lock only the folder). Two processes on one folder
    // always share at least one of them. Both go with their holder, however
    // that ends.
    const std::string base = folder.empty() || folder.back() != '/' ? folder + "/" : folder;
    const int fileFd = OpenLockFile(base + "." + name + ".lock");
    const int folderFd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool held = false;
    const bool fileLocked = LockOrClose(fileFd, held);
    const bool folderLocked = LockOrClose(folderFd, held);
    if (held || (!fileLocked && !folderLocked)) {
        if (fileLocked)
            close(fileFd);
        if (folderLocked)
            close(folderFd);
        return held ? InstanceLock::Held : InstanceLock::Unavailable;
    }
    lockFd_ = fileLocked ? fileFd : -1;
    folderLockFd_ = folderLocked ? folderFd : -1;
    return InstanceLock::Taken;
}

bool LinuxPlatform::SignalRunningInstance(const std::string& name, const std::string& folder)
{
    bool fits = false;
    sockaddr_un addr = SocketAddress(SocketPath(name, folder), fits);
    if (!fits)
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A running instance that is stopped or stuck leaves its queue of
    // requests full: the request is given up within two seconds rather than
    // waited for.
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    bool connected = false;
    for (;;) {
        connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (connected || (errno != EAGAIN && errno != EINTR))
            break;
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long waitedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waitedMs >= 1500)
            break;
        const struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    // The connection is the request: the running instance may take it and
    // close it before the line arrives.
    if (connected)
        send(fd, "raise\n", 6, MSG_NOSIGNAL);
    close(fd);
    return connected;
}

void LinuxPlatform::ListenForRaiseRequests(const std::string& name, const std::string& folder,
                                           std::function<void()> onRaise)
{
    onRaise_ = std::move(onRaise);
    if (listenFd_ >= 0)
        return;
    socketPath_ = SocketPath(name, folder);
    bool fits = false;
    sockaddr_un addr = SocketAddress(socketPath_, fits);
    if (!fits)
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // We hold the lock, so a socket file left here belongs to a dead process.
    unlink(socketPath_.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    listenFd_ = fd;
    listenSource_ = g_unix_fd_add(fd, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(&LinuxPlatform::OnSocketReady), this);
}

int LinuxPlatform::OnSocketReady(int fd, unsigned, void* self)
{
    int client;
    while ((client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        close(client);
        auto* me = static_cast<LinuxPlatform*>(self);
        if (me->onRaise_)
            me->onRaise_();
    }
    return G_SOURCE_CONTINUE;
}

void LinuxPlatform::OpenUrl(const std::string& url)
{
    // The opener would read such a text as one of its options.
    if (url.empty() || url[0] == '-')
        return;
    Spawn({"xdg-open", url}, std::string());
}

void LinuxPlatform::OpenDocument(const std::string& path)
{
    // A relative path that looks like an option is named from here instead.
    Spawn({"xdg-open", !path.empty() && path[0] == '-' ? "./" + path : path}, std::string());
}

std::vector<std::string> PowerCommand(PowerAction action)
{
    switch (action) {
    case PowerAction::Restart:
        return {"systemctl", "reboot"};
    case PowerAction::Logoff: {
        const char* session = getenv("XDG_SESSION_ID");
        return {"loginctl", "terminate-session", (session && *session) ? session : "self"};
    }
    case PowerAction::Lock:
        return {"loginctl", "lock-session"};
    case PowerAction::Hibernate:
        return {"systemctl", "hibernate"};
    case PowerAction::Shutdown:
        return {"systemctl", "poweroff"};
    }
    return {};
}

void LinuxPlatform::RequestPower(PowerAction action, std::function<void()> ended)
{
    // Locking and hibernating are followed to their end; their outcome is
    // not looked at.
    if (action == PowerAction::Lock || action == PowerAction::Hibernate) {
        RunCommand(PowerCommand(action), [ended](const CommandResult&) { ended(); });
        return;
    }
    Spawn(PowerCommand(action), std::string());
    CallSoon(std::move(ended));
}

namespace
{
// The user's configuration folder, the autostart folder's parent.
std::string ConfigFolder()
{
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return config;
    const char* home = getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}
}  // namespace

namespace
{
// Makes the folder at `path` when it is missing: its owner's alone, and his
// to enter and write into whatever the umask takes away.
void MakeOwnFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) == 0)
        chmod(path.c_str(), 0700);
}
}  // namespace

std::string LinuxPlatform::AutostartPath(const std::string& name)
{
    return ConfigFolder() + "/autostart/" + name + ".desktop";
}

namespace
{
// A value of a desktop entry keeps its line: backslash, line feed, carriage
// return and tab travel as escapes.
std::string EscapeEntryValue(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}
}  // namespace

std::string AutostartEntry(const std::string& name, const std::string& quotedExe)
{
    std::string path = quotedExe;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    // One argument between double quotes: inside them a backslash goes before
    // each of " ` $ \, and a percent sign is doubled so that it is not read
    // as a field code. The value's own escaping comes on top of that.
    std::string exec = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            exec += '\\';
        exec += c;
        if (c == '%')
            exec += '%';
    }
    exec += '"';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + EscapeEntryValue(name) + "\n"
           "Exec=" + EscapeEntryValue(exec) + "\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool LinuxPlatform::SetAutostart(const std::string& name, const std::string& quotedExe)
{
    const std::string config = ConfigFolder();
    MakeOwnFolder(config);
    MakeOwnFolder(config + "/autostart");
    const std::string path = AutostartPath(name);
    // Written beside the entry and renamed over it: a failed write leaves
    // the entry that was there.
    const std::string text = AutostartEntry(name, quotedExe);
    const FileSizeSignalIgnored noSignal;
    GError* error = nullptr;
    if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error)) {
        g_clear_error(&error);
        return false;
    }
    // Made as the umask allows, which may leave its owner no right to it.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0600) != 0600 &&
        chmod(path.c_str(), (st.st_mode & 07777) | 0600) != 0) {
        return false;
    }
    return true;
}

void LinuxPlatform::RemoveAutostart(const std::string& name)
{
    unlink(AutostartPath(name).c_str());
}

void LinuxPlatform::EndProcess(int code)
{
    std::exit(code);
}

}  // namespace platform
