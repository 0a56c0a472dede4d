// The task editor as a window: where its controls stand, their texts in both
// languages, which inputs each action's check box switches, the commands
// hint, the two-digit time spinners, the file pickers and dragging.
#include <gtest/gtest.h>

#include <algorithm>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <unistd.h>

#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filepicker.h>
#include <wx/generic/filepickerg.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/EditorTest.h"
#include "support/GuiSupport.h"
#include "windows/actionManagerFrame.h"

namespace
{




// The user settles a spinner on `v`.
void Spin(wxSpinCtrl* spin, int v)
{
    // Calling SetValue on a wxSpinCtrl raises no event by itself. The event a user's spin would
    // raise is therefore built and sent by hand, so that whatever the editor does with a settled
    // value runs, as the two-digit checks below expect.
    spin->SetValue(v);
    wxSpinEvent ev(wxEVT_SPINCTRL, spin->GetId());
    ev.SetEventObject(spin);
    // The position carries the new value, as a native spin event would, so a handler that reads
    // the event instead of the control sees the same number.
    ev.SetPosition(v);
    // The event is processed at once through the control's handler chain, with nothing queued, so
    // the text is final by the time Spin returns and the assertions read it.
    spin->GetEventHandler()->ProcessEvent(ev);
}

// Every visible control on the editor's pages.
std::vector<wxWindow*> PageControls(actionManagerFrame* e)
{
    // Only direct children of each notebook page are collected, not windows nested inside them.
    // Hidden ones are left out, so the enabled-state checks cover only what the user can see.
    std::vector<wxWindow*> all;
    for (size_t p = 0; p < e->Notebook1->GetPageCount(); ++p)
        for (wxWindow* w : e->Notebook1->GetPage(p)->GetChildren())
            if (w->IsShown())
                all.push_back(w);
    return all;
}

std::map<wxWindow*, bool> EnabledStates(actionManagerFrame* e)
{
    // A snapshot of each visible page control's enabled flag, keyed by window pointer.
    // EachCheckBoxSwitchesExactlyItsInputs compares the live state against such snapshots; the
    // map's order follows the pointers and carries no meaning.
    std::map<wxWindow*, bool> states;
    for (wxWindow* w : PageControls(e))
        states[w] = w->IsEnabled();
    return states;
}

std::string Name(wxWindow* w)
{
    // The control's window name goes into SCOPED_TRACE and failure messages, so a failing table
    // row says which control it was.
    return w->GetName().ToStdString();
}
}  // namespace

class EditorWindow : public EditorTest
{
protected:

    // A new editor, opened as the new-timer button opens it.
    actionManagerFrame* NewEditor()
    {
        // Editors already open are remembered first, because several tests open two or more
        // editors. The new one is the window found after the click but not before it.
        const auto before = OpenWindows<actionManagerFrame>();
        // Clicking the main frame's button goes through the same handler a user's click reaches,
        // so the editor is built exactly as in use.
        Click(frame->BitmapButton8);
        const auto after = OpenWindows<actionManagerFrame>();
        // If the click opened more than one editor, the first new one in the order OpenWindows
        // returns is taken.
        for (actionManagerFrame* e : after)
            if (std::find(before.begin(), before.end(), e) == before.end())
                return e;
        // ADD_FAILURE is used instead of an ASSERT because ASSERT cannot return a value from a
        // non-void function. Callers follow with ASSERT_TRUE on the null result.
        ADD_FAILURE() << "no editor opened";
        return nullptr;
    }

};

