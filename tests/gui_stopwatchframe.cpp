// The stopwatch description window and the Edit button's way to it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "windows/StopwatchFrame.h"

namespace
{
// Fixed local moment that SetUp puts on the fake clock. Every stopwatch and timer in this file is
// created at or relative to it, so results do not depend on when the tests run.
const time_t T0 = LocalMoment(2024, 6, 10, 12, 0, 0);

// Builds a button command event with the given id and passes it straight to the owner's event
// handler. The press is handled synchronously, without mouse input, so its effects are in place
// when this returns. The event object is the owner window, not a button.
void Press(wxWindow* owner, long id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(owner);
    owner->GetEventHandler()->ProcessEvent(ev);
}
}  // namespace

// Fixture over FrameTest with helpers to fill the grid with stopwatches, select a row, and find
// the description window. Results are read through the program's globals (ltasks, tasksNr,
// stopwatchFrame) and the frame's grid.
class StopwatchWindow : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        fake.now = T0;
    }
    void TearDown() override
    {
        // Destroys every description window still listed before the base teardown, so a window
        // left by one test is not carried into the next.
        for (wxWindow* w : OpenWindows<StopwatchFrame>())
            w->Destroy();
        FrameTest::TearDown();
    }
    // Three stopwatches (ids 10, 11, 12) with descriptions "A", "B", "C".
    void Fill()
    {
        // Each PutTasks call adds one stopwatch after whatever the test put earlier. In the
        // Edit-button test a timer sits at row 0 and A, B, C follow at rows 1 to 3.
        int id = 10;
        for (const char* d : {"A", "B", "C"}) {
            task t = MakeStopwatch(id++, STATUS_PAUSED, T0);
            t.description = d;
            PutTasks({t});
        }
        // The frame is built only after every task is in place, so its grid shows all of them.
        MakeFrame();
    }
    void SelectRow(int r)
    {
        frame->Grid1->ClearSelection();
        frame->Grid1->SelectRow(r);
        frame->Grid1->SetGridCursor(r, 0);
        // Polls until the program's selectedRow_in_grid follows the grid's cursor. On a timeout
        // after 1000 ms the EXPECT fails but the test goes on.
        EXPECT_TRUE(WaitUntil([&] { return selectedRow_in_grid == r; }, 1000));
    }
    // The one open description window (a failure when there is not exactly one).
    // Closed windows wait for the next idle time to go; they do not count.
    static std::vector<StopwatchFrame*> Live()
    {
        std::vector<StopwatchFrame*> live;
        // wxWidgets keeps a destroyed top-level window in its lists until the next idle time.
        // Windows already scheduled for destruction are skipped so they are not mistaken for the
        // open one.
        for (StopwatchFrame* w : OpenWindows<StopwatchFrame>())
            if (!wxTheApp->IsScheduledForDestruction(w))
                live.push_back(w);
        return live;
    }
    StopwatchFrame* Open()
    {
        auto open = Live();
        // Expects exactly one live window. On none it returns nullptr, which the callers'
        // ASSERT_NE turns into a stop; on several it returns the last one found.
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.back();
    }
    bool NoneOpen()
    {
        // Waits up to 2000 ms for no description window at all to remain; only then does the
        // short-circuit also check Live.
        return WaitUntil([] { return OpenWindows<StopwatchFrame>().empty(); }, 2000) &&
               Live().empty();
    }
};

