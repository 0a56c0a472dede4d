// The main window as built: places, sizes, texts, window modes, resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/dcsvg.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"
#include "resources/Resources.h"
#include "storage/TasksCodec.h"
#include "support/GuiSupport.h"
#include "support/Looks.h"
#include "windows/Colours.h"

namespace
{
std::vector<wxStaticText*> Labels(VelmoraFrame* f)
{
    return {f->hoursText, f->StaticText3, f->minutesText, f->StaticText5, f->secondsText,
            f->daysText, f->monthsText, f->yearsText, f->StaticText6, f->StaticText9,
            f->StaticText10, f->StaticText2};
}

std::vector<wxWindow*> CompactControls(VelmoraFrame* f)
{
    std::vector<wxWindow*> all;
    for (wxStaticText* l : Labels(f))
        all.push_back(l);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             f->TextCtrl1, f->BitmapButton1, f->BitmapButton2, f->BitmapButton3, f->BitmapButton4,
             f->BitmapButton5, f->BitmapButton6, f->BitmapButton7, f->BitmapButton8,
             f->BitmapButton9, f->BitmapButton10})
        all.push_back(w);
    return all;
}
}  // namespace

class MainWindow : public FrameTest
{
protected:
    struct ToolButton
    {
        wxBitmapButton* button;
        const char* picture;
    };
    // The tool buttons with the names of the pictures they show.
    std::vector<ToolButton> ToolButtons() const
    {
        return {
            {frame->BitmapButton3, "btnmodfereastra"}, {frame->BitmapButton4, "btnsetari"},
            {frame->BitmapButton1, "btndespre"},       {frame->BitmapButton2, "btnminimalizare"},
            {frame->BitmapButton9, "btnstopwatch"},    {frame->BitmapButton8, "btnalarma"},
            {frame->BitmapButton10, "btnstopsound"},   {frame->BitmapButton6, "btnpauza"},
            {frame->BitmapButton5, "btnstop"},
        };
    }
};

TEST_F(MainWindow, ControlsStandAtTheirPlaces)
{
    MakeFrame();
    EXPECT_EQ(frame->GetClientSize(), wxSize(1020, 350));
    EXPECT_EQ(frame->GetTitle(), "Velmora");
    EXPECT_EQ(frame->GetName(), "main_window");
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxCLOSE_BOX));

    const struct {
        wxWindow* w;
        wxPoint pos;
        wxSize size;  // -1: not fixed
    } places[] = {
        {frame->Grid1, {400, 24}, {616, 272}},
        {frame->Button3, {877, 312}, {140, -1}},
        {frame->Button9, {735, 312}, {140, -1}},
        {frame->TextCtrl1, {45, 185}, {271, 37}},
        {frame->StaticText2, {45, 165}, {128, -1}},
        {frame->BitmapButton7, {318, 184}, {39, 39}},
        {frame->BitmapButton3, {44, 240}, {40, 40}},
        {frame->BitmapButton4, {85, 240}, {40, 40}},
        {frame->BitmapButton1, {126, 240}, {40, 40}},
        {frame->BitmapButton2, {167, 240}, {40, 40}},
        {frame->BitmapButton9, {236, 240}, {40, 40}},
        {frame->BitmapButton8, {277, 240}, {40, 40}},
        {frame->BitmapButton10, {318, 240}, {40, 40}},
        {frame->BitmapButton6, {240, 30}, {40, 40}},
        {frame->BitmapButton5, {281, 30}, {40, 40}},
        {frame->hoursText, {32, 80}, {-1, -1}},
        {frame->StaticText3, {122, 75}, {-1, -1}},
        {frame->minutesText, {154, 80}, {-1, -1}},
        {frame->StaticText5, {250, 75}, {-1, -1}},
        {frame->secondsText, {282, 80}, {-1, -1}},
        {frame->yearsText, {45, 33}, {-1, -1}},
        {frame->monthsText, {100, 33}, {-1, -1}},
        {frame->daysText, {155, 33}, {-1, -1}},
        {frame->StaticText10, {80, 50}, {-1, -1}},
        {frame->StaticText9, {135, 50}, {-1, -1}},
        {frame->StaticText6, {190, 50}, {-1, -1}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.w->GetName().ToStdString());
        EXPECT_EQ(p.w->GetPosition(), p.pos);
        if (p.size.x >= 0) {
            EXPECT_EQ(p.w->GetSize().x, p.size.x);
        }
        if (p.size.y >= 0) {
            EXPECT_EQ(p.w->GetSize().y, p.size.y);
        }
    }
}

