// The windows on a light and on a dark desktop, and when the user picks
// another theme while they are open: every text stays readable against what
// it is drawn on.
#include <gtest/gtest.h>

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/calctrl.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/EditorTest.h"
#include "support/Looks.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"

namespace
{
// The pixels of `w` that its window shows: a control reaching past the
// window's client area is cut at its edge.
wxImage Shown(wxWindow* w)
{
    wxWindow* top = wxGetTopLevelParent(w);
    const wxRect client(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    const wxRect r = w->GetScreenRect();
    const wxRect seen = r.Intersect(client);
    return ScreenPixels(w).GetSubImage(wxRect(seen.GetPosition() - r.GetPosition(), seen.GetSize()));
}

std::string Html(const wxColour& c)
{
    return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

void EveryLabel(wxWindow* parent, std::vector<wxStaticText*>* labels)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            if (!label->GetLabel().empty())
                labels->push_back(label);
        }
        EveryLabel(child, labels);
    }
}
}  // namespace

class Themes : public EditorTest
{
protected:
    // The main window with a task, and every other window open over it.
    void OpenEveryWindow()
    {
        task sw = MakeStopwatch(0, STATUS_RUNNING, T0 - 3725);
        sw.description = "Reading";
        task tm = MakeTimer(1, STATUS_PAUSED, T0 - 100, T0 + 500);
        tm.bMessage = true;
        tm.sMessage = "Drink it while hot";
        PutTasks({sw, tm});
        MakeFrame();
        frame->updateTasksList(false);
        Click(frame->BitmapButton4);
        Click(frame->BitmapButton1);
        Click(frame->BitmapButton8);
        frame->ShowEditStopwatchTask(0);
        frame->ActivateAlarm(1);
        auto* report = new ShowInfo(frame, -1);
        report->SetContent("done\n");
        report->Show();
        frame->OpenUpdateNotice();
        Pump(200);
    }

