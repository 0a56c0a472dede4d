#ifndef VELMORA_PLATFORM_PLATFORM_H
#define VELMORA_PLATFORM_PLATFORM_H

// The one seam between the program and the operating system. Everything the
// program asks of the machine (the clock, its own path, the single-instance
// lock, elevation, sound, processes, the desktop's opener, power requests,
// the autostart entry) goes through here, so tests can replace or observe it.
// Nothing here waits for something that takes time: what does (a tone, a
// command, locking the session) is started, and a callback given with it
// runs from the main loop when it has ended, never inside the call.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace platform
{

// The most of each output stream of a command that is kept: its first MiB.
const size_t kCommandOutputKept = 1 << 20;

struct CommandResult
{
    int code = -1;                 // exit code, -1 when it could not start
    std::vector<std::string> out;  // captured standard output lines
    std::vector<std::string> err;  // captured standard error lines
    // Bytes past the first kCommandOutputKept of each stream, read and
    // counted but not kept (a cut through a character leaves it out whole).
    uint64_t outLeftOut = 0;
    uint64_t errLeftOut = 0;
};

enum class PowerAction { Restart, Logoff, Lock, Hibernate, Shutdown };

// What asking for the data folder's single-instance lock came to.
enum class InstanceLock
{
    Taken,        // this process holds it now
    Held,         // another live process holds it
    Unavailable,  // there is nothing in or of the folder that can be locked
};

class Platform
{
public:
    virtual ~Platform();

    // ---- clock ---------------------------------------------------------
    virtual time_t Now() = 0;
    // How long until Now() gives its next second, in milliseconds (1 to
    // 1000): the tick sleeps until just after that.
    virtual int MillisecondsToNextSecond() = 0;

    // ---- files and folders ---------------------------------------------
    // Full path of the running executable.
    virtual std::string ExecutablePath() = 0;
    // The folder that "%windir%" in sound paths stands for.
    virtual std::string SystemFolder() = 0;

    // ---- elevation -----------------------------------------------------
    // True where the system offers the elevated relaunch (never on Linux).
    virtual bool VersionAboveVista() = 0;
    virtual bool IsElevated() = 0;
    // Asks for an elevated copy of the executable; true when accepted.
    virtual bool RelaunchElevated(const std::string& exe) = 0;

    // ---- single instance -----------------------------------------------
    // The lock `name` belongs to the data folder `folder`: two processes on
    // one folder exclude each other whatever their environment or user, and
    // it lasts exactly as long as its holder. Takes it, or says why not.
    virtual InstanceLock AcquireInstanceLock(const std::string& name, const std::string& folder) = 0;
    // Asks the running holder of the lock on `folder` to bring its main
    // window forward. False when it could not be reached within two seconds.
    virtual bool SignalRunningInstance(const std::string& name, const std::string& folder) = 0;
    // While we hold the lock on `folder`: `onRaise` runs (on the GUI thread)
    // whenever a second instance asks for the main window.
    virtual void ListenForRaiseRequests(const std::string& name, const std::string& folder,
                                        std::function<void()> onRaise) = 0;

    // ---- sound ---------------------------------------------------------
    // Starts a tone of `hz` for `ms` milliseconds; `ended` runs from the main
    // loop once it has been heard to its end (soon, when none can sound).
    virtual void Beep(int hz, int ms, std::function<void()> ended) = 0;
    // Starts playing a WAV file (replacing what plays). False when the file
    // cannot be used; nothing plays then.
    virtual bool PlaySound(const std::string& path, bool loop) = 0;
    virtual void StopSound() = 0;

    // ---- processes and the desktop -------------------------------------
    // Starts argv with standard input empty, capturing both streams as
    // lines; the main loop reads them as they come. `ended` runs from the main
    // loop with the result once the command has ended (soon, with code -1,
    // when it cannot start). A command still running when the platform goes
    // runs on by itself, and what it writes then is read and dropped.
    virtual void RunCommand(const std::vector<std::string>& argv, std::function<void(CommandResult)> ended) = 0;
    // Starts argv in `workdir` and does not wait for it. False when it
    // could not be started.
    virtual bool Spawn(const std::vector<std::string>& argv, const std::string& workdir) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OpenDocument(const std::string& path) = 0;
    // Restart, log off and shut down are requested and not followed; lock and
    // hibernate are followed to their end. `ended` runs from the main loop
    // once the request is done with.
    virtual void RequestPower(PowerAction action, std::function<void()> ended) = 0;

    // ---- start at logon --------------------------------------------------
    virtual bool SetAutostart(const std::string& name, const std::string& quotedExe) = 0;
    virtual void RemoveAutostart(const std::string& name) = 0;

    // ---- the process ---------------------------------------------------
    // Ends the process at once with `code`: no window is closed first and
    // no destructor of the program's windows runs.
    virtual void EndProcess(int code) = 0;
};

// The platform in use; the Linux one unless a test installed another.
Platform& P();
// Installs `p` (not owned) as the platform; nullptr restores the Linux one.
void SetPlatform(Platform* p);

}  // namespace platform

#endif