TEST_F(MainWindow, CountersShowTheirWholeTextAndNoLabelsOverlap)
{
    MakeFrame();
    const std::vector<wxStaticText*> labels = Labels(frame);
    for (wxStaticText* l : labels) {
        SCOPED_TRACE(l->GetName().ToStdString());
        const wxSize need = l->GetTextExtent(l->GetLabel());
        // Sized to their texts, as the labels themselves measure them (the
        // counters for "00", which they show when no task is selected).
        if (l != frame->StaticText2) {
            EXPECT_EQ(l->GetSize(), need);
        }
    }
    // The big counters are large: hours, minutes, seconds much taller than
    // the small ones.
    EXPECT_GT(frame->hoursText->GetSize().y, 2 * frame->daysText->GetSize().y);
    EXPECT_EQ(frame->minutesText->GetSize(), frame->secondsText->GetSize());

    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->GetRect().Intersects(labels[j]->GetRect()))
                << labels[i]->GetName() << " overlaps " << labels[j]->GetName();
}

TEST_F(MainWindow, CountersHoldEveryNumberAtOneSize)
{
    // A counter is not resized when its number changes, so it must be wide
    // enough for any two digits from the start.
    MakeFrame();
    const wxStaticText* counters[] = {frame->yearsText, frame->monthsText, frame->daysText,
                                      frame->hoursText, frame->minutesText, frame->secondsText};
    std::vector<wxSize> sizes;
    for (const wxStaticText* c : counters)
        sizes.push_back(c->GetSize());
    // 69 years, 11 months, 29 days, 23:59:58, then every digit in each place.
    frame->showTime(69.0 * 360 * 86400 + 11.0 * 30 * 86400 + 29.0 * 86400 + 86398);
    frame->showTime(11.0 * 360 * 86400 + 11.0 * 30 * 86400 + 11.0 * 86400 + 11 * 3600 + 11 * 60 + 11);
    Pump(50);
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(counters[i]->GetName().ToStdString());
        EXPECT_EQ(counters[i]->GetSize(), sizes[i]);
        for (char d = '0'; d <= '9'; ++d) {
            const wxSize need = counters[i]->GetTextExtent(wxString(2, d));
            EXPECT_GE(sizes[i].x, need.x) << d;
            EXPECT_GE(sizes[i].y, need.y) << d;
        }
    }
    EXPECT_EQ(frame->yearsText->GetLabel(), "11");
    EXPECT_EQ(frame->secondsText->GetLabel(), "11");
}

// A new number on the counters changes only their texts: the window (of
// fixed size) is not laid out again, which would cost a round trip to the
// X server for the desktop's work area every second.
TEST_F(MainWindow, NewNumbersOnTheCountersDoNotLayTheWindowOutAgain)
{
    MakeFrame();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }, 3000));
    Pump(200);
    int allocations = 0;
    const gulong handler = g_signal_connect(frame->GetHandle(), "size-allocate",
                                            G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer n) {
                                                ++*static_cast<int*>(n);
                                            }),
                                            &allocations);
    // Every counter changes ten times.
    for (int i = 1; i <= 10; ++i) {
        const double d = i;
        frame->showTime(d * 360 * 86400 + d * 30 * 86400 + d * 86400 + d * 3600 + d * 60 + d);
        Pump(30);
    }
    g_signal_handler_disconnect(frame->GetHandle(), handler);
    EXPECT_EQ(frame->secondsText->GetLabel(), "10");
    EXPECT_EQ(allocations, 0);
}

