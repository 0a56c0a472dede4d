// Adding, deleting, pausing, resuming and stopping tasks, and the commands
// that do it.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"

namespace
{
// Fixed local moment that SetUp puts on the fake clock, so start, creation and final times can be
// compared exactly against T0 plus a few seconds.
const time_t T0 = LocalMoment(2024, 6, 10, 12, 0, 0);
}

// Each test starts with the fake clock at T0. The helpers drive the frame as the user would:
// through button events and grid selection, never by calling its handlers directly.
class Operations : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        fake.now = T0;
    }
    // Sends the button event straight to the frame's handler, as a press would, then pumps events
    // so that grid and label updates land before the checks read them.
    void Click(long id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        frame->GetEventHandler()->ProcessEvent(ev);
        Pump(60);
    }
    // Adds n paused stopwatches, one at a time. Task i gets id i*10, a paused value of i seconds
    // and the description "task i", so Fill(4) gives ids 0, 10, 20 and 30. The grid is rebuilt
    // once, after the last task is added.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            task t = MakeStopwatch(i * 10, STATUS_PAUSED, T0);
            t.time_at_pause = t.taskStageTime = i;
            t.description = wxString::Format("task %d", i);
            PutTasks({t});
        }
        frame->updateTasksList(false);
    }
    // Needs at least one row, since the first listed row is dereferenced. That row gets the grid
    // cursor, and the wait lasts until the frame's selectedRow_in_grid follows it, so the handlers
    // see the same selection as the grid.
    void SelectRows(std::initializer_list<int> rows)
    {
        frame->Grid1->ClearSelection();
        for (int r : rows)
            frame->Grid1->SelectRow(r, true);
        frame->Grid1->SetGridCursor(*rows.begin(), 0);
        WaitUntil([&] { return selectedRow_in_grid == *rows.begin(); }, 500);
    }
};

// tasksNr is the index of the last task, so after Fill(2) it goes from 1 to 2. With ids 0 and 10
// already taken, the new stopwatch gets id 11, and all three of its times equal the clock.
TEST_F(Operations, NewStopwatchIsTheSelectedRunningLastRowWithAnEmptyFocusedBox)
{
    MakeFrame();
    Fill(2);
    Click(VelmoraFrame::ID_BITMAPBUTTON9);
    ASSERT_EQ(tasksNr, 2);
    const task& t = ltasks[2];
    EXPECT_EQ(t.typeTaskCode, TASK_STOPWATCH);
    EXPECT_EQ(t.status, STATUS_RUNNING);
    EXPECT_EQ(t.id, 11);
    EXPECT_EQ(t.startDateAndTime, T0);
    EXPECT_EQ(t.creationDateAndTime, T0);
    EXPECT_EQ(t.finalDateAndTime, T0);
    EXPECT_EQ(Cell(2, 2), "Running");
    EXPECT_EQ(Cell(2, 3), "00:00:00 00:00:00");
    EXPECT_EQ(selectedRow_in_grid, 2);
    EXPECT_TRUE(frame->Grid1->IsInSelection(2, 0));
    EXPECT_TRUE(frame->TextCtrl1->GetValue().empty());
    EXPECT_TRUE(frame->TextCtrl1->IsEnabled());
    EXPECT_TRUE(WaitUntil([&] { return frame->TextCtrl1->HasFocus(); }, 2000));
}

// The deleted timer leaves slot 0 free. The stopwatch added next must not inherit that slot's
// command or shutdown flags.
TEST_F(Operations, StopwatchIntoAFreedSlotCarriesNoActions)
{
    MakeFrame();
    task timer = MakeTimer(0, STATUS_RUNNING, T0, T0 + 100);
    timer.bExecuteCommand = timer.optionShutdown = true;
    timer.sCommandToExecute = "rm -rf /tmp/x";
    PutTasks({timer});
    frame->updateTasksList(false);
    SelectRows({0});
    frame->DeleteSelectedRows();
    frame->AddTaskAndStartTimeCounter();
    EXPECT_FALSE(ltasks[0].bExecuteCommand || ltasks[0].optionShutdown);
    EXPECT_TRUE(ltasks[0].sCommandToExecute.empty());
}

// Fill(99) leaves tasksNr at 98; one add brings it to 99, which is 100 tasks and 100 grid rows. A
// second add is refused with an error box and changes neither count.
TEST_F(Operations, TaskLimitIsAHundred)
{
    MakeFrame();
    Fill(99);
    frame->AddTaskAndStartTimeCounter();
    EXPECT_EQ(tasksNr, 99);
    SeenMessage seen;
    // wxTEST_DIALOG runs the call and answers the one message box it expects, recording that box's
    // text, caption and style.
    wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    EXPECT_EQ(tasksNr, 99);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 100);
    EXPECT_EQ(seen.text, "The number of tasks that can be managed by the program is restricted to 100!");
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
}

