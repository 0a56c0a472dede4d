// The start-up decision: single instance, elevated relaunch, the settings
// file's RunAsAdmin probe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/VelmoraApp.h"
#include "support/FakePlatform.h"
#include "support/TestFiles.h"

namespace
{
std::string WriteConfig(const std::string& content)
{
    char path[] = "/tmp/velmora-config-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    std::ofstream(path, std::ios::trunc) << content;
    return path;
}

const char* const kWritten =
    "##   Velmora configuration file\n###  DO NOT MAKE CHANGES\n\n::GENERAL::\nLanguageID 0\n"
    "CheckForUpdates 1\nStartWithWindows 0\nRunAsAdmin 1\n\n::SOUNDS::\n";
}  // namespace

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
    for (const auto& c : cases) {
        const std::string path = WriteConfig(c.file);
        EXPECT_EQ(runAsAdminStatus(path), c.asks) << c.file;
        unlink(path.c_str());
    }
    EXPECT_FALSE(runAsAdminStatus("/nonexistent/config.ini"));
}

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

TEST(StartDecision, SecondInstanceElevationAndNormalStart)
{
    const std::string asks = WriteConfig(kWritten);
    const std::string noFile = "/nonexistent/config.ini";
    const struct {
        const char* name;
        bool lockFree, versionAbove, elevated;
        const std::string* config;
        StartDecision decision;
        int runas, signals;
    } cases[] = {
        {"first start, no settings", true, true, false, &noFile, StartDecision::Run, 0, 0},
        {"this desktop offers no elevation", true, false, false, &asks, StartDecision::Run, 0, 0},
        {"already elevated", true, true, true, &asks, StartDecision::Run, 0, 0},
        {"relaunch", true, true, false, &asks, StartDecision::Relaunched, 1, 0},
        {"second instance", false, true, false, &asks, StartDecision::SecondInstance, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fake;
        fake.lockFree = c.lockFree;
        fake.versionAboveVista = c.versionAbove;
        fake.elevated = c.elevated;
        EXPECT_EQ(DecideStart(fake, *c.config), c.decision);
        EXPECT_EQ(fake.Count("lock velmora_is_running"), 1);
        EXPECT_EQ(fake.Count("runas " + fake.exePath), c.runas);
        EXPECT_EQ(fake.Count("signal velmora_is_running"), c.signals);
    }
    unlink(asks.c_str());
}

TEST(StartDecision, TheRealPlatformNeverRelaunches)
{
    platform::LinuxPlatform real;
    EXPECT_FALSE(real.VersionAboveVista());
    EXPECT_FALSE(real.RelaunchElevated(real.ExecutablePath()));
    EXPECT_EQ(real.IsElevated(), geteuid() == 0);
    EXPECT_NE(real.ExecutablePath().find("velmora_unit_tests"), std::string::npos);
}

TEST(SystemFolder, WindowsFolderOfSoundPathsIsTheDesktopSoundFolder)
{
    // "%windir%" in a sound path stands for where a desktop keeps its sounds.
    platform::LinuxPlatform real;
    EXPECT_EQ(real.SystemFolder(), "/usr/share/sounds");
}
