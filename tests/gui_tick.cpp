// The tick: one pass per wall-clock second, the firing window, the
// selection following the grid's cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"

namespace
{
const time_t T0 = LocalMoment(2024, 6, 10, 12, 0, 0);

task BeepingTimer(int id, time_t trigger, int hz)
{
    task t = MakeTimer(id, STATUS_RUNNING, T0 - 60, trigger);
    t.bBeep = true;
    t.hz = hz;
    t.ms = 200;
    return t;
}
}  // namespace

class Tick : public FrameTest
{
protected:
    void Start(std::initializer_list<task> tasks)
    {
        fake.now = T0;
        PutTasks(tasks);
        MakeFrame();
        frame->updateTasksList(false);
        WaitUntil([] { return last_sec == 0; });  // the first pass, at T0
        Pump(60);
    }
};

TEST_F(Tick, TimerCountsDownAndFiresOnceOneSecondAfterZero)
{
    Start({BeepingTimer(0, T0 + 2, 440)});
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:02");
    AdvanceTo(T0 + 1);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:01");
    EXPECT_EQ(frame->secondsText->GetLabel(), "01");
    AdvanceTo(T0 + 2);
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:00");
    EXPECT_EQ(fake.Count("beep"), 0);
    AdvanceTo(T0 + 3);
    EXPECT_EQ(fake.Count("beep 440 200"), 1);
    EXPECT_EQ(Cell(0, 2), "Finished");
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
    EXPECT_EQ(ltasks[0].taskStageTime, 0);
    AdvanceTo(T0 + 4);
    AdvanceTo(T0 + 5);
    EXPECT_EQ(fake.Count("beep"), 1);
    // Selected and finished: the counters show its full length (62 s).
    EXPECT_EQ(frame->minutesText->GetLabel(), "01");
    EXPECT_EQ(frame->secondsText->GetLabel(), "02");
}

TEST_F(Tick, FiringWindowIsThreeSecondsPastTheLastStoredValue)
{
    // Stored 2, next pass three seconds later sees -1: fires.
    Start({BeepingTimer(0, T0 + 2, 300), BeepingTimer(1, T0 + 3, 301)});
    EXPECT_EQ(ltasks[0].taskStageTime, 2);
    EXPECT_EQ(ltasks[1].taskStageTime, 3);
    AdvanceTo(T0 + 3);  // timer 0 sees -1 (fires), timer 1 sees 0
    EXPECT_EQ(fake.Count("beep 300"), 1);
    EXPECT_EQ(ltasks[1].taskStageTime, 0);
    ltasks[1].taskStageTime = 3;  // as if the last pass had stored 3
    AdvanceTo(T0 + 4);             // -1 + 3 < 3: never fires
    EXPECT_EQ(fake.Count("beep 301"), 0);
    AdvanceTo(T0 + 5);
    AdvanceTo(T0 + 9);
    EXPECT_EQ(fake.Count("beep 301"), 0);
    EXPECT_EQ(ltasks[1].status, STATUS_RUNNING);
    EXPECT_EQ(Cell(1, 2), "Running");
    EXPECT_EQ(Cell(1, 3), "00:00:00 00:00:00");
}

TEST_F(Tick, OverdueAtStartNeverFiresAndShowsFinishedOnceStopped)
{
    fake.now = T0;
    PutTasks({BeepingTimer(0, T0 - 10, 500)});
    MakeFrame();
    AdvanceTo(T0 + 1);
    AdvanceTo(T0 + 2);
    EXPECT_EQ(fake.Count("beep"), 0);
    EXPECT_EQ(Cell(0, 2), "Running");
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:00");
    frame->StopSelectedTask();
    EXPECT_EQ(Cell(0, 2), "Finished");
    EXPECT_EQ(fake.Count("beep"), 0);
}