// From ids 0, 10, 20 and 30, deleting row 1 moves id 20 up into row 1. That row becomes the
// selection, and the box and seconds label show it: its paused value of 2 appears as "02". Slot 3
// returns to the default record with id -1. Deleting the last row then selects the new last row.
TEST_F(Operations, DeleteSelectsTheRowThatMovedUpOrTheNewLastRow)
{
    MakeFrame();
    Fill(4);
    SelectRows({1});
    Click(VelmoraFrame::ID_BUTTON3);
    ASSERT_EQ(tasksNr, 2);
    EXPECT_EQ(ltasks[1].id, 20);  // ids kept
    EXPECT_EQ(Cell(1, 4), "task 2");
    EXPECT_TRUE(frame->Grid1->IsInSelection(1, 0));
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "task 2");
    EXPECT_EQ(frame->secondsText->GetLabel(), "02");
    EXPECT_EQ(ltasks[3].id, -1);  // freed slot back to the default record

    SelectRows({2});
    Click(VelmoraFrame::ID_BUTTON3);
    ASSERT_EQ(tasksNr, 1);
    EXPECT_TRUE(frame->Grid1->IsInSelection(1, 0));
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "task 2");
}

// Deleting rows 1, 3 and 4 of 5 leaves ids 0 and 20 in order. Emptying the list sets tasksNr to
// -1, and a delete on an empty list does nothing.
TEST_F(Operations, DeleteSeveralRowsAtOnceKeepsTheOthersInOrder)
{
    MakeFrame();
    Fill(5);
    SelectRows({1, 3, 4});
    Click(VelmoraFrame::ID_BUTTON3);
    ASSERT_EQ(tasksNr, 1);
    EXPECT_EQ(ltasks[0].id, 0);
    EXPECT_EQ(ltasks[1].id, 20);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 2);
    EXPECT_EQ(Cell(1, 4), "task 2");

    SelectRows({0, 1});
    Click(VelmoraFrame::ID_BUTTON3);
    EXPECT_EQ(tasksNr, -1);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    Click(VelmoraFrame::ID_BUTTON3);  // empty list: nothing happens
    EXPECT_EQ(tasksNr, -1);
}

// Started at T0-10, the stopwatch shows 69 s at T0+59, and pausing stores 69. The display stays
// frozen through T0+121. After resuming, 6 s more gives 75 s, shown as 01:15.
TEST_F(Operations, PausedStopwatchResumesFromItsValue)
{
    MakeFrame();
    PutTasks({MakeStopwatch(0, STATUS_RUNNING, T0 - 10)});
    frame->updateTasksList(true);
    AdvanceTo(T0 + 59);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:01:09");
    Click(VelmoraFrame::ID_BITMAPBUTTON6);
    EXPECT_EQ(Cell(0, 2), "Paused");
    EXPECT_EQ(ltasks[0].time_at_pause, 69);
    AdvanceTo(T0 + 121);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:01:09");
    Click(VelmoraFrame::ID_BITMAPBUTTON6);
    EXPECT_EQ(Cell(0, 2), "Running");
    AdvanceTo(T0 + 127);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:01:15");
    EXPECT_EQ(frame->minutesText->GetLabel(), "01");
    EXPECT_EQ(frame->secondsText->GetLabel(), "15");
}

// The timer would end at T0+5; pausing at T0+2 stores the 3 s left. After resuming at T0+32, there
// is no beep at T0+35 and one beep at T0+36. The stored final time stays T0+5.
TEST_F(Operations, PausedTimerFiresLaterByThePause)
{
    MakeFrame();
    task t = MakeTimer(0, STATUS_RUNNING, T0, T0 + 5);
    t.bBeep = true;
    t.hz = 600;
    t.ms = 100;
    PutTasks({t});
    frame->updateTasksList(true);
    AdvanceTo(T0 + 2);
    Click(VelmoraFrame::ID_BITMAPBUTTON6);  // 3 s left
    EXPECT_EQ(ltasks[0].time_at_pause, 3);
    AdvanceTo(T0 + 32);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:03");
    Click(VelmoraFrame::ID_BITMAPBUTTON6);
    AdvanceTo(T0 + 35);
    EXPECT_EQ(fake.Count("beep"), 0);
    AdvanceTo(T0 + 36);
    EXPECT_EQ(fake.Count("beep 600 100"), 1);
    EXPECT_EQ(ltasks[0].finalDateAndTime, T0 + 5);
}

