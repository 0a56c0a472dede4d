// Boxes of the secondary windows holding a long run of text without a blank.
#include <gtest/gtest.h>

#include <functional>
#include <wx/stopwatch.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "mainwindow/TextWrap.h"
#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/GuiSupport.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"
#include "windows/StopwatchFrame.h"
#include "windows/actionManagerFrame.h"

namespace
{
GtkWrapMode WrapOf(wxTextCtrl* box)
{
    return gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box->GetHandle()))));
}
}  // namespace

class LongText : public FrameTest
{
protected:
    // A running timer and stopwatch described by `text`; the timer shows
    // `message` when it ends.
    std::vector<task> TimerAndStopwatch(const wxString& text, const wxString& message = wxString())
    {
        task timer = MakeTimer(1, STATUS_RUNNING, fake.now - 60, fake.now + 600);
        timer.description = text;
        timer.bMessage = true;
        timer.sMessage = message;
        task stopwatch = MakeStopwatch(2, STATUS_RUNNING, fake.now);
        stopwatch.description = text;
        return {timer, stopwatch};
    }
    // The two in slots 0 and 1 of the main window's table and grid.
    void PutTimerAndStopwatch(const wxString& text, const wxString& message)
    {
        const std::vector<task> tasks = TimerAndStopwatch(text, message);
        PutTasks({tasks[0], tasks[1]});
        frame->updateTasksList(false);
    }
    // The boxes of the windows opened for the timer in slot 0 and the
    // stopwatch in slot 1.
    wxTextCtrl* OpenEditorDescription()
    {
        frame->ShowEditTaskTimer(0);
        return OpenWindows<actionManagerFrame>().at(0)->TextCtrl4;
    }
    wxTextCtrl* OpenEditorMessage()
    {
        frame->ShowEditTaskTimer(0);
        auto* editor = OpenWindows<actionManagerFrame>().at(0);
        editor->Notebook1->SetSelection(1);
        editor->TextCtrl2->Enable();
        return editor->TextCtrl2;
    }
    wxTextCtrl* OpenStopwatchDescription()
    {
        frame->ShowEditStopwatchTask(1);
        return OpenWindows<StopwatchFrame>().at(0)->TextCtrl1;
    }
};

// The two shapes of a long description without a blank, and how the boxes
// must wrap them from their first layout on: between words only (so a run
// stays on one line), and not at all past a hundred thousand characters.
struct LongShape
{
    const char* name;
    wxString text;
    GtkWrapMode wrap;
};
std::vector<LongShape> LongShapes()
{
    wxString run;
    for (int i = 0; i < 100000; ++i)
        run += wxUniChar('a' + i % 26);
    return {{"100,000 characters without a blank", run, GTK_WRAP_WORD},
            {"a megabyte of A", wxString('A', 1 << 20), GTK_WRAP_NONE}};
}

TEST_F(LongText, ADescriptionWithoutBlanksIsNeverLaidOutBrokenBetweenCharacters)
{
    // At start-up the box is filled while it is frozen, and the wrap
    // handler, asking the view for its text, got the empty stand-in the
    // toolkit shows meanwhile: it put back the usual breaking between any
    // two characters, and the first layout of the selected description took
    // half a minute for 100,000 characters. The box is laid out when its
    // window shows, in the way it wraps then.
    for (const LongShape& shape : LongShapes()) {
        SCOPED_TRACE(shape.name);
        {
            SCOPED_TRACE("main window at start-up");
            // The stopwatch (slot 1) is selected at start.
            const std::vector<task> tasks = TimerAndStopwatch(shape.text);
            WriteFile(dir.file("tasks.txt"), "[SELECTION]$$#1$$#\n" + tasksfile::TaskRecordLine(tasks[0]) + "\n" +
                                                 tasksfile::TaskRecordLine(tasks[1]) + "\n");
            MakeFrame();
            ASSERT_TRUE(BoxHolds(frame->TextCtrl1, shape.text));
            EXPECT_EQ(WrapOf(frame->TextCtrl1), shape.wrap);
        }
        const struct {
            const char* name;
            std::function<wxTextCtrl*()> open;
        } windows[] = {
            {"stopwatch window", [this] { return OpenStopwatchDescription(); }},
            {"editor", [this] { return OpenEditorDescription(); }},
        };
        for (const auto& w : windows) {
            SCOPED_TRACE(w.name);
            wxTextCtrl* box = w.open();
            WaitUntil([box] { return wxGetTopLevelParent(box)->IsShownOnScreen(); }, 3000);
            Pump(100);
            EXPECT_TRUE(BoxHolds(box, shape.text));
            EXPECT_EQ(WrapOf(box), shape.wrap);
            wxGetTopLevelParent(box)->Destroy();
            Pump(50);
        }
        CloseFrame();
        ResetProgramState();
    }
}

