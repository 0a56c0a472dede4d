// The grid rebuilt from the task table, the saved selection, the keys.
#include <gtest/gtest.h>

#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/uiaction.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "support/Looks.h"

namespace
{
const time_t kNow = LocalMoment(2024, 3, 5, 9, 7, 3);
const time_t kCreated = LocalMoment(2024, 3, 1, 8, 0, 5);
}  // namespace

class TaskGrid : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        fake.now = kNow;
    }
    void Rebuild(bool newItem) { frame->updateTasksList(newItem); }
};

TEST_F(TaskGrid, EveryKindAndStatusShowsItsStatusAndStage)
{
    MakeFrame();
    task swRunning = MakeStopwatch(0, STATUS_RUNNING, kNow - 3725);
    swRunning.time_at_pause = 10;
    task swPaused = MakeStopwatch(1, STATUS_PAUSED, kCreated);
    swPaused.time_at_pause = 70;
    task swStopped = MakeStopwatch(2, STATUS_STOPPED, kCreated);
    swStopped.taskStageTime = 59;
    task tmRunning = MakeTimer(3, STATUS_RUNNING, kCreated, kNow + 90061);
    task tmOverdue = MakeTimer(4, STATUS_RUNNING, kCreated, kNow - 10);
    task tmPaused = MakeTimer(5, STATUS_PAUSED, kCreated, kNow + 500);
    tmPaused.time_at_pause = 60;
    task tmStopped = MakeTimer(6, STATUS_STOPPED, kCreated, kNow + 500);
    tmStopped.taskStageTime = 30;
    task tmFinished = MakeTimer(7, STATUS_STOPPED, kCreated, kNow - 100);
    tmFinished.taskStageTime = 0;
    tmFinished.initialTaskStageTime = 3600;
    tmFinished.description = "two\nlines";
    PutTasks({swRunning, swPaused, swStopped, tmRunning, tmOverdue, tmPaused, tmStopped, tmFinished});
    Rebuild(false);

    const struct {
        const char* kind;
        const char* status;
        const char* stage;
    } rows[] = {
        {"Stopwatch", "Running", "00:00:00 01:02:15"},
        {"Stopwatch", "Paused", "00:00:00 00:01:10"},
        {"Stopwatch", "Stopped", "00:00:00 00:00:59"},
        {"Timer", "Running", "00:00:01 01:01:01"},
        {"Timer", "Running", "00:00:00 00:00:00"},
        {"Timer", "Paused", "00:00:00 00:01:00"},
        {"Timer", "Stopped", "00:00:00 00:00:30"},
        {"Timer", "Finished", "00:00:00 01:00:00"},
    };
    ASSERT_EQ(frame->Grid1->GetNumberRows(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(i, 0), rows[i].kind);
        EXPECT_EQ(Cell(i, 2), rows[i].status);
        EXPECT_EQ(Cell(i, 3), rows[i].stage);
    }
    EXPECT_EQ(Cell(1, 1), "1/3/2024 08:00:05");
    EXPECT_EQ(Cell(7, 4), "two\nlines");
    // A running timer stores what it shows; an overdue one stores zero.
    EXPECT_EQ(ltasks[3].taskStageTime, 90061);
    EXPECT_EQ(ltasks[4].taskStageTime, 0);
}

TEST_F(TaskGrid, EmptyTableLeavesNoRowsAndNoFile)
{
    MakeFrame();
    PutTasks({MakeStopwatch(0, STATUS_RUNNING, kNow)});
    Rebuild(false);
    ASSERT_EQ(frame->Grid1->GetNumberRows(), 1);
    tasksNr = -1;
    Rebuild(false);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    EXPECT_FALSE(taskListInGridUpdating);
}

TEST_F(TaskGrid, NewItemBecomesTheSelectedLastRow)
{
    MakeFrame();
    task a = MakeStopwatch(0, STATUS_RUNNING, kNow);
    task b = MakeStopwatch(1, STATUS_PAUSED, kNow);
    b.time_at_pause = 65;
    b.taskStageTime = 65;
    b.description = "second";
    PutTasks({a, b});
    Rebuild(true);
    EXPECT_EQ(selectedRow_in_grid, 1);
    EXPECT_EQ(prevSelectedRow_in_grid, 1);
    EXPECT_TRUE(frame->Grid1->IsInSelection(1, 0));
    EXPECT_FALSE(frame->Grid1->IsInSelection(0, 0));
    EXPECT_EQ(frame->Grid1->GetGridCursorRow(), 1);
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "second");
    EXPECT_EQ(frame->minutesText->GetLabel(), "01");
    EXPECT_EQ(frame->secondsText->GetLabel(), "05");
}

