#ifndef VELMORA_TESTS_FAKEPLATFORM_H
#define VELMORA_TESTS_FAKEPLATFORM_H

#include <functional>
#include <string>
#include <vector>

#include "platform/LinuxPlatform.h"

// A platform that records what the program asks of the machine and answers
// from settable values. What a test does not set behaves like the real one
// only where that is harmless (running a command and capturing it).
class FakePlatform : public platform::LinuxPlatform
{
public:
    FakePlatform();
    ~FakePlatform() override;

    // Installs this fake as the program's platform for its lifetime.
    void Install();

    time_t now = 1700000000;
    // The clock stands still a little short of its next second, which only
    // the test moves it on to: the tick looks for that second this often.
    int msToNextSecond = 45;
    std::string exePath = "/opt/velmora/velmora";
    std::string systemFolder = "/usr/share";
    bool versionAboveVista = false;
    bool elevated = false;
    // What AcquireInstanceLock answers.
    platform::InstanceLock lock = platform::InstanceLock::Taken;
    // What SignalRunningInstance answers: the running instance was reached.
    bool instanceReached = true;
    bool soundUsable = true;
    // Beeps and sounds really play (through the machine's audio) besides
    // being recorded.
    bool realSound = false;

    // What was asked, in order, one text each:
    // "lock NAME FOLDER", "signal NAME FOLDER", "runas PATH", "beep HZ MS",
    // "play PATH once|loop", "stop", "spawn ARG ARG...", "url URL",
    // "open PATH", "power restart|logoff|lock|hibernate|shutdown",
    // "autostart NAME VALUE", "noautostart NAME", "exit CODE".
    std::vector<std::string> calls;
    int Count(const std::string& prefix) const;
    // Runs inside SetAutostart, when set: a test looks at the program there.
    std::function<void()> duringAutostart;

    time_t Now() override { return now; }
    int MillisecondsToNextSecond() override { return msToNextSecond; }
    std::string ExecutablePath() override { return exePath; }
    std::string SystemFolder() override { return systemFolder; }
    bool VersionAboveVista() override { return versionAboveVista; }
    bool IsElevated() override { return elevated; }
    bool RelaunchElevated(const std::string& exe) override;
    platform::InstanceLock AcquireInstanceLock(const std::string& name, const std::string& folder) override;
    bool SignalRunningInstance(const std::string& name, const std::string& folder) override;
    void ListenForRaiseRequests(const std::string&, const std::string&, std::function<void()>) override {}
    void Beep(int hz, int ms) override;
    bool PlaySound(const std::string& path, bool loop) override;
    void StopSound() override;
    bool Spawn(const std::vector<std::string>& argv, const std::string& workdir) override;
    void OpenUrl(const std::string& url) override;
    void OpenDocument(const std::string& path) override;
    void RequestPower(platform::PowerAction action) override;
    bool SetAutostart(const std::string& name, const std::string& value) override;
    void RemoveAutostart(const std::string& name) override;
    // Records the request; the test process goes on.
    void EndProcess(int code) override;

private:
    bool installed_ = false;
};

#endif