TEST_F(MainWindow, GridColumnsAndEnglishTexts)
{
    MakeFrame();
    const char* labels[5] = {"Type", "Creation date", "Status", "Stage", "Task description"};
    const int widths[5] = {90, 110, 85, 115, 168};
    ASSERT_EQ(frame->Grid1->GetNumberCols(), 5);
    EXPECT_EQ(frame->Grid1->GetNumberRows(), 0);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(frame->Grid1->GetColLabelValue(c), labels[c]);
        EXPECT_EQ(frame->Grid1->GetColSize(c), widths[c]);
    }
    EXPECT_EQ(frame->Grid1->GetColLabelSize(), 23);
    EXPECT_EQ(frame->Grid1->GetRowLabelSize(), 30);
    EXPECT_EQ(frame->Grid1->GetDefaultRowSize(), 25);
    EXPECT_FALSE(frame->Grid1->IsEditable());
    EXPECT_EQ(frame->Grid1->GetSelectionMode(), wxGrid::wxGridSelectRows);

    EXPECT_EQ(frame->StaticText2->GetLabel(), "Task description:");
    EXPECT_EQ(frame->Button9->GetLabel(), "Edit");
    EXPECT_EQ(frame->Button3->GetLabel(), "Delete");
    EXPECT_EQ(frame->StaticText10->GetLabel(), "Y");
    EXPECT_EQ(frame->StaticText9->GetLabel(), "M");
    EXPECT_EQ(frame->StaticText6->GetLabel(), "D");
    const struct {
        wxWindow* w;
        const char* tip;
    } tips[] = {
        {frame->BitmapButton6, "Pause/continue current task"},
        {frame->BitmapButton5, "Stop current task"},
        {frame->BitmapButton10, "Stop alarm's triggered sound"},
        {frame->BitmapButton8, "Set timer"},
        {frame->BitmapButton9, "Start stopwatch"},
        {frame->BitmapButton3, "Change window mode"},
        {frame->BitmapButton4, "Application settings"},
        {frame->BitmapButton1, "About application"},
        {frame->BitmapButton2, "Minimize to tray"},
        {frame->BitmapButton7, "Change description of the task"},
    };
    for (const auto& t : tips)
        EXPECT_EQ(t.w->GetToolTipText(), t.tip);
    for (wxStaticText* c : {frame->hoursText, frame->minutesText, frame->secondsText,
                            frame->yearsText, frame->monthsText, frame->daysText})
        EXPECT_EQ(c->GetLabel(), "00");
}

TEST_F(MainWindow, RomanianTextsFromTheFirstMoment)
{
    lid = 1;
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(), "Velmora");
    EXPECT_EQ(frame->StaticText10->GetLabel(), "A");
    EXPECT_EQ(frame->StaticText9->GetLabel(), "L");
    EXPECT_EQ(frame->StaticText6->GetLabel(), "Z");
    EXPECT_EQ(frame->StaticText2->GetLabel(), langmatrix[30][1] + ":");
    EXPECT_NE(langmatrix[30][1], langmatrix[30][0]);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(frame->Grid1->GetColLabelValue(c), langmatrix[26 + c][1]);
        EXPECT_NE(frame->Grid1->GetColLabelValue(c), langmatrix[26 + c][0]);
    }
    EXPECT_EQ(frame->Button9->GetLabel(), langmatrix[16][1]);
    EXPECT_EQ(frame->BitmapButton8->GetToolTipText(), langmatrix[6][1]);
    // None of the construction's placeholders is left.
    for (const char* placeholder : {"Label", "Start date", "Description"})
        for (int c = 0; c < 5; ++c)
            EXPECT_NE(frame->Grid1->GetColLabelValue(c), placeholder);
    EXPECT_NE(frame->StaticText2->GetLabel(), "Label");
}

TEST_F(MainWindow, LanguageOutsideTheTableReadsEnglish)
{
    lid = 7;
    MakeFrame();
    EXPECT_EQ(frame->StaticText2->GetLabel(), "Task description:");
    EXPECT_EQ(frame->Grid1->GetColLabelValue(0), "Type");
}

