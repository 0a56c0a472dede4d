#ifndef VELMORA_PLATFORM_LINUXPLATFORM_H
#define VELMORA_PLATFORM_LINUXPLATFORM_H

#include <memory>

#include "platform/Platform.h"

namespace platform
{

class SoundOutput;

// The real machine: Linux, a freedesktop desktop, systemd-logind.
class LinuxPlatform : public Platform
{
public:
    LinuxPlatform();
    ~LinuxPlatform() override;

    time_t Now() override;
    int MillisecondsToNextSecond() override;
    std::string ExecutablePath() override;
    std::string SystemFolder() override;

    bool VersionAboveVista() override;
    bool IsElevated() override;
    bool RelaunchElevated(const std::string& exe) override;

    InstanceLock AcquireInstanceLock(const std::string& name, const std::string& folder) override;
    bool SignalRunningInstance(const std::string& name, const std::string& folder) override;
    void ListenForRaiseRequests(const std::string& name, const std::string& folder,
                                std::function<void()> onRaise) override;

    void Beep(int hz, int ms, std::function<void()> ended) override;
    bool PlaySound(const std::string& path, bool loop) override;
    void StopSound() override;

    void RunCommand(const std::vector<std::string>& argv, std::function<void(CommandResult)> ended) override;
    bool Spawn(const std::vector<std::string>& argv, const std::string& workdir) override;
    void OpenUrl(const std::string& url) override;
    void OpenDocument(const std::string& path) override;
    void RequestPower(PowerAction action, std::function<void()> ended) override;

    bool SetAutostart(const std::string& name, const std::string& quotedExe) override;
    void RemoveAutostart(const std::string& name) override;

    void EndProcess(int code) override;

    // A folder of this user's that no other user can write into: the
    // session's runtime folder when it is such a one, else "velmora-UID" in
    // TMPDIR (or /tmp), made here when missing. "" when neither is ours and
    // private (another user made the second one first).
    static std::string PrivateRuntimeFolder();
    // The raise socket of the instance `name` on the data folder `folder`,
    // in the private runtime folder; "" when there is none.
    static std::string SocketPath(const std::string& name, const std::string& folder);
    // The desktop entry that starts the program at logon.
    static std::string AutostartPath(const std::string& name);

private:
    int lockFd_ = -1;        // the lock file in the data folder
    int folderLockFd_ = -1;  // the data folder itself
    int listenFd_ = -1;
    unsigned listenSource_ = 0;
    std::string socketPath_;
    std::function<void()> onRaise_;
    std::unique_ptr<SoundOutput> sound_;  // alarm sounds; tones have their own
    // The commands and tones started and followed from the main loop
    // (platform/LinuxProcess.cpp); made with the first.
    struct Followed;
    std::shared_ptr<Followed> followed_;
    Followed& Follow();

    static int OnSocketReady(int fd, unsigned condition, void* self);
};

// The text of the desktop entry `name` that starts the program at logon;
// `quotedExe` is the executable's path between double quotes.
std::string AutostartEntry(const std::string& name, const std::string& quotedExe);

// Runs `f` once from the main loop, soon.
void CallSoon(std::function<void()> f);

// The command that carries out a power action (found through PATH).
std::vector<std::string> PowerCommand(PowerAction action);

}  // namespace platform

#endif
