#ifndef VELMORA_TESTS_GUISUPPORT_H
#define VELMORA_TESTS_GUISUPPORT_H

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/FakePlatform.h"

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

    TempDir dir;
    FakePlatform fake;
    VelmoraFrame* frame = nullptr;
};

#endif
