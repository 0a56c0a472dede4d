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

// Starts `app` with `env` and expects that start to end without a main
// window while `first` goes on. With `box`, the start cannot reach `first`
// and says so in a box of that title first, which is then closed.
void ExpectRefusedSecondStart(AppProcesses& app, pid_t first, const std::vector<std::string>& env,
                              const char* box = nullptr)
{
    const pid_t second = app.Start("", env);
    bool secondHadWindow = false;
    bool gone = false;
    std::string told;
    auto ended = [&] {
        secondHadWindow = secondHadWindow || !VisibleWindow(second).empty();
        gone = gone || app.WaitExit(second, 0);
        return gone;
    };
    if (box) {
        EXPECT_TRUE(WaitFor([&] { return ended() || !(told = WindowTitled(second, box)).empty(); }, 10000))
            << "no box and no end: " << ProcessState(second);
        EXPECT_FALSE(told.empty()) << "ended without a word";
        if (!told.empty())
            CloseWithCloseBox(told);
    }
    EXPECT_TRUE(WaitFor(ended, 10000)) << "the second start did not end: " << ProcessState(second);
    EXPECT_FALSE(secondHadWindow) << "two instances on one folder";
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first instance must go on";
}

// Makes the program in `app`'s folder start as the user "nobody" when its
// environment holds AS_NOBODY: it moves to "velmora.bin" (in the same
// folder, so its data folder stays) beside a script that starts it.
void LetStartAsNobody(AppProcesses& app)
{
    const std::string exe = app.folder + "/velmora";
    ASSERT_EQ(rename(exe.c_str(), (exe + ".bin").c_str()), 0);
    WriteFile(exe, "#!/bin/sh\n"
                   "[ -n \"$AS_NOBODY\" ] && exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0.bin\"\n"
                   "exec \"$0.bin\"\n");
    ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
}

// A runtime folder of "nobody"'s in `dir`, and the environment that starts
// the program as that user with it.
std::vector<std::string> NobodysEnvironment(const TempDir& dir)
{
    const std::string runtime = dir.file(".nobody");
    if (mkdir(runtime.c_str(), 0700) != 0 || chown(runtime.c_str(), 65534, 65534) != 0)
        ADD_FAILURE() << "cannot make " << runtime;
    return {"AS_NOBODY=1", "XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime, "XDG_CONFIG_HOME=" + runtime};
}
}  // namespace

// The lock belongs to the data folder: a start from another session, with
// another runtime folder or none at all, or of another user, is still a
// second instance there. It cannot reach the first one to bring it forward,
// and says so in the settings' language.
TEST(SingleInstance, TwoStartsOnOneFolderExcludeEachOtherWhateverTheirEnvironment)
{
    const struct {
        const char* name;
        std::vector<std::string> env;  // of the second start; @ is the test folder
        bool firstIsNobodys;
        int language;
        const char* box;
    } cases[] = {
        {"another runtime folder", {"XDG_RUNTIME_DIR=@/other"}, false, 0, "Alert"},
        {"no runtime folder", {"XDG_RUNTIME_DIR", "TMPDIR=@/tmp"}, false, 1, "Alertă"},
        {"another user's instance", {}, true, 0, "Alert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.firstIsNobodys && geteuid() != 0) {
            ADD_FAILURE() << "needs root to act as another user";
            continue;
        }
        TempDir dir;
        ASSERT_EQ(mkdir(dir.file("other").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
        std::vector<std::string> env;
        for (std::string e : c.env) {
            if (const size_t at = e.find('@'); at != std::string::npos)
                e.replace(at, 1, dir.path());
            env.push_back(e);
        }
        if (c.language != 0)
            WriteFile(dir.file("config.ini"), "::GENERAL::\nLanguageID " + std::to_string(c.language) + "\n");
        AppProcesses app(dir.path());
        std::vector<std::string> firstEnv;
        if (c.firstIsNobodys) {
            LetStartAsNobody(app);
            firstEnv = NobodysEnvironment(dir);
            ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        }
        const pid_t first = app.Start("", firstEnv);
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000)) << ProcessState(first);
        ExpectRefusedSecondStart(app, first, env, c.box);
    }
}