TEST_F(EditorWindow, FrameAndTimePageStandAtTheirPlaces)
{
    // NewEditor clicks a button of the main frame, so the frame must exist first; every test here
    // calls MakeFrame before opening an editor.
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // Frame geometry is final only once the window is mapped, so the checks below wait up to 3000
    // ms for it to be on screen.
    EXPECT_TRUE(WaitUntil([e] { return e->IsShownOnScreen(); }, 3000));

    // The editor is a child of the main frame, built with window id 4.
    EXPECT_EQ(e->GetParent(), frame);
    EXPECT_EQ(e->GetId(), 4);
    EXPECT_TRUE(e->HasFlag(wxCAPTION));
    EXPECT_TRUE(e->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(e->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(e->HasFlag(wxCLOSE_BOX));
    // A fixed-size window: caption, system menu, minimize and close are present, but there is no
    // resize border and no maximize box.
    EXPECT_FALSE(e->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(e->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(e->GetIcon().IsOk());
    // As wide as laid out; as high, or taller by what the buttons need for a
    // margin of 8 pixels below them.
    EXPECT_EQ(e->GetClientSize().x, 461);
    // Example: if Button1 is 30 pixels high at y 280, GetBottom is 309 and 309 + 1 + 8 = 318, so
    // the height must grow to 318. At 28 pixels high the sum is 316, and the laid-out 317 stays.
    EXPECT_EQ(e->GetClientSize().y, std::max(317, e->Button1->GetRect().GetBottom() + 1 + 8));
    // Centred vertically on the main window.
    const wxRect main = frame->GetRect(), ed = e->GetRect();
    // Vertical centres are compared with a tolerance of 2 pixels, which allows for halving odd
    // heights on both sides. The horizontal position is not checked.
    EXPECT_NEAR(ed.y + ed.height / 2, main.y + main.height / 2, 2);

    struct Place {
        wxWindow* w;
        wxPoint pos;
        wxSize size;  // -1: the control's own height
    };
    // GetPosition is relative to each control's own parent window, so these coordinates are within
    // the frame or the notebook page that holds the control.
    const Place places[] = {
        {e->Notebook1, {5, 5}, {451, 259}},
        {e->Button1, {105, 280}, {130, -1}},
        {e->Button2, {240, 280}, {130, -1}},
        {e->StaticBox3, {256, 16}, {184, 70}},
        {e->StaticBox5, {256, 94}, {184, 95}},
        {e->StaticBox4, {8, 16}, {240, 173}},
        {e->SpinCtrl1, {264, 54}, {50, 23}},
        {e->SpinCtrl2, {320, 54}, {50, 23}},
        {e->SpinCtrl3, {384, 54}, {50, 23}},
        {e->TextCtrl4, {262, 112}, {172, 68}},
        // The media page's inputs.
        {e->RadioButton1, {24, 94}, {250, 20}},
        {e->Choice1, {42, 122}, {246, -1}},  // GTK's own height, to show its text
        {e->pathToSound, {42, 178}, {246, 21}},
        {e->FilePickerCtrl1, {296, 176}, {85, 25}},
        {e->SpinCtrl4, {304, 90}, {100, 21}},
        {e->SpinCtrl6, {135, 60}, {65, 21}},
    };
    // Width is always compared. Height is compared only when the row gives a non-negative one, so
    // the buttons and Choice1 keep whatever height the toolkit gives them.
    for (const Place& p : places) {
        SCOPED_TRACE(Name(p.w));
        EXPECT_EQ(p.w->GetPosition(), p.pos);
        EXPECT_EQ(p.w->GetSize().x, p.size.x);
        if (p.size.y >= 0) {
            EXPECT_EQ(p.w->GetSize().y, p.size.y);
        }
    }
    // Labels stand at their places, at least as large as laid out and as
    // their text.
    const std::pair<wxStaticText*, wxPoint> labels[] = {
        {e->StaticText3, {264, 36}}, {e->StaticText1, {320, 36}}, {e->StaticText4, {384, 36}}};
    // Each label must reach 55 pixels and also hold its text in both directions, so a longer text
    // has to widen the label rather than be clipped.
    for (const auto& l : labels) {
        SCOPED_TRACE(Name(l.first));
        EXPECT_EQ(l.first->GetPosition(), l.second);
        EXPECT_GE(l.first->GetSize().x, 55);
        EXPECT_GE(l.first->GetSize().x, l.first->GetTextExtent(l.first->GetLabel()).x);
        EXPECT_GE(l.first->GetSize().y, l.first->GetTextExtent(l.first->GetLabel()).y);
    }
    // The calendar stands inside its box.
    EXPECT_EQ(e->CalendarCtrl1->GetPosition(), wxPoint(12, 30));
    // Only containment is checked, not a size, because the calendar's size comes from the
    // toolkit's rendering while its box is fixed at 240 by 173.
    EXPECT_TRUE(e->StaticBox4->GetRect().Contains(e->CalendarCtrl1->GetRect()));

    // Five pages in order, the time page shown.
    ASSERT_EQ(e->Notebook1->GetPageCount(), 5u);
    const wxPanel* pages[] = {e->Panel3, e->Panel2, e->Panel7, e->Panel8, e->Panel9};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(e->Notebook1->GetPage(i), pages[i]) << i;
    // Selection 0 is Panel3, the time page, which shows first.
    EXPECT_EQ(e->Notebook1->GetSelection(), 0);

    // Fonts: the action check boxes 10 pt, the media radios 9 pt, the link
    // notes 9 pt italic.
    for (wxWindow* w : std::initializer_list<wxWindow*>{e->CheckBox2, e->CheckBox3, e->CheckBox4,
                                                         e->CheckBox5, e->CheckBox6, e->CheckBox7,
                                                         e->CheckBox10})
        EXPECT_EQ(w->GetFont().GetPointSize(), 10) << Name(w);
    // The two media radios and the two link notes share 9 pt.
    for (wxWindow* w : std::initializer_list<wxWindow*>{e->RadioButton1, e->RadioButton2,
                                                         e->RadioButton8, e->StaticText9,
                                                         e->StaticText10})
        EXPECT_EQ(w->GetFont().GetPointSize(), 9) << Name(w);
    // Both link notes must be italic.
    EXPECT_EQ(e->StaticText9->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(e->StaticText10->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    // RadioButton8 shares the 9 pt size but must keep the normal style.
    EXPECT_EQ(e->RadioButton8->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
}

TEST_F(EditorWindow, NewEditorStartsWithEveryActionOff)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // A freshly opened editor edits no existing task.
    EXPECT_FALSE(e->IsEditingTask());

    // Every input that some action check box switches on. All start disabled because every box
    // starts unticked. CheckBox1 is in the set because the media box switches it too.
    const std::set<wxWindow*> disabled = {
        e->TextCtrl2,     e->RadioButton1,   e->Choice1,         e->RadioButton2, e->pathToSound,
        e->FilePickerCtrl1, e->RadioButton8, e->SpinCtrl4,       e->SpinCtrl5,    e->SpinCtrl6,
        e->CheckBox1,     e->pathToProgram,  e->FilePickerCtrl2, e->StaticText6,  e->TextCtrl5,
        e->RadioButton3,  e->RadioButton4,   e->RadioButton5,    e->TextCtrl6,    e->RadioButton9,
        e->RadioButton10, e->TextCtrl1,      e->pathToDocument,  e->FilePickerCtrl3};
    // Every other visible page control, the action check boxes among them, must be enabled. A new
    // input that starts disabled fails here until it is listed in the set above.
    for (wxWindow* w : PageControls(e))
        EXPECT_EQ(w->IsEnabled(), disabled.count(w) == 0) << Name(w);

    for (wxCheckBox* b : {e->CheckBox1, e->CheckBox2, e->CheckBox3, e->CheckBox4, e->CheckBox5,
                          e->CheckBox6, e->CheckBox7, e->CheckBox10})
        EXPECT_FALSE(b->GetValue()) << Name(b);
    // No radio in any group starts selected.
    for (wxRadioButton* r : {e->RadioButton1, e->RadioButton2, e->RadioButton3, e->RadioButton4,
                             e->RadioButton5, e->RadioButton8, e->RadioButton9, e->RadioButton10})
        EXPECT_FALSE(r->GetValue()) << Name(r);

    // Hour, minute and second are 9, 5 and 7 because the fake clock stands at 09:05:07 when the
    // editor is built. The other three spinners have fixed defaults inside their ranges.
    const struct {
        wxSpinCtrl* spin;
        int min, max, value;
    } spins[] = {{e->SpinCtrl1, 0, 23, 9},      {e->SpinCtrl2, 0, 59, 5},
                 {e->SpinCtrl3, 0, 59, 7},      {e->SpinCtrl4, 10, 120, 30},
                 {e->SpinCtrl5, 300, 999, 500}, {e->SpinCtrl6, 200, 5000, 500}};
    for (const auto& s : spins) {
        SCOPED_TRACE(Name(s.spin));
        EXPECT_EQ(s.spin->GetMin(), s.min);
        EXPECT_EQ(s.spin->GetMax(), s.max);
        EXPECT_EQ(s.spin->GetValue(), s.value);
    }
    // The reminder text and the message text both start empty.
    EXPECT_TRUE(e->TextCtrl4->IsEmpty());
    EXPECT_TRUE(e->TextCtrl2->IsEmpty());
    // The commands box starts with the hint from row 78 of langmatrix, in column 0 because the
    // language here is the first one.
    EXPECT_EQ(e->TextCtrl6->GetValue(), langmatrix[78][0]);
}

TEST_F(EditorWindow, CalendarOffersTheDaysFromTheProgramsTodayTo2037)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    wxCalendarCtrlBase* cal = e->CalendarCtrl1;
    // The fake clock's day. The editor takes it as the earliest day that can be chosen.
    const wxDateTime today(5, wxDateTime::Mar, 2024);
    EXPECT_EQ(cal->GetDate(), today);  // the fake clock's day, not the machine's

    wxDateTime low, high;
    // GetDateRange returns false when no range is set, and then low and high stay unfilled; the
    // ASSERT stops the test before they are read.
    ASSERT_TRUE(cal->GetDateRange(&low, &high));
    // GetDateOnly drops the time of day, so only the day of each bound is compared.
    EXPECT_EQ(low.GetDateOnly(), today);
    EXPECT_EQ(high.GetDateOnly(), wxDateTime(31, wxDateTime::Dec, 2037));

    // The day the editor was built can be chosen, even late in the day.
    EXPECT_FALSE(cal->SetDate(wxDateTime(4, wxDateTime::Mar, 2024)));
    EXPECT_TRUE(cal->SetDate(wxDateTime(31, wxDateTime::Dec, 2037)));
    EXPECT_FALSE(cal->SetDate(wxDateTime(1, wxDateTime::Jan, 2038)));
    // Today at midnight lies before the 09:05:07 build moment, yet it must still be accepted.
    EXPECT_TRUE(cal->SetDate(today));
}

namespace
{
// Generates the locale `source` (UTF-8) from the machine's locale sources into
// `folder`, where LOCPATH finds it; false when the machine has no sources.
bool GenerateLocale(const std::string& folder, const std::string& source)
{
    // Checks the usual glibc locale source folder. Without the source, localedef cannot build the
    // locale, and the caller skips the Romanian rows.
    if (access(("/usr/share/i18n/locales/" + source).c_str(), R_OK) != 0)
        return false;
    // The output folder is named like the locale the cases set, for example folder/ro_RO.UTF-8,
    // because LOCPATH is searched under that name.
    const std::string out = folder + "/" + source + ".UTF-8";
    // Warnings about the sources end localedef with code 1; what counts is
    // the locale it wrote.
    if (system(("localedef -i " + source + " -f UTF-8 '" + out + "' >/dev/null 2>&1").c_str()) < 0)
        return false;
    // LC_TIME is the category the calendar's names and first weekday come from, so its file
    // decides success.
    return access((out + "/LC_TIME").c_str(), R_OK) == 0;
}

// The weekday of the calendar's first column, from its header.
wxDateTime::WeekDay FirstColumnDay(wxCalendarCtrlBase* cal)
{
    // Scans the column at x = 3 from the top down. The first point whose hit test lands in the
    // header gives the weekday of the first column; rows above it, such as the month controls,
    // give other results and are passed over.
    for (int y = 0; y < cal->GetClientSize().y; ++y) {
        wxDateTime::WeekDay wd = wxDateTime::Inv_WeekDay;
        if (cal->HitTest(wxPoint(3, y), nullptr, &wd) == wxCAL_HITTEST_HEADER)
            return wd;
    }
    // Inv_WeekDay when no point hits the header, which makes the comparison in the test fail
    // instead of returning a real weekday.
    return wxDateTime::Inv_WeekDay;
}
}  // namespace

// The calendar follows the desktop's date locale (LC_TIME, or LC_ALL or LANG
// that stand for it): its month and day names and the day its weeks start
// on. Numbers stay as in C, and so do the date codes of the data files.
TEST_F(EditorWindow, CalendarFollowsTheDesktopsDateLocale)
{
    // The variables the cases set, each as it was again at the end.
    ScopedEnv lcAll("LC_ALL", getenv("LC_ALL")), lcTime("LC_TIME", getenv("LC_TIME")),
        lang("LANG", getenv("LANG"));
    // 17:04:05 on 9 March 2024, local time. Its code lists day, month, year, hour, minute and
    // second, each followed by an asterisk and without leading zeros, as asserted.
    const time_t moment = LocalMoment(2024, 3, 9, 17, 4, 5);
    const std::string code = tasksfile::DateCode(moment);
    ASSERT_EQ(code, "9*3*2024*17*4*5*");
    // The locales are compiled into a temporary folder, so nothing is installed on the machine.
    TempDir locales;
    const bool romanian = GenerateLocale(locales.path(), "ro_RO");
    // The printed line imitates gtest's SKIPPED output, but the test goes on and still runs the C
    // row.
    if (!romanian)
        std::cout << "[  SKIPPED ] the Romanian rows: this machine has no ro_RO locale sources\n";
    // LOCPATH stays set for every case; the C row does not need it.
    ScopedEnv locpath("LOCPATH", locales.path().c_str());
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        bool needsRomanian;
        wxDateTime::WeekDay firstDay;
        const char* monday;    // short name
        const char* saturday;  // long name
        const char* march;
    } cases[] = {
        {"C", "C.UTF-8", nullptr, "C.UTF-8", false, wxDateTime::Sun, "Mon", "Saturday", "March"},
        {"LC_TIME Romanian", nullptr, "ro_RO.UTF-8", "C.UTF-8", true, wxDateTime::Mon, "Lu", "sâmbătă",
         "martie"},
        {"LANG Romanian", nullptr, nullptr, "ro_RO.UTF-8", true, wxDateTime::Mon, "Lu", "sâmbătă",
         "martie"},
        {"LC_ALL Romanian", "ro_RO.UTF-8", nullptr, "C.UTF-8", true, wxDateTime::Mon, "Lu",
         "sâmbătă", "martie"},
    };
    // The frame is built once. Each case then opens its own editor under that case's environment.
    MakeFrame();
    for (const auto& c : cases) {
        if (c.needsRomanian && !romanian)
            continue;
        SCOPED_TRACE(c.name);
        // A null value unsets the variable. The "LANG Romanian" row, for example, leaves LC_ALL
        // and LC_TIME unset so that LANG decides, while LC_ALL overrides LC_TIME, which overrides
        // LANG, as POSIX orders them.
        for (const auto& [name, value] : {std::make_pair("LC_ALL", c.lcAll), std::make_pair("LC_TIME", c.lcTime),
                                          std::make_pair("LANG", c.lang)})
            value ? setenv(name, value, 1) : unsetenv(name);
        // The environment takes effect only when the locale is set up again, so this must run
        // after the variables change and before the editor is built.
        SetUpLocale();

        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        // Romanian weeks start on Monday and the C locale's start on Sunday, which makes the first
        // column show which locale the calendar used.
        EXPECT_EQ(FirstColumnDay(e->CalendarCtrl1), c.firstDay);
        // The names the calendar is drawn with.
        EXPECT_EQ(wxDateTime::GetWeekDayName(wxDateTime::Mon, wxDateTime::Name_Abbr).utf8_string(), c.monday);
        EXPECT_EQ(wxDateTime::GetWeekDayName(wxDateTime::Sat).utf8_string(), c.saturday);
        EXPECT_EQ(wxDateTime::GetMonthName(wxDateTime::Mar).utf8_string(), c.march);
        e->Destroy();

        // Whatever LC_ALL names, the numeric category must stay C, so that "%.1f" prints a point
        // and not the Romanian comma, and date codes keep their form in both directions.
        EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
        char number[32];
        snprintf(number, sizeof number, "%.1f", 2.5);
        EXPECT_STREQ(number, "2.5");
        EXPECT_EQ(tasksfile::DateCode(moment), code);
        EXPECT_EQ(tasksfile::MomentFromDateCode(code), moment);
    }
    // LC_TIME is set back to C so later tests in the process do not draw Romanian names. The
    // ScopedEnv objects restore the variables when the test ends.
    setlocale(LC_TIME, "C");
}

TEST_F(EditorWindow, StartAndCancelKeepAMarginAboveTheBottomEdge)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    EXPECT_TRUE(WaitUntil([e] { return e->IsShownOnScreen(); }, 3000));
    for (wxWindow* b : {e->Button1, e->Button2}) {
        SCOPED_TRACE(Name(b));
        EXPECT_EQ(b->GetPosition().y, 280);
        // 8 pixels below the button, or the window's own height when that
        // leaves more.
        const int below = e->GetClientSize().y - (b->GetRect().GetBottom() + 1);
        // Example: with a client height of 317 and a button bottom at 300, below is 16, which
        // passes only because the height is the laid-out 317. If the bottom is at 309, below would
        // be 7, so the window must have grown.
        EXPECT_TRUE(below == 8 || (below > 8 && e->GetClientSize().y == 317)) << below;
    }
}

namespace
{
// The darkest pixel of a rectangle of the window on the screen (0 black, 255
// white): where the text of a calendar day is drawn.
int DarkestIn(wxWindow* w, const wxRect& r)
{
    // Grabs the rectangle, given in the widget's GdkWindow coordinates, from the screen. The
    // result is null when no pixbuf could be made, for example for an area off screen, and the
    // function then returns -1.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(w->GetHandle()), r.x, r.y,
                                                 r.width, r.height);
    if (!shot)
        return -1;
    int darkest = 255;
    // Rows of pixel data may be padded, so each row starts at y times the stride, not at y times
    // the width. n is 3, or 4 when there is alpha.
    const int n = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* px = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const guchar* p = px + y * stride + x * n;
            // Brightness is the plain mean of red, green and blue; alpha is ignored. A black pixel
            // gives 0 and a white one 255.
            darkest = std::min(darkest, (p[0] + p[1] + p[2]) / 3);
        }
    g_object_unref(shot);
    return darkest;
}

// The cell in which the calendar draws `day`, found by asking it what lies
// under the points of the line down its middle and then across each row.
wxRect CellOf(wxCalendarCtrlBase* cal, const wxDateTime& day)
{
    const wxSize size = cal->GetClientSize();
    // dayAt gives an invalid wxDateTime for any point that is not over a day cell, for example
    // headers, margins and gaps.
    auto dayAt = [cal](int x, int y) {
        wxDateTime at;
        return cal->HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY ? at : wxDateTime();
    };
    // Scans down the middle column for the first row of pixels over any day, then measures that
    // row of cells before looking across it.
    for (int top = 0; top < size.y; ++top) {
        const wxDateTime rowDay = dayAt(size.x / 2, top);
        if (!rowDay.IsValid())
            continue;
        // The row goes on while the middle column shows the same day.
        int bottom = top;
        // The row extends downward while the middle column still hits the same day. The row's
        // height comes from hit tests, not from a known cell size.
        while (bottom + 1 < size.y && dayAt(size.x / 2, bottom + 1).IsValid() &&
               dayAt(size.x / 2, bottom + 1).IsSameDate(rowDay))
            ++bottom;
        wxRect cell;
        for (int x = 0; x < size.x; ++x) {
            // Along the row's middle line, every x that hits the wanted day widens the cell. The
            // cell's width therefore covers each pixel the calendar counts as part of that day.
            const wxDateTime at = dayAt(x, (top + bottom) / 2);
            if (at.IsValid() && at.IsSameDate(day))
                cell = cell.IsEmpty() ? wxRect(x, top, 1, bottom - top + 1)
                                      : cell.Union(wxRect(x, top, 1, bottom - top + 1));
        }
        // An empty cell means the day is not in this row, so the scan moves on.
        if (!cell.IsEmpty())
            return cell;
        // Skips past the row. Example: for a row spanning y 40 to 59, top becomes 59, and the
        // loop's ++top resumes at 60.
        top = bottom;
    }
    return wxRect();
}
}  // namespace

TEST_F(EditorWindow, CalendarDayNamesStandApartAndPastDaysLookUnavailable)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();  // 5 March 2024
    ASSERT_TRUE(e);
    EXPECT_TRUE(WaitUntil([e] { return e->IsShownOnScreen(); }, 3000));
    // Raising the window and pumping 150 ms let the calendar paint unobscured before the screen is
    // read.
    e->Raise();
    Pump(150);
    wxCalendarCtrlBase* cal = e->CalendarCtrl1;

    // Each column is wider than the longest short day name: the names stand
    // apart.
    const wxRect monday = CellOf(cal, wxDateTime(4, wxDateTime::Mar, 2024));
    const wxRect tuesday = CellOf(cal, wxDateTime(5, wxDateTime::Mar, 2024));
    ASSERT_FALSE(monday.IsEmpty());
    ASSERT_FALSE(tuesday.IsEmpty());
    int widest = 0;
    for (int d = 0; d < 7; ++d)
        widest = std::max(widest, cal->GetTextExtent(wxDateTime::GetWeekDayName(
                                      static_cast<wxDateTime::WeekDay>(d), wxDateTime::Name_Abbr)).x);
    // The gap between the left edges of adjacent cells is the column width. It must exceed the
    // widest short day name by 2, which leaves at least 2 pixels between names.
    EXPECT_GE(tuesday.x - monday.x, widest + 2);

    // A day before the editor's today is drawn much fainter than one after.
    const int past = DarkestIn(cal, CellOf(cal, wxDateTime(4, wxDateTime::Mar, 2024)));
    const int future = DarkestIn(cal, CellOf(cal, wxDateTime(6, wxDateTime::Mar, 2024)));
    // Brightness runs from 0 to 255, and the past day's darkest pixel must be at least 60
    // brighter. Example: past 170 and future 40 differ by 130 and pass.
    EXPECT_GE(past - future, 60) << "past " << past << ", future " << future;
    // A click on a past day chooses nothing; one on a later day chooses it.
    const struct {
        int day;
        int chosen;
    } clicks[] = {{4, 5}, {6, 6}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.day);
        const wxRect cell = CellOf(cal, wxDateTime(c.day, wxDateTime::Mar, 2024));
        wxUIActionSimulator mouse;
        // The simulator moves the real pointer in screen coordinates, so the cell's centre is
        // converted from the calendar's client coordinates.
        mouse.MouseMove(cal->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
        mouse.MouseClick();
        Pump(100);
        // The chosen date is read back after 100 ms of pumping, so the click's events have been
        // handled.
        EXPECT_EQ(cal->GetDate(), wxDateTime(c.chosen, wxDateTime::Mar, 2024));
    }
    // The calendar still stands inside its box.
    EXPECT_TRUE(e->StaticBox4->GetRect().Contains(cal->GetRect()));
}

