#include "storage/Files.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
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

// Truncates and rewrites the file itself, for a folder where no temporary
// can be made. Not safe against a crash halfway, but the only way to save.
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
    ok = ok && ftruncate(fd, 0) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    const int why = errno;
    if (close(fd) != 0 && ok)
        return false;
    errno = why;
    return ok;
}
}  // namespace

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
    const std::string path = WriteTarget(given);
    // The temporary must live in the same folder: rename() replaces a file
    // in one step only within one file system. One instance runs at a time,
    // so one writer uses the name at a time.
    // What a writer killed halfway left there goes first, whatever its
    // permissions; the temporary is always a file of our own making.
    const std::string tmp = path + ".new";
    unlink(tmp.c_str());
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return WriteInPlace(path, content) || fail();

    // The new file keeps the permissions of the one it replaces.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        fchmod(fd, st.st_mode & 07777) != 0) {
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
    const std::string folder = FolderOf(path);
    const size_t cut = path.rfind('/');
    const std::string prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".new-";
    // "<digits>-<digits>" after the prefix, and nothing else.
    const auto isPattern = [&prefix](const std::string& name) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            return false;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        const auto digits = [](const std::string& s) {
            return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        };
        return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
    };
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st;
        const std::string full = folder + "/" + name;
        if (isPattern(name) && lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(full.c_str());
    }
    closedir(dir);
}

bool MoveAside(const std::string& from, const std::string& to, int* error)
{
    if (rename(from.c_str(), to.c_str()) == 0)
        return true;
    // rename() replaces a file by a file and an empty folder by a folder;
    // an older one of the other kind goes first.
    struct stat st;
    if ((errno == EISDIR || errno == ENOTDIR || errno == ENOTEMPTY || errno == EEXIST) &&
        lstat(to.c_str(), &st) == 0 &&
        (S_ISDIR(st.st_mode) ? rmdir(to.c_str()) : unlink(to.c_str())) == 0 &&
        rename(from.c_str(), to.c_str()) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}
