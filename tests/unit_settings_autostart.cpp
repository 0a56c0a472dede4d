// The desktop entry that starts the program at logon.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <glib.h>
#include <sys/resource.h>

#include "platform/LinuxPlatform.h"
#include "support/TestFiles.h"

namespace
{
// The program a desktop reads from an entry's Exec line: the value's
// escapes undone, then the line split into arguments (field codes are
// expanded after the split, so %% turns into % last).
std::vector<std::string> ExecArguments(const std::string& entry)
{
    std::vector<std::string> args;
    GKeyFile* file = g_key_file_new();
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, &error)) {
        ADD_FAILURE() << "not a key file: " << error->message;
        g_clear_error(&error);
        g_key_file_free(file);
        return args;
    }
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", &error);
    if (!exec) {
        ADD_FAILURE() << "no Exec value: " << error->message;
        g_clear_error(&error);
        g_key_file_free(file);
        return args;
    }
    gint argc = 0;
    gchar** argv = nullptr;
    if (g_shell_parse_argv(exec, &argc, &argv, &error)) {
        for (int i = 0; i < argc; ++i) {
            std::string a = argv[i];
            for (size_t at = a.find("%%"); at != std::string::npos; at = a.find("%%", at + 1))
                a.erase(at, 1);
            args.push_back(a);
        }
        g_strfreev(argv);
    } else {
        ADD_FAILURE() << "Exec does not split: " << error->message;
        g_clear_error(&error);
    }
    g_free(exec);
    g_key_file_free(file);
    return args;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (GDir* d = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const gchar* n = g_dir_read_name(d))
            names.push_back(n);
        g_dir_close(d);
    }
    return names;
}

// A configuration folder of its own for the object's lifetime.
struct ConfigHome
{
    TempDir dir;
    ScopedEnv env{"XDG_CONFIG_HOME", dir.path().c_str()};
};
}  // namespace

TEST(AutostartEntry, ExecStartsTheQuotedPathAsOneArgument)
{
    EXPECT_EQ(platform::AutostartEntry("Velmora", "\"/home/ana/my apps/a$b/velmora\""),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Velmora\n"
              "Exec=\"/home/ana/my apps/a\\\\$b/velmora\"\n"
              "X-GNOME-Autostart-enabled=true\n");

    for (const std::string path : {"/home/ana/my apps/a$b/velmora", "/opt/velmora/velmora",
                                   "/tmp/q\"uote/back`tick/back\\slash/velmora",
                                   "/tmp/100% sure/$HOME/velmora", "/tmp/line\nbreak/tab\there"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExecArguments(platform::AutostartEntry("Velmora", "\"" + path + "\"")),
                  std::vector<std::string>{path});
    }
}

TEST(AutostartEntry, WrittenAndRemovedInTheUserAutostartFolder)
{
    ConfigHome home;
    platform::LinuxPlatform linux;
    const std::string entry = home.dir.file("autostart/Velmora.desktop");
    EXPECT_EQ(platform::LinuxPlatform::AutostartPath("Velmora"), entry);

    ASSERT_TRUE(linux.SetAutostart("Velmora", "\"/opt/my apps/velmora\""));
    EXPECT_EQ(ReadFile(entry), platform::AutostartEntry("Velmora", "\"/opt/my apps/velmora\""));

    {
        // A write that fails halfway (past a file size limit, which must not
        // end the program) leaves the entry as it was.
        const int got = InChild(10, [&] {
            const FileSizeLimit limit(30, SIG_DFL);
            return linux.SetAutostart("Velmora", "\"/somewhere/else/velmora\"") ? 1 : 0;
        });
        EXPECT_EQ(got, 0) << "-1: ended by the limit; 1: counted as written";
    }
    EXPECT_EQ(ReadFile(entry), platform::AutostartEntry("Velmora", "\"/opt/my apps/velmora\""));
    EXPECT_EQ(Names(home.dir.file("autostart")), std::vector<std::string>{"Velmora.desktop"})
        << "no temporary is left";

    linux.RemoveAutostart("Velmora");
    linux.RemoveAutostart("Velmora");  // nothing to remove: silent
    EXPECT_TRUE(Names(home.dir.file("autostart")).empty());
}