TEST_F(Tick, TwoTimersInOneSecondFireInSlotOrder)
{
    Start({BeepingTimer(0, T0 + 1, 301), MakeStopwatch(1, STATUS_RUNNING, T0),
           BeepingTimer(2, T0 + 1, 302)});
    AdvanceTo(T0 + 1);
    AdvanceTo(T0 + 2);
    ASSERT_EQ(fake.Count("beep"), 2);
    std::vector<std::string> beeps;
    for (const std::string& c : fake.calls)
        if (c.rfind("beep", 0) == 0)
            beeps.push_back(c);
    EXPECT_EQ(beeps[0], "beep 301 200");
    EXPECT_EQ(beeps[1], "beep 302 200");
    EXPECT_EQ(Cell(0, 2), "Finished");
    EXPECT_EQ(Cell(2, 2), "Finished");
}

// A platform whose beep takes two seconds of the clock.
class SlowBeep : public FakePlatform
{
public:
    void Beep(int hz, int ms, std::function<void()> ended) override
    {
        FakePlatform::Beep(hz, ms, std::move(ended));
        now += 2;
    }
};

TEST(TickClock, PassAfterAFiringMeasuresWithTheClockAsItIsThen)
{
    ResetProgramState();
    TempDir dir;
    SlowBeep slow;
    slow.exePath = dir.file("velmora");
    slow.Install();
    slow.now = T0;
    PutTasks({BeepingTimer(0, T0 + 1, 440), MakeStopwatch(1, STATUS_RUNNING, T0)});
    auto* frame = new VelmoraFrame(nullptr, -1);
    frame->Show();
    Pump(150);
    slow.now = T0 + 2;  // the timer fires; its beep moves the clock to T0 + 4
    frame->TasksStages();
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
    EXPECT_EQ(ltasks[1].taskStageTime, 4);
    EXPECT_EQ(Narrow(frame->Grid1->GetCellValue(1, 3)), "00:00:00 00:00:04");
    frame->Destroy();
    WaitUntil([] { return wxTopLevelWindows.empty(); });
    ResetProgramState();
}

TEST_F(Tick, EmptyTableShowsZeroAndDisablesTheDescriptionBox)
{
    Start({MakeStopwatch(0, STATUS_RUNNING, T0 - 3725)});
    AdvanceTo(T0 + 1);
    EXPECT_EQ(frame->hoursText->GetLabel(), "01");
    EXPECT_TRUE(frame->TextCtrl1->IsEnabled());
    frame->TextCtrl1->SetValue("typed");
    frame->Grid1->SelectRow(0);
    frame->DeleteSelectedRows();
    AdvanceTo(T0 + 2);
    for (wxStaticText* c : {frame->hoursText, frame->minutesText, frame->secondsText,
                            frame->yearsText, frame->monthsText, frame->daysText})
        EXPECT_EQ(c->GetLabel(), "00");
    EXPECT_FALSE(frame->TextCtrl1->IsEnabled());
    EXPECT_FALSE(frame->StaticText2->IsEnabled());
    EXPECT_TRUE(frame->TextCtrl1->GetValue().empty());
    frame->AddTaskAndStartTimeCounter();
    EXPECT_TRUE(frame->TextCtrl1->IsEnabled());
}

TEST_F(Tick, SelectionFollowsTheCursorWithinATick)
{
    task a = MakeStopwatch(0, STATUS_PAUSED, T0);
    a.time_at_pause = 11;
    a.description = "first";
    task b = MakeStopwatch(1, STATUS_PAUSED, T0);
    b.time_at_pause = 22;
    b.description = "second";
    Start({a, b});
    frame->Grid1->SelectRow(1);
    frame->Grid1->SetGridCursor(1, 0);
    ASSERT_TRUE(WaitUntil([] { return selectedRow_in_grid == 1; }, 500));
    Pump(60);
    EXPECT_EQ(frame->secondsText->GetLabel(), "22");
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "second");
    frame->Grid1->SelectRow(0);
    frame->Grid1->SetGridCursor(0, 0);
    ASSERT_TRUE(WaitUntil([] { return selectedRow_in_grid == 0; }, 500));
    Pump(60);
    EXPECT_EQ(frame->secondsText->GetLabel(), "11");
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "first");
}

