#include "support/FakePlatform.h"

#include <gtest/gtest.h>

FakePlatform::FakePlatform() = default;

FakePlatform::~FakePlatform()
{
    // Only an installed fake clears the platform, so one that was never installed leaves the
    // current platform alone.
    if (installed_)
        platform::SetPlatform(nullptr);
}

void FakePlatform::Install()
{
    platform::SetPlatform(this);
    installed_ = true;
}

int FakePlatform::Count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

bool FakePlatform::RelaunchElevated(const std::string& exe)
{
    calls.push_back("runas " + exe);
    return true;
}

platform::InstanceLock FakePlatform::AcquireInstanceLock(const std::string& name, const std::string& folder)
{
    calls.push_back("lock " + name + " " + folder);
    return lock;
}

bool FakePlatform::SignalRunningInstance(const std::string& name, const std::string& folder)
{
    calls.push_back("signal " + name + " " + folder);
    return instanceReached;
}

void FakePlatform::End(size_t n, const platform::CommandResult& result)
{
    // On failure, ASSERT returns from this void function, so a bad index or a second End never
    // runs a callback.
    ASSERT_LT(n, held.size());
    ASSERT_FALSE(held[n].ended) << held[n].what << " has ended already";
    held[n].ended = true;
    // The callable is moved to a local and marked ended first. A callback that asks again may grow
    // `held` without invalidating it, and ending the same entry twice is caught.
    const auto end = std::move(held[n].end);
    end(result);
}

void FakePlatform::Beep(int hz, int ms, std::function<void()> ended)
{
    calls.push_back("beep " + std::to_string(hz) + " " + std::to_string(ms));
    // realSound takes precedence over hold. A held beep ignores the result it is ended with.
    if (realSound)
        LinuxPlatform::Beep(hz, ms, std::move(ended));
    else if (hold)
        held.push_back({calls.back(), [ended](const platform::CommandResult&) { ended(); }});
    else
        platform::CallSoon(std::move(ended));
}

void FakePlatform::RunCommand(const std::vector<std::string>& argv,
                              std::function<void(platform::CommandResult)> ended)
{
    std::string c = "run";
    for (const std::string& a : argv)
        c += (c == "run" ? " " : "|") + a;
    calls.push_back(c);
    if (hold)
        held.push_back({c, [ended](const platform::CommandResult& r) { ended(r); }});
    else
        LinuxPlatform::RunCommand(argv, std::move(ended));
}

bool FakePlatform::PlaySound(const std::string& path, bool loop)
{
    calls.push_back("play " + path + (loop ? " loop" : " once"));
    if (realSound)
        return LinuxPlatform::PlaySound(path, loop);
    // Without realSound nothing plays, and the answer is soundUsable.
    return soundUsable;
}

void FakePlatform::StopSound()
{
    calls.push_back("stop");
    if (realSound)
        LinuxPlatform::StopSound();
}

bool FakePlatform::Spawn(const std::vector<std::string>& argv, const std::string& workdir)
{
    std::string c = "spawn";
    for (const std::string& a : argv)
        c += " " + a;
    // The work folder is shown after " @" only when given.
    if (!workdir.empty())
        c += " @" + workdir;
    calls.push_back(c);
    return true;
}

void FakePlatform::OpenUrl(const std::string& url)
{
    calls.push_back("url " + url);
}

void FakePlatform::OpenDocument(const std::string& path)
{
    calls.push_back("open " + path);
}

void FakePlatform::RequestPower(platform::PowerAction action, std::function<void()> ended)
{
    // Indexed by the action's integer value, so this order has to match PowerAction's.
    static const char* const names[] = {"restart", "logoff", "lock", "hibernate", "shutdown"};
    calls.push_back(std::string("power ") + names[static_cast<int>(action)]);
    // Only Lock and Hibernate are held. Other actions end through CallSoon even with hold set.
    const bool followed = action == platform::PowerAction::Lock || action == platform::PowerAction::Hibernate;
    if (realPower)
        LinuxPlatform::RequestPower(action, std::move(ended));
    else if (hold && followed)
        held.push_back({calls.back(), [ended](const platform::CommandResult&) { ended(); }});
    else
        platform::CallSoon(std::move(ended));
}

bool FakePlatform::SetAutostart(const std::string& name, const std::string& value)
{
    calls.push_back("autostart " + name + " " + value);
    // Runs after the call is recorded and before true is returned.
    if (duringAutostart)
        duringAutostart();
    return true;
}

void FakePlatform::RemoveAutostart(const std::string& name)
{
    calls.push_back("noautostart " + name);
}

void FakePlatform::EndProcess(int code)
{
    // Only recorded: the test process keeps running.
    calls.push_back("exit " + std::to_string(code));
}