TEST_F(MainWindow, WindowModesKeepPositionAndShowExactlyTheCompactControls)
{
    MakeFrame();
    const wxPoint where = frame->GetScreenPosition();
    wxCommandEvent click(wxEVT_BUTTON, VelmoraFrame::ID_BITMAPBUTTON3);
    frame->GetEventHandler()->ProcessEvent(click);
    Pump(200);
    EXPECT_EQ(WINDOW_MODE, 1);
    EXPECT_FALSE(frame->Grid1->IsShown());
    EXPECT_FALSE(frame->Button3->IsShown());
    EXPECT_FALSE(frame->Button9->IsShown());
    const wxSize compact = frame->GetClientSize();
    EXPECT_LT(compact.x, 410);
    EXPECT_LT(compact.y, 320);
    const wxRect client(wxPoint(0, 0), compact);
    for (wxWindow* w : CompactControls(frame)) {
        SCOPED_TRACE(w->GetName().ToStdString());
        EXPECT_TRUE(w->IsShown());
        EXPECT_TRUE(client.Contains(w->GetRect()));
    }
    // Compact: nothing but a margin right of and below the controls.
    int right = 0, bottom = 0;
    for (wxWindow* w : CompactControls(frame)) {
        right = std::max(right, w->GetRect().GetRight());
        bottom = std::max(bottom, w->GetRect().GetBottom());
    }
    EXPECT_LT(compact.x - right, 60);
    EXPECT_LT(compact.y - bottom, 40);
    EXPECT_EQ(frame->GetScreenPosition(), where);

    frame->GetEventHandler()->ProcessEvent(click);
    Pump(200);
    EXPECT_EQ(WINDOW_MODE, 0);
    EXPECT_EQ(frame->GetClientSize(), wxSize(1020, 350));
    EXPECT_TRUE(frame->Grid1->IsShown());
    EXPECT_TRUE(frame->Button3->IsShown());
    EXPECT_TRUE(frame->Button9->IsShown());
    EXPECT_EQ(frame->GetScreenPosition(), where);
}

TEST_F(MainWindow, ControlIdentifiersAreDistinctAndNeverASecondaryWindowId)
{
    MakeFrame();
    std::set<long> seen;
    for (wxWindowList::compatibility_iterator n = frame->GetChildren().GetFirst(); n; n = n->GetNext()) {
        const long id = n->GetData()->GetId();
        EXPECT_TRUE(id < 1 || id > 4) << id;
        EXPECT_NE(id, 1001);
        EXPECT_TRUE(seen.insert(id).second) << "duplicate id " << id;
    }
    // Each control carries its identifier's name as its window name.
    const std::pair<long, const char*> names[] = {
        {VelmoraFrame::ID_STATICTEXT2, "ID_STATICTEXT2"},     {VelmoraFrame::ID_STATICTEXT3, "ID_STATICTEXT3"},
        {VelmoraFrame::ID_STATICTEXT4, "ID_STATICTEXT4"},     {VelmoraFrame::ID_STATICTEXT5, "ID_STATICTEXT5"},
        {VelmoraFrame::ID_STATICTEXT6, "ID_STATICTEXT6"},     {VelmoraFrame::ID_STATICTEXT10, "ID_STATICTEXT10"},
        {VelmoraFrame::ID_GRID1, "ID_GRID1"},                 {VelmoraFrame::ID_BUTTON3, "ID_BUTTON3"},
        {VelmoraFrame::ID_BUTTON9, "ID_BUTTON9"},             {VelmoraFrame::ID_STATICTEXT13, "ID_STATICTEXT13"},
        {VelmoraFrame::ID_STATICTEXT14, "ID_STATICTEXT14"},   {VelmoraFrame::ID_STATICTEXT15, "ID_STATICTEXT15"},
        {VelmoraFrame::ID_STATICTEXT16, "ID_STATICTEXT16"},   {VelmoraFrame::ID_STATICTEXT17, "ID_STATICTEXT17"},
        {VelmoraFrame::ID_BITMAPBUTTON1, "ID_BITMAPBUTTON1"}, {VelmoraFrame::ID_BITMAPBUTTON2, "ID_BITMAPBUTTON2"},
        {VelmoraFrame::ID_BITMAPBUTTON3, "ID_BITMAPBUTTON3"}, {VelmoraFrame::ID_BITMAPBUTTON4, "ID_BITMAPBUTTON4"},
        {VelmoraFrame::ID_BITMAPBUTTON5, "ID_BITMAPBUTTON5"}, {VelmoraFrame::ID_BITMAPBUTTON6, "ID_BITMAPBUTTON6"},
        {VelmoraFrame::ID_BITMAPBUTTON8, "ID_BITMAPBUTTON8"}, {VelmoraFrame::ID_BITMAPBUTTON9, "ID_BITMAPBUTTON9"},
        {VelmoraFrame::ID_BITMAPBUTTON10, "ID_BITMAPBUTTON10"}, {VelmoraFrame::ID_TEXTCTRL1, "ID_TEXTCTRL1"},
        {VelmoraFrame::ID_STATICTEXT7, "ID_STATICTEXT7"},     {VelmoraFrame::ID_BITMAPBUTTON7, "ID_BITMAPBUTTON7"},
    };
    for (const auto& [id, name] : names) {
        const wxWindow* control = frame->FindWindow(id);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->GetName().ToStdString(), name);
    }
}

