// The two windows a fired timer opens: the alarm message window and the
// command report window, as the user sees them.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/stopwatch.h>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"

namespace
{

struct Place
{
    wxWindow* w;
    wxPoint pos;
    wxSize size;
};

// Checks each window's position and size against the expected ones. SCOPED_TRACE adds the window's
// name to any failure message; an empty list checks nothing.
void ExpectPlaces(const std::vector<Place>& places)
{
    for (const Place& p : places) {
        SCOPED_TRACE(p.w->GetName().ToStdString());
        EXPECT_EQ(p.w->GetPosition(), p.pos);
        EXPECT_EQ(p.w->GetSize(), p.size);
    }
}

// Checks for a 10-point bold, upright, not underlined font. Family and face name are checked by
// callers where they matter.
void ExpectBoldTen(wxWindow* w)
{
    SCOPED_TRACE(w->GetName().ToStdString());
    const wxFont f = w->GetFont();
    EXPECT_EQ(f.GetPointSize(), 10);
    EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(f.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(f.GetUnderlined());
}


}  // namespace

class AlarmWindows : public FrameTest
{
protected:
    // Destroys every alarm and report window a test left open, including ones a failed assertion
    // skipped past, so the next test's OpenWindows counts start from nothing; only then does
    // FrameTest's own teardown run.
    void TearDown() override
    {
        for (wxWindow* w : OpenWindows<ShowMessageFrame>())
            w->Destroy();
        for (wxWindow* w : OpenWindows<ShowInfo>())
            w->Destroy();
        FrameTest::TearDown();
    }

    // A timer that has just fired, put in the next slot.
    int Put(const wxString& description, const wxString& message, time_t start, time_t end)
    {
        // The timer is stopped and has bMessage set with the given texts, so firing it through
        // ActivateAlarm is expected to open a message window. Put hands back tasksNr as it stands
        // after PutTasks, and callers pass that to ActivateAlarm.
        task t = MakeTimer(tasksNr + 2, STATUS_STOPPED, start, end);
        t.description = description;
        t.sMessage = message;
        t.bMessage = true;
        PutTasks({t});
        return tasksNr;
    }
};

TEST_F(AlarmWindows, MessageWindowTextsAndLayout)
{
    MakeFrame();
    const int i = Put("Tea is ready", "Drink it\nwhile hot: http://tea.example",
                      LocalMoment(2024, 3, 5, 9, 5, 7), LocalMoment(2024, 12, 25, 18, 30, 0));
    frame->ActivateAlarm(i);
    auto windows = OpenWindows<ShowMessageFrame>();
    ASSERT_EQ(windows.size(), 1u);
    ShowMessageFrame* w = windows[0];
    // The window may only reach the screen after events are processed, so this polls for up to
    // 3000 ms instead of checking once.
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));

    EXPECT_EQ(w->GetTitle(), "Alarm clock triggered");
    EXPECT_EQ(w->Button1->GetLabel(), "Close");
    EXPECT_EQ(w->StaticText4->GetLabel(), "Message:");
    EXPECT_EQ(w->StaticText1->GetLabel(), "Timer description: Tea is ready");
    EXPECT_EQ(w->StaticText2->GetLabel(), "Start date: 5/3/2024 09:05:07");
    EXPECT_EQ(w->StaticText3->GetLabel(), "Trigger date: 25/12/2024 18:30:00");
    EXPECT_EQ(w->messageText->GetValue(), "Drink it\nwhile hot: http://tea.example");

    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_LT(w->GetId(), 0);  // no fixed id: never looked up again
    ExpectSecondaryFrame(w);
    // Client area 500 by 308: the message box ends at 90 + 174 = 264, and the button at 268 + 35 =
    // 303, leaving 5 pixels below it.
    EXPECT_EQ(w->GetClientSize(), wxSize(500, 308));
    ExpectPlaces({
        {w->messageText, {10, 90}, {480, 174}},
        {w->Button1, {185, 268}, {128, 35}},
    });
    // The three lines stand at their places, at least as wide as laid out,
    // and show their whole text on one line without touching each other.
    const struct {
        wxStaticText* label;
        wxPoint pos;
        int width;
    } lines[] = {{w->StaticText1, {10, 13}, 478}, {w->StaticText2, {10, 40}, 200},
                 {w->StaticText3, {248, 40}, 240}};
    // Width is checked against the larger of the laid-out width and the text's extent. A label may
    // grow past its layout to fit its text but never be narrower; for StaticText2, with 200 laid
    // out and text measuring 230, it must be at least 230 wide.
    for (const auto& l : lines) {
        SCOPED_TRACE(l.label->GetName().ToStdString());
        EXPECT_EQ(l.label->GetPosition(), l.pos);
        const wxSize text = l.label->GetTextExtent(l.label->GetLabel());
        EXPECT_GE(l.label->GetSize().x, std::max(l.width, text.x));
        EXPECT_GE(l.label->GetSize().y, text.y);
    }
    // StaticText2 starts at x 10 and StaticText3 at x 248, so this fails if the start date's label
    // grows wider than 238 pixels.
    EXPECT_FALSE(w->StaticText2->GetRect().Intersects(w->StaticText3->GetRect()));
    EXPECT_FALSE(w->StaticText1->GetRect().Intersects(w->StaticText2->GetRect()));
    // The caption is as large as its text in its bold font.
    EXPECT_EQ(w->StaticText4->GetPosition(), wxPoint(10, 67));
    const wxSize need = w->StaticText4->GetTextExtent(w->StaticText4->GetLabel());
    EXPECT_GE(w->StaticText4->GetSize().x, need.x);
    EXPECT_GE(w->StaticText4->GetSize().y, need.y);
    // The upper bound catches a caption stretched to the row's full width instead of being sized
    // to its text.
    EXPECT_LT(w->StaticText4->GetSize().x, 200);
    for (wxWindow* label : {w->StaticText1, w->StaticText2, w->StaticText3, w->StaticText4}) {
        ExpectBoldTen(label);
        EXPECT_EQ(label->GetFont().GetFamily(), wxFONTFAMILY_SWISS);
    }

    EXPECT_TRUE(w->messageText->IsMultiLine());
    EXPECT_FALSE(w->messageText->IsEditable());
    // Streaming the style prints the numeric value of whichever flag is missing.
    for (long style : {wxTE_RICH2, wxTE_AUTO_URL, wxTE_PROCESS_ENTER, wxTE_PROCESS_TAB})
        EXPECT_TRUE(w->messageText->HasFlag(style)) << style;
}