TEST_F(EditorWindow, SoundChoiceFollowsTheSoundList)
{
    MakeFrame();
    actionManagerFrame* none = NewEditor();
    ASSERT_TRUE(none);
    // With no sounds in the frame's list, the choice is empty and nothing is selected.
    EXPECT_EQ(none->Choice1->GetCount(), 0u);
    EXPECT_EQ(none->Choice1->GetSelection(), wxNOT_FOUND);

    // The list is read when an editor is built, so only the editor opened after these calls is
    // checked. It keeps the list's order and selects the first entry.
    frame->AddAudioAlarmSongToList("Chimes", "/sounds/chimes.wav");
    frame->AddAudioAlarmSongToList("Bell", "/sounds/bell.wav");
    actionManagerFrame* two = NewEditor();
    ASSERT_TRUE(two);
    ASSERT_EQ(two->Choice1->GetCount(), 2u);
    EXPECT_EQ(two->Choice1->GetString(0), "Chimes");
    EXPECT_EQ(two->Choice1->GetString(1), "Bell");
    EXPECT_EQ(two->Choice1->GetSelection(), 0);
}

TEST_F(EditorWindow, TextsInEitherLanguageStayWithTheEditor)
{
    MakeFrame();
    actionManagerFrame* en = NewEditor();
    ASSERT_TRUE(en);
    // The language is switched between the two editors. The first keeps its English texts while
    // the second takes column 1 of langmatrix, so an editor's texts stay as they were when it was
    // built.
    lid = 1;
    actionManagerFrame* ro = NewEditor();
    ASSERT_TRUE(ro);

    struct Text {
        std::function<wxString(actionManagerFrame*)> get;
        int row;
        const char* english;
    };
    // Builds a getter for the title of notebook page i.
    auto page = [](size_t i) {
        return [i](actionManagerFrame* e) { return e->Notebook1->GetPageText(i); };
    };
    // Each row gives a getter, its langmatrix row and the English text. English is compared
    // literally and the other language through column 1, so Romanian is not spelled out twice. Row
    // 65 serves all three pickers, and row 44 serves both the title and the first page.
    const Text texts[] = {
        {[](actionManagerFrame* e) { return e->GetTitle(); }, 44, "Timer Settings"},
        {[](actionManagerFrame* e) { return e->Button1->GetLabel(); }, 21, "Start"},
        {[](actionManagerFrame* e) { return e->Button2->GetLabel(); }, 42, "Cancel"},
        {page(0), 44, "Timer Settings"},
        {page(1), 53, "Message"},
        {page(2), 58, "Media"},
        {page(3), 73, "Execute"},
        {page(4), 91, "Open"},
        {[](actionManagerFrame* e) { return e->StaticBox3->GetLabel(); }, 46, "Set time"},
        {[](actionManagerFrame* e) { return e->StaticBox5->GetLabel(); }, 50, "Timer description"},
        {[](actionManagerFrame* e) { return e->StaticBox4->GetLabel(); }, 45, "Set date"},
        {[](actionManagerFrame* e) { return e->StaticText3->GetLabel(); }, 47, "Hour"},
        {[](actionManagerFrame* e) { return e->StaticText1->GetLabel(); }, 48, "Minute"},
        {[](actionManagerFrame* e) { return e->StaticText4->GetLabel(); }, 49, "Second"},
        {[](actionManagerFrame* e) { return e->CheckBox2->GetLabel(); }, 54, "Show text message"},
        {[](actionManagerFrame* e) { return e->TextCtrl2->GetValue(); }, 55, ""},
        {[](actionManagerFrame* e) { return e->RadioButton1->GetLabel(); }, 63, "Play sound"},
        {[](actionManagerFrame* e) { return e->RadioButton2->GetLabel(); }, 64,
         "Play sound from file"},
        {[](actionManagerFrame* e) { return e->FilePickerCtrl1->GetLabel(); }, 65, "Browse"},
        {[](actionManagerFrame* e) { return e->FilePickerCtrl2->GetLabel(); }, 65, "Browse"},
        {[](actionManagerFrame* e) { return e->FilePickerCtrl3->GetLabel(); }, 65, "Browse"},
        {[](actionManagerFrame* e) { return e->StaticBox1->GetLabel(); }, 66, "Media options"},
        {[](actionManagerFrame* e) { return e->CheckBox4->GetLabel(); }, 59, "Play media"},
        {[](actionManagerFrame* e) { return e->RadioButton8->GetLabel(); }, 60, "Play beep"},
        {[](actionManagerFrame* e) { return e->StaticText5->GetLabel(); }, 68, "Render time (s)"},
        {[](actionManagerFrame* e) { return e->StaticText7->GetLabel(); }, 61, "Hz"},
        {[](actionManagerFrame* e) { return e->StaticText8->GetLabel(); }, 62, "Miliseconds"},
        {[](actionManagerFrame* e) { return e->CheckBox1->GetLabel(); }, 67, "Repeat media"},
        {[](actionManagerFrame* e) { return e->CheckBox5->GetLabel(); }, 74,
         "Run a program or a script"},
        {[](actionManagerFrame* e) { return e->StaticText6->GetLabel(); }, 76, "Parameters:"},
        {[](actionManagerFrame* e) { return e->RadioButton3->GetLabel(); }, 82, "Shutdown"},
        {[](actionManagerFrame* e) { return e->RadioButton4->GetLabel(); }, 83, "Restart"},
        {[](actionManagerFrame* e) { return e->RadioButton5->GetLabel(); }, 80, "Logoff"},
        {[](actionManagerFrame* e) { return e->CheckBox10->GetLabel(); }, 79, "Execute an action"},
        {[](actionManagerFrame* e) { return e->CheckBox3->GetLabel(); }, 77,
         "Execute commands in Command Prompt"},
        {[](actionManagerFrame* e) { return e->RadioButton9->GetLabel(); }, 81, "Lock PC"},
        {[](actionManagerFrame* e) { return e->RadioButton10->GetLabel(); }, 84, "Hibernate"},
        {[](actionManagerFrame* e) { return e->CheckBox6->GetLabel(); }, 92,
         "Open internet resource in browser"},
        {[](actionManagerFrame* e) { return e->StaticText9->GetLabel(); }, 94, ""},
        {[](actionManagerFrame* e) { return e->StaticText10->GetLabel(); }, 93,
         "* One link per line"},
        {[](actionManagerFrame* e) { return e->CheckBox7->GetLabel(); }, 90,
         "Open document with the associated program for its type"},
        {[](actionManagerFrame* e) { return e->TextCtrl6->GetValue(); }, 78,
         "*One command per line (multiple cmds can be combined by using the & operator).\n"
         "** Each command is executed independently of the rest of the commands."},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.english);
        EXPECT_EQ(t.get(en), wxString::FromUTF8(t.english));
        EXPECT_EQ(t.get(ro), langmatrix[t.row][1]);
    }
    // Two Romanian texts are spelled out in full, so the check does not rest on langmatrix alone.
    EXPECT_EQ(ro->GetTitle(), wxString::FromUTF8("Setări temporizator"));
    EXPECT_EQ(ro->Button1->GetLabel(), wxString::FromUTF8("Pornește"));
    // No caption is wider than its control, in either language.
    for (actionManagerFrame* e : {en, ro})
        for (wxWindow* w : PageControls(e))
            if (dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
                dynamic_cast<wxStaticText*>(w)) {
                // GetBestSize is what the caption needs, so a control narrower than it would clip
                // its text in one of the languages.
                EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << Name(w) << " " << w->GetLabel();
            }
    // The tooltip stays as it is in both.
    EXPECT_EQ(en->FilePickerCtrl1->GetToolTipText(), "Select the file");
    EXPECT_EQ(ro->FilePickerCtrl1->GetToolTipText(), "Select the file");
}

