// Boxes of the secondary windows holding a long run of text without a blank.
#include <gtest/gtest.h>

#include <functional>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"
#include "windows/StopwatchFrame.h"
#include "windows/actionManagerFrame.h"

class LongText : public FrameTest
{
};

TEST_F(LongText, WindowsShowARunOf200KBWithoutHanging)
{
    // Laying out such a run took minutes in a box that breaks it between any
    // two characters. The bound only guards against that hang.
    wxString run;
    for (int i = 0; i < (200 << 10); ++i)
        run += wxUniChar('a' + i % 26);
    MakeFrame();
    task timer = MakeTimer(1, STATUS_RUNNING, fake.now - 60, fake.now + 600);
    timer.description = run;
    timer.bMessage = true;
    timer.sMessage = run;
    task stopwatch = MakeStopwatch(2, STATUS_RUNNING, fake.now);
    stopwatch.description = run;
    PutTasks({timer, stopwatch});
    frame->updateTasksList(false);

    const struct {
        const char* name;
        std::function<wxTextCtrl*()> open;
    } cases[] = {
        {"editor's description",
         [&] {
             frame->ShowEditTaskTimer(0);
             return OpenWindows<actionManagerFrame>().at(0)->TextCtrl4;
         }},
        {"editor's message",
         [&] {
             frame->ShowEditTaskTimer(0);
             return OpenWindows<actionManagerFrame>().at(0)->TextCtrl2;
         }},
        {"stopwatch description",
         [&] {
             frame->ShowEditStopwatchTask(1);
             return OpenWindows<StopwatchFrame>().at(0)->TextCtrl1;
         }},
        {"alarm message",
         [&] {
             auto* w = new ShowMessageFrame(frame, -1, wxDefaultPosition, wxDefaultSize);
             w->MessageToShow("short", run, "1/1/2024 00:00:00", "1/1/2024 00:10:00");
             w->Show();
             return w->messageText;
         }},
        {"command report",
         [&] {
             auto* w = new ShowInfo(frame);
             w->SetContent(run);
             w->Show();
             return w->TextCtrl1;
         }},
    };
    wxStopWatch sw;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxTextCtrl* box = c.open();
        Pump(100);
        EXPECT_EQ(box->GetValue(), run);
        wxGetTopLevelParent(box)->Destroy();
        Pump(50);
    }
    EXPECT_LT(sw.Time(), 30000) << "the windows took far too long";
}