// A description of a megabyte: wrapping all of it took minutes for a run
// without blanks and made a window far taller than any screen. The window
// grows no taller than the screen's work area; the description's last line
// that fits ends with an ellipsis. The time bound only guards against a hang.
TEST_F(AlarmWindows, DescriptionTallerThanTheScreenStopsAtItsEdge)
{
    MakeFrame();
    wxString words;
    // Repeats a 21-character phrase until the text reaches at least 1 << 20 characters.
    while (words.length() < (1u << 20))
        words += "remember the meeting ";
    const struct {
        const char* name;
        wxString description;
    } cases[] = {
        {"a megabyte of words", words},
        {"a megabyte without a blank", wxString('x', 1 << 20)},
    };
    // Compares against the client area of the display the frame is on, which leaves out space the
    // desktop reserves, rather than the whole screen.
    const wxRect area = wxDisplay(frame).GetClientArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxStopWatch sw;
        // The stopwatch spans both Put and ActivateAlarm, which includes building and laying out
        // the window.
        frame->ActivateAlarm(Put(c.description, "m", 1700000000, 1700000100));
        EXPECT_LT(sw.Time(), 30000);
        auto windows = OpenWindows<ShowMessageFrame>();
        ASSERT_EQ(windows.size(), 1u);
        ShowMessageFrame* w = windows[0];
        EXPECT_LE(w->GetSize().y, area.height);
        const wxString shown = w->StaticText1->GetLabel();
        // On failure only the last 40 characters are printed instead of a megabyte of label.
        EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << shown.Right(40);
        // Whatever the description's cut-off height, the start date must sit below it.
        EXPECT_GT(w->StaticText2->GetPosition().y, w->StaticText1->GetRect().GetBottom());
        EXPECT_LE(w->Button1->GetRect().GetBottom(), w->GetClientSize().y);
        // Destroy is deferred until events are processed, so Pump runs the loop and the next case
        // finds exactly one window.
        w->Destroy();
        Pump(30);
    }
}