TEST_F(TaskGrid, SavedSelectionIsAppliedOnceAndOnlyWhenTheRowExists)
{
    MakeFrame();
    for (int i = 0; i < 5; ++i)
        PutTasks({MakeStopwatch(i, STATUS_RUNNING, kNow)});
    iINITIAL_SELECTION = 2;
    Rebuild(true);
    EXPECT_EQ(selectedRow_in_grid, 2);
    EXPECT_EQ(iINITIAL_SELECTION, -1);
    EXPECT_TRUE(frame->Grid1->IsInSelection(2, 0));
    EXPECT_FALSE(frame->Grid1->IsInSelection(4, 0));
    Rebuild(false);  // the same row stays selected
    EXPECT_TRUE(frame->Grid1->IsInSelection(2, 0));
    EXPECT_EQ(frame->Grid1->GetGridCursorRow(), 2);

    iINITIAL_SELECTION = 9;  // past the last task: ignored
    Rebuild(true);
    EXPECT_EQ(selectedRow_in_grid, 4);
    EXPECT_EQ(iINITIAL_SELECTION, -1);
    EXPECT_TRUE(frame->Grid1->IsInSelection(4, 0));
    Pump(150);  // the tick runs with the selection in range
    EXPECT_EQ(selectedRow_in_grid, 4);
}

TEST_F(TaskGrid, UpAndDownMoveTheSelectionAndEveryOtherKeyIsSwallowed)
{
    MakeFrame();
    for (int i = 0; i < 3; ++i)
        PutTasks({MakeStopwatch(i, STATUS_RUNNING, kNow)});
    Rebuild(true);
    Pump(100);
    auto press = [&](int key) {
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = key;
        ev.SetEventObject(frame->Grid1);
        frame->Grid1->GetEventHandler()->ProcessEvent(ev);
        Pump(100);
    };
    auto selected = [&] {
        wxArrayInt rows = frame->Grid1->GetSelectedRows();
        return rows.size() == 1 ? rows[0] : -1;
    };
    ASSERT_EQ(selected(), 2);
    press(WXK_DOWN);  // already on the last row
    EXPECT_EQ(selected(), 2);
    press(WXK_UP);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(frame->Grid1->GetGridCursorRow(), 1);
    EXPECT_EQ(frame->Grid1->GetGridCursorCol(), 1);
    EXPECT_EQ(selectedRow_in_grid, 1);  // the tick followed the cursor
    press(WXK_UP);
    press(WXK_UP);  // already on the first row
    EXPECT_EQ(selected(), 0);
    press(WXK_DOWN);
    EXPECT_EQ(selected(), 1);
    for (int key : {int(WXK_LEFT), int(WXK_RIGHT), int(WXK_PAGEDOWN), int(WXK_HOME), int(WXK_END), int('A')}) {
        press(key);
        EXPECT_EQ(selected(), 1) << key;
        EXPECT_EQ(frame->Grid1->GetGridCursorRow(), 1) << key;
        EXPECT_EQ(frame->Grid1->GetGridCursorCol(), 1) << key;
    }
}

TEST_F(TaskGrid, RealKeyPressesReachTheHandler)
{
    MakeFrame();
    for (int i = 0; i < 3; ++i)
        PutTasks({MakeStopwatch(i, STATUS_RUNNING, kNow)});
    Rebuild(true);
    frame->Raise();
    frame->Grid1->GetGridWindow()->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return frame->Grid1->GetGridWindow()->HasFocus(); }, 3000));
    wxUIActionSimulator sim;
    sim.Char(WXK_UP);
    ASSERT_TRUE(WaitUntil([] { return selectedRow_in_grid == 1; }, 3000));
    sim.Char(WXK_RIGHT);
    sim.Char(WXK_END);
    Pump(200);
    EXPECT_EQ(frame->Grid1->GetGridCursorRow(), 1);
    EXPECT_EQ(frame->Grid1->GetGridCursorCol(), 1);
}

namespace
{
// Whether the cell is wholly inside the grid's cell area as it is drawn now.
bool WhollyShown(wxGrid* grid, int row, int col)
{
    wxRect r = grid->CellToRect(row, col);
    r.SetPosition(grid->CalcScrolledPosition(r.GetPosition()));
    const wxRect area(grid->GetGridWindow()->GetClientSize());
    return area.Contains(r);
}
}  // namespace

