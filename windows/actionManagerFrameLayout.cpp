#include "windows/actionManagerFrame.h"

// The editor's controls and their places: the compact controls the layout
// needs, and the pages built one by one.

#ifdef __WXGTK__
#include <glib-object.h>
#include <gtk/gtk.h>
#endif
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/generic/filepickerg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TextWrap.h"
#include "model/global.h"
#include "platform/Platform.h"
#include "resources/Fonts.h"
#include "resources/Resources.h"
#include "windows/Colours.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"

namespace
{
void MakeCompact(wxChoice* choice, int height)
{
#ifdef __WXGTK3__
    AddStyleClass(choice, "velmora-compact");
    // The text is drawn without the cell's own padding above and below it:
    // with the desktop's larger text the padding would take the room of the
    // descenders ("Morning bell" would lose the bottom of its "g").
    if (GTK_IS_CELL_LAYOUT(choice->GetHandle())) {
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(choice->GetHandle()));
        for (GList* cell = cells; cell; cell = cell->next)
            g_object_set(cell->data, "ypad", 0, nullptr);
        g_list_free(cells);
    }
#endif
    choice->SetSize(choice->GetSize().x, height);
}

// `control`, in the compact style of the editor's controls (GTK's notebook
// tabs, check boxes and radio buttons want more room than the layout gives).
template <class Control>
Control* Compact(Control* control)
{
    AddStyleClass(control, "velmora-compact");
    return control;
}

// A spin control whose digits and +/- buttons fit the layout's narrow
// spinners (8 pt, as the window's font, whatever that becomes).
class CompactSpinCtrl : public wxSpinCtrl
{
public:
    CompactSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int min,
                    int max, int initial, const wxString& name)
        : wxSpinCtrl(parent, id, wxEmptyString, pos, size, 0, min, max, initial, name)
    {
        Compact(this);
        SetFont(UiFont(8));
    }
};

// The spin control of the hour, minute and second, which can show its
// number as given ("05"). The native GTK spin button writes its number in
// plain decimal whenever it redraws it (when shown, left, or changed); here
// the given text is drawn instead for as long as the value is the one it
// reads as.
class TimeSpinCtrl : public CompactSpinCtrl
{
public:
    TimeSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int min,
                 int max, const wxString& name)
        : CompactSpinCtrl(parent, id, pos, size, min, max, min, name)
    {
    }

    // Sets the value `v` and shows it with two digits ("7" shows "07").
    void SetTwoDigitValue(int v)
    {
        shown_ = Widen(timetext::TwoDigits(v));
        shownValue_ = v;
        SetValue(shownValue_);  // also redraws an unchanged value
    }

#ifdef __WXGTK__
    bool GTKOutput(wxString* text) const override
    {
        // The value being drawn is the spin button's own; the control's text
        // (which GetValue reads) may still be the one drawn before.
        double value = 0;
        g_object_get(G_OBJECT(GetHandle()), "value", &value, nullptr);
        if (!shown_.empty() && static_cast<int>(value) == shownValue_) {
            *text = shown_;
            return true;
        }
        return wxSpinCtrl::GTKOutput(text);
    }
#endif

private:
    wxString shown_;
    int shownValue_ = 0;
};

// The date calendar. Like GTK's, it refuses a date outside its range when
// the program sets one; its month is changed with arrows beside its name,
// as on GTK's.
class RangeCalendar : public wxGenericCalendarCtrl
{
public:
    RangeCalendar(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                  const wxString& name)
        : wxGenericCalendarCtrl(parent, id, date, pos, wxDefaultSize,
                                wxCAL_SHOW_HOLIDAYS | wxCAL_SEQUENTIAL_MONTH_SELECTION, name)
    {
        ColourWeekends();
        // The calendar takes the theme's colours again itself, weekends
        // included: ours follow once it has.
        Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
            event.Skip();
            CallAfter([this] {
                ColourWeekends();
                Refresh();
            });
        });
    }

    bool SetDate(const wxDateTime& date) override
    {
        wxDateTime low, high;
        if (GetDateRange(&low, &high) &&
            ((low.IsValid() && date.GetDateOnly() < low.GetDateOnly()) ||
             (high.IsValid() && date.GetDateOnly() > high.GetDateOnly())))
            return false;
        return wxGenericCalendarCtrl::SetDate(date);
    }

