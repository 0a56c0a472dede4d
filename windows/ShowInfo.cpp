/*
 * Builds the command report window: a bold caption, a read-only multi-line rich text box and a
 * Close button at fixed places in a fixed client area. The constructor creates the controls and
 * sets the title. SetContent then puts in the caption, the button text and the report, replacing
 * what the box held.
 */
#include "windows/ShowInfo.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TextWrap.h"
#include "model/global.h"
#include "resources/Fonts.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"

const long ShowInfo::ID_BUTTON1 = wxNewId();
const long ShowInfo::ID_STATICTEXT1 = wxNewId();
const long ShowInfo::ID_TEXTCTRL1 = wxNewId();

wxBEGIN_EVENT_TABLE(ShowInfo, wxFrame)
wxEND_EVENT_TABLE()

ShowInfo::ShowInfo(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    CreateSecondaryFrame(this, parent, id, wxSize(500, 343), "ShowInfo");

    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, "Execution outputs", wxPoint(10, 10),
                                   wxSize(478, 16), wxST_NO_AUTORESIZE, "ID_STATICTEXT1");
    // The caption is in Arial, or its metric twin where Arial is missing.
    StaticText1->SetFont(UiFont(10, wxFONTWEIGHT_BOLD));
    Button1 = new wxButton(this, ID_BUTTON1, "Close", wxPoint(352, 313), wxSize(138, 25), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    TextCtrl1 = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(10, 32), wxSize(480, 272),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH, wxDefaultValidator,
                               "ID_TEXTCTRL1");
    KeepWrappingCheap(TextCtrl1);

    Bind(wxEVT_BUTTON, &ShowInfo::OnButton1Click, this, ID_BUTTON1);
    SetTitle(T(206));
}

ShowInfo::~ShowInfo() = default;

void ShowInfo::SetContent(const wxString& mainContent)
{
    StaticText1->SetLabel(T(211));
    TextCtrl1->SetValue(mainContent);
    Button1->SetLabel(T(43));
    // This runs after every label and the report are set, so the controls are fitted to the texts
    // they will show.
    FitControlsToPlaces(this);
}

void ShowInfo::OnButton1Click(wxCommandEvent&)
{
    // Close raises the close event, so this button takes the same path as the close box.
    Close();
}