TEST_F(StopwatchWindow, EditButtonOpensItWithLayoutTextsAndTheDescription)
{
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600)});
    Fill();
    // Changed in ltasks after the grid was filled. The window's text at the end of this block
    // therefore shows it reads the task record, and the two lines check that the multi-line box
    // keeps the newline.
    ltasks[2].description = "two\nlines";
    SelectRow(2);
    // With the timer at row 0, row 2 holds the second stopwatch.
    Press(frame, VelmoraFrame::ID_BUTTON9);
    StopwatchFrame* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));

    EXPECT_EQ(w->GetId(), STOPWATCH_WINDOW_ID);
    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_EQ(stopwatchFrame, w);
    EXPECT_TRUE(w->HoldsTask(ltasks[2]));
    EXPECT_EQ(w->TextCtrl1->GetValue(), "two\nlines");

    EXPECT_EQ(w->GetTitle(), "Stopwatch settings");
    EXPECT_EQ(w->StaticText1->GetLabel(), "Enter stopwatch description");
    EXPECT_EQ(w->Button1->GetLabel(), "Save");
    EXPECT_EQ(w->Button2->GetLabel(), "Cancel");

    EXPECT_EQ(w->GetClientSize(), wxSize(400, 160));
    ExpectSecondaryFrame(w);
    // Expected position and size of each control in client coordinates. SCOPED_TRACE names the
    // control on a failure.
    const struct {
        wxWindow* c;
        wxPoint pos;
        wxSize size;
    } places[] = {
        {w->TextCtrl1, {16, 48}, {368, 72}},
        // Wider than the client area; the edge cuts it.
        {w->StaticText1, {16, 20}, {440, 20}},
        {w->Button1, {50, 128}, {150, 25}},
        {w->Button2, {200, 128}, {150, 25}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.c->GetName().ToStdString());
        EXPECT_EQ(p.c->GetPosition(), p.pos);
        EXPECT_EQ(p.c->GetSize(), p.size);
    }
    EXPECT_TRUE(w->TextCtrl1->IsMultiLine());
    EXPECT_TRUE(w->TextCtrl1->IsEditable());
    const wxFont f = w->StaticText1->GetFont();
    EXPECT_EQ(f.GetPointSize(), 10);
    EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(f.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(f.GetUnderlined());
    EXPECT_TRUE(WaitUntil([w] { return w->TextCtrl1->HasFocus(); }, 2000));

    // Edit on the timer goes to the task editor, never here.
    w->Destroy();
    // Destroy only schedules the window, so NoneOpen waits for idle time to remove it before the
    // next press.
    ASSERT_TRUE(NoneOpen());
    // Row 0 is the timer put before Fill.
    SelectRow(0);
    Press(frame, VelmoraFrame::ID_BUTTON9);
    EXPECT_TRUE(OpenWindows<StopwatchFrame>().empty());
    // Any other top-level window the press opened, such as the task editor, is destroyed so it
    // does not outlive the test.
    for (wxWindow* tlw : wxTopLevelWindows)
        if (tlw != frame)
            tlw->Destroy();
}

TEST_F(StopwatchWindow, RomanianTexts)
{
    Fill();
    // lid is set before the window is built, so its texts come out in the language that lid 1
    // selects.
    lid = 1;
    frame->ShowEditStopwatchTask(0);
    StopwatchFrame* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), wxString::FromUTF8("Setări cronometru"));
    EXPECT_EQ(w->StaticText1->GetLabel(), wxString::FromUTF8("Introduceți descrierea cronometrului"));
    EXPECT_EQ(w->Button1->GetLabel(), wxString::FromUTF8("Salvează"));
    EXPECT_EQ(w->Button2->GetLabel(), wxString::FromUTF8("Anulează"));
}

TEST_F(StopwatchWindow, SaveAppliesTheTextToItsStopwatchAndCloses)
{
    const struct {
        const char* typed;
    } cases[] = {{"new words"}, {"first line\nsecond line"}, {""}};
    Fill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // B's description and the grid are reset each round, so every case starts from the same
        // text whatever the previous round saved.
        ltasks[1].description = "B";
        frame->updateTasksList(false);
        SelectRow(1);
        // The main text box shows the selected row's description before the edit.
        ASSERT_EQ(frame->TextCtrl1->GetValue(), "B");
        frame->ShowEditStopwatchTask(1);
        StopwatchFrame* w = Open();
        ASSERT_NE(w, nullptr);
        w->TextCtrl1->SetValue(wxString::FromUTF8(c.typed));
        Press(w, StopwatchFrame::ID_BUTTON1);
        EXPECT_TRUE(NoneOpen());
        EXPECT_EQ(ltasks[1].description, wxString::FromUTF8(c.typed));
        // Column 4 of the grid holds the description.
        EXPECT_EQ(Cell(1, 4), c.typed);
        EXPECT_EQ(frame->TextCtrl1->GetValue(), wxString::FromUTF8(c.typed));
        // The others keep theirs.
        EXPECT_EQ(ltasks[0].description, "A");
        EXPECT_EQ(ltasks[2].description, "C");
    }
}

