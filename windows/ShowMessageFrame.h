#ifndef VELMORA_WINDOWS_SHOWMESSAGEFRAME_H
#define VELMORA_WINDOWS_SHOWMESSAGEFRAME_H

#include <string>
#include <wx/frame.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// The alarm message window a fired timer opens: its description, start and
// trigger moments and its message. Read-only; one window per fired timer,
// destroyed by its Close button or its close box.
class ShowMessageFrame : public wxFrame
{
public:
    // Position and size are taken for the usual signature only: the window
    // always gets the default position and its fixed client size.
    ShowMessageFrame(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~ShowMessageFrame() override;

    // The fixed texts in the current language.
    void SetContent();
    // Fills the window for one fired timer.
    void MessageToShow(const wxString& info, const wxString& msg, const std::string& startDate,
                       const std::string& endDate);

    void OnButton1Click(wxCommandEvent& event);

    wxButton* Button1 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxStaticText* StaticText2 = nullptr;
    wxStaticText* StaticText3 = nullptr;
    wxStaticText* StaticText4 = nullptr;
    wxTextCtrl* messageText = nullptr;

    static const long ID_BUTTON1, ID_STATICTEXT1, ID_STATICTEXT2, ID_STATICTEXT3, ID_STATICTEXT4,
        ID_TEXTCTRL1;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
