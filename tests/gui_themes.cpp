// The windows on a light and on a dark desktop, and when the user picks
// another theme while they are open: every text stays readable against what
// it is drawn on.
#include <gtest/gtest.h>

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/EditorTest.h"
#include "support/Looks.h"
#include "windows/ShowInfo.h"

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
                EXPECT_EQ(top->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString(),
                          wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT).GetAsString(wxC2S_HTML_SYNTAX).ToStdString());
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
            EXPECT_EQ(grid->GetDefaultCellBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString(),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).GetAsString(wxC2S_HTML_SYNTAX).ToStdString());
            EXPECT_GE(DrawnContrast(ScreenPixels(grid->GetGridWindow()).GetSubImage(grid->CellToRect(1, 0))), 4.5);
            // The save button's arrow, in the middle of the button.
            const wxImage save = ScreenPixels(frame->BitmapButton7);
            EXPECT_GE(DrawnContrast(save.GetSubImage(wxRect(save.GetWidth() / 2 - 8, save.GetHeight() / 2 - 8, 16, 16))),
                      3.0);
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