TEST_F(Tick, SelectionFollowsAClickAKeyAndARebuildAtOnceWithoutATick)
{
    const struct {
        int paused;
        const char* description;
    } rows[] = {{11, "first"}, {22, "second"}, {33, "third"}};
    for (const auto& r : rows) {
        task t = MakeStopwatch(tasksNr + 1, STATUS_PAUSED, T0);
        t.time_at_pause = r.paused;
        t.description = r.description;
        PutTasks({t});
    }
    Start({});
    frame->Grid1->SelectRow(2);
    frame->Grid1->SetGridCursor(2, 0);
    ASSERT_TRUE(WaitUntil([] { return selectedRow_in_grid == 2; }, 500));
    frame->appTimer.Stop();  // from here on no tick comes
    const auto shows = [&](int row) {
        const bool shown = WaitUntil(
            [&] {
                return selectedRow_in_grid == row &&
                       frame->secondsText->GetLabel() == wxString::Format("%02d", rows[row].paused) &&
                       frame->TextCtrl1->GetValue() == rows[row].description;
            },
            1000);
        return shown ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure()
                           << "row " << row << " not shown: selected " << selectedRow_in_grid << ", counters "
                           << frame->secondsText->GetLabel() << ", description \"" << frame->TextCtrl1->GetValue()
                           << "\"";
    };

    // A click on a cell of the first row.
    frame->Raise();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsActive(); }, 3000));
    wxGrid* grid = frame->Grid1;
    const wxRect cell = grid->CellToRect(0, 2);
    const wxPoint at = grid->GetGridWindow()->ClientToScreen(
        grid->CalcScrolledPosition(cell.GetPosition()) + wxSize(cell.width / 2, cell.height / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    Pump(50);
    sim.MouseClick();
    EXPECT_TRUE(shows(0));

    // The Down key.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    down.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(shows(1));

    // A rebuild that leaves the grid without a selection: the last row is
    // selected.
    selectedRow_in_grid = -1;
    frame->updateTasksList(false);
    EXPECT_TRUE(WaitUntil([&] { return grid->IsInSelection(2, 0); }, 1000));
    // So does taking the selection away.
    grid->SelectRow(0);
    grid->SetGridCursor(0, 0);
    EXPECT_TRUE(shows(0));
    grid->ClearSelection();
    EXPECT_TRUE(WaitUntil([&] { return grid->IsInSelection(2, 0); }, 1000));

    // Deleting every task empties and disables the description box.
    grid->SelectAll();
    frame->DeleteSelectedRows();
    EXPECT_TRUE(WaitUntil([&] { return !frame->TextCtrl1->IsEnabled(); }, 1000));
    EXPECT_FALSE(frame->StaticText2->IsEnabled());
    EXPECT_TRUE(frame->TextCtrl1->GetValue().empty());
}

TEST_F(Tick, WithoutASelectionTheLastRowIsSelected)
{
    Start({MakeStopwatch(0, STATUS_RUNNING, T0), MakeStopwatch(1, STATUS_RUNNING, T0)});
    frame->Grid1->ClearSelection();
    EXPECT_TRUE(WaitUntil([&] { return frame->Grid1->IsInSelection(1, 0); }, 500));
}

TEST_F(Tick, TasksAdvanceWhileTheWindowIsHidden)
{
    Start({BeepingTimer(0, T0 + 2, 777), MakeStopwatch(1, STATUS_RUNNING, T0)});
    ASSERT_TRUE(ShowTrayIcon());  // what brings the hidden window back
    wxCommandEvent toTray(wxEVT_BUTTON, VelmoraFrame::ID_BITMAPBUTTON2);
    frame->GetEventHandler()->ProcessEvent(toTray);
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, 2000));
    AdvanceTo(T0 + 2);
    AdvanceTo(T0 + 3);
    EXPECT_EQ(fake.Count("beep 777"), 1);
    EXPECT_EQ(Cell(1, 3), "00:00:00 00:00:03");
}

