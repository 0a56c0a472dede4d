// Operations that change the task list and the state of a task.
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

// numberOfTasks returns tasksNr, the index of the last task (−1 for an empty list), so adding one
// gives the count; with a capacity of 3 the table is full once tasksNr is 2.
bool VelmoraFrame::TaskTableFull()
{
    return numberOfTasks() + 1 >= numberOfMaxTasks();
}

bool VelmoraFrame::RefuseNewTask(const wxString& ending)
{
    if (!TaskTableFull())
        return false;
    // The ending text is appended to the message, and the caller adds nothing when true is
    // returned.
    wxMessageBox(T(205) + ending, wxGetTranslation(T(204)), wxOK | wxICON_ERROR, nullptr);
    return true;
}

void VelmoraFrame::AddTaskAndStartTimeCounter()
{
    if (RefuseNewTask(wxEmptyString))
        return;
    // One reading of the clock for all four moments, so a new stopwatch starts at exactly zero
    // elapsed.
    const time_t now = platform::P().Now();
    ++tasksNr;
    // The new task takes the slot just past the last one; the refusal above keeps that slot inside
    // the table.
    task& t = ltasks[tasksNr];
    t.ResetValues();
    t.serial = NewTaskSerial();
    t.id = GenerateIDForTask();
    t.typeTaskCode = TASK_STOPWATCH;
    t.status = STATUS_RUNNING;
    t.startDateAndTime = now;
    t.creationDateAndTime = now;
    t.endDateAndTime = now;
    t.finalDateAndTime = now;
    updateTasksList(true);
    // The description box is disabled while the list is empty, so the first task has to enable it
    // again before focusing it.
    if (!TextCtrl1->IsEnabled()) {
        TextCtrl1->Enable();
        StaticText2->Enable();
    }
    TextCtrl1->SetFocus();
}

void VelmoraFrame::DeleteSelectedRows()
{
    if (!Grid1->IsSelection())
        return;
    {
        // The lock batches the redraws of every deletion into one.
        wxGridUpdateLocker lock(Grid1);
        int r = 0;
        while (r < Grid1->GetNumberRows()) {
            if (Grid1->IsInSelection(r, 0)) {
                // DeleteTask bounds its shifting by the grid's row count, so it has to run before
                // the grid row goes.
                DeleteTask(r);
                Grid1->DeleteRows(r);
            } else {
                // r advances only past a kept row, because a deleted row's successor moves into r.
                ++r;
            }
        }
    }
    if (tasksNr < 0) {
        FollowGridCursorSoon();  // the description box goes with the last task
        return;
    }
    // The old selection is clamped to the new last index, and then to 0.
    int row = selectedRow_in_grid > tasksNr ? tasksNr : selectedRow_in_grid;
    if (row < 0)
        row = 0;
    Grid1->SelectRow(row);
    Grid1->SetGridCursor(row, 0);
    if (!Grid1->IsVisible(row, 0))
        Grid1->MakeCellVisible(row, 0);
    showTime(ltasks[row].taskStageTime);
    TextCtrl1->SetValue(ltasks[row].description);
}

void VelmoraFrame::DeleteTask(int pos)
{
    if (pos < 0 || pos > tasksNr)
        return;
    // Each later task moves down one slot; with tasksNr 2 and pos 0, slot 0 takes slot 1 and slot
    // 1 takes slot 2.
    for (int j = pos; j < Grid1->GetNumberRows() - 1 && j < MAXTASKS - 1; ++j)
        ltasks[j] = ltasks[j + 1];
    --tasksNr;
    // Every slot past the new last task is cleared.
    for (int j = tasksNr + 1; j < MAXTASKS; ++j)
        ltasks[j].ResetValues();
}

void VelmoraFrame::PauseOrResumeSelectedTask()
{
    const time_t now = platform::P().Now();
    const int s = SelectedTask();
    if (s >= 0) {
        task& t = ltasks[s];
        if (t.typeTaskCode == TASK_STOPWATCH || t.typeTaskCode == TASK_TIMER) {
            if (t.status == STATUS_RUNNING) {
                t.status = STATUS_PAUSED;
                // The stage time at the pause is kept, so resuming continues from it.
                t.time_at_pause = t.taskStageTime;
            } else if (t.status == STATUS_PAUSED) {
                t.status = STATUS_RUNNING;
                // The stage passes add time_at_pause to the span from this moment: a stopwatch
                // paused at 40 shows 41 one second after resuming, and a timer paused at 40 shows
                // 39.
                if (t.typeTaskCode == TASK_STOPWATCH)
                    t.startDateAndTime = now;
                else
                    t.endDateAndTime = now;
            }
        }
    }
    TasksStages();
}

void VelmoraFrame::StopSelectedTask()
{
    // The cursor row is taken directly and checked against the list's range here.
    const int row = Grid1->GetGridCursorRow();
    if (row >= 0 && row <= tasksNr) {
        task& t = ltasks[row];
        if ((t.typeTaskCode == TASK_STOPWATCH || t.typeTaskCode == TASK_TIMER) && t.status != STATUS_STOPPED) {
            t.time_at_pause = t.taskStageTime;
            t.status = STATUS_STOPPED;
        }
    }
    TasksStages();
}

void VelmoraFrame::AddStopwatchDescription(task t)
{
    for (int i = 0; i <= tasksNr; ++i) {
        // A serial of 0 matches nothing, and a task whose description is already the same is left
        // alone.
        if (t.serial == 0 || ltasks[i].serial != t.serial ||
            ltasks[i].description == t.description)
            continue;
        ltasks[i].description = t.description;
        if (i < Grid1->GetNumberRows())
            SetCellText(Grid1, i, 4, DescriptionCellText(t.description));
        // The box shows the selected task: only that one's text goes there.
        if (i == SelectedTask())
            TextCtrl1->SetValue(t.description);
    }
}
