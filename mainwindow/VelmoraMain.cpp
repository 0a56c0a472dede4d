#include "mainwindow/VelmoraMain.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/fontutil.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "app/MyTaskBarIcon.h"
#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/TextWrap.h"
#include "mainwindow/ToolButton.h"
#include "platform/Platform.h"
#include "resources/Fonts.h"
#include "resources/Resources.h"
#include "storage/Files.h"
#include "windows/Colours.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"
#include "windows/UpdateCheck.h"

const long VelmoraFrame::ID_STATICTEXT2 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT3 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT4 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT5 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT6 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT10 = wxNewId();
const long VelmoraFrame::ID_GRID1 = wxNewId();
const long VelmoraFrame::ID_BUTTON3 = wxNewId();
const long VelmoraFrame::ID_BUTTON9 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT13 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT14 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT15 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT16 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT17 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON1 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON2 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON3 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON4 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON5 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON6 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON8 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON9 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON10 = wxNewId();
const long VelmoraFrame::ID_TEXTCTRL1 = wxNewId();
const long VelmoraFrame::ID_STATICTEXT7 = wxNewId();
const long VelmoraFrame::ID_BITMAPBUTTON7 = wxNewId();

wxBitmap toolBarBitmaps[Tool_Max];

wxBEGIN_EVENT_TABLE(VelmoraFrame, wxFrame)
    EVT_TIMER(APP_TIMER_ID, VelmoraFrame::OnAppTimer)
wxEND_EVENT_TABLE()

namespace
{
// Client areas of the two window modes. Compact mode keeps the counters, the
// description box with its caption and save button, and the tool buttons.
const wxSize kExpandedClient(1020, 350);
const wxSize kCompactClient(403, 306);
// The room of a large counter's two digits: from its left edge to the ":"
// after it, and down to the description's caption. A small counter's: up
// to its caption and down to the large counters.
const wxSize kLargeCounterRoom(90, 85);
const wxSize kSmallCounterRoom(35, 42);

const char* const kBitmapNames[9] = {"btnalarma", "btnstopwatch", "btndespre",
                                     "btnsetari", "btnminimalizare", "btnpauza",
                                     "btnstop", "btnmodfereastra", "btnstopsound"};

// A multi-line box wraps its lines, so it never scrolls sideways. When it is
// lower than the smallest vertical scroll bar the toolkit can draw, it
// scrolls (wheel, keys, caret) without one: squeezed in, the bar made the
// toolkit complain at every frame it was drawn.
void FitScrollBars(wxTextCtrl* box)
{
    auto* scrolled = GTK_SCROLLED_WINDOW(box->GetHandle());
    int barHeight = 0;
    gtk_widget_get_preferred_height(gtk_scrolled_window_get_vscrollbar(scrolled), &barHeight, nullptr);
    const bool room = box->GetSize().y >= barHeight;
    gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, room ? GTK_POLICY_AUTOMATIC : GTK_POLICY_EXTERNAL);
}

// Whether two fonts are one: compared as the toolkit describes them, not by
// measuring both as wxFont's == does.
bool SameFont(const wxFont& a, const wxFont& b)
{
    return a.IsSameAs(b) || (a.IsOk() && b.IsOk() &&
                             pango_font_description_equal(a.GetNativeFontInfo()->description,
                                                          b.GetNativeFontInfo()->description));
}

wxFont CounterFont(int points, const wxString& face)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face);
}

// The face for the large hours and minutes: the clock face when it is there,
// else a seven-segment face when "00" fits the room between the counters,
// else the Arial stand-in.
wxString ClockFace(wxWindow* window, const wxSize& room)
{
    if (FaceInstalled("alarm clock"))
        return "alarm clock";
    const wxString segments = "DSEG7 Classic";
    if (FaceInstalled(segments)) {
        const wxFont font = CounterFont(55, segments);
        wxSize ext;
        window->GetTextExtent("00", &ext.x, &ext.y, nullptr, nullptr, &font);
        if (ext.x <= room.x && ext.y <= room.y)
            return segments;
    }
    return FaceFor("Arial");
}
}  // namespace

namespace
{
// A new label takes its font as any control does. The label's own SetFont
// first asks for the font it has, to see whether an underline changes; a
// label without a font of its own answers that from the toolkit's style, at
// the cost of styling a label twice over. The labels here are never
// underlined, and they are sized by the caller.
void SetNewLabelFont(wxStaticText* label, const wxFont& font)
{
    label->wxControl::SetFont(font);
}
}  // namespace

