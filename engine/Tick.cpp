// The application tick and the per-second task stages.
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

namespace
{
// How long after a second's start the tick wakes for it: a little slack for
// the event loop's timers, which count on another clock in whole milliseconds.
const int kPastSecondStartMs = 5;

// Sets a grid cell only when its text changes; true when it did.
bool PutCell(wxGrid* grid, int row, int col, const wxString& text)
{
    if (row < 0 || row >= grid->GetNumberRows())
        return false;
    if (grid->GetCellValue(row, col) == text)
        return false;
    SetCellText(grid, row, col, text);
    return true;
}

void EnableDescription(wxTextCtrl* box, wxStaticText* caption, bool enable)
{
    if (box->IsEnabled() == enable)
        return;
    if (!enable)
        box->SetValue(wxEmptyString);
    box->Enable(enable);
    caption->Enable(enable);
}
}  // namespace

int VelmoraFrame::numberOfTasks()
{
    return tasksNr;
}

int VelmoraFrame::numberOfMaxTasks()
{
    return MAXTASKS;
}

void VelmoraFrame::ArmAppTimer()
{
    // Just past the start of the next second, so that the pass finds it
    // begun; never more than a second ahead, so that a clock set back is
    // noticed as soon as its next second begins.
    appTimer.StartOnce(platform::P().MillisecondsToNextSecond() + kPastSecondStartMs);
}

void VelmoraFrame::OnAppTimer(wxTimerEvent&)
{
    // Armed again before anything else: while this pass waits (a fired
    // timer's action, a message box), the next ones come inside it. And
    // before the clock is read: a second that begins between the two readings
    // is then only seen early, never missed.
    ArmAppTimer();
    const time_t now = platform::P().Now();
    struct tm lt;
    localtime_r(&now, &lt);

    if (lt.tm_sec != last_sec) {
        if (tasksNr >= 0) {
            EnableDescription(TextCtrl1, StaticText2, true);
            TasksStages();
        } else {
            showTime(0);
            EnableDescription(TextCtrl1, StaticText2, false);
        }
        if (soundStartPlayingTime != 0)
            SoundRenderTime();
        if (new_version_available && updateWindowOnTop && UpdateNoticePageArrived()) {
            updateWindowOnTop = false;
            OpenUpdateNotice();
        }
        // Stored only now: ticks that come while the pass waits make passes
        // of their own.
        last_sec = lt.tm_sec;
    }

    FollowGridCursor();
}

void VelmoraFrame::FollowGridCursor()
{
    if (taskListInGridUpdating)
        return;
    if (tasksNr >= 0) {
        bool changed = false;
        if (Grid1->GetGridCursorRow() != selectedRow_in_grid) {
            selectedRow_in_grid = Grid1->GetGridCursorRow();
            changed = true;
        }
        if (!Grid1->IsSelection() && Grid1->GetNumberRows() > 0) {
            Grid1->SelectRow(Grid1->GetNumberRows() - 1, true);
            selectedRow_in_grid = Grid1->GetGridCursorRow();
            changed = true;
        }
        if (changed)
            TasksStages();
    }
    EnableDescription(TextCtrl1, StaticText2, tasksNr >= 0);
}

void VelmoraFrame::FollowGridCursorSoon()
{
    if (followPending_)
        return;
    followPending_ = true;
    CallAfter([this] {
        followPending_ = false;
        // Once the window is closing no pass runs (OnClose).
        if (!closePending_)
            FollowGridCursor();
    });
}

void VelmoraFrame::TasksStages()
{
    time_t now = platform::P().Now();
    // The selected task's time goes onto the counters after the grid's
    // changed cells are drawn: the counters and the stage column lie far
    // apart, and drawn in one go the screen would take in everything between
    // them.
    bool cellsChanged = false;
    bool haveShown = false;
    double shown = 0;
    auto show = [&](double v) {
        haveShown = true;
        shown = v;
    };
    auto flushShown = [&] {
        if (haveShown)
            showTime(shown);
        haveShown = false;
    };
    for (int i = 0; i <= tasksNr; ++i) {
        const bool selected = Grid1->IsSelection() && i == selectedRow_in_grid;
        task& t = ltasks[i];
        if (t.typeTaskCode == TASK_STOPWATCH) {
            if (t.status == STATUS_RUNNING) {
                cellsChanged |= PutCell(Grid1, i, 2, T(36));
                const double v = t.time_at_pause + diffTimeCounter(t.startDateAndTime, now);
                cellsChanged |= PutCell(Grid1, i, 3, Widen(RemainingTimeToString(v)));
                t.taskStageTime = static_cast<long>(v);
                if (selected)
                    show(v);
            } else if (t.status == STATUS_STOPPED) {
                cellsChanged |= PutCell(Grid1, i, 2, T(34));
                if (selected)
                    show(t.taskStageTime);
            } else if (t.status == STATUS_PAUSED) {
                cellsChanged |= PutCell(Grid1, i, 2, T(35));
                if (selected)
                    show(t.time_at_pause);
            }
        } else if (t.typeTaskCode == TASK_TIMER) {
            if (t.status == STATUS_RUNNING) {
                cellsChanged |= PutCell(Grid1, i, 2, T(36));
                const double v = t.time_at_pause + diffTimeAlarm(t.endDateAndTime, now);
                if (v >= 0) {
                    cellsChanged |= PutCell(Grid1, i, 3, Widen(RemainingTimeToString(v)));
                    t.taskStageTime = static_cast<long>(v);
                    if (selected)
                        show(v);
                } else if (v + 3 >= static_cast<double>(t.taskStageTime)) {
                    t.status = STATUS_STOPPED;
                    t.taskStageTime = 0;
                    t.time_at_pause = 0;
                    flushShown();  // on show while the actions run
                    ActivateAlarm(i);
                    updateTasksList(false);
                    // The actions may have waited: later timers are measured
                    // against the clock as it is now.
                    now = platform::P().Now();
                }
            } else if (t.status == STATUS_STOPPED) {
                cellsChanged |= PutCell(Grid1, i, 2, T(t.taskStageTime == 0 ? 33 : 34));
                if (selected)
                    show(t.taskStageTime == 0 ? t.initialTaskStageTime : t.taskStageTime);
            } else if (t.status == STATUS_PAUSED) {
                cellsChanged |= PutCell(Grid1, i, 2, T(35));
                if (selected)
                    show(t.time_at_pause);
            }
        }
    }

    if (cellsChanged && Grid1->IsShownOnScreen())
        Grid1->GetGridWindow()->Update();
    flushShown();

    if (selectedRow_in_grid != prevSelectedRow_in_grid) {
        prevSelectedRow_in_grid = selectedRow_in_grid;
        const int s = SelectedTask();
        if (s >= 0 && TextCtrl1->GetValue() != ltasks[s].description)
            TextCtrl1->SetValue(ltasks[s].description);
    }
}
