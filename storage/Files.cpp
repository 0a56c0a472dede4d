#include "storage/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
}  // namespace

bool ReadableFile(const std::string& path)
{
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