TEST_F(LongText, WindowsShowARunOf200KBWithoutHanging)
{
    // Laying out such a run took minutes in a box that breaks it between any
    // two characters. The bound only guards against that hang.
    wxString run;
    for (int i = 0; i < (200 << 10); ++i)
        run += wxUniChar('a' + i % 26);
    MakeFrame();
    PutTimerAndStopwatch(run, run);

    const struct {
        const char* name;
        std::function<wxTextCtrl*()> open;
    } cases[] = {
        {"editor's description", [this] { return OpenEditorDescription(); }},
        {"editor's message", [this] { return OpenEditorMessage(); }},
        {"stopwatch description", [this] { return OpenStopwatchDescription(); }},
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
        EXPECT_TRUE(BoxHolds(box, run));
        wxGetTopLevelParent(box)->Destroy();
        Pump(50);
    }
    EXPECT_LT(sw.Time(), 30000) << "the windows took far too long";
}

TEST_F(LongText, AChangeCostsTheProgramTheSameWhateverTheBoxHolds)
{
    // A change, a key typed included, has the program look at a box's text
    // only while it is short enough to wrap: of a megabyte, it reads no byte
    // however many changes come. How the box wraps still follows its text.
    wxString big;
    for (int n = 0; big.length() < 1000000; ++n)
        big += wxString::Format(n % 12 == 11 ? "word%d\n" : "word%d ", n % 1000);
    const wxString run(wxUniChar('a'), 1500);
    MakeFrame();
    // Whatever the main window puts back into its box is the megabyte too.
    PutTimerAndStopwatch(big, wxString());
    Pump(200);

    const struct {
        const char* name;
        std::function<wxTextCtrl*()> open;
    } cases[] = {
        {"main window's description", [&] { return frame->TextCtrl1; }},
        {"editor's description", [this] { return OpenEditorDescription(); }},
        {"editor's message", [this] { return OpenEditorMessage(); }},
        {"stopwatch description", [this] { return OpenStopwatchDescription(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxTextCtrl* box = c.open();
        box->SetValue("plain words");
        const GtkWrapMode usual = WrapOf(box);
        EXPECT_NE(usual, GTK_WRAP_NONE);
        box->SetValue(run);
        EXPECT_EQ(WrapOf(box), GTK_WRAP_WORD);
        box->SetValue(big);
        EXPECT_EQ(WrapOf(box), GTK_WRAP_NONE);
        Pump(100);

        const size_t read = WrapBytesRead();
        for (int i = 0; i < 1000; ++i) {
            wxCommandEvent changed(wxEVT_TEXT, box->GetId());
            changed.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(changed);
        }
        EXPECT_EQ(WrapBytesRead() - read, 0u) << "1000 changes of a box holding a megabyte";
        EXPECT_EQ(WrapOf(box), GTK_WRAP_NONE);

        box->SetValue("plain words again");
        EXPECT_EQ(WrapOf(box), usual);
        EXPECT_GT(WrapBytesRead() - read, 0u) << "a short text is looked at";
        if (wxGetTopLevelParent(box) != frame)
            wxGetTopLevelParent(box)->Destroy();
        Pump(50);
    }
}

TEST_F(LongText, ARunIsCountedInCharactersNotInBytes)
{
    // 700 letters of two bytes each are a run short enough to wrap; 1001
    // such letters are not.
    MakeFrame();
    wxTextCtrl* box = frame->TextCtrl1;
    box->SetValue("plain words");
    const GtkWrapMode usual = WrapOf(box);
    box->SetValue(wxString(wxUniChar(0x219), 700));
    EXPECT_EQ(WrapOf(box), usual);
    box->SetValue(wxString(wxUniChar(0x219), 1001));
    EXPECT_EQ(WrapOf(box), GTK_WRAP_WORD);
    box->SetValue(wxString(wxUniChar(0x1F600), 999) + " " + wxString(wxUniChar(0x219), 999));
    EXPECT_EQ(WrapOf(box), usual);
}

TEST_F(LongText, TheDescriptionBoxIsToldWhetherItHoldsAText)
{
    MakeFrame();
    wxTextCtrl* box = frame->TextCtrl1;
    const wxString text = wxString::FromUTF8("Ședință\nla 10:00 \xF0\x9F\x98\x80 ") + wxString('x', 5000);
    box->SetValue(text);
    EXPECT_TRUE(BoxHolds(box, text));
    EXPECT_FALSE(BoxHolds(box, text + "y")) << "one more character";
    EXPECT_FALSE(BoxHolds(box, text.Left(text.length() - 1) + "y")) << "another last character";
    wxString other = text;
    other[9] = wxUniChar(0x1F601);
    EXPECT_FALSE(BoxHolds(box, other)) << "another character of four bytes";
    box->SetValue(wxString());
    EXPECT_TRUE(BoxHolds(box, wxString()));
    EXPECT_FALSE(BoxHolds(box, "a"));
}