namespace
{
// Whether `shot` shows the opaque pixels of `picture`: of the places where the
// picture would lie within the shot, the one that shows most of them is taken,
// and the picture's columns and rows of which some opaque pixel is missing
// there are told. Empty when the whole picture shows.
std::string MissingFromShot(const wxImage& shot, const wxImage& picture)
{
    const int pw = picture.GetWidth(), ph = picture.GetHeight();
    auto opaque = [&](int x, int y) { return !picture.HasAlpha() || picture.GetAlpha(x, y) == 255; };
    auto shows = [&](int ox, int oy, int x, int y) {
        const int sx = ox + x, sy = oy + y;
        if (sx < 0 || sy < 0 || sx >= shot.GetWidth() || sy >= shot.GetHeight())
            return false;
        return std::abs(shot.GetRed(sx, sy) - picture.GetRed(x, y)) <= 3 &&
               std::abs(shot.GetGreen(sx, sy) - picture.GetGreen(x, y)) <= 3 &&
               std::abs(shot.GetBlue(sx, sy) - picture.GetBlue(x, y)) <= 3;
    };
    int best = -1;
    wxPoint at;
    for (int oy = 0; oy + ph <= shot.GetHeight(); ++oy)
        for (int ox = 0; ox + pw <= shot.GetWidth(); ++ox) {
            int found = 0;
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x)
                    found += opaque(x, y) && shows(ox, oy, x, y);
            if (found > best) {
                best = found;
                at = wxPoint(ox, oy);
            }
        }
    std::set<int> columns, rows;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (opaque(x, y) && !shows(at.x, at.y, x, y)) {
                columns.insert(x);
                rows.insert(y);
            }
    if (columns.empty())
        return "";
    std::string told = "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") missing columns";
    for (int c : columns)
        told += " " + std::to_string(c);
    told += ", rows";
    for (int r : rows)
        told += " " + std::to_string(r);
    return told;
}

// The shape of a picture: its opacity, in black.
wxImage Shape(const wxImage& picture)
{
    wxImage shape = picture.Copy();
    std::fill(shape.GetData(), shape.GetData() + 3 * shape.GetWidth() * shape.GetHeight(), 0);
    return shape;
}

// How far apart two pictures of one size are: the mean difference of their
// channels (colours weighed by their opacity), 0 to 255.
double PictureDistance(const wxImage& a, const wxImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const double aa = a.HasAlpha() ? a.GetAlpha(x, y) / 255.0 : 1;
            const double ba = b.HasAlpha() ? b.GetAlpha(x, y) / 255.0 : 1;
            sum += std::abs(a.GetRed(x, y) * aa - b.GetRed(x, y) * ba) +
                   std::abs(a.GetGreen(x, y) * aa - b.GetGreen(x, y) * ba) +
                   std::abs(a.GetBlue(x, y) * aa - b.GetBlue(x, y) * ba) + std::abs(aa - ba) * 255;
        }
    return sum / (4.0 * a.GetWidth() * a.GetHeight());
}

}  // namespace

