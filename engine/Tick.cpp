// The application tick and the per-second task stages.
#include <optional>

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
    // Armed again before anything else, and before the clock is read: a
    // second that begins between the two readings is then only seen early,
    // never missed.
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
    // Queued on the window itself: nothing runs it once the window is gone.
    CallAfter([this] {
        followPending_ = false;
        FollowGridCursor();
    });
}

namespace
{
// What a task's row shows in this pass: its stage, its time (when it
// changes with the pass), the time the counters show when it is selected,
// and whether its timer fires now.
struct RowStage
{
    wxString stage;
    std::optional<double> remaining;
    std::optional<double> counters;
    bool fires = false;
};

RowStage StopwatchStage(task& t, time_t now)
{
    RowStage row;
    if (t.status == STATUS_RUNNING) {
        row.stage = T(36);
        const double v = t.time_at_pause + VelmoraFrame::diffTimeCounter(t.startDateAndTime, now);
        t.taskStageTime = static_cast<long>(v);
        row.remaining = row.counters = v;
    } else if (t.status == STATUS_STOPPED) {
        row.stage = T(34);
        row.counters = t.taskStageTime;
    } else if (t.status == STATUS_PAUSED) {
        row.stage = T(35);
        row.counters = t.time_at_pause;
    }
    return row;
}

// A running timer fires in the pass that finds its moment past, unless that
// was more than a few seconds ago (the program was not running then); it is
// stopped here.
RowStage TimerStage(task& t, time_t now)
{
    RowStage row;
    if (t.status == STATUS_RUNNING) {
        row.stage = T(36);
        const double v = t.time_at_pause + VelmoraFrame::diffTimeAlarm(t.endDateAndTime, now);
        if (v >= 0) {
            t.taskStageTime = static_cast<long>(v);
            row.remaining = row.counters = v;
        } else if (v + 3 >= static_cast<double>(t.taskStageTime)) {
            t.status = STATUS_STOPPED;
            t.taskStageTime = 0;
            t.time_at_pause = 0;
            row.fires = true;
        }
    } else if (t.status == STATUS_STOPPED) {
        row.stage = T(t.taskStageTime == 0 ? 33 : 34);
        row.counters = t.taskStageTime == 0 ? t.initialTaskStageTime : t.taskStageTime;
    } else if (t.status == STATUS_PAUSED) {
        row.stage = T(35);
        row.counters = t.time_at_pause;
    }
    return row;
}
}  // namespace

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
    const auto flushShown = [&] {
        if (haveShown)
            showTime(shown);
        haveShown = false;
    };
    for (int i = 0; i <= tasksNr; ++i) {
        task& t = ltasks[i];
        const RowStage row = t.typeTaskCode == TASK_STOPWATCH ? StopwatchStage(t, now)
                             : t.typeTaskCode == TASK_TIMER   ? TimerStage(t, now)
                                                              : RowStage();
        if (!row.stage.empty())
            cellsChanged |= PutCell(Grid1, i, 2, row.stage);
        if (row.remaining)
            cellsChanged |= PutCell(Grid1, i, 3, Widen(RemainingTimeToString(*row.remaining)));
        if (row.counters && Grid1->IsSelection() && i == selectedRow_in_grid) {
            haveShown = true;
            shown = *row.counters;
        }
        if (row.fires) {
            flushShown();  // on show while the steps start
            ActivateAlarm(i);
            updateTasksList(false);
            // The steps that start at once (windows, sounds) take their
            // time: later tasks are measured against the clock as it is now.
            now = platform::P().Now();
        }
    }

    if (cellsChanged && Grid1->IsShownOnScreen())
        Grid1->GetGridWindow()->Update();
    flushShown();
    ShowSelectedDescription();
}

void VelmoraFrame::ShowSelectedDescription()
{
    if (selectedRow_in_grid == prevSelectedRow_in_grid)
        return;
    prevSelectedRow_in_grid = selectedRow_in_grid;
    const int s = SelectedTask();
    if (s >= 0 && TextCtrl1->GetValue() != ltasks[s].description)
        TextCtrl1->SetValue(ltasks[s].description);
}
