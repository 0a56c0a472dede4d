// The task grid: the full rebuild from the task table, the selection state
// and the grid's keys.
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/TextWrap.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

namespace
{
// Selects `row` alone and puts the cursor on its first cell. Scrolling it
// into view is left to ScrollIntoView, once the grid knows its new size.
void SelectOnly(wxGrid* grid, int row)
{
    grid->SelectRow(row);
    grid->SetGridCursor(row, 0);
}

// Scrolls the first cell of `row` wholly into view. Not while the grid's
// repainting is suspended: its size and scroll range are only brought up to
// date when the suspension ends, so a scroll made inside it lands wrong.
void ScrollIntoView(wxGrid* grid, int row)
{
    if (row < 0 || row >= grid->GetNumberRows())
        return;
    if (!grid->IsVisible(row, 0))
        grid->MakeCellVisible(row, 0);
}

void DeleteAllRows(wxGrid* grid)
{
    if (grid->GetNumberRows() > 0) {
        grid->ClearGrid();
        grid->DeleteRows(0, grid->GetNumberRows());
    }
}

// A task's status (its text row) and the stage the grid shows for it at
// `now`; -1 as the text row for a status the grid does not show. A running
// timer stores the stage it shows, zero once it is overdue.
struct StatusAndStage
{
    int textRow = -1;
    double stage = 0;
};

StatusAndStage StatusAndStageAt(task& t, time_t now)
{
    if (t.typeTaskCode == TASK_STOPWATCH) {
        if (t.status == STATUS_RUNNING)
            return {36, t.time_at_pause + VelmoraFrame::diffTimeCounter(t.startDateAndTime, now)};
        if (t.status == STATUS_PAUSED)
            return {35, static_cast<double>(t.time_at_pause)};
        if (t.status == STATUS_STOPPED)
            return {34, static_cast<double>(t.taskStageTime)};
    } else if (t.typeTaskCode == TASK_TIMER) {
        if (t.status == STATUS_RUNNING) {
            const double v = t.time_at_pause + VelmoraFrame::diffTimeAlarm(t.endDateAndTime, now);
            const double stage = v >= 0 ? v : 0;
            t.taskStageTime = static_cast<long>(stage);
            return {36, stage};
        }
        if (t.status == STATUS_PAUSED)
            return {35, static_cast<double>(t.time_at_pause)};
        if (t.status == STATUS_STOPPED) {
            if (t.taskStageTime != 0)
                return {34, static_cast<double>(t.taskStageTime)};
            return {33, static_cast<double>(t.initialTaskStageTime)};  // finished
        }
    }
    return {};
}

// A new last row of fixed height showing the task: its kind, creation date,
// status, stage and description.
void AppendTaskRow(wxGrid* grid, task& t, time_t now)
{
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    grid->DisableRowResize(row);
    if (t.typeTaskCode == TASK_STOPWATCH)
        grid->SetCellValue(row, 0, T(31));
    else if (t.typeTaskCode == TASK_TIMER)
        grid->SetCellValue(row, 0, T(32));
    grid->SetCellValue(row, 1, Widen(timetext::Moment(t.creationDateAndTime)));
    const StatusAndStage shown = StatusAndStageAt(t, now);
    if (shown.textRow >= 0) {
        grid->SetCellValue(row, 2, T(shown.textRow));
        grid->SetCellValue(row, 3, Widen(timetext::Duration(shown.stage)));
    }
    grid->SetCellValue(row, 4, DescriptionCellText(t.description));
}

// The rebuilt row of the selected task is selected again; the description
// box is set only when its text differs. Gives the row.
int SelectRowAgain(VelmoraFrame& frame, int row)
{
    SelectOnly(frame.Grid1, row);
    if (!BoxHolds(frame.TextCtrl1, ltasks[row].description))
        frame.TextCtrl1->SetValue(ltasks[row].description);
    return row;
}

// The task just appended becomes the selected one: its row, its stage on the
// counters, its description in the box. Gives the row.
int SelectNewLastTask(VelmoraFrame& frame)
{
    SelectOnly(frame.Grid1, tasksNr);
    selectedRow_in_grid = tasksNr;
    frame.showTime(ltasks[tasksNr].taskStageTime);
    frame.TextCtrl1->SetValue(ltasks[tasksNr].description);
    prevSelectedRow_in_grid = selectedRow_in_grid;
    return tasksNr;
}

// The row saved in the tasks file is selected once, after the first rebuild
// that follows the read; a saved row that names no task is ignored. Gives the
// row selected, or -1.
int ApplySavedSelection(wxGrid* grid)
{
    if (iINITIAL_SELECTION < 0)
        return -1;
    const int saved = iINITIAL_SELECTION <= tasksNr ? iINITIAL_SELECTION : -1;
    iINITIAL_SELECTION = -1;
    if (saved >= 0) {
        SelectOnly(grid, saved);
        selectedRow_in_grid = saved;
    }
    return saved;
}
}  // namespace

int VelmoraFrame::SelectedTask() const
{
    return (selectedRow_in_grid >= 0 && selectedRow_in_grid <= tasksNr) ? selectedRow_in_grid : -1;
}

void VelmoraFrame::updateTasksList(bool new_item)
{
    taskListInGridUpdating = true;
    const time_t now = platform::P().Now();
    int selected = -1;  // the row selected here, scrolled into view at the end
    {
        wxGridUpdateLocker lock(Grid1);
        DeleteAllRows(Grid1);
        if (tasksNr == -1) {
            taskListInGridUpdating = false;
            FollowGridCursorSoon();
            return;
        }

        for (int i = 0; i <= tasksNr; ++i) {
            AppendTaskRow(Grid1, ltasks[i], now);
            if (i == selectedRow_in_grid && !new_item)
                selected = SelectRowAgain(*this, i);
        }
        if (new_item)
            selected = SelectNewLastTask(*this);
        const int saved = ApplySavedSelection(Grid1);
        if (saved >= 0)
            selected = saved;
    }
    ScrollIntoView(Grid1, selected);
    taskListInGridUpdating = false;
    // The grid's cursor may have moved without its events while the rebuild
    // was under way.
    FollowGridCursorSoon();
    WriteListWithTasksInFile();
}

// The cursor moved (a click, a key, the program): the selected task follows
// once the grid has moved it.
void VelmoraFrame::OnGrid1CellSelect(wxGridEvent& event)
{
    event.Skip();
    FollowGridCursorSoon();
}

// The selection changed; one that was taken away is given back on the last
// row.
void VelmoraFrame::OnGrid1RangeSelect(wxGridRangeSelectEvent& event)
{
    event.Skip();
    FollowGridCursorSoon();
}

void VelmoraFrame::OnGrid1KeyDown(wxKeyEvent& event)
{
    // Only Up and Down move the selection; every other key is swallowed.
    const wxArrayInt rows = Grid1->GetSelectedRows();
    if (rows.IsEmpty())
        return;
    const int r = rows[0];
    int target = -1;
    if (event.GetKeyCode() == WXK_DOWN && r + 1 <= Grid1->GetNumberRows() - 1)
        target = r + 1;
    else if (event.GetKeyCode() == WXK_UP && r - 1 >= 0)
        target = r - 1;
    if (target < 0)
        return;
    Grid1->SelectRow(target);
    Grid1->GoToCell(target, 1);
    TasksStages();
}
