/*
 * Builds the small window in which a stopwatch's description is typed. A caption, a multi-line
 * text box and Save and Cancel buttons are laid out at fixed places, then given their translated
 * texts. EditTask keeps a copy of the task and loads its description into the box. Save writes the
 * box's text into that copy, hands it to the parent main window, and closes. Cancel closes without
 * handing anything over. EditTask must come before Save; otherwise a default task is handed over.
 */
#include "windows/StopwatchFrame.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TextWrap.h"
#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "resources/Fonts.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"

const long StopwatchFrame::ID_BUTTON1 = wxNewId();
const long StopwatchFrame::ID_BUTTON2 = wxNewId();
const long StopwatchFrame::ID_STATICTEXT1 = wxNewId();
const long StopwatchFrame::ID_TEXTCTRL1 = wxNewId();

wxBEGIN_EVENT_TABLE(StopwatchFrame, wxFrame)
wxEND_EVENT_TABLE()

StopwatchFrame::StopwatchFrame(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    CreateSecondaryFrame(this, parent, id, wxSize(400, 160), "StopwatchFrame");

    TextCtrl1 = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(16, 48), wxSize(368, 72),
                               wxTE_MULTILINE | wxTE_RICH | wxVSCROLL, wxDefaultValidator,
                               "ID_TEXTCTRL1");
    KeepWrappingCheap(TextCtrl1);
    // Focus goes to the box so typing starts there at once.
    TextCtrl1->SetFocus();
    // Wider than the client area on purpose: a long caption is cut at the edge.
    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, wxEmptyString, wxPoint(16, 20),
                                   wxSize(440, 20), wxST_NO_AUTORESIZE, "ID_STATICTEXT1");
    StaticText1->SetFont(UiFont(10));
    Button1 = new wxButton(this, ID_BUTTON1, "Save", wxPoint(50, 128), wxSize(150, 25), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    Button2 = new wxButton(this, ID_BUTTON2, "Cancel", wxPoint(200, 128), wxSize(150, 25), 0,
                           wxDefaultValidator, "ID_BUTTON2");

    Bind(wxEVT_BUTTON, &StopwatchFrame::OnButton1Click, this, ID_BUTTON1);
    Bind(wxEVT_BUTTON, &StopwatchFrame::OnButton2Click, this, ID_BUTTON2);

    // Texts are set after every control exists, and the fitting runs last so it works on the
    // translated texts.
    SetTitle(T(250));
    StaticText1->SetLabel(T(251));
    Button1->SetLabel(T(168));
    Button2->SetLabel(T(169));
    FitControlsToPlaces(this);
}

StopwatchFrame::~StopwatchFrame() = default;

void StopwatchFrame::SetStopwatch(task t)
{
    current_stopwatch = t;
}

void StopwatchFrame::EditTask(task t)
{
    // Goes through SetStopwatch, so there is one place that keeps the copy.
    SetStopwatch(t);
    TextCtrl1->SetValue(t.description);
}

void StopwatchFrame::OnButton1Click(wxCommandEvent&)
{
    // The text is read only at Save; edits before that stay in the box alone.
    current_stopwatch.description = TextCtrl1->GetValue();
    // When the parent is not the main window, nothing is handed over, but the window still closes.
    if (auto* main = dynamic_cast<VelmoraFrame*>(GetParent()))
        main->AddStopwatchDescription(current_stopwatch);
    Destroy();
}

void StopwatchFrame::OnButton2Click(wxCommandEvent&)
{
    Destroy();
}