// A label does not grow with its font here: size it to its text.
void FitLabel(wxStaticText* label)
{
    label->SetSize(TextSize(label->GetParent(), label->GetLabel(), label->GetFont()));
}

wxStaticText* MakeLabel(wxWindow* parent, long id, const char* name, const wxString& text,
                        const wxPoint& pos, const wxSize& size, const wxFont& font)
{
    if (!font.IsOk())
        return new wxStaticText(parent, id, text, pos, size, 0, name);
    // Sized here for its own font: a placeholder size spares the toolkit
    // measuring the text in the default font first.
    auto* label = new wxStaticText(parent, id, text, pos, wxSize(1, 1), wxST_NO_AUTORESIZE,
                                   name);
    SetNewLabelFont(label, font);
    FitLabel(label);
    return label;
}

namespace
{
// A label's new text makes the toolkit lay out again every widget from the
// label up to the window, and the window asks the X server for the desktop's
// work area each time. The window's client area places its children itself,
// so that layout can end there; a child that asks for more room than the
// client area has still reaches the window.
void EndLayoutInClientArea(wxWindow* window)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_resize_mode(GTK_CONTAINER(window->m_wxwindow), GTK_RESIZE_QUEUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// A counter: sized once for two digits in its font (the counter faces have
// digits of one width), so that a new number only changes its text and never
// its size, and laid out within the client area only, so that the number of
// every second does not lay out the window.
wxStaticText* MakeCounter(wxWindow* parent, long id, const char* name, const wxPoint& pos, const wxFont& font)
{
    auto* label = new wxStaticText(parent, id, "00", pos, wxSize(1, 1), wxST_NO_AUTORESIZE,
                                   name);
    SetNewLabelFont(label, font);
    label->SetSize(TextSize(parent, "00", font));
    EndLayoutInClientArea(parent);
    return label;
}
}  // namespace

VelmoraFrame::VelmoraFrame(wxWindow* parent, wxWindowID)
    : appTimer(this, APP_TIMER_ID)
{
    // The first pass as soon as the event loop runs; it arms the next.
    appTimer.StartOnce(50);

    for (int i = 0; i < 9; ++i)
        toolBarBitmaps[i] = LoadResourceBitmap(kBitmapNames[i]);
    // The controls' style goes to the screen before any widget is there to
    // be styled again.
    AddControlStyles();

    Create(parent, wxID_ANY, "Velmora", wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN, "wxID_ANY");
    SetClientSize(kExpandedClient);
    UseThemeBackground(this, [this] { RenewThemeColours(); });

    // The order of creation gives the controls their Tab order: keep it.
    const CounterFonts fonts = FitCounterFonts(this);
    CreateTimeCounters(fonts);
    CreateGrid();
    CreateGridButtons();
    CreateDateCounters(fonts);
    CreateToolButtons();
    CreateDescriptionBox();
    ConnectEvents();

    Grid1->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    Grid1->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);

    initLanguage();
    SetName("main_window");
    Grid1->SetSelectionMode(wxGrid::wxGridSelectRows);
    SetIcon(LoadResourceIcon("logo"));

    LoadSettingsAndTasks();
    ConstructorSuccess = true;
}

// The counters' fonts: with the desktop's larger text the digits are made to
// fit the room between the counters; the ":" between them follow their
// digits.
VelmoraFrame::CounterFonts VelmoraFrame::FitCounterFonts(wxWindow* window)
{
    const wxString clockFace = ClockFace(window, kLargeCounterRoom);
    const wxString arial = FaceFor("Arial");
    const wxString tahoma = FaceFor("Tahoma");
    CounterFonts fonts;
    fonts.clock = FontToFit(window, CounterFont(55, clockFace), {"00"}, kLargeCounterRoom);
    fonts.seconds = FontToFit(window, CounterFont(55, arial), {"00"}, kLargeCounterRoom);
    fonts.small = FontToFit(window, CounterFont(22, tahoma), {"00"}, kSmallCounterRoom);
    fonts.caption = CounterFont(11, arial);
    return fonts;
}

// Hours, minutes and seconds, and the days above them.
void VelmoraFrame::CreateTimeCounters(const CounterFonts& fonts)
{
    const wxFont& clock = fonts.clock;
    const wxFont& seconds = fonts.seconds;
    const wxFont& small = fonts.small;
    hoursText = MakeCounter(this, ID_STATICTEXT2, "ID_STATICTEXT2", wxPoint(32, 80), clock);
    StaticText3 = MakeLabel(this, ID_STATICTEXT3, "ID_STATICTEXT3", ":", wxPoint(122, 75), wxDefaultSize, clock);
    minutesText = MakeCounter(this, ID_STATICTEXT4, "ID_STATICTEXT4", wxPoint(154, 80), clock);
    StaticText5 = MakeLabel(this, ID_STATICTEXT5, "ID_STATICTEXT5", ":", wxPoint(250, 75), wxDefaultSize, seconds);
    secondsText = MakeCounter(this, ID_STATICTEXT6, "ID_STATICTEXT6", wxPoint(282, 80), seconds);
    daysText = MakeCounter(this, ID_STATICTEXT10, "ID_STATICTEXT10", wxPoint(155, 33), small);
}

