// Real processes: the second start on one data folder brings the first
// window forward and ends, whatever its environment; a killed first instance
// leaves no lock behind; another user's files keep nothing from starting.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/GuiSupport.h"
#include "support/Processes.h"

namespace
{
// Minimises the shown main window of `pid`; false when it stays shown.
bool Minimise(pid_t pid)
{
    const std::string window = VisibleWindow(pid);
    // The window manager may not have taken the window in yet when it first
    // shows; a request it ignored then is asked again.
    for (int attempt = 0; attempt < 10 && !window.empty(); ++attempt) {
        Shell("xdotool windowminimize " + window);
        if (WaitFor([&] { return VisibleWindow(pid).empty(); }, 1000))
            return true;
    }
    return false;
}
}  // namespace

TEST(SingleInstance, SecondStartRaisesTheFirstAndEndsWithoutAWindow)
{
    TempDir dir;
    AppProcesses app(dir.path());
    const pid_t first = app.Start();
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000));
    ASSERT_TRUE(Minimise(first)) << "not minimised";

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

namespace
{
// A process of another local user ("nobody") that made files in shared
// places and keeps holding them (locks taken, sockets listening) until the
// object goes.
class OtherUser
{
public:
    // `setUp` runs as that user, between fork and the wait: only system
    // calls there.
    explicit OtherUser(const std::function<bool()>& setUp)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            if (setgid(65534) != 0 || setuid(65534) != 0 || !setUp())
                _exit(1);
            const char c = 1;
            if (write(ready[1], &c, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char c = 0;
        ready_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
    }
    ~OtherUser()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Creates `path` readable and writable by all and keeps it locked.
bool HoldLockFile(const char* path)
{
    const int fd = open(path, O_RDWR | O_CREAT, 0666);
    return fd >= 0 && fchmod(fd, 0666) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// A socket at `path` that accepts connections (and never answers).
bool ListenAt(const char* path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (strlen(path) >= sizeof addr.sun_path)
        return false;
    strcpy(addr.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    return fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd, 4) == 0;
}

// Entries below `folder` that belong to this process's user.
std::vector<std::string> OwnEntries(const std::string& folder)
{
    std::vector<std::string> own;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            struct stat st;
            if (name != "." && name != ".." && lstat((folder + "/" + name).c_str(), &st) == 0 &&
                st.st_uid == geteuid())
                own.push_back(name);
        }
        closedir(d);
    }
    return own;
}

// Starts `app` with `env` and expects that start to end without a window
// while `first` goes on.
void ExpectRefusedSecondStart(AppProcesses& app, pid_t first, const std::vector<std::string>& env)
{
    const pid_t second = app.Start("", env);
    bool secondHadWindow = false;
    EXPECT_TRUE(WaitFor([&] {
        secondHadWindow = secondHadWindow || !VisibleWindow(second).empty();
        return waitpid(second, nullptr, WNOHANG) == second;
    }, 10000)) << "the second start did not end";
    EXPECT_FALSE(secondHadWindow) << "two instances on one folder";
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first instance must go on";
}
}  // namespace

// The lock belongs to the data folder: a start from another session, with
// another runtime folder or none at all, is still a second instance there.
TEST(SingleInstance, TwoStartsOnOneFolderExcludeEachOtherWhateverTheirEnvironment)
{
    const struct {
        const char* name;
        std::vector<std::string> env;  // of the second start; @ is the test folder
    } cases[] = {
        {"another runtime folder", {"XDG_RUNTIME_DIR=@/other"}},
        {"no runtime folder", {"XDG_RUNTIME_DIR", "TMPDIR=@/tmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(mkdir(dir.file("other").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
        std::vector<std::string> env;
        for (std::string e : c.env) {
            if (const size_t at = e.find('@'); at != std::string::npos)
                e.replace(at, 1, dir.path());
            env.push_back(e);
        }
        AppProcesses app(dir.path());
        const pid_t first = app.Start();
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000));
        ExpectRefusedSecondStart(app, first, env);
    }
}

// Another local user's lock or socket, in the runtime folder the environment
// names (as after su) or in a shared temporary folder, keeps nothing from
// starting, and the program puts nothing of its own into that user's folders.
TEST(SingleInstance, AnotherUsersLockOrSocketIsNoReasonNotToStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const std::string uid = std::to_string(geteuid());
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string theirs = dir.file("theirs"), shared = dir.file("shared");
    ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string paths[] = {
        theirs + "/velmora_is_running.lock", theirs + "/velmora_is_running.sock",
        shared + "/velmora_is_running-" + uid + ".lock", shared + "/velmora_is_running-" + uid + ".sock",
        shared + "/velmora-" + uid,  // a private folder's name, made by them
        shared + "/velmora-" + uid + "/velmora_is_running.sock",
    };
    OtherUser other([&] {
        return HoldLockFile(paths[0].c_str()) && ListenAt(paths[1].c_str()) && HoldLockFile(paths[2].c_str()) &&
               ListenAt(paths[3].c_str()) && mkdir(paths[4].c_str(), 0777) == 0 && chmod(paths[4].c_str(), 0777) == 0 &&
               ListenAt(paths[5].c_str());
    });
    ASSERT_TRUE(other.ready());

    const struct {
        const char* name;
        std::vector<std::string> env;
        std::string theirFolder;
        bool raises;  // the private folder's name is still free
    } cases[] = {
        {"their runtime folder", {"XDG_RUNTIME_DIR=" + theirs, "TMPDIR=" + dir.file("tmp")}, theirs, true},
        {"a shared temporary folder", {"XDG_RUNTIME_DIR", "TMPDIR=" + shared}, paths[4], false},
    };
    ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        AppProcesses app(data.path());
        const pid_t first = app.Start("", c.env);
        int status = 0;
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty() || app.WaitExit(first, 0, &status); }, 10000));
        ASSERT_FALSE(VisibleWindow(first).empty()) << "ended with status " << status << ", no window";
        EXPECT_TRUE(OwnEntries(c.theirFolder).empty()) << "something of ours in their folder";
        // Their files do not make a second start on our folder a first one.
        if (c.raises) {
            ASSERT_TRUE(Minimise(first)) << "not minimised";
        }
        ExpectRefusedSecondStart(app, first, c.env);
        if (c.raises) {
            EXPECT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 5000)) << "not raised";
        }
    }
}

// Different data folders are different programs' data: they run side by side,
// and a second start on one of them raises that one's window only.
TEST(SingleInstance, InstancesOnTwoFoldersRunSideBySide)
{
    TempDir one, two;
    AppProcesses appOne(one.path()), appTwo(two.path());
    const std::vector<std::string> sameEnv = {"XDG_RUNTIME_DIR=" + one.file(".runtime")};
    const pid_t first = appOne.Start("", sameEnv);
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000));
    const pid_t other = appTwo.Start("", sameEnv);
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(other).empty(); }, 10000));
    ASSERT_TRUE(Minimise(first) && Minimise(other)) << "not minimised";
    ExpectRefusedSecondStart(appTwo, other, sameEnv);
    EXPECT_TRUE(WaitFor([&] { return !VisibleWindow(other).empty(); }, 5000)) << "not raised";
    EXPECT_TRUE(VisibleWindow(first).empty()) << "the other folder's window came forward";
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);
}
