#ifndef VELMORA_TESTS_GUISUPPORT_H
#define VELMORA_TESTS_GUISUPPORT_H

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/FakePlatform.h"
#include "model/task.h"
#include <ctime>
#include <initializer_list>

class VelmoraFrame;

// Dispatches events until `done` holds or `ms` milliseconds have passed.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000);
// Dispatches events for `ms` milliseconds.
void Pump(int ms);

// A fresh temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// A test with a fresh program state, a fake platform whose executable lives
// in a temporary folder, and (after MakeFrame) the real main window.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds and shows the main window; `files` are written into the
    // executable's folder first.
    VelmoraFrame* MakeFrame();
    // Destroys the main window as its close box does.
    void CloseFrame();
    // Sets the fake clock to `t` and waits for the tick's per-second pass.
    void AdvanceTo(time_t t);
    // The text of grid cell (row, col).
    std::string Cell(int row, int col);

    TempDir dir;
    FakePlatform fake;
    VelmoraFrame* frame = nullptr;
};

// Local calendar moment.
time_t LocalMoment(int year, int month, int day, int hour, int minute, int second);

// Task factories for tests: a stopwatch or timer with the given status.
task MakeStopwatch(int id, int status, time_t created);
task MakeTimer(int id, int status, time_t created, time_t trigger);

// Appends tasks to the table (not to the grid).
void PutTasks(std::initializer_list<task> tasks);

#endif
