// The tray icon's menu and what its items do.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>
#include <wx/taskbar.h>

#include "app/MyTaskBarIcon.h"
#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"
#include "support/Processes.h"
#include "storage/TasksCodec.h"

// The test display without its tray host for the object's lifetime: a
// desktop with no system tray.
class NoTrayHost
{
public:
    NoTrayHost() { Harness("tray-off"); }
    ~NoTrayHost() { Harness("tray-on"); }
    NoTrayHost(const NoTrayHost&) = delete;
    NoTrayHost& operator=(const NoTrayHost&) = delete;

private:
    static void Harness(const char* action)
    {
        if (const char* dir = getenv("VELMORA_TEST_DISPLAY_DIR"))
            Shell(std::string("'" VELMORA_TEST_SOURCE_DIR "/xharness.sh' ") + action + " '" + dir + "'");
    }
};

class Tray : public FrameTest
{
protected:
    void TearDown() override
    {
        Frame = nullptr;
        FrameTest::TearDown();
    }
    void Choose(int id)
    {
        MyTaskBarIcon icon;
        wxCommandEvent ev(wxEVT_MENU, id);
        icon.ProcessEvent(ev);
        Pump(100);
    }
};

TEST_F(Tray, MenuFollowsTheLanguageOfTheMomentItIsOpened)
{
    MakeFrame();
    for (int language : {0, 1}) {
        lid = language;
        std::unique_ptr<wxMenu> menu(MyTaskBarIcon::BuildMenu());
        ASSERT_EQ(menu->GetMenuItemCount(), 6u);
        const wxMenuItemList& items = menu->GetMenuItems();
        const int ids[6] = {0, -1, 1, 2, -1, 3};
        const int rows[6] = {261, -1, 6, 7, -1, 262};
        int i = 0;
        for (wxMenuItem* item : items) {
            SCOPED_TRACE(i);
            if (ids[i] < 0) {
                EXPECT_TRUE(item->IsSeparator());
            } else {
                EXPECT_EQ(item->GetId(), ids[i]);
                EXPECT_EQ(item->GetItemLabelText(), langmatrix[rows[i]][language]);
            }
            ++i;
        }
    }
    lid = 0;
    std::unique_ptr<wxMenu> english(MyTaskBarIcon::BuildMenu());
    EXPECT_EQ(english->FindItemByPosition(0)->GetItemLabelText(), "Show application");
    EXPECT_EQ(english->FindItemByPosition(5)->GetItemLabelText(), "Exit");
}

TEST_F(Tray, ShowApplicationBringsBackAHiddenOrMinimisedWindow)
{
    Frame = MakeFrame();
    frame->Hide();
    Choose(MyTaskBarIcon::ID_RESTORE);
    EXPECT_TRUE(WaitUntil([&] { return frame->IsShown(); }, 2000));
    frame->Iconize(true);
    WaitUntil([&] { return frame->IsIconized(); }, 2000);
    Choose(MyTaskBarIcon::ID_RESTORE);
    EXPECT_TRUE(WaitUntil([&] { return !frame->IsIconized(); }, 2000));
}