TEST_F(AlarmWindows, LongDescriptionWrapsAndTheWindowGrowsDownwards)
{
    MakeFrame();
    const wxString longLine =
        "Water the plants on the balcony and in the kitchen, then check the tomato seedlings by the "
        "window and write down how tall they are";
    // A single 180-character word with no blank, 20 characters of prefix plus 160 letters, which
    // cannot be wrapped at a space.
    const wxString unbroken = "https://example.org/" + wxString('a', 160);
    const struct {
        const char* name;
        wxString description;
    } cases[] = {
        {"two lines, the first longer than the window", longLine + "\nand refill the watering can"},
        {"one word longer than the window", unbroken},
    };
    // Drops spaces and line breaks so the comparison ignores where wrapping broke the text and
    // which blanks it replaced.
    auto squeezed = [](wxString s) {
        s.Replace(" ", "");
        s.Replace("\n", "");
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->ActivateAlarm(Put(c.description, "m", 1700000000, 1700000100));
        auto windows = OpenWindows<ShowMessageFrame>();
        ASSERT_EQ(windows.size(), 1u);
        ShowMessageFrame* w = windows[0];
        EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));

        // The whole description, on as many lines as it takes within the
        // window's width.
        wxStaticText* d = w->StaticText1;
        EXPECT_EQ(squeezed(d->GetLabel()), squeezed("Timer description: " + c.description));
        // With the prefix, both cases need at least three lines within 478 pixels.
        EXPECT_GE(d->GetLabel().Freq('\n'), 2);
        EXPECT_EQ(d->GetPosition(), wxPoint(10, 13));
        EXPECT_LE(d->GetSize().x, 478);
        const wxSize text = d->GetTextExtent(d->GetLabel());
        EXPECT_LE(text.x, 478);
        EXPECT_GE(d->GetSize().y, text.y);

        // Everything below moves down by as much; the window grows by it.
        const int dy = w->StaticText2->GetPosition().y - 40;
        EXPECT_GT(w->StaticText2->GetPosition().y, d->GetRect().GetBottom());
        EXPECT_EQ(w->GetClientSize(), wxSize(500, 308 + dy));
        ExpectPlaces({
            {w->StaticText3, {248, 40 + dy}, w->StaticText3->GetSize()},
            {w->StaticText4, {10, 67 + dy}, w->StaticText4->GetSize()},
            {w->messageText, {10, 90 + dy}, {480, 174}},
            {w->Button1, {185, 268 + dy}, {128, 35}},
        });
        w->Destroy();
        Pump(20);
    }
}

TEST_F(AlarmWindows, EmptyDescriptionAndMessage)
{
    MakeFrame();
    const int i = Put("", "", LocalMoment(2025, 1, 1, 0, 0, 0), LocalMoment(2025, 1, 1, 0, 0, 1));
    frame->ActivateAlarm(i);
    auto windows = OpenWindows<ShowMessageFrame>();
    ASSERT_EQ(windows.size(), 1u);
    // An empty description is shown as a dash, and an empty message leaves the box empty.
    EXPECT_EQ(windows[0]->StaticText1->GetLabel(), "Timer description: -");
    // Day and month appear without leading zeros, while time parts keep two digits.
    EXPECT_EQ(windows[0]->StaticText2->GetLabel(), "Start date: 1/1/2025 00:00:00");
    EXPECT_EQ(windows[0]->messageText->GetValue(), "");
    EXPECT_TRUE(windows[0]->IsShown());
}

TEST_F(AlarmWindows, MessageWindowInRomanian)
{
    // Set before MakeFrame so the frame and the windows it opens take their strings from column 1
    // of langmatrix.
    lid = 1;
    MakeFrame();
    frame->ActivateAlarm(Put("", "m", 1700000000, 1700000100));
    auto windows = OpenWindows<ShowMessageFrame>();
    ASSERT_EQ(windows.size(), 1u);
    ShowMessageFrame* w = windows[0];
    EXPECT_EQ(w->GetTitle(), langmatrix[221][1]);
    // Guards against the test passing because column 1 holds the same text as column 0.
    EXPECT_NE(w->GetTitle(), langmatrix[221][0]);
    EXPECT_EQ(w->Button1->GetLabel(), langmatrix[43][1]);
    // Labels are built by appending a colon, or a colon and the value, to the row's text.
    EXPECT_EQ(w->StaticText4->GetLabel(), langmatrix[203][1] + ":");
    EXPECT_EQ(w->StaticText1->GetLabel(), langmatrix[50][1] + ": -");
    EXPECT_TRUE(w->StaticText2->GetLabel().StartsWith(langmatrix[101][1] + ": "));
    EXPECT_TRUE(w->StaticText3->GetLabel().StartsWith(langmatrix[102][1] + ": "));
}

