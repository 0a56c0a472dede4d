// The safe writer that both data files go through: symbolic links, a folder
// where no temporary can be made, and writes that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/Files.h"
#include "support/TestFiles.h"

namespace
{
ino_t Inode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkText(const std::string& path)
{
    char buf[4096];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
    return n < 0 ? "" : std::string(buf, static_cast<size_t>(n));
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Runs `body` as the unprivileged user "nobody", for the cases that root
// would bypass: its exit code, or -1.
int AsNobody(const std::function<int()>& body)
{
    return InChild(20, [&] {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 100;
        return body();
    });
}
}  // namespace

TEST(SafeWriter, WritesThroughASymbolicLinkToItsTarget)
{
    // The link stays a link; its target gets the new text, also when the
    // target does not exist yet.
    const struct {
        const char* name;
        const char* link;    // link text; $D stands for the test folder
        const char* target;  // the file that must end up with the text
        bool targetExists;
    } cases[] = {
        {"relative", "data/tasks.txt", "data/tasks.txt", true},
        {"absolute", "$D/data/tasks.txt", "data/tasks.txt", true},
        {"chain", "second", "data/tasks.txt", true},  // second -> data/tasks.txt
        {"to nothing yet", "data/new.txt", "data/new.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
        if (c.targetExists)
            WriteFile(dir.file(c.target), "old");
        ASSERT_EQ(symlink("data/tasks.txt", dir.file("second").c_str()), 0);
        std::string linkText = c.link;
        if (linkText.rfind("$D", 0) == 0)
            linkText = dir.path() + linkText.substr(2);
        const std::string link = dir.file("tasks.txt");
        ASSERT_EQ(symlink(linkText.c_str(), link.c_str()), 0);

        EXPECT_TRUE(ReplaceFile(link, "new text"));
        EXPECT_TRUE(IsLink(link)) << "the link became a plain file";
        EXPECT_EQ(LinkText(link), linkText);
        EXPECT_EQ(ReadFile(dir.file(c.target)), "new text");
        EXPECT_EQ(dir.Entries().size(), 3u) << "a temporary was left";
        const std::string targetName = std::string(c.target).substr(5);
        EXPECT_EQ(Names(dir.file("data")), std::vector<std::string>{targetName});
    }
}

TEST(SafeWriter, WritesInPlaceWhenNoTemporaryCanBeMade)
{
    {
        SCOPED_TRACE("the temporary's name is taken by a folder");
        TempDir dir;
        const std::string path = dir.file("config.ini");
        WriteFile(path, "old text, longer than the new one");
        ASSERT_EQ(mkdir((path + ".new").c_str(), 0755), 0);
        const ino_t before = Inode(path);
        int error = 0;
        EXPECT_TRUE(ReplaceFile(path, "new", &error)) << strerror(error);
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(Inode(path), before) << "written in place";
    }
    {
        SCOPED_TRACE("a folder that the user cannot write, holding a file that he can");
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, "old text, longer than the new one");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        const ino_t before = Inode(path);
        EXPECT_EQ(AsNobody([&] { return ReplaceFile(path, "new") ? 0 : 1; }), 0);
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(Inode(path), before);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
    }
}

TEST(SafeWriter, AWriteThatFailsEverywhereSaysWhy)
{
    {
        SCOPED_TRACE("neither the folder nor the file can be written");
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, "old");
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(AsNobody([&] {
                      int error = 0;
                      return !ReplaceFile(path, "new", &error) && error == EACCES ? 0 : 1;
                  }),
                  0);
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
    }
    {
        SCOPED_TRACE("a link into a folder that is gone");
        TempDir dir;
        const std::string path = dir.file("tasks.txt");
        ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
        int error = 0;
        EXPECT_FALSE(ReplaceFile(path, "new", &error));
        EXPECT_EQ(error, ENOENT) << strerror(error);
        EXPECT_TRUE(IsLink(path));
    }
    {
        SCOPED_TRACE("the disk fills up while writing in place");
        TempDir dir;
        const std::string path = dir.file("config.ini");
        WriteFile(path, "old");
        ASSERT_EQ(mkdir((path + ".new").c_str(), 0755), 0);
        EXPECT_EQ(InChild(20, [&] {
                      signal(SIGXFSZ, SIG_IGN);
                      struct rlimit small;
                      getrlimit(RLIMIT_FSIZE, &small);
                      small.rlim_cur = 10;
                      setrlimit(RLIMIT_FSIZE, &small);
                      int error = 0;
                      const bool saved = ReplaceFile(path, std::string(100, 'x'), &error);
                      return !saved && error == EFBIG ? 0 : 1;
                  }),
                  0)
            << "a cut file must not count as saved";
    }
}