TEST_F(EditorWindow, EachCheckBoxSwitchesExactlyItsInputs)
{
    MakeFrame();
    struct Rule {
        const char* name;
        // Pointers to members let each rule name its boxes once and apply them to a fresh editor.
        wxCheckBox* actionManagerFrame::*box;
        // The repeat box is itself disabled until the media box is ticked, so its rule ticks media
        // first.
        wxCheckBox* actionManagerFrame::*first;  // ticked before, when set
        std::function<std::set<wxWindow*>(actionManagerFrame*)> inputs;
    };
    const Rule rules[] = {
        {"message", &actionManagerFrame::CheckBox2, nullptr,
         [](actionManagerFrame* e) { return std::set<wxWindow*>{e->TextCtrl2}; }},
        {"media", &actionManagerFrame::CheckBox4, nullptr,
         [](actionManagerFrame* e) {
             return std::set<wxWindow*>{e->RadioButton1, e->Choice1,         e->RadioButton2,
                                        e->pathToSound,  e->FilePickerCtrl1, e->StaticBox1,
                                        e->RadioButton8, e->CheckBox1,       e->SpinCtrl5,
                                        e->SpinCtrl6};
         }},
        {"repeat", &actionManagerFrame::CheckBox1, &actionManagerFrame::CheckBox4,
         [](actionManagerFrame* e) { return std::set<wxWindow*>{e->SpinCtrl4}; }},
        {"program", &actionManagerFrame::CheckBox5, nullptr,
         [](actionManagerFrame* e) {
             return std::set<wxWindow*>{e->pathToProgram, e->FilePickerCtrl2, e->StaticText6,
                                        e->TextCtrl5};
         }},
        {"commands", &actionManagerFrame::CheckBox3, nullptr,
         [](actionManagerFrame* e) { return std::set<wxWindow*>{e->TextCtrl6}; }},
        {"power", &actionManagerFrame::CheckBox10, nullptr,
         [](actionManagerFrame* e) {
             return std::set<wxWindow*>{e->RadioButton3, e->RadioButton4, e->RadioButton5,
                                        e->RadioButton9, e->RadioButton10};
         }},
        {"document", &actionManagerFrame::CheckBox7, nullptr,
         [](actionManagerFrame* e) {
             return std::set<wxWindow*>{e->pathToDocument, e->FilePickerCtrl3};
         }},
        {"links", &actionManagerFrame::CheckBox6, nullptr,
         [](actionManagerFrame* e) { return std::set<wxWindow*>{e->TextCtrl1}; }},
    };
    // Each rule gets a new editor, so the ticks of one rule cannot leak into the next.
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.name);
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        if (r.first)
            Toggle(e->*r.first, true);
        // The baseline is taken after any prerequisite tick, so for the repeat rule the media
        // box's effects count as the starting state.
        const auto base = EnabledStates(e);
        const auto inputs = r.inputs(e);

        // Toggle is expected to raise the box's event, as a user's click would.
        Toggle(e->*r.box, true);
        for (const auto& [w, was] : EnabledStates(e))
            EXPECT_EQ(w->IsEnabled(), inputs.count(w) ? true : was) << "ticked: " << Name(w);
        Toggle(e->*r.box, false);
        for (const auto& [w, was] : EnabledStates(e))
            EXPECT_EQ(w->IsEnabled(), inputs.count(w) ? false : base.at(w)) << "unticked: " << Name(w);
        // The editor is destroyed so it does not stay open for the next rule's before/after
        // comparison in NewEditor.
        e->Destroy();
    }
}