// The to-tray button hides the window only where the tray icon can bring it
// back; without a tray host, or without a shown icon, it minimises the window
// and the task bar brings it back.
TEST_F(Tray, ToTrayHidesTheWindowOnlyWhereTheTrayCanBringItBack)
{
    enum Icon { Shown, NotShown, NoIcon };
    const struct {
        const char* name;
        bool trayHost;
        Icon icon;
        bool hides;
    } cases[] = {
        {"a tray host showing the icon", true, Shown, true},
        {"no tray host", false, Shown, false},
        {"an icon that is not shown", true, NotShown, false},
        {"no icon", true, NoIcon, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<NoTrayHost> noHost;
        if (!c.trayHost)
            noHost = std::make_unique<NoTrayHost>();
        ASSERT_TRUE(WaitUntil([&] { return wxTaskBarIcon::IsAvailable() == c.trayHost; }, 5000));
        Frame = MakeFrame();
        if (c.icon == Shown) {
            ASSERT_TRUE(ShowTrayIcon());
        } else if (c.icon == NotShown) {
            m_taskBarIcon = new MyTaskBarIcon();
        }
        Click(frame->BitmapButton2);
        if (c.hides) {
            EXPECT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, 2000)) << "not hidden";
        } else {
            EXPECT_TRUE(WaitUntil([&] { return frame->IsIconized(); }, 2000)) << "not minimised";
            EXPECT_TRUE(frame->IsShown()) << "nothing could bring it back";
        }
        // The tray's "Show application" (or the task bar) brings it back.
        VelmoraApp::RestoreMainWindow();
        EXPECT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }, 2000));
        CloseFrame();
        EXPECT_EQ(m_taskBarIcon, nullptr) << "the window takes the icon with it";
        // A fresh program state for the next row.
        TearDown();
        SetUp();
    }
}

// A window hidden in the tray comes back when the tray host ends (the
// desktop's panel crashed or was closed): nothing else could bring it back.
// A window on the screen stays as it is, and the icon goes back into the
// tray host when one starts again.
TEST_F(Tray, TheHiddenWindowComesBackWhenTheTrayHostEnds)
{
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden in the tray" : "on the screen");
        Frame = MakeFrame();
        ASSERT_TRUE(ShowTrayIcon());
        ASSERT_TRUE(WaitUntil([] { return m_taskBarIcon->IsEmbedded(); }, 5000)) << "not in the tray";
        if (hidden) {
            Click(frame->BitmapButton2);
            ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, 2000));
        }
        {
            NoTrayHost noHost;
            EXPECT_TRUE(WaitUntil([&] { return !m_taskBarIcon->IsEmbedded(); }, 5000));
            EXPECT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen() && !frame->IsIconized(); }, 5000))
                << "the window stays out of reach";
        }
        EXPECT_TRUE(WaitUntil([] { return m_taskBarIcon->IsEmbedded(); }, 5000)) << "not back in the tray";
        CloseFrame();
        TearDown();
        SetUp();
    }
}

TEST_F(Tray, StartStopwatchWorksOnAHiddenWindowAndStopsAtTheLimit)
{
    Frame = MakeFrame();
    frame->Hide();
    Choose(MyTaskBarIcon::ID_NEW_STOPWATCH);
    ASSERT_EQ(tasksNr, 0);
    EXPECT_EQ(ltasks[0].typeTaskCode, TASK_STOPWATCH);
    EXPECT_FALSE(frame->IsShown()) << "it does not bring the window back";
    tasksNr = 99;
    for (int i = 1; i <= 99; ++i)
        ltasks[i] = ltasks[0];
    SeenMessage seen;
    wxTEST_DIALOG(Choose(MyTaskBarIcon::ID_NEW_STOPWATCH), ExpectMessage(&seen));
    EXPECT_EQ(tasksNr, 99);
    EXPECT_EQ(seen.caption, "Error");
}

