// The start-up decision: single instance, elevated relaunch, the settings
// file's RunAsAdmin probe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/LinuxPlatform.h"

#include "app/VelmoraApp.h"
#include "support/FakePlatform.h"
#include "support/TestFiles.h"

namespace
{
// Creates an empty file with a unique name from the mkstemp template, closes its descriptor, then
// reopens it by name to write `content`; the caller unlinks the returned path when done.
std::string WriteConfig(const std::string& content)
{
    char path[] = "/tmp/velmora-config-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    std::ofstream(path, std::ios::trunc) << content;
    return path;
}

// A whole settings file with comment lines, two sections and RunAsAdmin 1 on a line of its own; it
// is the case that asks for elevation in the probe and start tests.
const char* const kWritten =
    "##   Velmora configuration file\n###  DO NOT MAKE CHANGES\n\n::GENERAL::\nLanguageID 0\n"
    "CheckForUpdates 1\nStartWithWindows 0\nRunAsAdmin 1\n\n::SOUNDS::\n";
}  // namespace

// Taken together, the cases show the probe's rule: the first line that starts with the key
// decides, only a lone 1 with blanks or tabs around it counts, and the section headers play no
// part.
TEST(RunAsAdminProbe, OnlyTheNumberOneOnTheFirstLineWithTheKeyAsks)
{
    const struct {
        const char* file;
        bool asks;
    } cases[] = {
        {kWritten, true},
        {"::GENERAL::\nRunAsAdmin 0\n", false},
        {"::GENERAL::\nRunAsAdmin 2\n", false},      // the probe wants exactly 1
        {"::GENERAL::\nRunAsAdmin=1\n", false},      // the equals sign stops the number
        {"::GENERAL::\nRunAsAdmin \t1  \n", true},   // blanks and tabs around it
        {"::GENERAL::\nRunAsAdmin\n", false},        // nothing after the key
        {"::GENERAL::\nRunAsAdmin 1 2\n", false},    // blanks inside: 12
        {"# RunAsAdmin banner 0\n::GENERAL::\nRunAsAdmin 1\n", false},  // the first line decides
        {"::SOUNDS::\nRunAsAdmin 1\n", true},        // sections are not looked at
        {"", false},
    };
    // Each case gets a fresh file that is removed afterwards, so no case reads another's
    // leftovers.
    for (const auto& c : cases) {
        const std::string path = WriteConfig(c.file);
        EXPECT_EQ(runAsAdminStatus(path), c.asks) << c.file;
        unlink(path.c_str());
    }
    EXPECT_FALSE(runAsAdminStatus("/nonexistent/config.ini"));
}

// Opening a FIFO for reading with a blocking open waits for a writer, so each probe runs in a
// child with a ten-second limit; a hang then shows as -1 instead of stalling the whole run.
TEST(RunAsAdminProbe, AFolderOrAPipeAsksNothingAndDoesNotBlock)
{
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    for (const char* name : {"folder", "fifo"}) {
        const std::string path = dir.file(name);
        EXPECT_EQ(InChild(10, [&] { return runAsAdminStatus(path) ? 1 : 0; }), 0)
            << name << " (-1: killed, hung or threw)";
    }
}