TEST_F(StopwatchWindow, CancelAndCloseBoxChangeNothing)
{
    Fill();
    // One round presses Cancel (ID_BUTTON2), the other closes through the window's close box.
    for (bool closeBox : {false, true}) {
        frame->ShowEditStopwatchTask(1);
        StopwatchFrame* w = Open();
        ASSERT_NE(w, nullptr);
        w->TextCtrl1->SetValue("dropped");
        if (closeBox)
            w->Close();
        else
            Press(w, StopwatchFrame::ID_BUTTON2);
        EXPECT_TRUE(NoneOpen());
        EXPECT_EQ(ltasks[1].description, "B");
        EXPECT_EQ(Cell(1, 4), "B");
    }
}

TEST_F(StopwatchWindow, SameStopwatchAgainFocusesTheOpenWindowAndKeepsTheTypedText)
{
    Fill();
    frame->ShowEditStopwatchTask(1);
    StopwatchFrame* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(WaitUntil([first] { return first->IsShownOnScreen(); }, 3000));
    first->TextCtrl1->SetValue("half typed");
    // Focus is moved to the main frame first, so the final IsActive check shows that the second
    // call brought the open window forward.
    frame->SetFocus();
    EXPECT_TRUE(WaitUntil([&] { return frame->IsActive(); }, 2000));

    frame->ShowEditStopwatchTask(1);
    EXPECT_EQ(Open(), first);
    EXPECT_EQ(stopwatchFrame, first);
    EXPECT_EQ(first->TextCtrl1->GetValue(), "half typed");
    EXPECT_TRUE(WaitUntil([first] { return first->IsActive(); }, 2000));
}

TEST_F(StopwatchWindow, AnotherStopwatchReplacesTheWindowWithoutSaving)
{
    Fill();
    frame->ShowEditStopwatchTask(0);
    StopwatchFrame* a = Open();
    ASSERT_NE(a, nullptr);
    a->TextCtrl1->SetValue("unsaved");

    frame->ShowEditStopwatchTask(2);
    StopwatchFrame* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_EQ(stopwatchFrame, c);
    EXPECT_TRUE(c->HoldsTask(ltasks[2]));
    EXPECT_EQ(c->TextCtrl1->GetValue(), "C");
    // The replaced window's unsaved text does not reach A.
    EXPECT_EQ(ltasks[0].description, "A");

    // Back to the first before the closed windows are gone: a new window, not
    // the dying one.
    frame->ShowEditStopwatchTask(0);
    StopwatchFrame* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, a);
    EXPECT_EQ(again->TextCtrl1->GetValue(), "A");
    // Pump gives idle time for the windows scheduled for destruction to go. After that exactly one
    // remains, and it is the one found by the fixed window id.
    Pump(100);
    EXPECT_EQ(OpenWindows<StopwatchFrame>().size(), 1u);
    EXPECT_EQ(wxWindow::FindWindowById(STOPWATCH_WINDOW_ID, frame), again);
}