// A folder that its user may write into but not list, or neither, is locked
// all the same, or the program does not start on it and says why.
TEST(SingleInstance, AFolderThatCannotBeListedIsLockedOrNotStartedOn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const struct {
        const char* name;
        mode_t mode;  // of the data folder, which root owns
        int language;
        const char* box;  // nullptr: the program runs
    } cases[] = {
        {"write, no list", 0733, 0, nullptr},
        {"neither", 0711, 0, "Error"},
        {"neither, in Romanian", 0711, 1, "Eroare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.file("config.ini"), "::GENERAL::\nLanguageID " + std::to_string(c.language) + "\n");
        AppProcesses app(dir.path());
        LetStartAsNobody(app);
        const std::vector<std::string> env = NobodysEnvironment(dir);
        ASSERT_EQ(chmod(dir.path().c_str(), c.mode), 0);
        const pid_t first = app.Start("", env);
        if (c.box) {
            std::string box;
            ASSERT_TRUE(WaitFor([&] { return !(box = WindowTitled(first, c.box)).empty(); }, 10000))
                << "no box: " << ProcessState(first);
            EXPECT_TRUE(VisibleWindow(first).empty()) << "runs on a folder it cannot lock";
            CloseWithCloseBox(box);
            EXPECT_TRUE(app.WaitExit(first, 10000)) << "did not end: " << ProcessState(first);
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000)) << ProcessState(first);
        ExpectRefusedSecondStart(app, first, env);
    }
}

// A running instance that is stopped answers no one: every later start
// gives up within moments and says so, however many come.
TEST(SingleInstance, AStoppedInstanceHoldsNoStartUp)
{
    TempDir dir;
    AppProcesses app(dir.path());
    const pid_t first = app.Start();
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty(); }, 10000));
    ASSERT_EQ(kill(first, SIGSTOP), 0);
    for (int start = 1; start <= 8; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const pid_t next = app.Start();
        std::string box;
        // A start that waited for the stopped one would never end.
        ASSERT_TRUE(WaitFor([&] { return app.WaitExit(next, 0) || !(box = WindowTitled(next, "Alert")).empty(); },
                            10000))
            << "neither ended nor said why: " << ProcessState(next);
        if (!box.empty()) {
            CloseWithCloseBox(box);
            EXPECT_TRUE(app.WaitExit(next, 10000)) << ProcessState(next);
        }
    }
    kill(first, SIGCONT);
}

// The name of the raise socket of the program on the data folder `folder`,
// as it is made in a runtime folder.
std::string SocketName(const std::string& folder)
{
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return "missing";
    char id[64];
    snprintf(id, sizeof id, "-%llx-%llx.sock", static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino));
    return std::string("velmora_is_running") + id;
}

// Another local user's lock or socket, in the runtime folder the environment
// names (as after su) or in a shared temporary folder, keeps nothing from
// starting, and the program puts nothing of its own into that user's folders.
// Their files carry the names the program gives its own.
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
    ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
    TempDir dataInTheirs, dataInShared;
    const std::string privateFolder = shared + "/velmora-" + uid;  // a private folder's name, made by them
    const std::string locks[] = {
        theirs + "/.velmora_is_running.lock",
        shared + "/.velmora_is_running.lock",
    };
    const std::string sockets[] = {
        theirs + "/" + SocketName(dataInTheirs.path()),
        privateFolder + "/" + SocketName(dataInShared.path()),
    };
    OtherUser other([&] {
        return HoldLockFile(locks[0].c_str()) && HoldLockFile(locks[1].c_str()) && ListenAt(sockets[0].c_str()) &&
               mkdir(privateFolder.c_str(), 0777) == 0 && chmod(privateFolder.c_str(), 0777) == 0 &&
               ListenAt(sockets[1].c_str());
    });
    ASSERT_TRUE(other.ready());

    const struct {
        const char* name;
        const TempDir& data;
        std::vector<std::string> env;
        std::string theirFolder;
        bool raises;  // the private folder's name is still free
    } cases[] = {
        {"their runtime folder", dataInTheirs, {"XDG_RUNTIME_DIR=" + theirs, "TMPDIR=" + dir.file("tmp")}, theirs,
         true},
        {"a shared temporary folder", dataInShared, {"XDG_RUNTIME_DIR", "TMPDIR=" + shared}, privateFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppProcesses app(c.data.path());
        const pid_t first = app.Start("", c.env);
        int status = 0;
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(first).empty() || app.WaitExit(first, 0, &status); }, 10000));
        ASSERT_FALSE(VisibleWindow(first).empty()) << "ended with status " << status << ", no window";
        EXPECT_TRUE(OwnEntries(c.theirFolder).empty()) << "something of ours in their folder";
        // Their files do not make a second start on our folder a first one;
        // where their folder takes the socket's place, the second start
        // cannot reach the first and says so.
        if (c.raises) {
            ASSERT_TRUE(Minimise(first)) << "not minimised";
        }
        ExpectRefusedSecondStart(app, first, c.env, c.raises ? nullptr : "Alert");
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