void VelmoraFrame::CreateGrid()
{
    Grid1 = new wxGrid(this, ID_GRID1, wxPoint(400, 24), wxSize(616, 272), 0, "ID_GRID1");
    Grid1->CreateGrid(0, 5, wxGrid::wxGridSelectCells);
    Grid1->EnableEditing(false);
    Grid1->EnableGridLines(true);
    Grid1->SetColLabelSize(23);
    Grid1->SetRowLabelSize(30);
    Grid1->SetDefaultRowSize(25, true);
    Grid1->SetDefaultColSize(110, true);
    Grid1->SetColLabelValue(0, "Type");
    Grid1->SetColLabelValue(1, "Start date");
    Grid1->SetColLabelValue(2, "Stage");
    Grid1->SetColLabelValue(3, "Description");
    // The columns' widths were chosen for the classic small dialog font: in
    // it a full date and a duration fit their columns.
    Grid1->SetFont(UiFont(8));
    Grid1->SetDefaultCellFont(Grid1->GetFont());
    Grid1->SetDefaultCellTextColour(Grid1->GetForegroundColour());
    Grid1->SetDefaultRenderer(new TaskCellRenderer);
    // More than ten rows: the scroll bar says so all the time.
    KeepScrollBarsShown(Grid1);
    // Whichever part of the grid is drawn first has the texts fitted first.
    for (wxWindow* part : {static_cast<wxWindow*>(Grid1->GetGridWindow()), Grid1->GetGridColLabelWindow(),
                           Grid1->GetGridRowLabelWindow(), Grid1->GetGridCornerLabelWindow()})
        part->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            FitGridTextsIfPending();
            event.Skip();
        });
}

// Edit and Delete, below the grid.
void VelmoraFrame::CreateGridButtons()
{
    Button3 = new wxButton(this, ID_BUTTON3, "Delete", wxPoint(877, 312), wxSize(140, -1), 0,
                           wxDefaultValidator, "ID_BUTTON3");
    Button9 = new wxButton(this, ID_BUTTON9, "Edit", wxPoint(735, 312), wxSize(140, -1), 0,
                           wxDefaultValidator, "ID_BUTTON9");
}

// Months and years beside the days, and the captions under the three.
void VelmoraFrame::CreateDateCounters(const CounterFonts& fonts)
{
    const wxFont& small = fonts.small;
    monthsText = MakeCounter(this, ID_STATICTEXT13, "ID_STATICTEXT13", wxPoint(100, 33), small);
    yearsText = MakeCounter(this, ID_STATICTEXT14, "ID_STATICTEXT14", wxPoint(45, 33), small);
    const wxFont& caption = fonts.caption;
    StaticText6 = MakeLabel(this, ID_STATICTEXT15, "ID_STATICTEXT15", "D", wxPoint(190, 50), wxDefaultSize, caption);
    StaticText9 = MakeLabel(this, ID_STATICTEXT16, "ID_STATICTEXT16", "M", wxPoint(135, 50), wxDefaultSize, caption);
    StaticText10 = MakeLabel(this, ID_STATICTEXT17, "ID_STATICTEXT17", "Y", wxPoint(80, 50), wxDefaultSize, caption);
}

