/*
 * Gives GUI tests a real wx application and a way to drive it. main starts GTK and wx once for the
 * whole run: wx asserts, GTK warnings and modal dialogs nobody expected become test failures.
 * Tests run against the shared program globals (ltasks, tasksNr) and a FakePlatform clock.
 * WaitUntil, Pump and RunLoopUntil let events be handled while a test waits. FrameTest builds the
 * real main window on top of these. The task factories, Click and Toggle let a test feed in tasks
 * and user actions without the screen.
 */
#include "support/GuiSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <glib.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/MyTaskBarIcon.h"
#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "resources/Resources.h"
#include "storage/TasksCodec.h"

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    wxStopWatch sw;
    while (!done()) {
        // After the deadline the condition is checked once more, so a condition met during the
        // last sleep still counts as success.
        if (sw.Time() > ms)
            return done();
        // With onlyIfNeeded set to true, a yield made while another yield is running is skipped
        // rather than asserted. ProcessIdle then runs idle handlers, which Yield alone may not
        // reach.
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        // The short sleep keeps the loop from spinning the CPU while nothing is pending.
        wxMilliSleep(5);
    }
    return true;
}

void Pump(int ms)
{
    // The condition never holds, so this always runs the full ms and ignores the false it returns.
    WaitUntil([] { return false; }, ms);
}

bool RunLoopUntil(const std::function<bool()>& done, int ms)
{
    wxStopWatch sw;
    wxGUIEventLoop loop;
    wxTimer check;
    // The timer is the only way out of loop.Run(): every 10 ms it leaves the loop once done holds
    // or the time is up.
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if ((done() || sw.Time() > ms) && loop.IsRunning())
            loop.Exit();
    });
    check.Start(10);
    loop.Run();
    // This is checked after the loop ends, so a timeout gives false unless the condition came true
    // meanwhile.
    return done();
}

void FrameTest::SetUp()
{
    ResetProgramState();
    // An update check finds nobody there, at once.
    updatesCenterUrl = "http://127.0.0.1:9/velmora/updatecenter.txt";
    updateInfoUrl = "http://127.0.0.1:9/velmora/updatenotification";
    fake.exePath = dir.file("velmora");
    // The executable path points into the temporary folder, so files the program looks for beside
    // its executable come from there.
    fake.Install();
}

void FrameTest::TearDown()
{
    // The window goes before the reset, so nothing left in the window runs against program state
    // that has just been reset.
    CloseFrame();
    ResetProgramState();
}

VelmoraFrame* FrameTest::MakeFrame()
{
    frame = new VelmoraFrame(nullptr, -1);
    frame->Show();
    // The result of the wait is ignored; the Pump then lets the first events after showing run
    // before the test acts.
    WaitUntil([this] { return frame->IsShownOnScreen(); }, 3000);
    Pump(100);
    return frame;
}

void FrameTest::CloseFrame()
{
    if (!frame)
        return;
    // Destroy only schedules the deletion; waiting for wxTopLevelWindows to empty lets it happen,
    // along with any other top-level windows still pending.
    frame->Destroy();
    frame = nullptr;
    WaitUntil([] { return wxTopLevelWindows.empty(); }, 3000);
}

void FrameTest::AdvanceTo(time_t t)
{
    fake.now = t;
    struct tm lt;
    localtime_r(&t, &lt);
    const int sec = lt.tm_sec;
    // A jump to the same second of another minute makes no pass.
    EXPECT_NE(sec, last_sec) << "AdvanceTo cannot see a pass at " << t;
    EXPECT_TRUE(WaitUntil([sec] { return last_sec == sec; }, 3000)) << "no pass for " << t;
    Pump(60);  // let the selection following of the next tick run too
}

std::string FrameTest::Cell(int row, int col)
{
    // A missing frame or a row past the grid gives a marker text, not a failure, so a comparison
    // shows the difference.
    if (!frame || row >= frame->Grid1->GetNumberRows())
        return "<no row>";
    return Narrow(frame->Grid1->GetCellValue(row, col));
}

void FrameTest::ExpectEditReachesOnlyItsTask(const std::vector<OpenWindowCase>& cases,
                                             const std::function<void(int row)>& open,
                                             const std::function<void()>& edit,
                                             const std::function<void(const task&, const task&)>& received)
{
    const time_t start = fake.now;
    for (const OpenWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloseFrame();
        // Each case starts from nothing: no window, fresh state, no tasks file, and the clock back
        // at the time the call began.
        ResetProgramState();
        std::remove(dir.file("tasks.txt").c_str());
        fake.now = start;
        if (c.stored)
            WriteFile(dir.file("tasks.txt"),
                      tasksfile::TasksFileText(c.tasks.data(), static_cast<int>(c.tasks.size()), -1));
        else
            for (const task& t : c.tasks)
                PutTasks({t});
        MakeFrame();
        // tasksNr is the index of the last task, so the count is tasksNr + 1.
        ASSERT_EQ(tasksNr + 1, static_cast<int>(c.tasks.size()));
        open(c.row);
        c.meanwhile();
        // An ASSERT inside open or meanwhile only leaves that lambda, so a fatal failure must be
        // caught here before edit runs.
        if (HasFatalFailure())
            return;
        const std::vector<task> before(ltasks, ltasks + tasksNr + 1);

        edit();
        ASSERT_EQ(tasksNr + 1, static_cast<int>(before.size()));
        for (int i = 0; i <= tasksNr; ++i) {
            SCOPED_TRACE(i);
            task now = ltasks[i];
            if (i == c.receiver) {
                received(before[i], now);
            } else {
                // Stage time is taken from the snapshot so that running passes do not count as a
                // change; every other field must match in the record line.
                now.taskStageTime = before[i].taskStageTime;
                EXPECT_EQ(tasksfile::TaskRecordLine(now), tasksfile::TaskRecordLine(before[i]));
            }
            // Column 4 of each row must show the description of the task in the same slot.
            EXPECT_EQ(Cell(i, 4), Narrow(ltasks[i].description));
        }
    }
}

