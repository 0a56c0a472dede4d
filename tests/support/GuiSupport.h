#ifndef VELMORA_TESTS_GUISUPPORT_H
#define VELMORA_TESTS_GUISUPPORT_H

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <vector>
#include <wx/toplevel.h>

#include "support/FakePlatform.h"
#include "support/TestFiles.h"
#include "model/task.h"
#include <ctime>
#include <initializer_list>

class VelmoraFrame;

// Dispatches events until `done` holds or `ms` milliseconds have passed.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000);
// Dispatches events for `ms` milliseconds.
void Pump(int ms);
// The same as the program itself dispatches: from a running event loop,
// where a yield inside a yield is refused (WaitUntil's yields, with no loop
// running, each get a loop of their own and never are).
bool RunLoopUntil(const std::function<bool()>& done, int ms = 5000);

class wxButton;
class wxCheckBox;
class wxFrame;
// A click on `button` as the user makes it (the button's event).
void Click(wxButton* button);
// Ticks or unticks a check box as the user's click does.
void Toggle(wxCheckBox* box, bool on);
// The frame every small window shares: caption, system menu, minimise and
// close boxes, no resizing, 3D light background, the icon.
void ExpectSecondaryFrame(wxFrame* f);

// The program's top-level windows of type W that are not being deleted.
template <class W>
std::vector<W*> OpenWindows()
{
    std::vector<W*> found;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* x = dynamic_cast<W*>(w))
            if (!x->IsBeingDeleted())
                found.push_back(x);
    return found;
}

// A window left open on a task while another task comes to carry that
// task's id: ids are reused (deleting the last task frees its id for the
// next new one) and renumbered (a new task past id 199 numbers the table
// from 0 again).
struct OpenWindowCase
{
    const char* name;
    std::vector<task> tasks;          // the table at the start
    int row;                          // the window is opened on this task
    std::function<void()> meanwhile;  // what happens while it is open
    int receiver;                     // the slot that takes the edit afterwards, -1 for none
    bool stored = false;              // the tasks come from the tasks file
};

// A test with a fresh program state, a fake platform whose executable lives
// in a temporary folder, and (after MakeFrame) the real main window.
class FrameTest : public ::testing::Test
{
protected:
    // For each case: the program started afresh (at the fake clock's time of
    // the call) on the case's tasks, `open(row)`, the case's `meanwhile`, then
    // `edit()` in the window. Afterwards the receiver passes
    // `received(before, now)` and every other task is as it was, its stage
    // time aside (the passes go on); the grid shows each task's description.
    void ExpectEditReachesOnlyItsTask(const std::vector<OpenWindowCase>& cases,
                                      const std::function<void(int row)>& open,
                                      const std::function<void()>& edit,
                                      const std::function<void(const task& before, const task& now)>& received);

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

// Shows the program's tray icon as the start-up does (m_taskBarIcon; the main
// window takes it with it); false when it could not be shown.
bool ShowTrayIcon();

// Task factories for tests: a stopwatch or timer with the given status.
task MakeStopwatch(int id, int status, time_t created);
task MakeTimer(int id, int status, time_t created, time_t trigger);

// Appends tasks to the table (not to the grid), each with a serial of its own
// as the program's appends give.
void PutTasks(std::initializer_list<task> tasks);

#endif
