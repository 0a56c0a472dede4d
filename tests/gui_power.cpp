// The power requests as the machine receives them: the real platform runs
// the session and system tools it finds first on PATH, here recording fakes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "platform/LinuxPlatform.h"
#include "support/GuiSupport.h"

namespace
{
// A program `name` in `dir` that appends its name and each argument in
// brackets, one call a line, to `log`.
void RecordingFake(const std::string& dir, const std::string& name, const std::string& log)
{
    const std::string path = dir + "/" + name;
    WriteFile(path, "#!/bin/sh\n{ printf '%s' '" + name +
                        "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" + log +
                        "'\n");
    chmod(path.c_str(), 0755);
}
}  // namespace

TEST(PowerRequests, EachActionRunsItsOwnCommandWithItsExactArguments)
{
    using platform::PowerAction;
    TempDir dir;
    const std::string log = dir.file("calls.log");
    for (const char* tool : {"systemctl", "loginctl"})
        RecordingFake(dir.path(), tool, log);
    const char* path = getenv("PATH");
    ScopedEnv pathFirst("PATH", (dir.path() + ":" + (path ? path : "/usr/bin:/bin")).c_str());

    const struct {
        const char* name;
        PowerAction action;
        const char* session;  // XDG_SESSION_ID, nullptr for unset
        const char* recorded;
    } cases[] = {
        {"restart", PowerAction::Restart, "c7", "systemctl [reboot]"},
        {"log off", PowerAction::Logoff, "c7", "loginctl [terminate-session] [c7]"},
        {"log off, no session named", PowerAction::Logoff, nullptr,
         "loginctl [terminate-session] [self]"},
        {"lock", PowerAction::Lock, "c7", "loginctl [lock-session]"},
        {"hibernate", PowerAction::Hibernate, "c7", "systemctl [hibernate]"},
        {"shut down", PowerAction::Shutdown, "c7", "systemctl [poweroff]"},
    };
    platform::LinuxPlatform real;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv session("XDG_SESSION_ID", c.session);
        std::remove(log.c_str());
        bool ended = false;
        real.RequestPower(c.action, [&ended] { ended = true; });
        EXPECT_FALSE(ended) << "told inside the call";
        EXPECT_TRUE(WaitUntil([&] { return ended; }, 5000)) << "its end was never told";
        // Restart, log off and shut down are not followed to their end.
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find('\n') != std::string::npos; }, 5000));
        Pump(50);  // a second call, were there one, would show now
        EXPECT_EQ(ReadFile(log), std::string(c.recorded) + "\n");
    }
}
