/*
 * Holds file helpers for tests: temporary folders, whole-file reads and writes, a time-limited
 * forked runner, local-time conversion, and guards for one environment variable and for the file
 * size limit. TempDir makes its folder with mkdtemp and, when destroyed, gives the owner back the
 * rights on every folder below it before removing it. Each guard saves the old state in its
 * constructor and restores it in its destructor, so nested guards on the same variable or limit
 * must end in reverse order.
 */
#include "support/TestFiles.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Gives the owner back every right on `dir` and the folders below it (links
// are not followed), so that a test's unreadable or unwritable folders can
// be removed.
void MakeRemovable(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The rights are added before the folder is listed, since a folder without read and execute
    // rights cannot be iterated; errors only end that folder's loop.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        // symlink_status does not follow links, so a link to a folder elsewhere is left as it is.
        if (it->symlink_status(statusError).type() == fs::file_type::directory)
            MakeRemovable(it->path());
    }
}
}  // namespace

TempDir::TempDir()
{
    const char* tmpdir = getenv("TMPDIR");
    // An empty TMPDIR counts as unset; mkdtemp replaces the six X's in place.
    std::string tmpl = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/velmora-test-XXXXXX";
    const char* made = mkdtemp(&tmpl[0]);
    // When mkdtemp fails, path_ stays empty and the destructor removes nothing.
    path_ = made ? made : "";
}

TempDir::~TempDir()
{
    if (path_.empty())
        return;
    MakeRemovable(path_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);  // what cannot go is left behind
}

std::vector<std::string> TempDir::Entries() const
{
    std::vector<std::string> names;
    if (DIR* d = opendir(path_.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    // A file that cannot be opened gives an empty string.
    os << in.rdbuf();
    return os.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

int InChild(int seconds, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // SIGALRM's default action kills the child, so WIFEXITED is false and -1 comes back; an
        // uncaught exception aborts the child with the same result. _exit keeps only the low 8
        // bits of the code.
        alarm(static_cast<unsigned>(seconds));
        _exit(body());
    }
    int status = 0;
    // A signal that interrupts the wait only restarts it.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

time_t LocalMoment(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 lets mktime work out daylight saving; out-of-range fields are normalised, so day 32 of
    // January gives 1 February.
    t.tm_isdst = -1;
    return mktime(&t);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    const char* old = getenv(name);
    // had_ tells an unset variable from one set to the empty string, so the destructor restores
    // the right one.
    had_ = old != nullptr;
    if (had_)
        old_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes, void (*onSignal)(int))
{
    // The handler goes in before the limit is lowered, and the destructor undoes both in reverse
    // order.
    old_ = signal(SIGXFSZ, onSignal);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lower = saved_;
    // Only the soft limit is lowered; the hard limit stays, so the saved value can be set again.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
}