    // Each window in turn alone on the screen: its background is the
    // theme's, and each of its labels stands out from it. The main window
    // then also shows its grid's cells and its save button's arrow.
    void ExpectEveryWindowReads(const std::string& theme)
    {
        std::vector<wxTopLevelWindow*> open;
        for (wxWindow* w : wxTopLevelWindows) {
            auto* top = dynamic_cast<wxTopLevelWindow*>(w);
            if (top && top->IsShown() && !top->IsBeingDeleted())
                open.push_back(top);
        }
        for (wxTopLevelWindow* top : open) {
            SCOPED_TRACE(theme + ", " + top->GetTitle().ToStdString());
            for (wxTopLevelWindow* other : open)
                other->Show(other == top);
            ASSERT_TRUE(WaitUntil([top] { return top->IsShownOnScreen(); }, 3000));
            Pump(150);
            // The task editor keeps the theme's own background.
            if (!dynamic_cast<actionManagerFrame*>(top)) {
                EXPECT_EQ(Html(top->GetBackgroundColour()),
                          Html(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
            }
            std::vector<wxStaticText*> labels;
            EveryLabel(top, &labels);
            for (wxStaticText* label : labels)
                EXPECT_GE(DrawnContrast(Shown(label)), 4.5) << label->GetLabel();
            if (top != frame)
                continue;
            // The grid's cells take the theme's colours with it, and their
            // texts stand out from them.
            wxGrid* grid = frame->Grid1;
            EXPECT_EQ(Html(grid->GetDefaultCellBackgroundColour()),
                      Html(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
            // One row selected, the other not.
            ASSERT_NE(grid->IsInSelection(0, 0), grid->IsInSelection(1, 0));
            const wxImage cells = ScreenPixels(grid->GetGridWindow());
            for (int row : {0, 1})
                EXPECT_GE(DrawnContrast(cells.GetSubImage(grid->CellToRect(row, 0))), 4.5) << row;
            // The save button's arrow, in the middle of the button.
            const wxImage save = ScreenPixels(frame->BitmapButton7);
            const wxRect arrow(save.GetWidth() / 2 - 8, save.GetHeight() / 2 - 8, 16, 16);
            EXPECT_GE(DrawnContrast(save.GetSubImage(arrow)), 3.0);
        }
        for (wxTopLevelWindow* top : open)
            top->Show();
        Pump(100);
    }
};

TEST_F(Themes, EveryTextReadsAfterTheDesktopChangesItsTheme)
{
    OpenEveryWindow();
    ThemeForTest theme;
    const struct {
        const char* name;
        gboolean dark;
    } themes[] = {{"Adwaita", TRUE}, {"Adwaita", FALSE}, {"HighContrastInverse", FALSE}};
    for (const auto& t : themes) {
        theme.Set(t.name, t.dark);
        Pump(200);
        ExpectEveryWindowReads(std::string(t.name) + (t.dark ? " dark" : ""));
    }
}

namespace
{
// Where the calendar draws `date`: the cell its hit test gives the date (a
// point of it found on a coarse grid, then its edges).
wxRect DayCell(wxCalendarCtrlBase* calendar, const wxDateTime& date)
{
    auto in = [&](int x, int y) {
        wxDateTime at;
        return calendar->HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY && at.IsSameDate(date);
    };
    const wxSize size = calendar->GetClientSize();
    for (int y = 0; y < size.y; y += 4)
        for (int x = 0; x < size.x; x += 4) {
            if (!in(x, y))
                continue;
            int left = x, right = x, top = y, bottom = y;
            while (left > 0 && in(left - 1, y))
                --left;
            while (right + 1 < size.x && in(right + 1, y))
                ++right;
            while (top > 0 && in(x, top - 1))
                --top;
            while (bottom + 1 < size.y && in(x, bottom + 1))
                ++bottom;
            return wxRect(wxPoint(left, top), wxPoint(right, bottom));
        }
    return wxRect();
}
}  // namespace

// Texts the program draws in colours of its own, rather than the theme's:
// the links in a message and the calendar's weekend days. They read on the
// theme a window is built in and on the one the desktop changes to.
TEST_F(Themes, LinksAndWeekendDaysRead)
{
    ThemeForTest theme;
    theme.Set("Adwaita", TRUE);
    task tm = MakeTimer(0, STATUS_RUNNING, T0 - 100, T0 + 500);
    tm.bMessage = true;
    tm.sMessage = "https://example.org/a/long/enough/address";
    PutTasks({tm});
    MakeFrame();
    frame->ActivateAlarm(0);
    ASSERT_EQ(OpenWindows<ShowMessageFrame>().size(), 1u);
    ShowMessageFrame* message = OpenWindows<ShowMessageFrame>()[0];
    Click(frame->BitmapButton8);
    ASSERT_EQ(OpenWindows<actionManagerFrame>().size(), 1u);
    actionManagerFrame* editor = OpenWindows<actionManagerFrame>()[0];
    // Saturday and Sunday, 9 and 10 March.
    const wxRect weekend[] = {DayCell(editor->CalendarCtrl1, wxDateTime(9, wxDateTime::Mar, 2024)),
                              DayCell(editor->CalendarCtrl1, wxDateTime(10, wxDateTime::Mar, 2024))};
    const struct {
        const char* name;
        gboolean dark;
    } themes[] = {{"Adwaita", TRUE}, {"Adwaita", FALSE}, {"HighContrastInverse", FALSE}};
    for (const auto& t : themes) {
        SCOPED_TRACE(std::string(t.name) + (t.dark ? " dark" : ""));
        theme.Set(t.name, t.dark);
        Pump(200);

        editor->Hide();
        message->Show();
        ASSERT_TRUE(WaitUntil([message] { return message->IsShownOnScreen(); }, 3000));
        message->messageText->SetInsertionPointEnd();
        Pump(150);
        // The middle of the link's line: away from the box's frame and its
        // caret.
        const wxImage box = ScreenPixels(message->messageText);
        EXPECT_GE(DrawnContrast(box.GetSubImage(wxRect(30, 3, 120, 14))), 4.5);

        message->Hide();
        editor->Show();
        ASSERT_TRUE(WaitUntil([editor] { return editor->IsShownOnScreen(); }, 3000));
        Pump(150);
        for (const wxRect& cell : weekend) {
            ASSERT_FALSE(cell.IsEmpty());
            EXPECT_GE(DrawnContrast(ScreenPixels(editor->CalendarCtrl1).GetSubImage(cell)), 4.5);
        }
    }
}
