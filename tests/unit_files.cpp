// The safe writer that both data files go through: symbolic links, a folder
// where no temporary can be made, and writes that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/LinuxPlatform.h"
#include "storage/Files.h"
#include "storage/Saving.h"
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

// The names in `folder`, hidden ones too, "." and ".." left out.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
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

bool Put(const std::string& path, const std::string& text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// What OnSmallDisk answers when this machine lets no test have a file
// system of its own.
constexpr int kNoSmallDisk = 77;

// Runs `body` in a child whose `folder` is a file system in memory of
// `kib` KiB and at most `files` files, seen by that child alone (its own
// mount namespace; an unprivileged user gets one through a user namespace
// of his own). The child's exit code, -1 when it was killed, or kNoSmallDisk.
int OnSmallDisk(const std::string& folder, int kib, int files, const std::function<int()>& body)
{
    return InChild(20, [&] {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (uid == 0) {
            if (unshare(CLONE_NEWNS) != 0)
                return kNoSmallDisk;
        } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
                   !Put("/proc/self/setgroups", "deny") ||
                   !Put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                   !Put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return kNoSmallDisk;
        }
        // The new mount stays in this namespace, whatever the parent's
        // mounts propagate.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return kNoSmallDisk;
        const std::string options =
            "size=" + std::to_string(kib) + "k,nr_inodes=" + std::to_string(files) + ",mode=0755";
        if (mount("velmora-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return kNoSmallDisk;
        return body();
    });
}

// Uses up every block of the file system that holds `folder` and, with
// `files`, every file it can hold as well.
void FillUp(const std::string& folder, bool files)
{
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
    for (int i = 0; files; ++i) {
        const std::string name = folder + "/empty-" + std::to_string(i);
        const int e = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (e < 0)
            break;
        close(e);
    }
}

// Gives up every privilege of root: the file permissions then hold for
// this process too.
bool DropCapabilities()
{
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    return syscall(SYS_capset, &head, none) == 0;
}

// Lines of text of `count` lines, each longer than a tenth of a page.
std::string Lines(int count, char c)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(700, c) + "\r\n";
    return text;
}
}  // namespace

TEST(FilePaths, FolderOfAPath)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/opt/velmora/velmora", "/opt/velmora"},
        {"/opt/velmora/", "/opt/velmora"},
        {"/velmora", "/"},
        {"data/tasks.txt", "data"},
        {"tasks.txt", "."},
        {"", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << '"' << c.path << '"';
}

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

TEST(SafeWriter, TheNewFileKeepsThePermissionsOfTheOldOneAndItsOwnerCanReadAndWriteIt)
{
    // A file that its owner could not read would keep the data from the
    // program for good; every other permission stays as the user set it.
    const struct {
        mode_t old, now;
    } cases[] = {
        {0640, 0640}, {0604, 0604}, {0755, 0755}, {0000, 0600}, {0444, 0644}, {04200, 04600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.old));
        TempDir dir;
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, "old");
        ASSERT_EQ(chmod(path.c_str(), c.old), 0);
        EXPECT_TRUE(ReplaceFile(path, "new"));
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.now) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(ReadFile(path), "new");
    }
}

// Every file the program makes is its owner's to read and write from its
// first write on, whatever the umask takes away (a file of mode 000 would
// be set aside as unreadable at the next start); the rest of the mode is
// the umask's. Made by an ordinary user, for whom the modes count.
TEST(DataFileModes, AFileMadeUnderAStrictUmaskIsStillItsOwnersToReadAndWrite)
{
    const struct {
        const char* name;
        std::function<bool(const TempDir&)> make;
        const char* path;  // in the test folder
        bool readableByAll;  // whatever the umask
    } cases[] = {
        {"tasks file", [](const TempDir& d) { return ReplaceFile(d.file("tasks.txt"), "x"); }, "tasks.txt", false},
        {"settings file", [](const TempDir& d) { return ReplaceFile(d.file("config.ini"), "x"); }, "config.ini",
         false},
        {"autostart entry",
         [](const TempDir& d) {
             setenv("XDG_CONFIG_HOME", d.file("config").c_str(), 1);
             return platform::LinuxPlatform().SetAutostart("Velmora", "\"/opt/velmora\"");
         },
         "config/autostart/Velmora.desktop", false},
        {"lock file",
         [](const TempDir& d) {
             return platform::LinuxPlatform().AcquireInstanceLock("velmora_is_running", d.path()) ==
                    platform::InstanceLock::Taken;
         },
         ".velmora_is_running.lock", true},
    };
    for (const mode_t mask : {0777, 0177, 0022}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", umask " + std::to_string(mask));
            TempDir dir;
            ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
            const mode_t expected = c.readableByAll ? 0644 : (0666 & ~mask) | 0600;
            EXPECT_EQ(AsNobody([&] {
                umask(mask);
                struct stat st;
                if (!c.make(dir) || stat(dir.file(c.path).c_str(), &st) != 0)
                    return 2;
                if ((st.st_mode & 0777) == expected)
                    return 0;
                fprintf(stderr, "made with mode %03o\n", st.st_mode & 0777);
                return 1;
            }), 0) << "1: another mode, 2: not made";
        }
    }
}