bool ShowTrayIcon()
{
    m_taskBarIcon = new MyTaskBarIcon();
    return m_taskBarIcon->SetIcon(wxBitmapBundle(LoadResourceBitmap("logo")), T(263));
}

task MakeStopwatch(int id, int status, time_t created)
{
    task t;
    t.id = id;
    t.typeTaskCode = TASK_STOPWATCH;
    t.status = status;
    t.startDateAndTime = t.endDateAndTime = t.creationDateAndTime = t.finalDateAndTime = created;
    return t;
}

task MakeTimer(int id, int status, time_t created, time_t trigger)
{
    task t;
    t.id = id;
    t.typeTaskCode = TASK_TIMER;
    t.status = status;
    t.startDateAndTime = t.creationDateAndTime = created;
    t.endDateAndTime = t.finalDateAndTime = trigger;
    // For example, created 1000 and trigger 1060 give a stage time of 60 seconds.
    t.initialTaskStageTime = static_cast<long>(trigger - created);
    t.taskStageTime = t.initialTaskStageTime;
    return t;
}

void PutTasks(std::initializer_list<task> tasks)
{
    for (const task& t : tasks) {
        // Pre-increment: with tasksNr at -1, the first task goes into slot 0 and tasksNr ends as
        // the last index.
        ltasks[++tasksNr] = t;
        ltasks[tasksNr].serial = NewTaskSerial();
    }
}

void Click(wxButton* b)
{
    wxCommandEvent click(wxEVT_BUTTON, b->GetId());
    click.SetEventObject(b);
    // The event goes straight through the button's handler, with no mouse or event loop involved.
    b->GetEventHandler()->ProcessEvent(click);
}

void Toggle(wxCheckBox* box, bool on)
{
    // SetValue emits no wxEVT_CHECKBOX, so the event the handlers listen for is built and sent by
    // hand, with the new state in its int.
    box->SetValue(on);
    wxCommandEvent ev(wxEVT_CHECKBOX, box->GetId());
    ev.SetEventObject(box);
    ev.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(ev);
}

void ExpectSecondaryFrame(wxFrame* f)
{
    EXPECT_TRUE(f->HasFlag(wxCAPTION));
    EXPECT_TRUE(f->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(f->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(f->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(f->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(f->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ(f->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    EXPECT_TRUE(f->GetIcon().IsOk());
    EXPECT_TRUE(f->IsTopLevel());
}

// ---- the test program owns the wx application ------------------------------

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    // The failure is reported at the wx assert's own file and line, not at this function.
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

// A dialog that no wxTEST_DIALOG expected fails the test and is answered at
// once, instead of waiting on the screen for a click that never comes.
class NoStrayDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dlg) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dlg))
            ADD_FAILURE() << "unexpected message box: " << box->GetMessage().utf8_str().data();
        else
            ADD_FAILURE() << "unexpected dialog: " << dlg->GetTitle().utf8_str().data();
        // A value other than wxID_NONE means the dialog is never shown; its ShowModal returns this
        // value instead.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// What the toolkit complains about is a fault of the program (or of the test
// driving it): a warning or critical message from GTK fails the test during
// which it came, after being printed as usual.
GLogWriterOutput FailOnGtkComplaint(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        std::string domain, message;
        for (gsize i = 0; i < count; ++i) {
            const auto text = [&] {
                const auto* v = static_cast<const char*>(fields[i].value);
                // A negative length means the value ends with a NUL.
                return fields[i].length < 0 ? std::string(v) : std::string(v, static_cast<size_t>(fields[i].length));
            };
            if (strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = text();
            else if (strcmp(fields[i].key, "MESSAGE") == 0)
                message = text();
        }
        // Warnings from other domains are only printed, not counted as failures.
        if (domain == "Gtk")
            ADD_FAILURE() << "Gtk-" << ((level & G_LOG_LEVEL_CRITICAL) ? "CRITICAL" : "WARNING") << ": "
                          << message;
    }
    // Every message still goes to the default writer, so it is printed whether or not it failed
    // the test.
    return g_log_writer_default(level, fields, count, data);
}

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests returns before any GUI start-up, so it works without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    g_log_set_writer_func(&FailOnGtkComplaint, nullptr, nullptr);
    wxApp::SetInstance(new TestApp);
    int wxArgc = 1;
    // Only the program name is passed to wx; the test flags stay with gtest.
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        fprintf(stderr, "cannot start the GUI (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    // The previous log target is deleted; messages now go to stderr, not to dialogs.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    // The hook is registered around all tests only, so dialogs from start-up and shut-down are not
    // counted.
    NoStrayDialogs strays;
    strays.Register();
    const int rc = RUN_ALL_TESTS();
    strays.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