TEST_F(StopwatchWindow, SaveAfterItsStopwatchWasDeletedChangesNothing)
{
    Fill();
    frame->ShowEditStopwatchTask(1);
    StopwatchFrame* w = Open();
    ASSERT_NE(w, nullptr);
    SelectRow(1);
    // ID_BUTTON3 deletes the selected row, B. tasksNr is the last index, so 1 means two tasks
    // remain.
    Press(frame, VelmoraFrame::ID_BUTTON3);
    ASSERT_EQ(tasksNr, 1);
    // Slot 1 now holds C: it must not take B's edit.
    w->TextCtrl1->SetValue("orphan");
    Press(w, StopwatchFrame::ID_BUTTON1);
    EXPECT_TRUE(NoneOpen());
    EXPECT_EQ(ltasks[0].description, "A");
    EXPECT_EQ(ltasks[1].description, "C");
    EXPECT_EQ(Cell(1, 4), "C");
}

// A window still open for a stopwatch must never save into another task
// that now carries that stopwatch's id.
TEST_F(StopwatchWindow, SaveReachesOnlyTheStopwatchTheWindowWasOpenedFor)
{
    // Two paused stopwatches with the given ids, described as "stopwatch <id>" so each can be told
    // apart after a save.
    auto stopwatches = [](int first, int second) {
        std::vector<task> tasks;
        for (int id : {first, second}) {
            tasks.push_back(MakeStopwatch(id, STATUS_PAUSED, T0));
            tasks.back().description = wxString::Format("stopwatch %d", id);
        }
        return tasks;
    };
    const std::vector<OpenWindowCase> cases = {
        {"loaded from the tasks file", stopwatches(3, 4), 1, [] {}, 1, true},
        {"deleted, and a new stopwatch took its id", stopwatches(10, 11), 1,
         [&] {
             SelectRow(1);
             Press(frame, VelmoraFrame::ID_BUTTON3);  // Delete
             // The press after Delete adds a stopwatch; the assertion below shows it takes the
             // freed id 11.
             Press(frame, VelmoraFrame::ID_BITMAPBUTTON9);
             ASSERT_EQ(tasksNr, 1);
             ASSERT_EQ(ltasks[1].id, 11) << "the new stopwatch has its id";
         },
         -1},
        {"renumbered, and another stopwatch took its id", stopwatches(1, 250), 0,
         [&] {
             // Starting from ids 1 and 250, adding a stopwatch leaves three tasks, with the stored
             // two now numbered 0 and 1.
             Press(frame, VelmoraFrame::ID_BITMAPBUTTON9);
             ASSERT_EQ(tasksNr, 2);
             ASSERT_EQ(ltasks[0].id, 0);
             ASSERT_EQ(ltasks[1].id, 1) << "the second stopwatch has its id";
         },
         0},
    };
    // Set by the open step and used by the save step, which runs later against the same window.
    StopwatchFrame* w = nullptr;
    ExpectEditReachesOnlyItsTask(
        cases,
        [&](int row) {
            frame->ShowEditStopwatchTask(row);
            w = Open();
            ASSERT_NE(w, nullptr);
        },
        [&] {
            w->TextCtrl1->SetValue("typed in the window");
            Press(w, StopwatchFrame::ID_BUTTON1);
            EXPECT_TRUE(NoneOpen());
        },
        [](const task&, const task& now) { EXPECT_EQ(now.description, "typed in the window"); });
}

// Edit on a stopwatch that took the id of a deleted one whose window is still
// open: the old window goes and one holding this stopwatch opens.
TEST_F(StopwatchWindow, EditOnAStopwatchThatTookAnOpenWindowsIdOpensItsOwnWindow)
{
    Fill();
    frame->ShowEditStopwatchTask(2);
    StopwatchFrame* old = Open();
    ASSERT_NE(old, nullptr);
    SelectRow(2);
    Press(frame, VelmoraFrame::ID_BUTTON3);  // Delete C
    Press(frame, VelmoraFrame::ID_BITMAPBUTTON9);
    ASSERT_EQ(tasksNr, 2);
    // Deleting C (id 12) and adding a stopwatch puts the new one at row 2 with C's id while C's
    // window is still open.
    ASSERT_EQ(ltasks[2].id, 12) << "the new stopwatch has C's id";

    frame->ShowEditStopwatchTask(2);
    StopwatchFrame* now = Open();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->TextCtrl1->GetValue(), ltasks[2].description);
}