TEST_F(MainWindow, ToolButtonsShowTheirWholePictures)
{
    // The toolkit's buttons keep room for a text around their content: 40
    // pixels wide left about 20 for a picture of 32, cut at both sides.
    MakeFrame();
    const std::vector<ToolButton> tools = ToolButtons();
    const struct {
        const char* theme;
        gboolean dark;
        const char* userCss;  // a style that leaves less room than the picture
        bool fullSize;
    } themes[] = {
        {"Adwaita", FALSE, "", true},
        {"Adwaita", TRUE, "", true},
        {"Adwaita", FALSE, "button { padding: 5px 7px; border-width: 3px; }", false},
        {"HighContrast", FALSE, "", true},
    };
    ThemeForTest theme;
    // Neither the pointer over a button nor the focus in one changes its look.
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
    frame->TextCtrl1->SetFocus();
    for (const auto& t : themes) {
        SCOPED_TRACE(std::string(t.theme) + (t.dark ? " dark" : "") + " " + t.userCss);
        theme.Set(t.theme, t.dark, t.userCss);
        frame->Raise();
        Pump(100);
        for (const auto& tool : tools) {
            SCOPED_TRACE(tool.picture);
            ASSERT_EQ(tool.button->GetSize(), wxSize(40, 40));
            const wxImage picture = LoadResourceBitmap(tool.picture).ConvertToImage();
            // A new theme takes a layout pass or two to reach the screen.
            WaitUntil([&] {
                const wxImage held = tool.button->GetBitmapLabel().ConvertToImage();
                return (!t.fullSize || held.GetSize() == picture.GetSize()) &&
                       MissingFromShot(ScreenPixels(tool.button), held).empty();
            }, 2000);
            const wxImage shown = tool.button->GetBitmapLabel().ConvertToImage();
            if (t.fullSize) {
                EXPECT_EQ(shown.GetSize(), picture.GetSize()) << "the theme leaves room for the picture";
            }
            // The picture itself, or where there is no room for it, the same
            // picture smaller.
            ASSERT_EQ(shown.GetWidth(), shown.GetHeight());
            ASSERT_LE(shown.GetWidth(), picture.GetWidth());
            ASSERT_GE(shown.GetWidth(), 16);
            // (Any fair scaling comes near; a cut-out of the middle stays far.)
            // On a dark theme the picture's dark colours are lightened
            // (ToolPicturesStandOutFromTheirButtons): there its shape is
            // what is compared.
            const wxSize small = shown.GetSize();
            auto compared = [&t](const wxImage& img) { return t.dark ? Shape(img) : img; };
            EXPECT_LT(PictureDistance(compared(shown),
                                      compared(picture.Scale(small.x, small.y, wxIMAGE_QUALITY_BILINEAR))),
                      small == picture.GetSize() ? 0.001 : 20.0);
            EXPECT_EQ(MissingFromShot(ScreenPixels(tool.button), shown), "");
        }
    }
}

namespace
{
// The share of a picture's outline (its opaque pixels beside a clear one)
// that stands out from `face`, the button it is drawn on, by 3:1 at least:
// the contrast that lets a shape be told from its background. A soft edge
// counts as seen where the pixel behind it is.
double OutlineSeen(const wxImage& picture, const wxColour& face)
{
    auto alpha = [&picture](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight())
            return 0;
        return picture.HasAlpha() ? int(picture.GetAlpha(x, y)) : 255;
    };
    auto contrast = [&](int x, int y) {
        const double a = alpha(x, y) / 255.0;
        auto over = [a](unsigned char c, unsigned char f) {
            return static_cast<unsigned char>(c * a + f * (1 - a));
        };
        return ContrastRatio(wxColour(over(picture.GetRed(x, y), face.Red()),
                                      over(picture.GetGreen(x, y), face.Green()),
                                      over(picture.GetBlue(x, y), face.Blue())),
                             face);
    };
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    int outline = 0, seen = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            bool edge = false;
            for (int i = 0; i < 4; ++i)
                edge = edge || alpha(x + dx[i], y + dy[i]) < 128;
            if (alpha(x, y) < 128 || !edge)
                continue;
            double best = contrast(x, y);
            for (int i = 0; i < 4; ++i)
                if (alpha(x + dx[i], y + dy[i]) >= 128)
                    best = std::max(best, contrast(x + dx[i], y + dy[i]));
            ++outline;
            if (best >= 3)
                ++seen;
        }
    return outline ? double(seen) / outline : 0;
}
}  // namespace

