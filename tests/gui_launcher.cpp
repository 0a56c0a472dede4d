// The desktop's opener as the program starts it: xdg-open found through PATH.
// Nothing handed to it may read as one of its options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/LinuxPlatform.h"
#include "support/GuiSupport.h"
#include "support/TestFiles.h"

TEST(Launcher, OpensAddressesButNeverAnOptionLikeText)
{
    TempDir dir;
    const std::string log = dir.file("calls.log");
    const std::string tool = dir.file("xdg-open");
    WriteFile(tool, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + log + "'; done\n");
    chmod(tool.c_str(), 0755);
    {
        const char* path = getenv("PATH");
        const ScopedEnv toolFirst("PATH", (dir.path() + ":" + (path ? path : "")).c_str());
        platform::LinuxPlatform linux;
        for (const char* text : {"--help", "-x", "--", "-", "--version https://example.invalid/"})
            linux.OpenUrl(text);
        // An address with blanks and quotes stays one argument.
        linux.OpenUrl("https://example.invalid/a b?q='x'&y=\"z\"");
        // A document whose relative path looks like an option is named from
        // the current folder.
        linux.OpenDocument("-notes.txt");
        linux.OpenUrl("https://example.invalid/last");
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find("last") != std::string::npos; }, 5000));
        Pump(300);
    }
    // Each one is started on its own: the lines may come in any order.
    const std::string seen = ReadFile(log);
    EXPECT_NE(seen.find("[https://example.invalid/a b?q='x'&y=\"z\"]\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("[https://example.invalid/last]\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("[./-notes.txt]\n"), std::string::npos) << seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 3) << seen;
}

TEST(Launcher, AProgramStartsInItsFolderWhateverTheBytesOfItsName)
{
    TempDir dir;
    const std::string folder = dir.file("caf\xE9 \xFF");
    mkdir(folder.c_str(), 0755);
    const std::string tool = folder + "/tool";
    const std::string log = dir.file("seen.log");
    WriteFile(tool, "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > '" + log + ".part'; mv '" + log + ".part' '" +
                        log + "'\n");
    chmod(tool.c_str(), 0755);

    platform::LinuxPlatform linux;
    ASSERT_TRUE(linux.Spawn({tool, "\xE9t\xE9"}, folder));
    EXPECT_TRUE(WaitUntil([&] { return !ReadFile(log).empty(); }, 5000));
    EXPECT_EQ(ReadFile(log), folder + "\n\xE9t\xE9\n");
}
