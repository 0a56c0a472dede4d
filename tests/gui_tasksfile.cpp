#include <gtest/gtest.h>

#include <unistd.h>
#include <wx/grid.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"

class TasksFileWindow : public FrameTest
{
};

TEST_F(TasksFileWindow, StartLoadsTheFileWithoutRewritingItAndCloseWritesIt)
{
    const time_t created = LocalMoment(2024, 3, 5, 9, 7, 3);
    const task stored[3] = {MakeStopwatch(3, STATUS_PAUSED, created),
                            MakeStopwatch(8, STATUS_STOPPED, created),
                            MakeStopwatch(12, STATUS_PAUSED, created)};
    // Written by hand with LF line ends: the start must leave these bytes alone.
    std::string text = "[SELECTION]$$#1$$#\n";
    for (const task& t : stored)
        text += tasksfile::TaskRecordLine(t) + "\n";
    const std::string path = dir.file("tasks.txt");
    WriteFile(path, text);

    MakeFrame();
    EXPECT_EQ(tasksNr, 2);
    EXPECT_EQ(ltasks[2].id, 12);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 3);
    EXPECT_EQ(selectedRow_in_grid, 1) << "the saved row wins over the last one";
    EXPECT_EQ(ReadFile(path), text);

    CloseFrame();
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(stored, 3, 1));
}

TEST_F(TasksFileWindow, ASaveThatFailsIsToldOnceNamingTheFileAndTheReason)
{
    // The tasks file is a link onto a drive that is not there: the writes
    // fail whoever runs them.
    const std::string path = dir.file("tasks.txt");
    ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
    MakeFrame();
    EXPECT_EQ(tasksNr, -1);

    SeenMessage seen;
    wxTEST_DIALOG(frame->AddTaskAndStartTimeCounter(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("No such file or directory"), std::string::npos) << seen.text;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    EXPECT_EQ(tasksNr, 0) << "the task stays in the table";

    // Any further box would fail the test.
    frame->AddTaskAndStartTimeCounter();
    EXPECT_EQ(tasksNr, 1);
    CloseFrame();
}

TEST_F(TasksFileWindow, AFailureFirstMetAtCloseIsToldThere)
{
    const std::string path = dir.file("tasks.txt");
    ASSERT_EQ(symlink(dir.file("unmounted/tasks.txt").c_str(), path.c_str()), 0);
    MakeFrame();
    PutTasks({MakeStopwatch(1, STATUS_PAUSED, time(nullptr))});
    SeenMessage seen;
    wxTEST_DIALOG(CloseFrame(), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
}
