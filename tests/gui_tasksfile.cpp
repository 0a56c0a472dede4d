#include <gtest/gtest.h>

#include <wx/grid.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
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
