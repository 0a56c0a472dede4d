#include "storage/Files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSizeSignal.h"
#include "platform/Platform.h"

namespace
{
bool WriteAll(int fd, const std::string& content)
{
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A descriptor for reading `path` when it is a regular file, else -1 with
// errno set. The file's kind is checked before it is opened (opening a pipe
// or a device can wait or act) and again on what was opened.
int OpenRegular(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The file that a write of `path` must change: a symbolic link is followed
// to its target (which need not exist yet), so that the link stays.
std::string WriteTarget(const std::string& path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char buf[PATH_MAX];
        const ssize_t n = readlink(p.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf)
            return p;
        const std::string text(buf, static_cast<size_t>(n));
        p = text[0] == '/' ? text : FolderOf(p) + "/" + text;
    }
    return p;  // a loop of links: opening it fails with its own error
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What stands between ".<file>" and the six random characters of a
// temporary's name.
const char kTemporaryTag[] = ".velmora-";
const char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t kRandomCount = 6;

bool IsTemporaryOf(const std::string& name, const std::string& file)
{
    const std::string prefix = "." + file + kTemporaryTag;
    if (name.size() != prefix.size() + kRandomCount || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string letters = kRandomLetters;
    return name.find_first_not_of(letters, prefix.size()) == std::string::npos;
}

// A name for a temporary of `path` in its folder, another one each call.
std::string TemporaryNameFor(const std::string& path)
{
    static uint64_t calls = 0;
    uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(time(nullptr));
    bits ^= ++calls * 0x9E3779B97F4A7C15ull;
    std::string name = FolderOf(path) + "/." + NameOf(path) + kTemporaryTag;
    for (size_t i = 0; i < kRandomCount; ++i) {
        name += kRandomLetters[bits % (sizeof kRandomLetters - 1)];
        bits /= sizeof kRandomLetters - 1;
    }
    return name;
}

// Rewrites the file itself, for a folder where no temporary may be made.
// The room for the new text is reserved before anything is written and the
// old text is cut to the new length only once the new one is on the disk:
// no room leaves the old file as it was. A crash halfway through the write
// itself can still mix the two.
bool WriteInPlace(const std::string& path, const std::string& content)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    const off_t oldSize = ok ? st.st_size : 0;
    const off_t newSize = static_cast<off_t>(content.size());
    if (ok && newSize > 0) {
        const int noRoom = posix_fallocate(fd, 0, newSize);
        if (noRoom != 0) {
            // What it reserved past the old end goes again.
            if (fstat(fd, &st) == 0 && st.st_size != oldSize && ftruncate(fd, oldSize) != 0) {
            }
            errno = noRoom;
            ok = false;
        }
    }
    ok = ok && WriteAll(fd, content) && fsync(fd) == 0;
    ok = ok && (oldSize <= newSize || (ftruncate(fd, newSize) == 0 && fsync(fd) == 0));
    const int why = errno;
    if (close(fd) != 0 && ok)
        return false;
    errno = why;
    return ok;
}

// rename() that never replaces what `to` names: EEXIST then.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot promise it: look first. One instance runs
    // at a time, so nothing of ours comes between.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

std::string SeriesName(const std::string& base, int n)
{
    return n == 1 ? base : base + "-" + std::to_string(n);
}
}  // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string DataFolder()
{
    return FolderOf(platform::P().ExecutablePath()) + "/";
}

bool ReadableFile(const std::string& path)
{
    // The system would see only the text before a NUL: such a path names
    // another file than the one it says.
    if (path.find('\0') != std::string::npos)
        return false;
    const int fd = OpenRegular(path);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

FileRead ReadRegularFile(const std::string& path, std::string& text)
{
    text.clear();
    const int fd = OpenRegular(path);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    // Read into one buffer of the file's size: growing it on the way copies
    // a long file several times over.
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            text.clear();
            return FileRead::Unreadable;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return FileRead::Read;
}

bool ReplaceFile(const std::string& given, const std::string& content, int* error)
{
    auto fail = [error]() {
        if (error)
            *error = errno;
        return false;
    };
    const platform::FileSizeSignalIgnored noSignal;
    const std::string path = WriteTarget(given);
    // The temporary must live in the same folder: rename() replaces a file
    // in one step only within one file system.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = TemporaryNameFor(path);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return WriteInPlace(path, content) || fail();
        return fail();
    }

    // The new file keeps the permissions of the one it replaces, or those
    // the umask leaves to a new one; either way its owner can read and
    // write it: one that he could not would lose the data for good (a
    // umask may take away the owner's own rights).
    struct stat st;
    const bool replaces = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if ((replaces || fstat(fd, &st) == 0) && fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
        // Not a reason to lose the write: the file keeps the usual permissions.
    }

    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    if (close(fd) != 0)
        ok = false;
    if (ok && rename(tmp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        const int why = errno;
        unlink(tmp.c_str());
        errno = why;
        return fail();
    }

    // Make the rename itself survive a power loss; the file is complete
    // either way, so a folder that cannot be synced is no failure.
    const int dfd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        if (fsync(dfd) != 0) {
        }
        close(dfd);
    }
    return true;
}

void RemoveOldTemporaries(const std::string& path)
{
    const std::string target = WriteTarget(path);
    const std::string folder = FolderOf(target);
    const std::string file = NameOf(target);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st;
        const std::string full = folder + "/" + name;
        if (IsTemporaryOf(name, file) && lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(full.c_str());
    }
    closedir(dir);
}

std::string FirstFreeName(const std::string& base)
{
    for (int n = 1;; ++n) {
        const std::string name = SeriesName(base, n);
        struct stat st;
        // A name that cannot even be looked at is given as it is: moving
        // to it will say why.
        if (lstat(name.c_str(), &st) != 0)
            return name;
    }
}

bool KeepAside(const std::string& from, const std::string& base, std::string& keptAs, int* error)
{
    for (int n = 1;; ++n) {
        const std::string to = SeriesName(base, n);
        if (RenameNoReplace(from, to)) {
            keptAs = to;
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            if (error)
                *error = errno;
            return false;
        }
    }
}
