#include "windows/ShowMessageFrame.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/TextWrap.h"
#include "model/global.h"
#include "resources/Fonts.h"
#include "windows/SecondaryFrame.h"

const long ShowMessageFrame::ID_BUTTON1 = wxNewId();
const long ShowMessageFrame::ID_STATICTEXT1 = wxNewId();
const long ShowMessageFrame::ID_STATICTEXT2 = wxNewId();
const long ShowMessageFrame::ID_STATICTEXT3 = wxNewId();
const long ShowMessageFrame::ID_STATICTEXT4 = wxNewId();
const long ShowMessageFrame::ID_TEXTCTRL1 = wxNewId();

wxBEGIN_EVENT_TABLE(ShowMessageFrame, wxFrame)
wxEND_EVENT_TABLE()

ShowMessageFrame::ShowMessageFrame(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    CreateSecondaryFrame(this, parent, id, wxSize(500, 308), "ShowMessageFrame");

    messageText = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(10, 90), wxSize(480, 174),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL |
                                     wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxVSCROLL,
                                 wxDefaultValidator, "ID_TEXTCTRL1");
    KeepWrappingCheap(messageText);
    Button1 = new wxButton(this, ID_BUTTON1, "Close", wxPoint(185, 268), wxSize(128, 35), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    // The three lines keep their fixed width whatever text they get.
    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, "Description", wxPoint(10, 13), wxSize(478, 13),
                                   wxST_NO_AUTORESIZE, "ID_STATICTEXT1");
    StaticText2 = new wxStaticText(this, ID_STATICTEXT2, "Start date", wxPoint(10, 40), wxSize(200, 13),
                                   wxST_NO_AUTORESIZE, "ID_STATICTEXT2");
    StaticText3 = new wxStaticText(this, ID_STATICTEXT3, "Trigger date", wxPoint(248, 40),
                                   wxSize(240, 13), wxST_NO_AUTORESIZE, "ID_STATICTEXT3");
    StaticText4 = new wxStaticText(this, ID_STATICTEXT4, "Message:", wxPoint(10, 67), wxDefaultSize, 0,
                                   "ID_STATICTEXT4");

    const wxFont bold = UiFont(10, wxFONTWEIGHT_BOLD);
    for (wxStaticText* label : {StaticText1, StaticText2, StaticText3, StaticText4})
        label->SetFont(bold);

    Bind(wxEVT_BUTTON, &ShowMessageFrame::OnButton1Click, this, ID_BUTTON1);

    SetContent();
    SetFocus();
    Raise();
}

ShowMessageFrame::~ShowMessageFrame() = default;

void ShowMessageFrame::SetContent()
{
    SetTitle(T(221));
    Button1->SetLabel(T(43));
    StaticText4->SetLabel(T(203) + ":");
    // The caption is sized to its text in its bold font (its best size
    // still knows only the font it was created with).
    StaticText4->SetSize(StaticText4->GetTextExtent(StaticText4->GetLabel()));
}

void ShowMessageFrame::MessageToShow(const wxString& info, const wxString& msg,
                                     const std::string& startDate, const std::string& endDate)
{
    StaticText1->SetLabel(T(50) + (info.empty() ? wxString(": -") : ": " + info));
    StaticText2->SetLabel(T(101) + ": " + Widen(startDate));
    StaticText3->SetLabel(T(102) + ": " + Widen(endDate));
    // Each line keeps at least its own width and grows to show its whole text
    // in this font on one line (a longer description runs to the edge).
    const struct {
        wxStaticText* label;
        int width;
    } lines[] = {{StaticText1, 478}, {StaticText2, 200}, {StaticText3, 240}};
    for (const auto& l : lines) {
        const wxSize text = l.label->GetTextExtent(l.label->GetLabel());
        l.label->SetSize(std::max(l.width, text.x), std::max(13, text.y));
    }
    messageText->SetValue(msg);
}

void ShowMessageFrame::OnButton1Click(wxCommandEvent&)
{
    Close();
}