TEST_F(TaskGrid, TheSelectedRowIsScrolledWhollyIntoView)
{
    for (int i = 0; i < 15; ++i)
        PutTasks({MakeStopwatch(i, STATUS_RUNNING, kNow)});
    MakeFrame();
    Rebuild(false);
    Pump(100);
    wxGrid* grid = frame->Grid1;

    // A sixteenth task from the tool button lands below the bottom edge.
    wxCommandEvent add(wxEVT_BUTTON, VelmoraFrame::ID_BITMAPBUTTON9);
    add.SetEventObject(frame->BitmapButton9);
    frame->BitmapButton9->GetEventHandler()->ProcessEvent(add);
    Pump(100);
    ASSERT_EQ(grid->GetNumberRows(), 16);
    EXPECT_TRUE(grid->IsInSelection(15, 0));
    EXPECT_TRUE(WhollyShown(grid, 15, 0));

    // Deleting back to ten rows from the top: the first row is selected and
    // must not stay half under the column labels.
    for (int n = 16; n > 10; --n) {
        grid->SelectRow(0);
        grid->SetGridCursor(0, 0);
        selectedRow_in_grid = 0;
        Click(frame->Button3);
        Pump(30);
    }
    ASSERT_EQ(grid->GetNumberRows(), 10);
    EXPECT_TRUE(grid->IsInSelection(0, 0));
    EXPECT_TRUE(WhollyShown(grid, 0, 0));

    // A rebuild (a timer fired, the settings were saved) brings the selected
    // row back into view from either side.
    const struct {
        int scrolledTo;
        int selected;
    } rebuilds[] = {{0, 9}, {100, 0}};
    for (const auto& c : rebuilds) {
        SCOPED_TRACE(c.selected);
        grid->Scroll(0, c.scrolledTo);
        Pump(30);
        selectedRow_in_grid = c.selected;
        Rebuild(false);
        Pump(100);
        EXPECT_TRUE(WhollyShown(grid, c.selected, 0));
    }
}

// Rows beyond the view keep the grid's scroll bar beside them, not only for
// a moment after a scroll (GTK's overlay bar), so one sees there is more
// below; rows that all fit leave the grid's whole width to the columns.
TEST_F(TaskGrid, RowsBeyondTheViewKeepTheScrollBarShown)
{
    MakeFrame();
    wxGrid* grid = frame->Grid1;
    ASSERT_TRUE(WaitUntil([grid] { return grid->IsShownOnScreen(); }, 3000));
    for (int rows : {20, 5}) {
        SCOPED_TRACE(rows);
        tasksNr = -1;
        for (int i = 0; i < rows; ++i)
            PutTasks({MakeStopwatch(i, STATUS_PAUSED, kNow)});
        Rebuild(false);
        Pump(150);
        if (rows > 10)
            EXPECT_LE(grid->GetClientSize().x, grid->GetSize().x - 6) << "no room taken by a scroll bar";
        else
            EXPECT_GE(grid->GetClientSize().x, grid->GetSize().x - 4) << "a scroll bar with nothing to scroll";
        // The columns still fit beside the bar: nothing to scroll sideways.
        EXPECT_GE(grid->GetClientSize().y, grid->GetSize().y - 4) << "a scroll bar below the rows";
    }
}

namespace
{
// The cell as the grid draws it, into a picture of the cell's size.
wxImage DrawnCell(wxGrid* grid, int row, int col, bool selected)
{
    const wxRect rect = grid->CellToRect(row, col);
    wxBitmap bmp(rect.width, rect.height);
    {
        wxMemoryDC dc(bmp);
        wxGridCellAttrPtr attr(new wxGridCellAttr(grid->GetDefaultCellTextColour(),
                                                  grid->GetDefaultCellBackgroundColour(),
                                                  grid->GetDefaultCellFont(), wxALIGN_LEFT,
                                                  wxALIGN_CENTRE));
        attr->SetFitMode(wxGridFitMode::Overflow());
        wxGridCellRendererPtr renderer(grid->GetCellRenderer(row, col));
        renderer->Draw(*grid, *attr, dc, wxRect(rect.GetSize()), row, col, selected);
    }
    return bmp.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
}  // namespace

TEST_F(TaskGrid, SelectedRowReadsWellWithAndWithoutTheFocus)
{
    PutTasks({MakeStopwatch(0, STATUS_RUNNING, kNow), MakeStopwatch(1, STATUS_PAUSED, kNow)});
    MakeFrame();
    Rebuild(true);
    Pump(100);
    wxGrid* grid = frame->Grid1;
    ASSERT_TRUE(grid->IsInSelection(1, 0));
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "grid focused" : "focus in the description box");
        if (focused)
            grid->GetGridWindow()->SetFocus();
        else
            frame->TextCtrl1->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return grid->GetGridWindow()->HasFocus() == focused; }, 3000));
        for (int col : {0, 2, 3}) {
            SCOPED_TRACE(col);
            EXPECT_GE(DrawnContrast(DrawnCell(grid, 1, col, true)), 4.5);
            EXPECT_GE(DrawnContrast(DrawnCell(grid, 0, col, false)), 4.5);
        }
    }
}