// The pictures were drawn for light buttons; on a dark theme's buttons their
// dark outlines, the gear's grey or the stop square's red would vanish.
TEST_F(MainWindow, ToolPicturesStandOutFromTheirButtons)
{
    MakeFrame();
    const std::vector<ToolButton> tools = ToolButtons();
    const struct {
        const char* theme;
        gboolean dark;
    } themes[] = {
        {"Adwaita", FALSE}, {"Adwaita", TRUE}, {"HighContrast", FALSE}, {"HighContrastInverse", FALSE}};
    ThemeForTest theme;
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
    frame->TextCtrl1->SetFocus();
    for (const auto& t : themes) {
        SCOPED_TRACE(std::string(t.theme) + (t.dark ? " dark" : ""));
        theme.Set(t.theme, t.dark);
        frame->Raise();
        Pump(200);
        for (const auto& tool : tools) {
            SCOPED_TRACE(tool.picture);
            // The button's face: above the picture, in the middle.
            const wxImage shot = ScreenPixels(tool.button);
            const wxPoint above(shot.GetWidth() / 2, 2);
            const wxColour face(shot.GetRed(above.x, above.y), shot.GetGreen(above.x, above.y),
                                shot.GetBlue(above.x, above.y));
            EXPECT_GE(OutlineSeen(tool.button->GetBitmapLabel().ConvertToImage(), face), 0.7);
        }
    }
}

TEST(Resources, PicturesAreFoundByName)
{
    const char* names[] = {"logo", "btnalarma", "btnstopwatch", "btndespre", "btnsetari",
                           "btnminimalizare", "btnpauza", "btnstop", "btnmodfereastra",
                           "btnstopsound"};
    for (const char* n : names) {
        const wxBitmap b = LoadResourceBitmap(n);
        ASSERT_TRUE(b.IsOk()) << n;
        EXPECT_EQ(b.GetSize(), wxSize(32, 32)) << n;
    }
    EXPECT_FALSE(LoadResourceBitmap("nosuchpicture").IsOk());
    EXPECT_TRUE(LoadResourceIcon("logo").IsOk());
}

TEST_F(MainWindow, LongDescriptionsWithoutBlanksShowAndAreKeptWhole)
{
    // Lines without a blank, one of a megabyte from the tasks file and one
    // of 200 KB pasted into the box: laying them out took minutes. The bound
    // only guards against such a hang.
    auto run = [](int n, char first) {
        wxString s;
        s.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            s += wxUniChar(first + i % 26);
        return s;
    };
    const wxString fromFile = run(1 << 20, 'a');
    const wxString typed = run(200 << 10, 'A');
    wxStopWatch sw;

    // Read from the tasks file and selected at start-up.
    task t = MakeTimer(1, STATUS_STOPPED, LocalMoment(2024, 3, 5, 9, 0, 0), LocalMoment(2024, 3, 6, 9, 0, 0));
    t.description = fromFile;
    WriteFile(dir.file("tasks.txt"), "[SELECTION]$$#0$$#\n" + tasksfile::TaskRecordLine(t) + "\n");
    MakeFrame();
    ASSERT_EQ(tasksNr, 0);
    EXPECT_EQ(selectedRow_in_grid, 0);
    EXPECT_EQ(frame->TextCtrl1->GetValue(), fromFile);
    // The grid keeps only what its cell can show.
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 4), fromFile.Left(kMaxCellChars + 1));

    // Put into the shown box as a paste does, and saved with the box's button.
    frame->TextCtrl1->SetValue(typed);
    Pump(100);
    Click(frame->BitmapButton7);
    Pump(100);
    EXPECT_EQ(ltasks[0].description, typed);
    EXPECT_EQ(frame->Grid1->GetCellValue(0, 4), typed.Left(kMaxCellChars + 1));

    // A word longer than the box is wide, but far from such a run, is still
    // broken onto further lines.
    frame->TextCtrl1->SetValue(wxString('m', 200));
    Pump(100);
    EXPECT_GT(frame->TextCtrl1->PositionToCoords(199).y, frame->TextCtrl1->PositionToCoords(0).y)
        << "an ordinary long word is no longer wrapped";
    frame->TextCtrl1->SetValue(typed);
    Pump(100);

    // A megabyte of ordinary words is shown whole too, and kept whole.
    wxString words;
    while (words.length() < (1u << 20))
        words += "remember the meeting ";
    frame->TextCtrl1->SetValue(words);
    Pump(100);
    EXPECT_EQ(frame->TextCtrl1->GetValue(), words);
    frame->TextCtrl1->SetValue(typed);
    Pump(100);

    CloseFrame();
    EXPECT_NE(ReadFile(dir.file("tasks.txt")).find(std::string(typed.utf8_str())), std::string::npos)
        << "the stored text was cut";
    EXPECT_LT(sw.Time(), 30000) << "the long descriptions took far too long";
}

