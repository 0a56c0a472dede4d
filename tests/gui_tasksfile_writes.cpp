// Which of the main window's operations rewrite the tasks file at once, and
// which reach it only with its next write.
#include <gtest/gtest.h>

#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/GuiSupport.h"

namespace
{
// A fixed local moment; each case sets the fake clock to it before loading, so stored start and
// trigger times count from the same second.
const time_t T0 = LocalMoment(2024, 6, 10, 12, 0, 0);
}

class TasksFileWrites : public FrameTest
{
protected:
    // Selects `row` and moves the grid cursor to it, then waits up to 1000 ms for the program's
    // own `selectedRow_in_grid` to catch up; a timeout is a fatal failure, which the case loop
    // checks.
    void SelectRow(int row)
    {
        frame->Grid1->ClearSelection();
        frame->Grid1->SelectRow(row);
        frame->Grid1->SetGridCursor(row, 0);
        ASSERT_TRUE(WaitUntil([row] { return selectedRow_in_grid == row; }, 1000));
    }
};

TEST_F(TasksFileWrites, OnlyAddingFiringAndDeleteWriteAtOnce)
{
    const std::vector<task> stopwatch = {MakeStopwatch(0, STATUS_RUNNING, T0 - 60)};
    const std::vector<task> stopwatchAndTimer = {MakeStopwatch(0, STATUS_RUNNING, T0 - 60),
                                                 MakeTimer(1, STATUS_RUNNING, T0 - 60, T0 + 2)};
    struct Case {
        const char* name;
        std::vector<task> stored;  // no task: the file holds blank lines only
        std::function<void()> act;
        bool writes;
    };
    const Case cases[] = {
        {"a new stopwatch", stopwatch, [&] { Click(frame->BitmapButton9); }, true},
        {"a fired timer", stopwatchAndTimer,
         [&] {
             // The timer is due at T0 + 2 and fires one second after reaching zero, so it has
             // fired by the pass at T0 + 3.
             AdvanceTo(T0 + 3);
             ASSERT_EQ(ltasks[1].status, STATUS_STOPPED);
         },
         true},
        {"Delete that empties the table", stopwatch,
         [&] {
             SelectRow(0);
             Click(frame->Button3);
             // `tasksNr` holds the last used index, so -1 means an empty table.
             ASSERT_EQ(tasksNr, -1);
         },
         true},
        {"Delete with an empty table", {}, [&] { Click(frame->Button3); }, false},
        {"a pause", stopwatch,
         [&] {
             SelectRow(0);
             Click(frame->BitmapButton6);
             ASSERT_EQ(ltasks[0].status, STATUS_PAUSED);
         },
         false},
        {"a stop", stopwatch,
         [&] {
             SelectRow(0);
             Click(frame->BitmapButton5);
             ASSERT_EQ(ltasks[0].status, STATUS_STOPPED);
         },
         false},
        {"a saved description", stopwatch,
         [&] {
             SelectRow(0);
             frame->TextCtrl1->SetValue("new words");
             Click(frame->BitmapButton7);
             ASSERT_EQ(ltasks[0].description, "new words");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a closed window and reset state, so one case's tasks or file
        // cannot leak into the next.
        CloseFrame();
        ResetProgramState();
        fake.now = T0;
        // Line feeds alone: any write of the program's own (CR LF) shows.
        std::string stored = c.stored.empty() ? "\n\n" : "";
        for (const task& t : c.stored)
            stored += tasksfile::TaskRecordLine(t) + "\n";
        const std::string path = dir.file("tasks.txt");
        WriteFile(path, stored);
        MakeFrame();
        // Every stored task was loaded, for example two tasks give `tasksNr` 1.
        ASSERT_EQ(tasksNr + 1, static_cast<int>(c.stored.size()));
        Pump(60);
        // The pause lets the first ticks run, so any later change to the file comes from `act`
        // alone.
        ASSERT_EQ(ReadFile(path), stored) << "nothing is written before the operation";

        c.act();
        // An ASSERT inside `act` only leaves the lambda, so the fatal failure has to end the test
        // here.
        if (HasFatalFailure())
            return;
        const std::string now = ReadFile(path);
        if (!c.writes) {
            EXPECT_EQ(now, stored);
            continue;
        }
        // The whole table as it is now; the selection line names the row
        // that was selected at the moment of the write.
        task read[100];
        task scratch;
        int last = -1, selection = -1;
        // Reads back which row the written file names as selected, so the expected text below can
        // be rebuilt with that same selection.
        tasksfile::LoadTasksText(now, read, 100, last, scratch, selection);
        EXPECT_EQ(now, tasksfile::TasksFileText(ltasks, tasksNr + 1, selection));
        EXPECT_EQ(last, tasksNr);
    }
}