TEST_F(EditorWindow, SwitchingOffKeepsInputsButNoPowerActionStaysSelected)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);

    // The play time follows its own box only.
    Toggle(e->CheckBox4, true);
    Toggle(e->CheckBox1, true);
    Toggle(e->CheckBox4, false);
    // The repeat box follows the media box, but its spinner follows only the repeat box's own
    // tick, so it stays enabled.
    EXPECT_FALSE(e->CheckBox1->IsEnabled());
    EXPECT_TRUE(e->SpinCtrl4->IsEnabled());

    // Texts and selections stay when a section goes off.
    Toggle(e->CheckBox2, true);
    // SetValue writes the text as typing would leave it, and unticking must not clear it.
    e->TextCtrl2->SetValue("Tea");
    Toggle(e->CheckBox2, false);
    EXPECT_EQ(e->TextCtrl2->GetValue(), "Tea");
    Toggle(e->CheckBox4, true);
    // Playing from a file is chosen; unticking the media box must keep that selection.
    e->RadioButton2->SetValue(true);
    Toggle(e->CheckBox4, false);
    EXPECT_TRUE(e->RadioButton2->GetValue());

    // The power actions are deselected when their box goes off, and ticking
    // it again selects none.
    Toggle(e->CheckBox10, true);
    // Lock PC is chosen, then the box goes off and on again.
    e->RadioButton9->SetValue(true);
    Toggle(e->CheckBox10, false);
    Toggle(e->CheckBox10, true);
    for (wxRadioButton* r : {e->RadioButton3, e->RadioButton4, e->RadioButton5, e->RadioButton9,
                             e->RadioButton10})
        EXPECT_FALSE(r->GetValue()) << Name(r);
    // The two radio groups are separate.
    EXPECT_TRUE(e->RadioButton2->GetValue());
}