TEST_F(MainWindow, GridDrawsOfALongDescriptionOnlyWhatTheCellShows)
{
    // Every paint of the grid measured and drew the whole description: a
    // second for a line of a megabyte. What reaches the drawing is recorded
    // in an SVG file.
    const wxString line = wxString('x', 1 << 20);
    task t = MakeStopwatch(1, STATUS_STOPPED, LocalMoment(2024, 3, 5, 9, 0, 0));
    t.description = "short\n" + line + "\nlast";
    PutTasks({t});
    MakeFrame();
    frame->updateTasksList(false);
    ASSERT_EQ(frame->Grid1->GetCellValue(0, 4), t.description.Left(kMaxCellChars + 1));

    // What the cell's renderer draws, as SVG text.
    auto draw = [&] {
        const wxRect cell = frame->Grid1->CellToRect(0, 4);
        const std::string svg = dir.file("cell.svg");
        {
            wxGridCellRenderer* renderer = frame->Grid1->GetCellRenderer(0, 4);
            wxGridCellAttr* attr = frame->Grid1->GetOrCreateCellAttr(0, 4);
            wxSVGFileDC dc(svg, 1000, 100);
            renderer->Draw(*frame->Grid1, *attr, dc, cell, 0, 4, false);
            renderer->DecRef();
            attr->DecRef();
        }
        return ReadFile(svg);
    };
    const std::string drawn = draw();
    EXPECT_LT(drawn.size(), 20000u) << "far more was drawn than the cell can show";
    // The first line only, the cell marking that more follows.
    EXPECT_NE(drawn.find("short"), std::string::npos);
    EXPECT_EQ(drawn.find("xxxxxxxx"), std::string::npos);
    EXPECT_EQ(drawn.find("last"), std::string::npos);

    // A first line of a megabyte is drawn only as far as the cell shows it.
    ltasks[0].description = line + "\nlast";
    frame->Grid1->SetCellValue(0, 4, ltasks[0].description);
    const std::string drawn2 = draw();
    EXPECT_LT(drawn2.size(), 20000u) << "far more was drawn than the cell can show";
    EXPECT_NE(drawn2.find("xxxxxxxx"), std::string::npos);
}

TEST_F(MainWindow, DescriptionOfManyLinesScrollsInTheBox)
{
    // Far more lines than the low box shows: the toolkit is not to complain
    // about the box (any complaint fails the test), and the text scrolls.
    wxString text;
    for (int i = 0; i < 400; ++i)
        text += wxString::Format("word%d ", i);
    task t = MakeStopwatch(1, STATUS_STOPPED, LocalMoment(2024, 3, 5, 9, 0, 0));
    t.description = "first line";
    PutTasks({t});
    MakeFrame();
    frame->TextCtrl1->SetValue(text);
    Pump(200);
    const int top = frame->TextCtrl1->PositionToCoords(0).y;
    frame->TextCtrl1->ShowPosition(frame->TextCtrl1->GetLastPosition());
    Pump(200);
    EXPECT_LT(frame->TextCtrl1->PositionToCoords(0).y, top - 100) << "the box did not scroll down";
    EXPECT_EQ(frame->TextCtrl1->GetValue(), text);
}