TEST(DataFileReading, SomethingThereThatCannotBeReadIsNotMissing)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    WriteFile(dir.file("file"), "text");
    WriteFile(dir.file("closed"), "text");
    ASSERT_EQ(chmod(dir.file("closed").c_str(), 0), 0);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("gone", dir.file("dangling").c_str()), 0);

    const struct {
        const char* name;
        FileRead found;
    } cases[] = {
        {"file", FileRead::Read},           {"absent", FileRead::Missing},
        {"dangling", FileRead::Missing},    {"absent/below", FileRead::Missing},
        {"file/below", FileRead::Missing},  {"folder", FileRead::Unreadable},
        {"fifo", FileRead::Unreadable},     {"closed", FileRead::Unreadable},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        const int got = AsNobody([&] {
            std::string text;
            const FileRead r = ReadRegularFile(path, text);
            return static_cast<int>(r) * 2 + (r == FileRead::Read && text == "text" ? 0 : 1);
        });
        const int want = static_cast<int>(c.found) * 2 + (c.found == FileRead::Read ? 0 : 1);
        EXPECT_EQ(got, want) << c.name << " (read as nobody; -1: killed or hung)";
    }
}

TEST(SafeWriter, ALeftoverTemporaryOfAReadOnlyFileIsNoObstacle)
{
    // A writer killed halfway through replacing a read-only file left its
    // temporary with the file's permissions: the next write still replaces
    // the file, as it would without the leftover.
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "old");
    WriteFile(path + ".new", "half");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod((path + ".new").c_str(), 0444), 0);
    EXPECT_EQ(AsNobody([&] { return ReplaceFile(path, "new") ? 0 : 1; }), 0);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
}

TEST(SafeWriter, TemporariesLeftByEarlierVersionsAreRemoved)
{
    // Earlier versions named each temporary after the writing process
    // ("<file>.new-<pid>-<attempt>"); a writer killed halfway left it for
    // good. Only files of exactly that pattern, next to the file, go.
    TempDir dir;
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "kept");
    const std::vector<std::string> removed = {"tasks.txt.new-1234-0", "tasks.txt.new-7-12"};
    const std::vector<std::string> kept = {
        "config.ini.new-1234-0",     // another file's
        "tasks.txt.new",             // today's temporary: the writer takes it over
        "tasks.txt.new-12",          // not the pattern
        "tasks.txt.new-12-",         //
        "tasks.txt.new-12-3x",       //
        "tasks.txt.new--3",          //
        "notes.tasks.txt.new-1-2",   //
        "tasks.txt.new-5-6.bak",     //
    };
    for (const std::string& name : removed)
        WriteFile(dir.file(name), "half");
    for (const std::string& name : kept)
        WriteFile(dir.file(name), "someone's");
    ASSERT_EQ(mkdir(dir.file("tasks.txt.new-9-9").c_str(), 0755), 0);  // no file of ours

    RemoveOldTemporaries(path);

    std::vector<std::string> want = kept;
    want.push_back("tasks.txt");
    want.push_back("tasks.txt.new-9-9");
    std::sort(want.begin(), want.end());
    std::vector<std::string> got = Names(dir.path());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(ReadFile(path), "kept");
}