TEST_F(TaskGrid, ACellShowsTheFirstLineOfItsTextAndAnEllipsis)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"one line", "one line"},
        {"two\nlines", "two\xE2\x80\xA6"},
        {"windows\r\nbreak", "windows\xE2\x80\xA6"},
        {"\nafter an empty first line", "\xE2\x80\xA6"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellLine(wxString::FromUTF8(c.text)), wxString::FromUTF8(c.shown)) << c.text;
    // A huge one-line text is cut long past what any column shows.
    const wxString huge(wxUniChar('x'), 1 << 20);
    EXPECT_LT(CellLine(huge).length(), 1000u);
    EXPECT_GT(CellLine(huge).length(), 200u);

    // What the grid draws for a two-line description is that one line, not
    // both lines squeezed into the row.
    task two = MakeStopwatch(0, STATUS_RUNNING, kNow);
    two.description = "first line\nsecond line";
    task one = MakeStopwatch(1, STATUS_RUNNING, kNow);
    one.description = wxString::FromUTF8("first line\xE2\x80\xA6");
    PutTasks({two, one});
    MakeFrame();
    Rebuild(false);
    wxGrid* grid = frame->Grid1;
    EXPECT_EQ(grid->GetCellValue(0, 4), "first line\nsecond line");
    EXPECT_TRUE(SamePixels(DrawnCell(grid, 0, 4, false), DrawnCell(grid, 1, 4, false)));
    EXPECT_EQ(grid->GetRowSize(0), 25);
}

namespace
{
// What the renderer draws for cell (row, col), as an SVG drawing records it:
// the text and where it starts. `measure` is then given the drawing's
// context, in the cell's font, to measure texts as the drawing did.
struct DrawnText
{
    wxString text;
    int x = 0;
};
DrawnText RecordedCell(wxGrid* grid, int row, int col, const std::string& svg,
                       const std::function<void(wxDC&)>& measure)
{
    const wxRect cell = grid->CellToRect(row, col);
    wxGridCellAttrPtr attr(new wxGridCellAttr(grid->GetDefaultCellTextColour(),
                                              grid->GetDefaultCellBackgroundColour(),
                                              grid->GetDefaultCellFont(), wxALIGN_LEFT, wxALIGN_CENTRE));
    {
        wxSVGFileDC dc(svg, 1200, 100);
        wxGridCellRendererPtr renderer(grid->GetCellRenderer(row, col));
        renderer->Draw(*grid, *attr, dc, wxRect(cell.GetSize()), row, col, false);
        dc.SetFont(grid->GetDefaultCellFont());
        measure(dc);
    }
    DrawnText drawn;
    const std::string content = ReadFile(svg);
    const size_t open = content.find("<text");
    if (open == std::string::npos)
        return drawn;
    const size_t x = content.find(" x=\"", open);
    if (x != std::string::npos)
        drawn.x = std::atoi(content.c_str() + x + 4);
    const size_t start = content.find('>', open) + 1;
    drawn.text = wxString::FromUTF8(content.substr(start, content.find("</text>", start) - start));
    return drawn;
}
}  // namespace

