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
        if (Grid1->GetNumberRows() > 0) {
            Grid1->ClearGrid();
            Grid1->DeleteRows(0, Grid1->GetNumberRows());
        }
        if (tasksNr == -1) {
            taskListInGridUpdating = false;
            FollowGridCursorSoon();
            return;
        }

        for (int i = 0; i <= tasksNr; ++i) {
            task& t = ltasks[i];
            Grid1->AppendRows(1);
            Grid1->DisableRowResize(i);
            if (t.typeTaskCode == TASK_STOPWATCH)
                Grid1->SetCellValue(i, 0, T(31));
            else if (t.typeTaskCode == TASK_TIMER)
                Grid1->SetCellValue(i, 0, T(32));
            Grid1->SetCellValue(i, 1, Widen(DateToString(t.creationDateAndTime)));

            int statusRow = -1;
            double stage = 0;
            if (t.typeTaskCode == TASK_STOPWATCH) {
                if (t.status == STATUS_RUNNING) {
                    statusRow = 36;
                    stage = t.time_at_pause + diffTimeCounter(t.startDateAndTime, now);
                } else if (t.status == STATUS_PAUSED) {
                    statusRow = 35;
                    stage = t.time_at_pause;
                } else if (t.status == STATUS_STOPPED) {
                    statusRow = 34;
                    stage = t.taskStageTime;
                }
            } else if (t.typeTaskCode == TASK_TIMER) {
                if (t.status == STATUS_RUNNING) {
                    statusRow = 36;
                    const double v = t.time_at_pause + diffTimeAlarm(t.endDateAndTime, now);
                    // An overdue timer shows zero and stores it.
                    stage = v >= 0 ? v : 0;
                    t.taskStageTime = static_cast<long>(stage);
                } else if (t.status == STATUS_PAUSED) {
                    statusRow = 35;
                    stage = t.time_at_pause;
                } else if (t.status == STATUS_STOPPED) {
                    statusRow = t.taskStageTime != 0 ? 34 : 33;
                    stage = t.taskStageTime != 0 ? t.taskStageTime : t.initialTaskStageTime;
                }
            }
            if (statusRow >= 0) {
                Grid1->SetCellValue(i, 2, T(statusRow));
                Grid1->SetCellValue(i, 3, Widen(RemainingTimeToString(stage)));
            }
            Grid1->SetCellValue(i, 4, DescriptionCellText(t.description));

            if (i == selectedRow_in_grid && !new_item) {
                SelectOnly(Grid1, i);
                selected = i;
                if (!BoxHolds(TextCtrl1, t.description))
                    TextCtrl1->SetValue(t.description);
            }
        }

        if (new_item) {
            SelectOnly(Grid1, tasksNr);
            selected = tasksNr;
            selectedRow_in_grid = tasksNr;
            showTime(ltasks[tasksNr].taskStageTime);
            TextCtrl1->SetValue(ltasks[tasksNr].description);
            prevSelectedRow_in_grid = selectedRow_in_grid;
        }

        if (iINITIAL_SELECTION >= 0) {
            // A saved row that names no task is ignored.
            if (iINITIAL_SELECTION <= tasksNr) {
                SelectOnly(Grid1, iINITIAL_SELECTION);
                selected = iINITIAL_SELECTION;
                selectedRow_in_grid = iINITIAL_SELECTION;
            }
            iINITIAL_SELECTION = -1;
        }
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