TEST_F(EditorWindow, ChoosingASoundSelectsPlaySound)
{
    MakeFrame();
    frame->AddAudioAlarmSongToList("Chimes", "/sounds/chimes.wav");
    frame->AddAudioAlarmSongToList("Bell", "/sounds/bell.wav");
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    Toggle(e->CheckBox4, true);
    // Beep is selected first, so the test shows that the choice moves the selection away from
    // another radio.
    e->RadioButton8->SetValue(true);

    // SetSelection raises no event, so the wxEVT_CHOICE a user's pick would raise is sent by hand,
    // carrying index 1.
    e->Choice1->SetSelection(1);
    wxCommandEvent ev(wxEVT_CHOICE, e->Choice1->GetId());
    ev.SetEventObject(e->Choice1);
    ev.SetInt(1);
    e->Choice1->GetEventHandler()->ProcessEvent(ev);
    // Picking a listed sound must select Play sound and clear both other media radios.
    EXPECT_TRUE(e->RadioButton1->GetValue());
    EXPECT_FALSE(e->RadioButton8->GetValue());
    EXPECT_FALSE(e->RadioButton2->GetValue());
}

TEST_F(EditorWindow, TickingTheCommandsBoxRemovesOnlyTheHint)
{
    MakeFrame();
    // A timer's command lines survive unticking and ticking, also when no
    // commands box has been ticked before in the run.
    task t = MakeTimer(3, STATUS_RUNNING, T0, T0 + 600);
    // The timer carries a command line that is not the hint, so the hint handling must leave it
    // alone.
    t.bExecuteCommand = true;
    t.sCommandToExecute = "backup.sh";
    PutTasks({t});
    frame->updateTasksList(false);
    // The task is stored, the list is refreshed, and then the editor is opened on list row 0,
    // which is how an existing timer is edited.
    frame->ShowEditTaskTimer(0);
    auto open = OpenWindows<actionManagerFrame>();
    // No other editor is open in this test yet, so exactly one must exist.
    ASSERT_EQ(open.size(), 1u);
    actionManagerFrame* loaded = open[0];
    // Untick then tick, the first commands-box toggles in this run.
    Toggle(loaded->CheckBox3, false);
    Toggle(loaded->CheckBox3, true);
    EXPECT_EQ(loaded->TextCtrl6->GetValue(), "backup.sh");

    // A new editor's hint goes at the tick; typed lines stay.
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // Ticking a new editor's box must clear the hint it starts with.
    Toggle(e->CheckBox3, true);
    EXPECT_TRUE(e->TextCtrl6->IsEmpty());
    // Lines the user has typed are not the hint, so a second untick and tick must keep them.
    e->TextCtrl6->SetValue("ls -l\necho done");
    Toggle(e->CheckBox3, false);
    Toggle(e->CheckBox3, true);
    EXPECT_EQ(e->TextCtrl6->GetValue(), "ls -l\necho done");

    // The hint of either language gives way, whatever the language is now.
    lid = 1;
    actionManagerFrame* ro = NewEditor();
    ASSERT_TRUE(ro);
    EXPECT_EQ(ro->TextCtrl6->GetValue(), langmatrix[78][1]);
    lid = 0;
    Toggle(ro->CheckBox3, true);
    EXPECT_TRUE(ro->TextCtrl6->IsEmpty());
}

