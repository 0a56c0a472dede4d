#ifndef VELMORA_TESTS_TESTFILES_H
#define VELMORA_TESTS_TESTFILES_H

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// A fresh temporary folder, removed with the object.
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

#endif