// Started at T0-42 and stopped at T0+1, the stopwatch keeps 43 s. Stop or pause on a stopped task
// changes neither its status nor its value. A timer already stopped is shown as "Finished".
TEST_F(Operations, StopKeepsTheLastValueAndFinalStatesStayFinal)
{
    MakeFrame();
    task done = MakeTimer(1, STATUS_STOPPED, T0 - 100, T0 - 10);
    done.taskStageTime = 0;
    PutTasks({MakeStopwatch(0, STATUS_RUNNING, T0 - 42), done});
    frame->updateTasksList(false);
    SelectRows({0});
    AdvanceTo(T0 + 1);
    Click(VelmoraFrame::ID_BITMAPBUTTON5);
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
    EXPECT_EQ(ltasks[0].time_at_pause, 43);
    EXPECT_EQ(Cell(0, 2), "Stopped");
    AdvanceTo(T0 + 9);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:43");
    EXPECT_EQ(frame->secondsText->GetLabel(), "43");
    const task before = ltasks[0];
    Click(VelmoraFrame::ID_BITMAPBUTTON5);
    Click(VelmoraFrame::ID_BITMAPBUTTON6);
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
    EXPECT_EQ(ltasks[0].time_at_pause, before.time_at_pause);

    SelectRows({1});
    Click(VelmoraFrame::ID_BITMAPBUTTON6);
    Click(VelmoraFrame::ID_BITMAPBUTTON5);
    EXPECT_EQ(ltasks[1].status, STATUS_STOPPED);
    EXPECT_EQ(Cell(1, 2), "Finished");
}

// Editing the box leaves the task unchanged until the save button is pressed. The text is then
// stored with its line break and shown in the grid, and only the selected task changes.
TEST_F(Operations, SaveDescriptionOnlyWhenTheBoxChanged)
{
    MakeFrame();
    Fill(2);
    SelectRows({0});
    Pump(100);
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "task 0");
    frame->TextCtrl1->SetValue("renamed\nover two lines");
    EXPECT_EQ(ltasks[0].description, "task 0");
    Click(VelmoraFrame::ID_BITMAPBUTTON7);
    EXPECT_EQ(ltasks[0].description, "renamed\nover two lines");
    EXPECT_EQ(Cell(0, 4), "renamed\nover two lines");
    EXPECT_EQ(ltasks[1].description, "task 1");
}

// The description is written to the table task the copy came from, not to the selected one.
TEST_F(Operations, StopwatchDescriptionGoesToTheTaskItWasTakenFrom)
{
    MakeFrame();
    Fill(3);
    SelectRows({0});
    task copy = ltasks[2];
    copy.description = "from the window";
    frame->AddStopwatchDescription(copy);
    EXPECT_EQ(ltasks[2].description, "from the window");
    EXPECT_EQ(Cell(2, 4), "from the window");
    // The box shows the selected task, not the edited one.
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "task 0");
    // A task that is no longer in the table, whatever id it carried.
    copy.serial = NewTaskSerial();
    copy.description = "nobody";
    frame->AddStopwatchDescription(copy);
    // The copy now has a fresh serial from NewTaskSerial, so no row in the table should have taken
    // its text.
    for (int i = 0; i <= tasksNr; ++i)
        EXPECT_NE(ltasks[i].description, "nobody");
}

// OpenOrFocus looks for a child of the frame with the given id. It calls create only when that
// window is absent, and it centres the new window on the main window.
TEST_F(Operations, SecondaryWindowIsOpenedOnceThenFocused)
{
    MakeFrame();
    int made = 0;
    auto create = [&]() -> wxWindow* {
        ++made;
        return new wxFrame(frame, ABOUT_WINDOW_ID, "about", wxDefaultPosition, wxSize(200, 100));
    };
    wxWindow* first = frame->OpenOrFocus(ABOUT_WINDOW_ID, create);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    Pump(100);
    // Centred vertically on the main window.
    const wxRect main = frame->GetScreenRect();
    const wxRect child = first->GetScreenRect();
    EXPECT_NEAR(child.y + child.height / 2, main.y + main.height / 2, 30);
    wxWindow* again = frame->OpenOrFocus(ABOUT_WINDOW_ID, create);
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    first->Destroy();
    // Destroy on a top-level window takes effect at idle time in wxWidgets, so the test waits
    // until the id is no longer found before reopening.
    WaitUntil([&] { return wxWindow::FindWindowById(ABOUT_WINDOW_ID, frame) == nullptr; });
    frame->OpenOrFocus(ABOUT_WINDOW_ID, create);
    EXPECT_EQ(made, 2);
}