// Exit keeps what reached only the task table since the last write: a pause
// and a saved description made just before it are in the file it leaves.
TEST_F(Tray, ExitWritesTheTableBeforeTheProcessEnds)
{
    const time_t t0 = LocalMoment(2024, 6, 10, 12, 0, 0);
    fake.now = t0;
    const task stored[2] = {MakeStopwatch(0, STATUS_RUNNING, t0 - 60),
                            MakeStopwatch(1, STATUS_RUNNING, t0 - 30)};
    const std::string path = dir.file("tasks.txt");
    const std::string text = tasksfile::TasksFileText(stored, 2, 1);
    WriteFile(path, text);
    Frame = MakeFrame();
    ASSERT_TRUE(WaitUntil([] { return selectedRow_in_grid == 1; }, 1000));
    AdvanceTo(t0 + 1);

    Click(frame->BitmapButton6);  // pause
    frame->TextCtrl1->SetValue("before exit");
    Click(frame->BitmapButton7);  // save the description
    ASSERT_EQ(ltasks[1].status, STATUS_PAUSED);
    ASSERT_EQ(ltasks[1].description, "before exit");
    ASSERT_EQ(ReadFile(path), text) << "these changes reach only the table";

    Choose(MyTaskBarIcon::ID_EXIT);
    EXPECT_EQ(fake.calls.back(), "exit 0");
    EXPECT_EQ(fake.Count("exit"), 1);
    EXPECT_EQ(ReadFile(path), tasksfile::TasksFileText(ltasks, tasksNr + 1, selectedRow_in_grid));
    task expected = stored[1];
    expected.status = STATUS_PAUSED;
    expected.time_at_pause = expected.taskStageTime = 31;
    expected.description = "before exit";
    EXPECT_NE(ReadFile(path).find(tasksfile::TaskRecordLine(expected)), std::string::npos);
}

// The real program: the tray's Exit writes the task list, with what only the
// table held (here the stopwatch's advanced time), and ends with code 0.
TEST(TrayExit, ExitWritesTheTasksFileAndEndsTheProcess)
{
    TempDir dir;
    const std::string stored =
        "0$$#1*6*2024*12*0*0*$$#1*6*2024*12*0*0*$$#1*6*2024*12*0*0*$$#1*6*2024*12*0*0*$$#1$$#1$$#"
        "0$$#5$$#0$$#kept$$#0$$#$$#0$$#0$$#0$$#0$$#0$$#0$$#0$$#$$#0$$#0$$#0$$#$$#$$#0$$#$$#0$$#0$$#"
        "0$$#0$$#0$$#0$$#0$$#$$#0$$#$$#";
    WriteFile(dir.file("tasks.txt"), stored + "\n");
    AppProcesses app(dir.path());
    const pid_t pid = app.Start();
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindow(pid).empty(); }, 10000));
    // The icon sits in the tray host; a left click opens the menu, and the
    // keyboard picks its last item, Exit.
    std::string icon;
    ASSERT_TRUE(WaitFor([&] {
        icon = Shell("for w in $(xdotool search --all --pid " + std::to_string(pid) +
                     " --name '^Velmora$' 2>/dev/null); do "
                     "xdotool getwindowgeometry $w | grep -q 'Geometry: [0-9][0-9]x' && "
                     "! xdotool getwindowgeometry $w | grep -q 'Geometry: 10x10' && echo $w && break; done");
        return !icon.empty();
    }, 5000)) << "no tray icon";
    // A loaded display may open the menu after the keys were sent: then the
    // menu is closed and opened again.
    const auto chooseExit = [&] {
        Shell("xdotool key Escape; xdotool mousemove --window " + icon + " 8 8 click 1");
        usleep(500 * 1000);
        Shell("xdotool key Up Return");
    };
    int status = -1;
    ASSERT_TRUE(app.RepeatUntilExit(pid, chooseExit, 15000, &status))
        << "Exit did not end the program\n" << ProcessState(pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The selection line, then the stopwatch, written by the program.
    const std::string written = ReadFile(dir.file("tasks.txt"));
    ASSERT_EQ(written.compare(0, 20, "[SELECTION]$$#0$$#\r\n"), 0) << written;
    std::vector<std::string> fields;
    for (size_t from = 20, at; (at = written.find("$$#", from)) != std::string::npos; from = at + 3)
        fields.push_back(written.substr(from, at - from));
    ASSERT_EQ(fields.size(), 38u) << written;
    EXPECT_EQ(fields[10], "kept");
    // Field 9, the stage: counted on from its start in 2024, not the stored 5.
    EXPECT_GT(std::stol(fields[8]), 86400L) << written;
}