TEST(SafeWriter, WritesInPlaceWhenTheFolderCannotBeWritten)
{
    // A folder that the user cannot write, holding a file that he can.
    const struct {
        const char* name;
        std::string old, now;
    } cases[] = {
        {"a shorter text", "old text, longer than the new one", "new"},
        {"a longer text", "old", "new text, longer than the old one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, c.old);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        const ino_t before = Inode(path);
        EXPECT_EQ(AsNobody([&] { return ReplaceFile(path, c.now) ? 0 : 1; }), 0);
        EXPECT_EQ(ReadFile(path), c.now);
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
}

TEST(SafeWriter, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram)
{
    // Past a file size limit (ulimit -f) the system ends the writing
    // process unless it asked not to be: the write must fail with EFBIG,
    // with the old file as it was and no temporary left.
    const struct {
        const char* name;
        bool inPlace;  // the folder cannot be written: the file is written in place
    } cases[] = {{"through a temporary", false}, {"in place", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), c.inPlace ? 0755 : 0777), 0);
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, "old text");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        const int got = AsNobody([&] {
            const FileSizeLimit limit(10, SIG_DFL);
            int error = 0;
            const bool saved = ReplaceFile(path, std::string(100, 'x'), &error);
            return saved ? 1 : error != EFBIG ? 2 : 0;
        });
        EXPECT_EQ(got, 0) << "-1: ended by the limit; 1: a cut file counted as saved; 2: another "
                             "reason than EFBIG";
        EXPECT_EQ(ReadFile(path), "old text");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
    }
}

TEST(SafeWriter, AFullDiskLeavesTheOldFileByteForByte)
{
    // Ten long lines take two pages, thirteen take three; the disk has no
    // page left.
    const std::string old = Lines(10, 'o');
    const std::string now = Lines(13, 'n');
    const struct {
        const char* name;
        bool noFileLeft;  // not even an empty file can be made
        bool inPlace;     // the folder cannot be written
    } cases[] = {
        {"no room for another file", true, false},
        {"room for another file but not for its text", false, false},
        {"a folder that cannot be written", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string disk = dir.file("disk");
        ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
        const int got = OnSmallDisk(disk, 64, 16, [&] {
            const std::string path = disk + "/tasks.txt";
            WriteFile(path, old);
            if (chmod(path.c_str(), 0666) != 0)
                return 10;
            FillUp(disk, c.noFileLeft);
            if (c.inPlace && (chmod(disk.c_str(), 0555) != 0 || !DropCapabilities()))
                return 11;
            DIR* d = opendir(disk.c_str());
            size_t entries = 0;
            while (d && readdir(d))
                ++entries;
            if (d)
                closedir(d);

            int error = 0;
            const bool saved = ReplaceFile(path, now, &error);
            if (saved)
                return 1;
            if (error != ENOSPC)
                return 2;
            if (ReadFile(path) != old)
                return 3;
            d = opendir(disk.c_str());
            while (d && readdir(d))
                --entries;
            if (d)
                closedir(d);
            return entries == 0 ? 0 : 4;
        });
        if (got == kNoSmallDisk)
            GTEST_SKIP() << "no file system of its own for a test on this machine";
        EXPECT_EQ(got, 0) << "1: counted as saved; 2: another reason than ENOSPC; 3: the old file "
                             "changed; 4: a file was left or lost; 10, 11: could not set up";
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

TEST(SafeWriter, FilesOfOtherNamesAreNeverTouched)
{
    // Names a person might give a copy of his own, also in his own folder
    // that a data file links into.
    const struct {
        const char* name;
        const char* file;    // the data file written
        const char* theirs;  // a file of the user's, in the test folder
    } cases[] = {
        {"beside the file", "tasks.txt", "tasks.txt.new"},
        {"beside a link's target", "config.ini", "data/config.ini.new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
        WriteFile(dir.file("data/config.ini"), "old");
        ASSERT_EQ(symlink("data/config.ini", dir.file("config.ini").c_str()), 0);
        WriteFile(dir.file("tasks.txt"), "old");
        WriteFile(dir.file(c.theirs), "mine");
        int error = 0;
        EXPECT_TRUE(ReplaceFile(dir.file(c.file), "new", &error)) << strerror(error);
        EXPECT_EQ(ReadFile(dir.file(c.file)), "new");
        EXPECT_EQ(ReadFile(dir.file(c.theirs)), "mine");
    }
    {
        SCOPED_TRACE("a folder");
        TempDir dir;
        const std::string path = dir.file("config.ini");
        WriteFile(path, "old");
        ASSERT_EQ(mkdir((path + ".new").c_str(), 0755), 0);
        WriteFile(path + ".new/notes.txt", "mine");
        EXPECT_TRUE(ReplaceFile(path, "new"));
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(ReadFile(path + ".new/notes.txt"), "mine");
    }
}

TEST(SafeWriter, TheTemporaryHasANameOfItsOwnThatStartUpRemovesWhenLeft)
{
    // The names of the files that writes make are watched: a hidden name
    // with the program's in it, another one each time, and the one that
    // the start-up removes when a killed writer left it.
    TempDir dir;
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "old");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    ASSERT_TRUE(ReplaceFile(path, "first"));
    ASSERT_TRUE(ReplaceFile(path, "second"));
    std::vector<std::string> made;
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    while ((n = read(watch, buf, sizeof buf)) > 0) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            made.push_back(e->len ? e->name : "");
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);

    for (const std::string& name : made) {
        EXPECT_EQ(name.rfind(".tasks.txt.", 0), 0u) << name;
        EXPECT_NE(name.find("velmora"), std::string::npos) << name;
    }
    ASSERT_EQ(made.size(), 2u) << "two writes, two names";
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});

    WriteFile(dir.file(made[0]), "half");
    RemoveOldTemporaries(path);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
    EXPECT_EQ(ReadFile(path), "second");
}

