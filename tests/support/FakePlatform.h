#ifndef VELMORA_TESTS_FAKEPLATFORM_H
#define VELMORA_TESTS_FAKEPLATFORM_H

#include <functional>
#include <string>
#include <vector>

#include "platform/LinuxPlatform.h"

// A platform that records what the program asks of the machine and answers
// from settable values. What a test does not set behaves like the real one
// only where that is harmless (running a command and capturing it). What
// ends later (a beep, a command, a power request) calls back from the main
// loop, as the real one does.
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
    // Power requests are also carried out (by the commands found in PATH).
    bool realPower = false;
    // Beeps, command lines, and locking or hibernating do not end by
    // themselves: each waits in `held`, in the order asked, until the test
    // ends it with End(). Otherwise a beep or a power request ends soon
    // after it was asked (as the real ones do with no audio, or once their
    // request is made), and a command really runs.
    bool hold = false;
    struct Held
    {
        std::string what;  // as recorded in `calls`
        std::function<void(const platform::CommandResult&)> end;
        bool ended = false;
    };
    std::vector<Held> held;
    // Ends held[n] now, a command with `result`.
    void End(size_t n, const platform::CommandResult& result = platform::CommandResult());

    // What was asked, in order, one text each:
    // "lock NAME FOLDER", "signal NAME FOLDER", "runas PATH", "beep HZ MS",
    // "play PATH once|loop", "stop", "run ARG|ARG...", "spawn ARG ARG...", "url URL",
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
    void Beep(int hz, int ms, std::function<void()> ended) override;
    bool PlaySound(const std::string& path, bool loop) override;
    void StopSound() override;
    bool Spawn(const std::vector<std::string>& argv, const std::string& workdir) override;
    void OpenUrl(const std::string& url) override;
    void OpenDocument(const std::string& path) override;
    void RunCommand(const std::vector<std::string>& argv,
                    std::function<void(platform::CommandResult)> ended) override;
    void RequestPower(platform::PowerAction action, std::function<void()> ended) override;
    bool SetAutostart(const std::string& name, const std::string& value) override;
    void RemoveAutostart(const std::string& name) override;
    // Records the request; the test process goes on.
    void EndProcess(int code) override;

private:
    bool installed_ = false;
};

#endif