void VelmoraFrame::CreateToolButtons()
{
    const wxSize tool(40, 40);
    auto makeTool = [&](long id, const char* name, int bitmap, const wxPoint& pos, long style) {
        return MakeToolButton(this, id, toolBarBitmaps[bitmap], pos, tool, style, name);
    };
    BitmapButton1 = makeTool(ID_BITMAPBUTTON1, "ID_BITMAPBUTTON1", 2, wxPoint(126, 240), wxBU_AUTODRAW);
    BitmapButton2 =
        makeTool(ID_BITMAPBUTTON2, "ID_BITMAPBUTTON2", 4, wxPoint(167, 240), wxBU_AUTODRAW | wxBORDER_STATIC);
    BitmapButton3 = makeTool(ID_BITMAPBUTTON3, "ID_BITMAPBUTTON3", 7, wxPoint(44, 240), wxBU_AUTODRAW);
    BitmapButton4 = makeTool(ID_BITMAPBUTTON4, "ID_BITMAPBUTTON4", 3, wxPoint(85, 240), wxBU_AUTODRAW);
    BitmapButton5 = makeTool(ID_BITMAPBUTTON5, "ID_BITMAPBUTTON5", 6, wxPoint(281, 30), wxBU_AUTODRAW);
    BitmapButton6 = makeTool(ID_BITMAPBUTTON6, "ID_BITMAPBUTTON6", 5, wxPoint(240, 30), wxBU_AUTODRAW);
    BitmapButton8 = makeTool(ID_BITMAPBUTTON8, "ID_BITMAPBUTTON8", 0, wxPoint(277, 240), wxBU_AUTODRAW);
    BitmapButton9 = makeTool(ID_BITMAPBUTTON9, "ID_BITMAPBUTTON9", 1, wxPoint(236, 240), wxBU_AUTODRAW);
    BitmapButton10 = makeTool(ID_BITMAPBUTTON10, "ID_BITMAPBUTTON10", 8, wxPoint(318, 240), wxBU_AUTODRAW);
}

// The selected timer's description, and the button that saves it.
void VelmoraFrame::CreateDescriptionBox()
{
    // The description box holds several lines, so a description written in
    // the editor with line breaks is kept as it is.
    TextCtrl1 = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(45, 185), wxSize(271, 37),
                               wxTE_MULTILINE | wxTE_RICH | wxVSCROLL, wxDefaultValidator, "ID_TEXTCTRL1");
    KeepWrappingCheap(TextCtrl1);
    FitScrollBars(TextCtrl1);
    StaticText2 = new wxStaticText(this, ID_STATICTEXT7, "Label", wxPoint(45, 165), wxSize(128, -1), 0,
                                   "ID_STATICTEXT7");
    BitmapButton7 = new wxBitmapButton(this, ID_BITMAPBUTTON7,
                                       ForwardArrowBitmap(),
                                       wxPoint(318, 184), wxSize(39, 39), wxBU_AUTODRAW,
                                       wxDefaultValidator, "ID_BITMAPBUTTON7");
}

void VelmoraFrame::ConnectEvents()
{
    Grid1->Bind(wxEVT_GRID_SELECT_CELL, &VelmoraFrame::OnGrid1CellSelect, this);
    Grid1->Bind(wxEVT_GRID_RANGE_SELECTED, &VelmoraFrame::OnGrid1RangeSelect, this);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnButton3Click, this, ID_BUTTON3);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnButton9Click, this, ID_BUTTON9);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton1Click1, this, ID_BITMAPBUTTON1);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton2Click, this, ID_BITMAPBUTTON2);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton3Click, this, ID_BITMAPBUTTON3);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton4Click, this, ID_BITMAPBUTTON4);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton5Click, this, ID_BITMAPBUTTON5);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton6Click, this, ID_BITMAPBUTTON6);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton8Click, this, ID_BITMAPBUTTON8);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton9Click, this, ID_BITMAPBUTTON9);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton10Click, this, ID_BITMAPBUTTON10);
    Bind(wxEVT_BUTTON, &VelmoraFrame::OnBitmapButton7Click1, this, ID_BITMAPBUTTON7);
    Grid1->Bind(wxEVT_KEY_DOWN, &VelmoraFrame::OnGrid1KeyDown, this);
}

// The files in the data folder: what earlier runs left half written goes,
// then the settings and the timers are read and shown.
void VelmoraFrame::LoadSettingsAndTasks()
{
    WindowsDir = WidenPath(platform::P().SystemFolder());

    appFolderPath = DataFolder();
    tasksFile = appFolderPath + tasksFile;
    settingsFile = appFolderPath + settingsFile;
    RemoveOldTemporaries(tasksFile);
    RemoveOldTemporaries(settingsFile);

    ReadSettingsFromFile();
    ApplySettings(true);
    applyLanguage();
    // The box is laid out once it has its place on the screen, not also
    // now: a long description costs a noticeable time each time.
    TextCtrl1->Freeze();
    ReadTasksListFromFile();
    updateTasksList(false);
    TextCtrl1->Thaw();
}

VelmoraFrame::~VelmoraFrame()
{
    WriteListWithTasksInFile();
    if (m_taskBarIcon) {
        m_taskBarIcon->RemoveIcon();
        m_taskBarIcon->Destroy();
        // The tray icon is gone with the window; nothing may reach it later.
        m_taskBarIcon = nullptr;
    }
}

void VelmoraFrame::SetCounterText(wxStaticText* label, const wxString& text)
{
    label->SetLabel(text);
    FitLabel(label);
}