TEST_F(TaskGrid, ALineWiderThanItsCellEndsWithAnEllipsisAfterTheLastCharacterThatFits)
{
    // A long first line was cut by the cell's edge, mid-letter.
    const wxString ellipsis(wxUniChar(0x2026));
    const struct {
        const char* text;
        const char* line;  // the line that is shown, whole or in part
        bool cut;
    } cases[] = {
        {"Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", true},
        {"Water the plants on the balcony and then call the plumber about the sink",
         "Water the plants on the balcony and then call the plumber about the sink", true},
        {"A first line far too long for the cell to show\nand a second",
         "A first line far too long for the cell to show", true},
        {"Tea", "Tea", false},
        {"Tea\nand cake", "Tea", false},
    };
    MakeFrame();
    for (size_t i = 0; i < WXSIZEOF(cases); ++i) {
        task t = MakeStopwatch(int(i), STATUS_RUNNING, kNow);
        t.description = cases[i].text;
        PutTasks({t});
    }
    Rebuild(false);
    wxGrid* grid = frame->Grid1;
    for (size_t i = 0; i < WXSIZEOF(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.text);
        const wxString line = c.line;
        const int width = grid->CellToRect(int(i), 4).width;
        int lineWidth = 0;
        wxArrayInt prefixes;
        const DrawnText drawn = RecordedCell(grid, int(i), 4, dir.file("cell.svg"), [&](wxDC& dc) {
            lineWidth = dc.GetTextExtent(line).x;
            for (size_t n = 1; n <= line.length(); ++n)
                prefixes.push_back(dc.GetTextExtent(line.Left(n) + ellipsis).x);
        });
        // The text keeps as much room to the right of it as it has to its
        // left.
        const int room = width - 2 * drawn.x;
        ASSERT_GT(drawn.x, 0);
        EXPECT_EQ(lineWidth > room, c.cut) << "the case does not test what it says";
        if (!c.cut) {
            EXPECT_EQ(drawn.text, c.text == line ? line : line + ellipsis);
            continue;
        }
        // As the screen draws it: no letter reaches into the room to the
        // right of the text.
        const wxImage img = DrawnCell(grid, int(i), 4, false);
        const wxColour back(img.GetRed(0, 0), img.GetGreen(0, 0), img.GetBlue(0, 0));
        int inkAt = -1;
        for (int x = width - drawn.x; x < img.GetWidth() && inkAt < 0; ++x)
            for (int y = 0; y < img.GetHeight(); ++y)
                if (wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) != back)
                    inkAt = x;
        EXPECT_EQ(inkAt, -1) << "of " << width;
        if (!drawn.text.EndsWith(ellipsis)) {
            ADD_FAILURE() << "no ellipsis at the end of " << drawn.text;
            continue;
        }
        const wxString kept = drawn.text.Left(drawn.text.length() - 1);
        EXPECT_TRUE(line.StartsWith(kept)) << drawn.text;
        if (kept.length() < 10 || kept.length() >= line.length()) {
            ADD_FAILURE() << "cut after " << kept.length() << " of " << line.length() << ": " << drawn.text;
            continue;
        }
        EXPECT_LE(prefixes[kept.length() - 1], room) << drawn.text;
        EXPECT_GT(prefixes[kept.length()], room) << "one more character fits: " << drawn.text;
    }
}

TEST_F(TaskGrid, ACellIsFittedAgainInAnotherFont)
{
    // The renderer keeps the widths it measured: a line that fitted in one
    // font must not keep that answer in a larger one.
    task t = MakeStopwatch(0, STATUS_RUNNING, kNow);
    t.description = "Tea and cake at four";
    PutTasks({t});
    MakeFrame();
    Rebuild(false);
    wxGrid* grid = frame->Grid1;
    const auto nothing = [](wxDC&) {};
    EXPECT_EQ(RecordedCell(grid, 0, 4, dir.file("small.svg"), nothing).text, t.description);
    wxFont larger = grid->GetDefaultCellFont();
    larger.SetFractionalPointSize(larger.GetFractionalPointSize() * 3);
    grid->SetDefaultCellFont(larger);
    int width = 0;
    const DrawnText drawn = RecordedCell(grid, 0, 4, dir.file("large.svg"),
                                         [&](wxDC& dc) { width = dc.GetTextExtent(t.description).x; });
    ASSERT_GT(width, grid->CellToRect(0, 4).width) << "the case does not test what it says";
    EXPECT_TRUE(drawn.text.EndsWith(wxString(wxUniChar(0x2026)))) << drawn.text;
}