TEST_F(EditorWindow, TimeSpinnersShowTwoDigits)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();  // built at 09:05:07
    ASSERT_TRUE(e);
    EXPECT_EQ(e->SpinCtrl1->GetTextValue(), "09");
    EXPECT_EQ(e->SpinCtrl2->GetTextValue(), "05");
    EXPECT_EQ(e->SpinCtrl3->GetTextValue(), "07");

    // The clock moves to 14:30:59, so the second editor starts with values that already have two
    // digits and must show them unchanged.
    fake.now = LocalMoment(2024, 3, 5, 14, 30, 59);
    actionManagerFrame* late = NewEditor();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->SpinCtrl1->GetTextValue(), "14");
    EXPECT_EQ(late->SpinCtrl2->GetTextValue(), "30");
    EXPECT_EQ(late->SpinCtrl3->GetTextValue(), "59");

    // 9 comes twice to show that settling again on the same value keeps the padding.
    const struct {
        int value;
        const char* shown;
    } steps[] = {{7, "07"}, {10, "10"}, {0, "00"}, {9, "09"}, {9, "09"}, {59, "59"}};
    for (wxSpinCtrl* spin : {e->SpinCtrl1, e->SpinCtrl2, e->SpinCtrl3}) {
        for (const auto& s : steps) {
            SCOPED_TRACE(Name(spin) + " " + s.shown);
            // Values above a spinner's maximum are skipped; 59 is out of range only for the hour
            // spinner, whose maximum is 23.
            if (s.value > spin->GetMax())
                continue;
            Spin(spin, s.value);
            EXPECT_EQ(spin->GetTextValue(), s.shown);
            EXPECT_EQ(spin->GetValue(), s.value);
        }
    }
    // A loaded timer's time shows two digits too.
    task t = MakeTimer(1, STATUS_RUNNING, T0, LocalMoment(2024, 3, 6, 7, 5, 3));
    e->EditTask(t);
    EXPECT_EQ(e->SpinCtrl1->GetTextValue(), "07");
    EXPECT_EQ(e->SpinCtrl2->GetTextValue(), "05");
    EXPECT_EQ(e->SpinCtrl3->GetTextValue(), "03");

    // A digit typed by the user reads "09" once the spinner takes it.
    for (wxSpinCtrl* spin : {e->SpinCtrl1, e->SpinCtrl2, e->SpinCtrl3}) {
        SCOPED_TRACE(Name(spin));
        // On GTK a wxSpinCtrl's handle is a GtkSpinButton, which is also a GtkEntry. Its text is
        // set directly, as typing would leave it.
        GtkWidget* native = spin->GetHandle();
        gtk_entry_set_text(GTK_ENTRY(native), "9");
        // gtk_spin_button_update makes GTK parse the entry text and commit the value, as leaving
        // the field would.
        gtk_spin_button_update(GTK_SPIN_BUTTON(native));
        // Pumping lets the value-changed signal reach the wx handlers before the text is read.
        Pump(20);
        EXPECT_EQ(spin->GetValue(), 9);
        // The entry's text is read from GTK itself, which is what the user sees, not wx's idea of
        // it.
        EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(native))), "09");
    }

    // Both digits have room to spare beside the -/+ buttons.
    EXPECT_TRUE(WaitUntil([e] { return e->IsShownOnScreen(); }, 3000));
    Pump(50);
    for (wxSpinCtrl* spin : {e->SpinCtrl1, e->SpinCtrl2, e->SpinCtrl3}) {
        SCOPED_TRACE(Name(spin));
        GdkRectangle text;
        // gtk_entry_get_text_area gives the area for text, without the -/+ buttons. The widget
        // must be realized for this, hence the wait above.
        gtk_entry_get_text_area(GTK_ENTRY(spin->GetHandle()), &text);
        // Two zeros plus 8 pixels must fit, so two-digit values are not cut off.
        EXPECT_GE(text.width, spin->GetTextExtent("00").x + 8);
    }

    // The other spinners show plain numbers.
    Toggle(e->CheckBox4, true);
    // SpinCtrl5, whose range is 300 to 999, is enabled only with media ticked. It must show 305
    // without padding.
    Spin(e->SpinCtrl5, 305);
    EXPECT_EQ(e->SpinCtrl5->GetTextValue(), "305");
}

