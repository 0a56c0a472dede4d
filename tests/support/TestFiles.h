#ifndef VELMORA_TESTS_TESTFILES_H
#define VELMORA_TESTS_TESTFILES_H

#include <csignal>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

// A fresh folder in TMPDIR (else /tmp), removed with the object and all in it,
// also folders a test took the rights to away from.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Names in the folder, "." and ".." left out.
    std::vector<std::string> Entries() const;

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// Runs `body` in a forked child that is killed after `seconds`. The child's
// exit code (what `body` returned), or -1 when it was killed or crashed:
// a read that blocks for ever, or an exception nobody catches, fails the
// test instead of hanging or ending it.
int InChild(int seconds, const std::function<int()>& body);

// The moment of a local calendar date and time (daylight saving as it falls).
time_t LocalMoment(int year, int month, int day, int hour, int minute, int second);

// Sets an environment variable (or unsets it for nullptr) for the object's
// lifetime.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// A file size limit (ulimit -f) of `bytes` for the object's lifetime. The
// signal that the system sends past it (SIGXFSZ) meanwhile gets `onSignal`:
// with SIG_DFL it ends the process unless the program itself sees to it,
// with SIG_IGN the write past the limit just fails.
class FileSizeLimit
{
public:
    FileSizeLimit(rlim_t bytes, void (*onSignal)(int));
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*old_)(int);
};

#endif