TEST(SafeWriter, StartUpRemovesOnlyTheWritersOwnLeftovers)
{
    // A writer killed halfway leaves ".<file>.velmora-" and six letters or
    // digits; only regular files of exactly that pattern go, beside the
    // file or beside the target of a link.
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
    WriteFile(dir.file("data/config.ini"), "kept");
    ASSERT_EQ(symlink("data/config.ini", dir.file("config.ini").c_str()), 0);
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "kept");
    const std::vector<std::string> removed = {
        ".tasks.txt.velmora-Ab12Cd", ".tasks.txt.velmora-000000", "data/.config.ini.velmora-zZ9yY8"};
    const std::vector<std::string> kept = {
        "tasks.txt.new-2024-06",          // a person's backup
        "tasks.txt.new-1234-0",           //
        "tasks.txt.new",                  //
        "tasks.txt.velmora-Ab12Cd",       // not hidden
        ".tasks.txt.velmora-Ab12C",       // five
        ".tasks.txt.velmora-Ab12Cde",     // seven
        ".tasks.txt.velmora-Ab12C_",      //
        ".tasks.txt.velmora-Ab12Cd.bak",  //
        ".config.ini.velmora-Ab12Cd",     // beside the link, not its target
        "data/.tasks.txt.velmora-Ab12Cd", // another file's
    };
    for (const std::string& name : removed)
        WriteFile(dir.file(name), "half");
    for (const std::string& name : kept)
        WriteFile(dir.file(name), "someone's");
    ASSERT_EQ(mkdir(dir.file(".tasks.txt.velmora-Zz99Yy").c_str(), 0755), 0);  // no file of ours
    ASSERT_EQ(symlink("tasks.txt", dir.file(".tasks.txt.velmora-Yy88Xx").c_str()), 0);

    RemoveOldTemporaries(path);
    RemoveOldTemporaries(dir.file("config.ini"));

    std::vector<std::string> want = kept;
    for (const char* name : {"tasks.txt", "config.ini", "data", "data/config.ini",
                             ".tasks.txt.velmora-Zz99Yy", ".tasks.txt.velmora-Yy88Xx"})
        want.push_back(name);
    std::sort(want.begin(), want.end());
    std::vector<std::string> got;
    for (const std::string& name : Names(dir.path()))
        got.push_back(name);
    for (const std::string& name : Names(dir.file("data")))
        got.push_back("data/" + name);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(ReadFile(path), "kept");
}

TEST(DataFileSaving, AFileThatCannotGoAsideIsNotWrittenOver)
{
    // The file held what the program will not write back, and the folder
    // lets nothing be renamed: the write that could go in place must not.
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, "not a task\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    EXPECT_EQ(AsNobody([&] {
                  ForgetToldSaveFailures();
                  if (KeepBeforeFirstWrite(path) != path + ".unreadable")
                      return 1;
                  int error = 0;
                  if (WriteDataFile(path, "new", &error) || error != EACCES)
                      return 2;
                  return WriteDataFile(path, "new", &error) ? 3 : 0;
              }),
              0)
        << "1: another name told; 2: written, or another reason than EACCES; 3: the next write "
           "forgot to keep it";
    EXPECT_EQ(ReadFile(path), "not a task\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tasks.txt"});
}
