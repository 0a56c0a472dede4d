#ifndef VELMORA_WINDOWS_SHOWINFO_H
#define VELMORA_WINDOWS_SHOWINFO_H

#include <wx/frame.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// The command report window: what a fired timer's command lines wrote and
// returned. Read-only; destroyed by its Close button or its close box.
class ShowInfo : public wxFrame
{
public:
    // Position and size are taken for the usual signature only.
    ShowInfo(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
    ~ShowInfo() override;

    // The texts in the current language and the report, replacing what the
    // box held.
    void SetContent(const wxString& mainContent);

    void OnButton1Click(wxCommandEvent& event);

    wxButton* Button1 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;

    static const long ID_BUTTON1, ID_STATICTEXT1, ID_TEXTCTRL1;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