TEST_F(TaskGrid, ALongDescriptionIsHeldOnceTheCellKeepsWhatItShows)
{
    // 100 such descriptions held twice were 80 MB: the task table holds the
    // text, the grid only the start of it that a cell can show. However the
    // description reaches the grid, the cell draws what the whole text draws.
    auto huge = [](char c) {
        wxString s(wxUniChar(c), 100000);
        s[0] = 'A';
        return s;
    };
    task stopwatch = MakeStopwatch(0, STATUS_RUNNING, kNow);
    stopwatch.description = huge('a');
    task timer = MakeTimer(1, STATUS_RUNNING, kNow, kNow + 3600);
    timer.description = huge('b');
    task whole = MakeStopwatch(2, STATUS_RUNNING, kNow);  // for comparing what is drawn
    PutTasks({stopwatch, timer, whole});
    MakeFrame();
    wxGrid* grid = frame->Grid1;

    const struct {
        const char* name;
        int row;
        wxString text;
        std::function<void(const wxString&)> change;
    } cases[] = {
        {"rebuild", 0, huge('a'), [this](const wxString&) { Rebuild(false); }},
        {"description box", 0, huge('c'),
         [this](const wxString& text) {
             frame->Grid1->SelectRow(0);
             frame->Grid1->SetGridCursor(0, 0);
             WaitUntil([] { return selectedRow_in_grid == 0; }, 1000);
             frame->TextCtrl1->SetValue(text);
             Click(frame->BitmapButton7);
         }},
        {"stopwatch window", 0, huge('d'),
         [this](const wxString& text) {
             task t = ltasks[0];
             t.description = text;
             frame->AddStopwatchDescription(t);
         }},
        {"task editor", 1, huge('e'),
         [this](const wxString& text) {
             task t = ltasks[1];
             t.description = text;
             frame->SaveEditedTask(t);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(c.text);
        EXPECT_EQ(ltasks[c.row].description, c.text);
        const wxString held = grid->GetCellValue(c.row, 4);
        EXPECT_LE(held.length(), kMaxCellChars + 1);
        EXPECT_TRUE(c.text.StartsWith(held));
        ltasks[2].description = c.text;
        grid->SetCellValue(2, 4, c.text);
        EXPECT_TRUE(SamePixels(DrawnCell(grid, c.row, 4, false), DrawnCell(grid, 2, 4, false)));
    }
}

TEST_F(TaskGrid, EachSecondOnlyTheStageCellsOfRunningRowsAreRepainted)
{
    const time_t t0 = LocalMoment(2024, 3, 5, 9, 7, 10);
    fake.now = t0;
    for (int i = 0; i < 14; ++i) {
        if (i % 3 == 2)
            PutTasks({MakeTimer(i, STATUS_RUNNING, t0 - 100, t0 + 500 + i)});
        else
            PutTasks({MakeStopwatch(i, i % 3 == 0 ? STATUS_RUNNING : STATUS_PAUSED, t0 - 100 - i)});
    }
    MakeFrame();
    Rebuild(false);
    AdvanceTo(t0 + 1);
    Pump(200);
    wxGrid* grid = frame->Grid1;
    wxWindow* cells = grid->GetGridWindow();

    std::vector<wxRect> painted;
    auto record = [&](wxPaintEvent& event) {
        for (wxRegionIterator it(cells->GetUpdateRegion()); it; ++it)
            painted.push_back(it.GetRect());
        event.Skip();
    };
    cells->Bind(wxEVT_PAINT, record);
    AdvanceTo(t0 + 2);
    Pump(200);
    cells->Unbind(wxEVT_PAINT, record);

    // The stage cells of the running rows on screen, in the cell window's
    // coordinates.
    wxRegion expected;
    const wxRect area(cells->GetClientSize());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        if (ltasks[row].status != STATUS_RUNNING)
            continue;
        wxRect r = grid->CellToRect(row, 3);
        r.SetPosition(grid->CalcScrolledPosition(r.GetPosition()));
        r.SetSize(r.GetSize() + wxSize(1, 1));  // with its grid lines
        if (r.Intersects(area))
            expected.Union(r.Intersect(area));
    }
    // The toolkit hands a paint the bounding box of what was invalidated, so
    // a paused row between two running ones is inside it; what lies outside
    // the stage column is not.
    ASSERT_FALSE(painted.empty());
    const wxRect box = expected.GetBox();
    wxRegion seen;
    for (const wxRect& r : painted) {
        seen.Union(r);
        wxRegion outside(r);
        outside.Subtract(box);
        EXPECT_TRUE(outside.IsEmpty()) << "repainted beyond the changed cells: " << r.x << "," << r.y
                                       << " " << r.width << "x" << r.height;
    }
    wxRegion missed(expected);
    missed.Subtract(seen);
    EXPECT_TRUE(missed.IsEmpty()) << "a changed cell was not repainted";
}