// A clock that runs by itself, as the machine's does, from `now` and the
// given milliseconds into that second; Jump sets it on or back.
class RunningClock : public FakePlatform
{
public:
    void Run(int msIntoSecond)
    {
        base_ = static_cast<long long>(now) * 1000 + msIntoSecond;
        started_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    void Jump(int seconds) { base_ += seconds * 1000LL; }
    long long Ms() const
    {
        return base_ + std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started_).count();
    }
    time_t Now() override { return running_ ? static_cast<time_t>(Ms() / 1000) : now; }
    int MillisecondsToNextSecond() override
    {
        return running_ ? static_cast<int>(1000 - Ms() % 1000) : msToNextSecond;
    }
    void Beep(int hz, int ms, std::function<void()> ended) override
    {
        FakePlatform::Beep(hz, ms, std::move(ended));
        beepAt.push_back(Ms());
    }
    std::vector<long long> beepAt;  // the clock at each beep

private:
    bool running_ = false;
    long long base_ = 0;
    std::chrono::steady_clock::time_point started_;
};

class TickOnRunningClock : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        clock.exePath = fake.exePath;
        clock.now = T0;
        clock.Install();
    }
    RunningClock clock;
};

TEST_F(TickOnRunningClock, OnePassJustAfterEachNewSecondAndNoWakeUpsBetween)
{
    PutTasks({BeepingTimer(0, T0 + 1, 440), MakeStopwatch(1, STATUS_RUNNING, T0)});
    MakeFrame();
    ASSERT_TRUE(WaitUntil([] { return last_sec == 0; }));  // the pass at T0
    // Every wake-up of the tick: the clock then, and whether it makes a pass
    // (this handler runs just before the tick's own).
    struct Wake
    {
        long long ms;
        bool pass;
    };
    auto wakes = std::make_shared<std::vector<Wake>>();
    RunningClock* c = &clock;
    frame->Bind(
        wxEVT_TIMER,
        [wakes, c](wxTimerEvent& e) {
            const time_t now = c->Now();
            struct tm lt;
            localtime_r(&now, &lt);
            wakes->push_back({c->Ms(), lt.tm_sec != last_sec});
            e.Skip();
        },
        APP_TIMER_ID);
    // From T0 + 0.3 s: 2.5 s, then the clock is set 10 s on, a second later
    // 30 s back, and 1.5 s more.
    clock.Run(300);
    RunLoopUntil([] { return false; }, 2500);
    clock.Jump(10);
    RunLoopUntil([] { return false; }, 1000);
    clock.Jump(-30);
    RunLoopUntil([] { return false; }, 1500);

    // The seconds of the passes: every second that began on the clock, once,
    // in its order: T0 + 1 and 2; after the jump on, 13 (the clock landed in
    // the middle of 12); after the jump back, -16 and -15.
    std::vector<long long> passed;
    int between = 0;  // wake-ups that made no pass
    for (const Wake& w : *wakes) {
        if (w.pass)
            passed.push_back(w.ms / 1000 - T0);
        else
            ++between;
    }
    // A pass a whole second late would show here as a second left out.
    EXPECT_EQ(passed, (std::vector<long long>{1, 2, 13, -16, -15})) << wakes->size() << " wake-ups";
    EXPECT_LE(between, 2) << "the tick woke without a new second to see";
    // Each pass comes in the first half of its second: the tick aims at a
    // few milliseconds past its start, and half a second leaves room for a
    // busy machine, yet not for a tick that wakes at some other moment of
    // the second.
    const int kLateMs = 500;
    for (const Wake& w : *wakes) {
        if (w.pass) {
            EXPECT_LT(w.ms % 1000, kLateMs) << "pass at " << w.ms / 1000 - T0 << " s + " << w.ms % 1000 << " ms";
        }
    }
    // The timer due at T0 + 1 fired in the pass that saw T0 + 2.
    ASSERT_EQ(clock.beepAt.size(), 1u);
    EXPECT_EQ(clock.beepAt[0] / 1000, T0 + 2);
    EXPECT_LT(clock.beepAt[0] % 1000, kLateMs);
}