private:
    // The weekend's red, made readable on the calendar's background.
    void ColourWeekends()
    {
        SetHolidayColours(ReadableOn(*wxRED, GetBackgroundColour(), kTextContrast), wxNullColour);
    }
};

TimeSpinCtrl* AsTimeSpin(wxSpinCtrl* spin)
{
    return dynamic_cast<TimeSpinCtrl*>(spin);
}

// The file-open filter that shows every file. Programs and scripts on Linux
// have no extension of their own, so the pickers always offer it.
wxString AllFilesFilter()
{
    return wxString::FromUTF8(lid == 1 ? "Toate fișierele" : "All files") + "|*";
}
}  // namespace

actionManagerFrame::actionManagerFrame(wxWindow* parent, wxWindowID id, const wxPoint&,
                                       const wxSize&)
{
    Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX, "actionManagerFrame");
    SetClientSize(461, 317);
    // The layout was made for the classic 8 pt dialog font; its metric twin
    // keeps every caption within its control (at 9 pt the Romanian power
    // actions overflow their 82 and 75 pixels). Controls with a point size
    // of their own get it below.
    SetFont(UiFont(8));

    // The order of creation gives the controls their Tab order: keep it.
    Notebook1 = Compact(new wxNotebook(this, ID_NOTEBOOK1, wxPoint(5, 5), wxSize(451, 259), 0, "ID_NOTEBOOK1"));
    CreateWhenPage();
    CreateMessagePage();
    CreateSoundPage();
    CreateProgramPage();
    CreateDocumentPage();
    Notebook1->AddPage(Panel3, wxEmptyString, false);
    Notebook1->AddPage(Panel2, wxEmptyString, false);
    Notebook1->AddPage(Panel7, wxEmptyString, false);
    Notebook1->AddPage(Panel8, wxEmptyString, false);
    Notebook1->AddPage(Panel9, wxEmptyString, false);
    CreateButtons();
    ConnectEvents();

    SetIcon(LoadResourceIcon("logo"));
    ShowNewTask();
}

// Trigger date, time of day, description.
void actionManagerFrame::CreateWhenPage()
{
    Panel3 = new wxPanel(Notebook1, ID_PANEL3, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         "ID_PANEL3");
    StaticBox3 = new wxStaticBox(Panel3, ID_STATICBOX3, wxEmptyString, wxPoint(256, 16),
                                 wxSize(184, 70), 0, "ID_STATICBOX3");
    StaticBox5 = new wxStaticBox(Panel3, ID_STATICBOX5, wxEmptyString, wxPoint(256, 94),
                                 wxSize(184, 95), 0, "ID_STATICBOX5");
    StaticBox4 = new wxStaticBox(Panel3, ID_STATICBOX4, wxEmptyString, wxPoint(8, 16),
                                 wxSize(240, 173), 0, "ID_STATICBOX4");
    // The date shown first is the program's today, not the system's.
    builtAt_ = platform::P().Now();
    const wxDateTime today = wxDateTime(builtAt_).GetDateOnly();
    // The toolkit's own calendar rather than GTK's: GTK's runs the day names
    // together in a small font and draws the days before the first one that
    // can be chosen as if they could be.
    CalendarCtrl1 = new RangeCalendar(Panel3, ID_CALENDARCTRL1, today, wxPoint(12, 30),
                                      "ID_CALENDARCTRL1");
    StaticText3 = new wxStaticText(Panel3, ID_STATICTEXT3, wxEmptyString, wxPoint(264, 36),
                                   wxSize(55, 13), 0, "ID_STATICTEXT3");
    StaticText1 = new wxStaticText(Panel3, ID_STATICTEXT1, wxEmptyString, wxPoint(320, 36),
                                   wxSize(55, 13), 0, "ID_STATICTEXT1");
    StaticText4 = new wxStaticText(Panel3, ID_STATICTEXT4, wxEmptyString, wxPoint(384, 36),
                                   wxSize(55, 13), 0, "ID_STATICTEXT4");
    SpinCtrl1 = new TimeSpinCtrl(Panel3, ID_SPINCTRL1, wxPoint(264, 54), wxSize(50, 23), 0, 23,
                                 "ID_SPINCTRL1");
    SpinCtrl2 = new TimeSpinCtrl(Panel3, ID_SPINCTRL2, wxPoint(320, 54), wxSize(50, 23), 0, 59,
                                 "ID_SPINCTRL2");
    SpinCtrl3 = new TimeSpinCtrl(Panel3, ID_SPINCTRL3, wxPoint(384, 54), wxSize(50, 23), 0, 59,
                                 "ID_SPINCTRL3");
    TextCtrl4 = new wxTextCtrl(Panel3, ID_TEXTCTRL6, wxEmptyString, wxPoint(262, 112), wxSize(172, 68),
                               wxTE_MULTILINE | wxTE_RICH2 | wxVSCROLL | wxTE_PROCESS_TAB |
                                   wxTE_PROCESS_ENTER,
                               wxDefaultValidator, "ID_TEXTCTRL6");
    KeepWrappingCheap(TextCtrl4);
}