namespace
{
struct SeenFileDialog
{
    // The dialog's wildcard, message and style, which the test compares after the dialog is
    // cancelled.
    wxString wildcard;
    wxString message;
    long style = 0;
    bool shown = false;
};

// Looks at the file dialog a picker opens and cancels it.
class CancelFileDialog : public wxExpectModal<wxFileDialog>
{
public:
    // The base class takes an empty description and wxID_CANCEL as its expected result. OnInvoked
    // returns the same code.
    explicit CancelFileDialog(SeenFileDialog* seen)
        : wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL), seen_(seen)
    {
    }

protected:
    // Called by the modal hook that wxTEST_DIALOG installs, instead of showing the dialog. It is
    // const yet records through seen_, which points outside the object.
    int OnInvoked(wxFileDialog* dlg) const override
    {
        seen_->shown = true;
        seen_->wildcard = dlg->GetWildcard();
        seen_->message = dlg->GetMessage();
        // The style bits tell whether the dialog opens files and requires that they exist.
        seen_->style = dlg->GetWindowStyle();
        return wxID_CANCEL;
    }

private:
    // Not owned. It points to a SeenFileDialog on the test's stack, which outlives the
    // wxTEST_DIALOG call using it.
    SeenFileDialog* seen_;
};
}  // namespace

TEST_F(EditorWindow, FilePickersOfferTheirFileTypesAndFillTheirBoxes)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // Each wildcard is a sequence of description|pattern pairs separated by bars, the format
    // wxFileDialog takes.
    const struct {
        wxCheckBox* box;
        wxGenericFileButton* picker;
        wxTextCtrl* path;
        const char* wildcard;
    } pickers[] = {
        // Every file can be chosen: "All files" comes first for programs
        // (Linux programs and scripts have no extension of their own), last
        // for the others.
        {e->CheckBox4, e->FilePickerCtrl1, e->pathToSound, "*.wav|*.wav|All files|*"},
        {e->CheckBox5, e->FilePickerCtrl2, e->pathToProgram,
         "All files|*|*.exe; *.bat; *.cmd; *.com; *.vbs;  *.job;  *.msi; *.reg|"
         "*.exe;*.bat;*.cmd;*.com;*.vbs;*.job;*.msi;*.reg"},
        {e->CheckBox7, e->FilePickerCtrl3, e->pathToDocument, "All files|*"},
    };
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.wildcard);
        // A picker is enabled only after its action box is ticked, so it is ticked before the
        // click.
        Toggle(p.box, true);
        EXPECT_TRUE(p.picker->IsEnabled());
        // Text is typed by hand first, to show that a cancelled dialog leaves it alone.
        p.path->SetValue("typed by hand");

        SeenFileDialog seen;
        // wxTEST_DIALOG runs the click and fails the test if no file dialog was shown modally.
        wxTEST_DIALOG(Click(p.picker), CancelFileDialog(&seen));
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.wildcard, p.wildcard);
        // The pickers give the dialog no message of their own.
        EXPECT_TRUE(seen.message.empty());
        // The dialog must open files and accept only existing ones.
        EXPECT_TRUE(seen.style & wxFD_OPEN);
        EXPECT_TRUE(seen.style & wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(p.path->GetValue(), "typed by hand");  // cancelled: nothing changes

        // A chosen file replaces the whole text.
        wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, p.picker, p.picker->GetId(),
                                    wxString::FromUTF8("/home/ana/Music/bell ș.wav"));
        // The changed event a real choice would raise is sent directly. Its path holds a non-ASCII
        // letter and must reach the text box whole.
        p.picker->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(p.path->GetValue(), wxString::FromUTF8("/home/ana/Music/bell ș.wav"));

        // A name that is no UTF-8, as the dialog hands it over (decoded by
        // the toolkit's file-name conversion), keeps its bytes.
        const std::string odd = "/home/ana/Music/caf\xE9 \xFF\x80.wav";
        wxFileDirPickerEvent oddOne(wxEVT_FILEPICKER_CHANGED, p.picker, p.picker->GetId(),
                                    wxString(odd.c_str(), *wxConvFileName));
        p.picker->GetEventHandler()->ProcessEvent(oddOne);
        EXPECT_EQ(NarrowPath(p.path->GetValue()), odd);
    }
}

namespace
{
// Takes the mouse away from whoever holds it, as the system can.
struct MouseThief : wxWindow
{
    using wxWindow::NotifyCaptureLost;
};
}  // namespace

TEST_F(EditorWindow, DraggingTheBackgroundMovesTheWindow)
{
    MakeFrame();
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // ASSERT because the drags below need the window on screen.
    ASSERT_TRUE(WaitUntil([e] { return e->IsShownOnScreen(); }, 3000));
    e->Raise();
    Pump(200);

    wxUIActionSimulator sim;
    // Each drag moves in four quarter steps, with pumping between them so each motion is handled.
    // Example: a move by (40,30) passes (10,7), (20,15), (30,22) and (40,30), since the steps use
    // integer division.
    auto drag = [&](wxPoint from, wxPoint by) {
        sim.MouseMove(from);
        Pump(50);
        sim.MouseDown();
        Pump(50);
        for (int i = 1; i <= 4; ++i) {
            sim.MouseMove(from + wxPoint(by.x * i / 4, by.y * i / 4));
            Pump(50);
        }
        sim.MouseUp();
        Pump(200);
    };

    // The strip around the buttons is the window's own background.
    const wxPoint before = e->GetPosition();
    // Client point (30,300) lies below the notebook, which ends at y 264, and to the left of the
    // Start button at x 105, so it hits the window's own background.
    drag(e->ClientToScreen(wxPoint(30, 300)), wxPoint(40, 30));
    EXPECT_TRUE(WaitUntil([&] { return e->GetPosition() == before + wxPoint(40, 30); }, 2000))
        << e->GetPosition().x - before.x << "," << e->GetPosition().y - before.y;
    // The drag must release the mouse capture when the button comes up.
    EXPECT_FALSE(e->HasCapture());

    // A page takes its own mouse events.
    const wxPoint moved = e->GetPosition();
    // Point (100,215) on the time page belongs to the page, so dragging there must leave the
    // window where it was.
    drag(e->Panel3->ClientToScreen(wxPoint(100, 215)), wxPoint(40, 30));
    EXPECT_EQ(e->GetPosition(), moved);

    // A capture taken away ends the drag.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    // A left-button press on the same background point is sent directly, and it must take the
    // mouse capture.
    down.SetPosition(wxPoint(30, 300));
    down.SetLeftDown(true);
    e->GetEventHandler()->ProcessEvent(down);
    ASSERT_TRUE(e->HasCapture());
    // Through MouseThief, the protected static NotifyCaptureLost tells the window holding the
    // capture that it lost it.
    MouseThief::NotifyCaptureLost();
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(80, 340));
    motion.SetLeftDown(true);
    e->GetEventHandler()->ProcessEvent(motion);
    // The motion with the button still down comes after the capture was lost, so it must not move
    // the window.
    EXPECT_EQ(e->GetPosition(), moved);
}