void VelmoraFrame::applyLanguage()
{
    SetTitle(T(0));
    StaticText2->SetLabel(T(30) + ":");
    // A button builds its caption anew for any label it is given, the same
    // one too: the labels are only given when they change.
    auto setCaption = [](wxButton* button, const wxString& text) {
        if (button->GetLabel() != text)
            button->SetLabel(text);
    };
    setCaption(Button9, T(16));
    setCaption(Button3, T(17));
    SetCounterText(StaticText10, T(95));
    SetCounterText(StaticText9, T(96));
    SetCounterText(StaticText6, T(97));
    if (tasksNr == -1)
        Grid1->ForceRefresh();
    for (int col = 0; col < 5; ++col)
        Grid1->SetColLabelValue(col, T(26 + col));
    const int widths[5] = {90, 110, 85, 115, 168};
    for (int col = 0; col < 5; ++col)
        Grid1->SetColSize(col, widths[col]);
    gridTextsPending_ = true;
    Grid1->Refresh();
    BitmapButton6->SetToolTip(T(8));
    BitmapButton5->SetToolTip(T(9));
    BitmapButton10->SetToolTip(T(19));
    BitmapButton8->SetToolTip(T(6));
    BitmapButton9->SetToolTip(T(7));
    BitmapButton3->SetToolTip(T(13));
    BitmapButton4->SetToolTip(T(11));
    BitmapButton1->SetToolTip(T(18));
    BitmapButton2->SetToolTip(T(12));
    BitmapButton7->SetToolTip(T(20));
    // The counters and their captions are sized here; the buttons are
    // fitted as in the other windows.
    FitControlsToPlaces({Button9, Button3});
}

// The columns keep their widths with the desktop's larger text: the labels
// and the cells' texts are drawn small enough to fit them. A cell shows its
// text 2 pixels from its left edge. A label's text starts 3 pixels into its
// column (a border of 2 pixels and 1 more) and keeps as much clear of the
// column's line, which is the column's last pixel.
void VelmoraFrame::FitGridTexts()
{
    // The grid's own label font (the desktop's, bold) and the cells' font.
    wxFont label = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    wxFont cell = UiFont(8);
    // The widest text each column can show: its kinds, a date with a two
    // digit day and month, its statuses, the longest stage.
    const std::vector<wxString> cells[4] = {
        {T(31), T(32)}, {"00/00/0000 00:00:00"}, {T(33), T(34), T(35), T(36)}, {"00:00:00 00:00:00"}};
    for (int col = 0; col < Grid1->GetNumberCols(); ++col) {
        const int width = Grid1->GetColSize(col);
        label = FontToFit(Grid1, label, {Grid1->GetColLabelValue(col)},
                          wxSize(width - 2 * 3 - 1, Grid1->GetColLabelSize() - 2));
        if (col < 4)
            cell = FontToFit(Grid1, cell, cells[col], wxSize(width - 5, Grid1->GetDefaultRowSize()));
    }
    // Set only when they change: setting a font draws the grid again.
    if (!SameFont(label, Grid1->GetLabelFont()))
        Grid1->SetLabelFont(label);
    if (!SameFont(cell, Grid1->GetDefaultCellFont()))
        Grid1->SetDefaultCellFont(cell);
}

void VelmoraFrame::FitGridTextsIfPending()
{
    if (!gridTextsPending_)
        return;
    gridTextsPending_ = false;
    FitGridTexts();
}

void VelmoraFrame::RenewThemeColours()
{
    // The grid's own colours, as it takes them when it is created.
    Grid1->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Grid1->SetDefaultCellTextColour(Grid1->GetForegroundColour());
    Grid1->SetLabelBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Grid1->SetLabelTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    Grid1->SetGridLineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Grid1->SetCellHighlightColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    Grid1->SetSelectionBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    Grid1->SetSelectionForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    Grid1->ForceRefresh();
    BitmapButton7->SetBitmapLabel(ForwardArrowBitmap());
}

void VelmoraFrame::OnBitmapButton3Click(wxCommandEvent&)
{
    const bool toCompact = WINDOW_MODE == 0;
    WINDOW_MODE = toCompact ? 1 : 0;
    Grid1->Show(!toCompact);
    Button9->Show(!toCompact);
    Button3->Show(!toCompact);
    // Same screen position; only the size changes. The client area keeps
    // the layout of its children to itself (EndLayoutInClientArea): what
    // lies around it is measured again, or the window would not shrink.
    gtk_widget_queue_resize(gtk_widget_get_parent(m_wxwindow));
    SetClientSize(toCompact ? kCompactClient : kExpandedClient);
}