// The message to show.
void actionManagerFrame::CreateMessagePage()
{
    Panel2 = new wxPanel(Notebook1, ID_PANEL2, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         "ID_PANEL2");
    CheckBox2 = new wxCheckBox(Panel2, ID_CHECKBOX2, wxEmptyString, wxPoint(8, 8), wxSize(424, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX2");
    CheckBox2->SetFont(UiFont(10));
    TextCtrl2 = new wxTextCtrl(Panel2, ID_TEXTCTRL2, wxEmptyString, wxPoint(16, 36), wxSize(408, 160),
                               wxTE_MULTILINE, wxDefaultValidator, "ID_TEXTCTRL2");
    KeepWrappingCheap(TextCtrl2);
    TextCtrl2->Disable();
}

// Beep, built-in sound, sound file, repeat.
void actionManagerFrame::CreateSoundPage()
{
    const wxFont nine = UiFont(9);
    Panel7 = new wxPanel(Notebook1, ID_PANEL7, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         "ID_PANEL7");
    noSound_ = new wxRadioButton(Panel7, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP, wxDefaultValidator, "noSound");
    noSound_->Hide();
    RadioButton1 = Compact(new wxRadioButton(Panel7, ID_RADIOBUTTON1, wxEmptyString, wxPoint(24, 94), wxSize(250, 20),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON1"));
    RadioButton1->SetFont(nine);
    RadioButton1->Disable();
    Choice1 = new wxChoice(Panel7, ID_CHOICE1, wxPoint(42, 122), wxSize(246, -1), 0, nullptr, 0,
                           wxDefaultValidator, "ID_CHOICE1");
    MakeCompact(Choice1, 21);
    Choice1->Disable();
    RadioButton2 = Compact(new wxRadioButton(Panel7, ID_RADIOBUTTON2, wxEmptyString, wxPoint(24, 154), wxSize(264, 20),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON2"));
    RadioButton2->SetFont(nine);
    RadioButton2->Disable();
    pathToSound = new wxTextCtrl(Panel7, ID_TEXTCTRL1, wxEmptyString, wxPoint(42, 178),
                                 wxSize(246, 21), 0, wxDefaultValidator, "ID_TEXTCTRL1");
    pathToSound->Disable();
    // The native GTK file picker is a chooser button that shows the chosen
    // file's name and cannot carry our label, so each picker is the
    // toolkit's generic "Browse" button: it opens the file-open dialog (only
    // an existing file can be chosen) and reports the chosen path.
    FilePickerCtrl1 = new wxGenericFileButton(
        Panel7, ID_FILEPICKERCTRL1, wxFilePickerWidgetLabel, wxEmptyString, wxEmptyString,
        "*.wav|*.wav|" + AllFilesFilter(),
        wxPoint(296, 176), wxSize(85, 25), wxFLP_OPEN | wxFLP_FILE_MUST_EXIST, wxDefaultValidator,
        "ID_FILEPICKERCTRL1");
    FilePickerCtrl1->SetToolTip("Select the file");
    FilePickerCtrl1->Disable();
    StaticBox1 = new wxStaticBox(Panel7, ID_STATICBOX1, wxEmptyString, wxPoint(296, 26),
                                 wxSize(136, 94), 0, "ID_STATICBOX1");
    CheckBox4 = new wxCheckBox(Panel7, ID_CHECKBOX4, wxEmptyString, wxPoint(8, 8), wxSize(280, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX4");
    CheckBox4->SetFont(UiFont(10));
    RadioButton8 = Compact(new wxRadioButton(Panel7, ID_RADIOBUTTON8, wxEmptyString, wxPoint(24, 36), wxSize(250, 20),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON8"));
    RadioButton8->SetFont(nine);
    RadioButton8->Disable();
    StaticText5 = new wxStaticText(Panel7, ID_STATICTEXT5, wxEmptyString, wxPoint(302, 70),
                                   wxSize(120, -1), 0, "ID_STATICTEXT5");
    SpinCtrl4 = new CompactSpinCtrl(Panel7, ID_SPINCTRL4, wxPoint(304, 90), wxSize(100, 21), 10, 120,
                                    30, "ID_SPINCTRL4");
    SpinCtrl4->Disable();
    SpinCtrl5 = new CompactSpinCtrl(Panel7, ID_SPINCTRL5, wxPoint(42, 60), wxSize(65, 21), 300, 999,
                                    500, "ID_SPINCTRL5");
    SpinCtrl5->Disable();
    SpinCtrl6 = new CompactSpinCtrl(Panel7, ID_SPINCTRL6, wxPoint(135, 60), wxSize(65, 21), 200, 5000,
                                    500, "ID_SPINCTRL6");
    SpinCtrl6->Disable();
    StaticText7 = new wxStaticText(Panel7, ID_STATICTEXT7, wxEmptyString, wxPoint(109, 63),
                                   wxSize(18, 13), 0, "ID_STATICTEXT7");
    StaticText8 = new wxStaticText(Panel7, ID_STATICTEXT8, wxEmptyString, wxPoint(202, 63),
                                   wxSize(72, 13), 0, "ID_STATICTEXT8");
    CheckBox1 = Compact(new wxCheckBox(Panel7, ID_CHECKBOX1, wxEmptyString, wxPoint(302, 48), wxSize(125, 15), 0,
                                       wxDefaultValidator, "ID_CHECKBOX1"));
    CheckBox1->Disable();
}

// Program, command lines, power action.
void actionManagerFrame::CreateProgramPage()
{
    const wxFont ten = UiFont(10);
    Panel8 = new wxPanel(Notebook1, ID_PANEL8, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         "ID_PANEL8");
    pathToProgram = new wxTextCtrl(Panel8, ID_TEXTCTRL3, wxEmptyString, wxPoint(24, 36),
                                   wxSize(320, 21), 0, wxDefaultValidator, "ID_TEXTCTRL3");
    pathToProgram->Disable();
    FilePickerCtrl2 = new wxGenericFileButton(
        Panel8, ID_FILEPICKERCTRL2, wxFilePickerWidgetLabel, wxEmptyString, wxEmptyString,
        AllFilesFilter() +
            "|*.exe; *.bat; *.cmd; *.com; *.vbs;  *.job;  *.msi; *.reg|"
            "*.exe;*.bat;*.cmd;*.com;*.vbs;*.job;*.msi;*.reg",
        wxPoint(347, 34), wxSize(85, 25),
        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST, wxDefaultValidator, "ID_FILEPICKERCTRL2");
    FilePickerCtrl2->Disable();
    CheckBox5 = new wxCheckBox(Panel8, ID_CHECKBOX5, wxEmptyString, wxPoint(8, 8), wxSize(420, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX5");
    CheckBox5->SetFont(ten);
    StaticText6 = new wxStaticText(Panel8, ID_STATICTEXT6, wxEmptyString, wxPoint(8, 69),
                                   wxSize(104, 13), wxALIGN_RIGHT, "ID_STATICTEXT6");
    StaticText6->Disable();
    TextCtrl5 = new wxTextCtrl(Panel8, ID_TEXTCTRL9, wxEmptyString, wxPoint(120, 62), wxSize(224, 21),
                               0, wxDefaultValidator, "ID_TEXTCTRL9");
    TextCtrl5->Disable();
    noPowerAction_ = new wxRadioButton(Panel8, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP, wxDefaultValidator, "noPowerAction");
    noPowerAction_->Hide();
    RadioButton3 = Compact(new wxRadioButton(Panel8, ID_RADIOBUTTON3, wxEmptyString, wxPoint(189, 205), wxSize(82, -1),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON3"));
    RadioButton3->Disable();
    RadioButton4 = Compact(new wxRadioButton(Panel8, ID_RADIOBUTTON4, wxEmptyString, wxPoint(277, 205), wxSize(82, -1),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON4"));
    RadioButton4->Disable();
    RadioButton5 = Compact(new wxRadioButton(Panel8, ID_RADIOBUTTON5, wxEmptyString, wxPoint(15, 205), wxSize(82, -1),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON5"));
    RadioButton5->Disable();
    CheckBox10 = new wxCheckBox(Panel8, ID_CHECKBOX10, wxEmptyString, wxPoint(8, 175),
                                wxSize(420, 20), 0, wxDefaultValidator, "ID_CHECKBOX10");
    CheckBox10->SetFont(ten);
    CheckBox3 = new wxCheckBox(Panel8, ID_CHECKBOX3, wxEmptyString, wxPoint(8, 92), wxSize(424, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX3");
    CheckBox3->SetFont(ten);
    TextCtrl6 = new wxTextCtrl(Panel8, ID_TEXTCTRL7, wxEmptyString, wxPoint(24, 117), wxSize(408, 53),
                               wxTE_MULTILINE | wxTE_RICH2 | wxVSCROLL | wxTE_PROCESS_TAB |
                                   wxTE_PROCESS_ENTER,
                               wxDefaultValidator, "ID_TEXTCTRL7");
    TextCtrl6->Disable();
    RadioButton9 = Compact(new wxRadioButton(Panel8, ID_RADIOBUTTON9, wxEmptyString, wxPoint(102, 205), wxSize(82, -1),
                                             0, wxDefaultValidator, "ID_RADIOBUTTON9"));
    RadioButton9->Disable();
    RadioButton10 = Compact(new wxRadioButton(Panel8, ID_RADIOBUTTON10, wxEmptyString, wxPoint(363, 205),
                                              wxSize(75, -1), 0, wxDefaultValidator, "ID_RADIOBUTTON10"));
    RadioButton10->Disable();
}

// Document, links.
void actionManagerFrame::CreateDocumentPage()
{
    Panel9 = new wxPanel(Notebook1, ID_PANEL9, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         "ID_PANEL9");
    TextCtrl1 = new wxTextCtrl(Panel9, ID_TEXTCTRL5, wxEmptyString, wxPoint(24, 100), wxSize(410, 75),
                               wxTE_MULTILINE | wxTE_AUTO_URL | wxVSCROLL | wxTE_PROCESS_TAB |
                                   wxTE_PROCESS_ENTER,
                               wxDefaultValidator, "ID_TEXTCTRL5");
    ReadableLinks(TextCtrl1);
    TextCtrl1->Disable();
    CheckBox6 = new wxCheckBox(Panel9, ID_CHECKBOX6, wxEmptyString, wxPoint(8, 70), wxSize(408, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX6");
    CheckBox6->SetFont(UiFont(10));
    StaticText9 = new wxStaticText(Panel9, ID_STATICTEXT9, wxEmptyString, wxPoint(22, 205),
                                   wxSize(410, 18), 0, "ID_STATICTEXT9");
    StaticText9->SetFont(UiFont(9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC, "Arial"));
    StaticText10 = new wxStaticText(Panel9, ID_STATICTEXT10, wxEmptyString, wxPoint(22, 180),
                                    wxSize(410, 18), 0, "ID_STATICTEXT10");
    StaticText10->SetFont(UiFont(9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC));
    CheckBox7 = new wxCheckBox(Panel9, ID_CHECKBOX7, wxEmptyString, wxPoint(8, 10), wxSize(416, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX7");
    CheckBox7->SetFont(UiFont(10));
    pathToDocument = new wxTextCtrl(Panel9, ID_TEXTCTRL4, wxEmptyString, wxPoint(24, 36),
                                    wxSize(320, 21), 0, wxDefaultValidator, "ID_TEXTCTRL4");
    pathToDocument->Disable();
    FilePickerCtrl3 = new wxGenericFileButton(
        Panel9, ID_FILEPICKERCTRL3, wxFilePickerWidgetLabel, wxEmptyString, wxEmptyString,
        AllFilesFilter(), wxPoint(347, 34), wxSize(85, 25), wxFLP_OPEN | wxFLP_FILE_MUST_EXIST,
        wxDefaultValidator, "ID_FILEPICKERCTRL3");
    FilePickerCtrl3->Disable();
}

// Apply and Cancel, below the pages.
void actionManagerFrame::CreateButtons()
{
    Button1 = new wxButton(this, ID_BUTTON1, wxEmptyString, wxPoint(105, 280), wxSize(130, -1), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    Button2 = new wxButton(this, ID_BUTTON2, wxEmptyString, wxPoint(240, 280), wxSize(130, -1), 0,
                           wxDefaultValidator, "ID_BUTTON2");
    KeepMarginBelow(this, Button1);
}

void actionManagerFrame::ConnectEvents()
{
    Bind(wxEVT_SPINCTRL, &actionManagerFrame::OnSpinCtrl1Change, this, ID_SPINCTRL1);
    Bind(wxEVT_SPINCTRL, &actionManagerFrame::OnSpinCtrl2Change, this, ID_SPINCTRL2);
    Bind(wxEVT_SPINCTRL, &actionManagerFrame::OnSpinCtrl3Change, this, ID_SPINCTRL3);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox2Click, this, ID_CHECKBOX2);
    Bind(wxEVT_CHOICE, &actionManagerFrame::OnChoice1Select, this, ID_CHOICE1);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox4Click, this, ID_CHECKBOX4);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox1Click1, this, ID_CHECKBOX1);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox5Click, this, ID_CHECKBOX5);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox10Click, this, ID_CHECKBOX10);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox3Click, this, ID_CHECKBOX3);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox6Click, this, ID_CHECKBOX6);
    Bind(wxEVT_CHECKBOX, &actionManagerFrame::OnCheckBox7Click1, this, ID_CHECKBOX7);
    Bind(wxEVT_BUTTON, &actionManagerFrame::OnButton1Click, this, ID_BUTTON1);
    Bind(wxEVT_BUTTON, &actionManagerFrame::OnButton2Click, this, ID_BUTTON2);
    // Only the window's own background: the mouse events of its children do
    // not travel up to it.
    Bind(wxEVT_LEFT_DOWN, &actionManagerFrame::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &actionManagerFrame::OnLeftUp, this);
    Bind(wxEVT_MOTION, &actionManagerFrame::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &actionManagerFrame::OnMouseCaptureLost, this);
}

// A new timer: the texts, the time of the moment the editor was built, the
// sounds, and the days that can be chosen.
void actionManagerFrame::ShowNewTask()
{
    editingTask = false;
    SetContent();

    struct tm lt = {};
    localtime_r(&builtAt_, &lt);
    ShowTime(lt.tm_hour, lt.tm_min, lt.tm_sec);

    showSongsListInTheCombobox();

    // Whole days: the day the editor is built can still be chosen, and the
    // last one is the day of the moment 2145830400 (2037-12-31).
    const wxDateTime today = wxDateTime(builtAt_).GetDateOnly();
    CalendarCtrl1->SetDateRange(today, wxDateTime(static_cast<time_t>(2145830400)).GetDateOnly());
}

void actionManagerFrame::ShowTime(int hour, int minute, int second)
{
    AsTimeSpin(SpinCtrl1)->SetTwoDigitValue(hour);
    AsTimeSpin(SpinCtrl2)->SetTwoDigitValue(minute);
    AsTimeSpin(SpinCtrl3)->SetTwoDigitValue(second);
}

void actionManagerFrame::ShowTwoDigits(wxSpinCtrl* spin)
{
    const int v = spin->GetValue();
    if (timetext::isDigit(v))
        AsTimeSpin(spin)->SetTwoDigitValue(v);
}