// The fake platform records each lock, relaunch and signal request as a text entry. Each case
// checks the decision and how often each request was made.
TEST(StartDecision, SecondInstanceElevationAndNormalStart)
{
    const std::string asks = WriteConfig(kWritten);
    const std::string noFile = "/nonexistent/config.ini";
    using platform::InstanceLock;
    const struct {
        const char* name;
        InstanceLock lock;
        bool reached, versionAbove, elevated;
        // A pointer, so every case can share one of the two paths built above.
        const std::string* config;
        StartDecision decision;
        int runas, signals;
    } cases[] = {
        {"first start, no settings", InstanceLock::Taken, true, true, false, &noFile, StartDecision::Run, 0, 0},
        {"this desktop offers no elevation", InstanceLock::Taken, true, false, false, &asks, StartDecision::Run, 0, 0},
        {"already elevated", InstanceLock::Taken, true, true, true, &asks, StartDecision::Run, 0, 0},
        {"relaunch", InstanceLock::Taken, true, true, false, &asks, StartDecision::Relaunched, 1, 0},
        {"second instance", InstanceLock::Held, true, true, false, &asks, StartDecision::SecondInstance, 0, 1},
        {"an instance that does not answer", InstanceLock::Held, false, true, false, &asks,
         StartDecision::RunningUnreached, 0, 1},
        {"nothing to lock", InstanceLock::Unavailable, true, true, false, &asks, StartDecision::NoLock, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fake;
        fake.lock = c.lock;
        fake.instanceReached = c.reached;
        fake.versionAboveVista = c.versionAbove;
        fake.elevated = c.elevated;
        EXPECT_EQ(DecideStart(fake, *c.config), c.decision);
        // The lock and the running instance are those of the settings
        // file's folder.
        const std::string folder = c.config->substr(0, c.config->rfind('/') + 1);
        // The lock is requested exactly once in every case, even when the decision ends up being
        // to relaunch or to signal.
        EXPECT_EQ(fake.Count("lock velmora_is_running " + folder), 1);
        // Only the "relaunch" row asks for an elevated start, and it passes the fake's executable
        // path.
        EXPECT_EQ(fake.Count("runas " + fake.exePath), c.runas);
        // Only rows where the lock is Held signal the running instance, whether or not it answers.
        EXPECT_EQ(fake.Count("signal velmora_is_running " + folder), c.signals);
    }
    unlink(asks.c_str());
}

// The cases show 1 read back, while 7, a key before any section, an empty file and a missing file
// all give 0.
TEST(StartDecision, TheLanguageOfTheSettingsFile)
{
    const struct {
        const char* file;
        int language;
    } cases[] = {
        {kWritten, 0},
        {"::GENERAL::\nLanguageID 1\n", 1},
        {"::GENERAL::\nLanguageID 7\n", 0},
        {"LanguageID 1\n", 0},  // before any section
        {"", 0},
    };
    for (const auto& c : cases) {
        const std::string path = WriteConfig(c.file);
        EXPECT_EQ(SettingsLanguage(path), c.language) << c.file;
        unlink(path.c_str());
    }
    EXPECT_EQ(SettingsLanguage("/nonexistent/config.ini"), 0);
}

TEST(StartDecision, TheRealPlatformNeverRelaunches)
{
    platform::LinuxPlatform real;
    EXPECT_FALSE(real.VersionAboveVista());
    EXPECT_FALSE(real.RelaunchElevated(real.ExecutablePath()));
    // The real platform counts as elevated exactly when the effective user is root.
    EXPECT_EQ(real.IsElevated(), geteuid() == 0);
    EXPECT_NE(real.ExecutablePath().find("velmora_unit_tests"), std::string::npos);
}

TEST(SystemFolder, WindowsFolderOfSoundPathsIsTheDesktopSoundFolder)
{
    // "%windir%" in a sound path stands for where a desktop keeps its sounds.
    platform::LinuxPlatform real;
    EXPECT_EQ(real.SystemFolder(), "/usr/share/sounds");
}

// The lock belongs to the resolved data folder, not to the environment. The second object sees
// Held even with a different XDG_RUNTIME_DIR and TMPDIR, and a symlink to the same folder sees
// Held too.
TEST(InstanceLock, OneHolderPerDataFolderWhateverTheEnvironment)
{
    using platform::InstanceLock;
    TempDir dir;
    const std::string data = dir.file("data"), other = dir.file("other");
    ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
    ASSERT_EQ(symlink(data.c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("run1").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.file("run2").c_str(), 0700), 0);
    platform::LinuxPlatform first, second, third;
    {
        // This scope ends before the second attempt, so only the first lock is taken under run1.
        ScopedEnv run("XDG_RUNTIME_DIR", dir.file("run1").c_str());
        ASSERT_EQ(first.AcquireInstanceLock("velmora_is_running", data + "/"), InstanceLock::Taken);
    }
    ScopedEnv run("XDG_RUNTIME_DIR", dir.file("run2").c_str());
    ScopedEnv tmp("TMPDIR", dir.path().c_str());
    EXPECT_EQ(second.AcquireInstanceLock("velmora_is_running", data + "/"), InstanceLock::Held);
    EXPECT_EQ(second.AcquireInstanceLock("velmora_is_running", dir.file("link")), InstanceLock::Held)
        << "another path to the same folder";
    EXPECT_EQ(third.AcquireInstanceLock("velmora_is_running", other), InstanceLock::Taken) << "another folder";
}

// Whatever its user may do in the data folder, two instances there exclude
// each other, and where nothing can be locked none runs. A link planted
// where the lock file goes is never followed.
TEST(InstanceLock, EveryFolderItsUserMayWorkInIsLockedAndNoneIsRunUnlocked)
{
    // Acting as another user needs setuid, which only root may call.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    using platform::InstanceLock;
    const struct {
        const char* name;
        mode_t mode;  // of the folder, which root owns; the instances are "nobody"'s
        bool plantLink;  // a link to a missing file where the lock file goes
        InstanceLock first, second;
    } cases[] = {
        {"write, list", 0777, false, InstanceLock::Taken, InstanceLock::Held},
        {"list only", 0555, false, InstanceLock::Taken, InstanceLock::Held},
        {"write only", 0733, false, InstanceLock::Taken, InstanceLock::Held},
        {"neither", 0711, false, InstanceLock::Unavailable, InstanceLock::Unavailable},
        {"write, list, a link planted", 0777, true, InstanceLock::Taken, InstanceLock::Held},
        {"write only, a link planted", 0733, true, InstanceLock::Unavailable, InstanceLock::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The parent stays 0755 while the data folder and any planted link are made, and is opened
        // to 0777 only afterwards.
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        const std::string data = dir.file("data"), target = dir.file("target");
        ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
        if (c.plantLink) {
            ASSERT_EQ(symlink(target.c_str(), (data + "/.velmora_is_running.lock").c_str()), 0);
        }
        ASSERT_EQ(chmod(data.c_str(), c.mode), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        // The child drops to uid and gid 65534 for good. Doing that in a child keeps this process
        // root for the cases that follow.
        const int got = InChild(10, [&] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                return 100;
            platform::LinuxPlatform first, second;
            // Packs both results into one exit code. For example, "neither" expects Unavailable
            // twice, so 2*10+2 = 22. The value 100 from a failed setuid matches no valid code.
            return static_cast<int>(first.AcquireInstanceLock("velmora_is_running", data + "/")) * 10 +
                   static_cast<int>(second.AcquireInstanceLock("velmora_is_running", data + "/"));
        });
        EXPECT_EQ(got, static_cast<int>(c.first) * 10 + static_cast<int>(c.second))
            << "tens: the first start, ones: the second; 0 taken, 1 held, 2 nothing to lock";
        struct stat st;
        // The link points at a missing file, so if the lock had been created through it, `target`
        // would now exist.
        EXPECT_NE(lstat(target.c_str(), &st), 0) << "made through the planted link";
    }
}

// The raise socket lives in a folder that only this user can enter: the
// runtime folder of the environment when it is that, else one made in TMPDIR,
// never one that someone else made or may write into.
TEST(InstanceLock, RaiseSocketLivesInAPrivateFolderOfTheUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make another user's folders";
    // The ways each folder is prepared before the start: missing, ours at 0700, ours at 0755,
    // owned by uid 65534, or a symlink to our own 0700 folder.
    enum Made { None, Ours0700, Ours0755, Theirs0700, LinkToOurs };
    const struct {
        const char* name;
        Made runtime;  // XDG_RUNTIME_DIR (None: unset)
        Made fallback;  // velmora-UID in TMPDIR before the start
        const char* expected;  // "runtime", "fallback" or "" (no socket)
    } cases[] = {
        {"the session's own", Ours0700, None, "runtime"},
        {"runtime folder others may enter", Ours0755, None, "fallback"},
        {"another user's runtime folder", Theirs0700, None, "fallback"},
        {"runtime folder through a link", LinkToOurs, None, "fallback"},
        {"no runtime folder", None, None, "fallback"},
        {"private folder made before by us", None, Ours0700, "fallback"},
        {"private folder made by another user", None, Theirs0700, ""},
        {"private folder others may enter", None, Ours0755, ""},
        {"private folder is a link", None, LinkToOurs, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string runtime = dir.file("runtime");
        // The fallback folder's name carries the effective uid, so each user gets their own folder
        // under TMPDIR.
        const std::string fallback = dir.file("velmora-" + std::to_string(geteuid()));
        ASSERT_EQ(mkdir(dir.file("ours").c_str(), 0700), 0);
        for (const auto& [made, path] : {std::make_pair(c.runtime, runtime), std::make_pair(c.fallback, fallback)}) {
            // None makes nothing. LinkToOurs makes a symlink to "ours"; every other kind makes a
            // 0700 folder, then Ours0755 loosens it and Theirs0700 hands it to uid 65534.
            const bool ok = made == None ||
                            ((made == LinkToOurs ? symlink(dir.file("ours").c_str(), path.c_str()) == 0
                                                 : mkdir(path.c_str(), 0700) == 0) &&
                             (made != Ours0755 || chmod(path.c_str(), 0755) == 0) &&
                             (made != Theirs0700 || chown(path.c_str(), 65534, 65534) == 0));
            ASSERT_TRUE(ok) << path;
        }
        ScopedEnv run("XDG_RUNTIME_DIR", c.runtime == None ? nullptr : runtime.c_str());
        ScopedEnv tmp("TMPDIR", dir.path().c_str());
        // Turns the case's label into the folder path the test expects; an empty label means no
        // folder qualifies.
        const std::string expected = std::string(c.expected) == "runtime"    ? runtime
                                     : std::string(c.expected) == "fallback" ? fallback
                                                                              : "";
        EXPECT_EQ(platform::LinuxPlatform::PrivateRuntimeFolder(), expected);
        const std::string socket = platform::LinuxPlatform::SocketPath("velmora_is_running", dir.path());
        if (expected.empty()) {
            EXPECT_EQ(socket, "");
        } else {
            // rfind with position 0 is a prefix test: the socket must be named
            // "velmora_is_running-…" directly inside the chosen folder.
            EXPECT_EQ(socket.rfind(expected + "/velmora_is_running-", 0), 0u) << socket;
            struct stat st;
            ASSERT_EQ(lstat(expected.c_str(), &st), 0);
            // Whichever folder is chosen ends up with exactly mode 0700.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
        // When another user's folder stands at the fallback path, it keeps its owner.
        if (c.fallback == Theirs0700) {
            struct stat st;
            ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 65534u) << "theirs is left as it is";
        }
    }
}

// A socket path is derived from the folder itself. A trailing slash or a symlink gives the same
// path, another folder gives a different one, and a missing folder gives an empty string.
TEST(InstanceLock, OneSocketPerDataFolderWhateverThePathToIt)
{
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("run").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.file("a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("b").c_str(), 0755), 0);
    ASSERT_EQ(symlink(dir.file("a").c_str(), dir.file("link").c_str()), 0);
    ScopedEnv run("XDG_RUNTIME_DIR", dir.file("run").c_str());
    using platform::LinuxPlatform;
    const std::string a = LinuxPlatform::SocketPath("velmora_is_running", dir.file("a"));
    EXPECT_NE(a, "");
    EXPECT_EQ(LinuxPlatform::SocketPath("velmora_is_running", dir.file("a") + "/"), a);
    EXPECT_EQ(LinuxPlatform::SocketPath("velmora_is_running", dir.file("link")), a);
    EXPECT_NE(LinuxPlatform::SocketPath("velmora_is_running", dir.file("b")), a);
    EXPECT_EQ(LinuxPlatform::SocketPath("velmora_is_running", dir.file("missing")), "");
}