TEST_F(AlarmWindows, TwoTimersOpenTwoWindowsAndClosingOneLeavesTheRest)
{
    MakeFrame();
    const int a = Put("first", "one", 1700000000, 1700000060);
    const int b = Put("second", "two", 1700000000, 1700000060);
    frame->ActivateAlarm(a);
    frame->ActivateAlarm(b);
    auto windows = OpenWindows<ShowMessageFrame>();
    ASSERT_EQ(windows.size(), 2u);
    // The order OpenWindows returns does not follow the order of firing, so each window is
    // identified by its message text.
    ShowMessageFrame* first = windows[0]->messageText->GetValue() == "one" ? windows[0] : windows[1];
    ShowMessageFrame* second = first == windows[0] ? windows[1] : windows[0];
    EXPECT_EQ(second->StaticText1->GetLabel(), "Timer description: second");

    // The weak reference turns null when the window is destroyed, so the wait can poll it without
    // touching a freed pointer.
    wxWeakRef<wxWindow> gone(first);
    Click(first->Button1);
    EXPECT_TRUE(WaitUntil([&] { return !gone; }, 3000));
    ASSERT_EQ(OpenWindows<ShowMessageFrame>().size(), 1u);
    EXPECT_EQ(OpenWindows<ShowMessageFrame>()[0], second);
    EXPECT_TRUE(frame->IsShown());

    // The close box destroys it too.
    wxWeakRef<wxWindow> alsoGone(second);
    // Close behaves like the title bar's close box.
    second->Close();
    EXPECT_TRUE(WaitUntil([&] { return !alsoGone; }, 3000));
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(AlarmWindows, ReportWindowTextsAndLayout)
{
    MakeFrame();
    std::string many;
    for (int k = 0; k < 60; ++k)
        many += "line " + std::to_string(k) + "\n";
    // A position of 3,3 and a size of 50 by 50 are passed only to show that the window ignores
    // them.
    auto* w = new ShowInfo(frame, -1, wxPoint(3, 3), wxSize(50, 50));
    // Sixty lines, far more than the box shows at once; Widen and Narrow convert between
    // std::string and wxString for the comparison.
    w->SetContent(Widen(many));
    w->Show();
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));

    EXPECT_EQ(w->GetTitle(), "Command/ commands execution report");
    EXPECT_EQ(w->StaticText1->GetLabel(), "Execution outputs and/ or errors:");
    EXPECT_EQ(w->Button1->GetLabel(), "Close");
    // A report longer than the box is held whole.
    EXPECT_EQ(Narrow(w->TextCtrl1->GetValue()), many);
    w->SetContent("replaced");
    EXPECT_EQ(w->TextCtrl1->GetValue(), "replaced");

    ExpectSecondaryFrame(w);
    EXPECT_EQ(w->GetParent(), frame);
    // Position and size given to the constructor are not used.
    EXPECT_EQ(w->GetClientSize(), wxSize(500, 343));
    ExpectPlaces({
        {w->StaticText1, {10, 10}, {478, 16}},
        {w->Button1, {352, 313}, {138, 25}},
        {w->TextCtrl1, {10, 32}, {480, 272}},
    });
    ExpectBoldTen(w->StaticText1);
    EXPECT_EQ(w->StaticText1->GetFont().GetFaceName(), "Liberation Sans");
    EXPECT_TRUE(w->TextCtrl1->IsMultiLine());
    EXPECT_FALSE(w->TextCtrl1->IsEditable());
    EXPECT_TRUE(w->TextCtrl1->HasFlag(wxTE_RICH));

    wxWeakRef<wxWindow> gone(w);
    Click(w->Button1);
    EXPECT_TRUE(WaitUntil([&] { return !gone; }, 3000));
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(AlarmWindows, ReportWindowFromAFiredTimerInRomanian)
{
    lid = 1;
    MakeFrame();
    // Only bExecuteCommand is set, not bMessage, so the only window expected is the report.
    task t = MakeTimer(1, STATUS_STOPPED, 1700000000, 1700000060);
    t.bExecuteCommand = true;
    t.sCommandToExecute = "echo hi";
    PutTasks({t});
    frame->ActivateAlarm(0);
    // The report opens once the command has ended.
    ASSERT_TRUE(WaitUntil([this] { return frame->FiringsUnderway() == 0; }));
    auto windows = OpenWindows<ShowInfo>();
    ASSERT_EQ(windows.size(), 1u);
    ShowInfo* w = windows[0];
    EXPECT_EQ(w->GetTitle(), langmatrix[206][1]);
    EXPECT_EQ(w->StaticText1->GetLabel(), langmatrix[211][1]);
    EXPECT_EQ(w->Button1->GetLabel(), langmatrix[43][1]);
    // The expected report: row 210's text, the command, row 207's text followed by 0 in
    // parentheses, a blank line, row 208, a blank line, the output hi, then a rule of 64 dashes.
    EXPECT_EQ(w->TextCtrl1->GetValue(), langmatrix[210][1] + " echo hi (" + langmatrix[207][1] + "0)\n\n" +
                                            langmatrix[208][1] + "\n\nhi\n" + wxString('-', 64) + "\n");
    // Confirms the report's leading text really differs from column 0, so the comparison above
    // does not pass on the default-language strings.
    EXPECT_NE(langmatrix[210][1], langmatrix[210][0]);
}
