#include "windows/SecondaryFrame.h"

#include <wx/settings.h>

#include "resources/Fonts.h"
#include "resources/Resources.h"

void CreateSecondaryFrame(wxFrame* frame, wxWindow* parent, wxWindowID id, const wxSize& client,
                          const wxString& name)
{
    frame->Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX, name);
    frame->SetClientSize(client);
    frame->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    frame->SetIcon(LoadResourceIcon("logo"));
    // Controls take the classic dialog font's metrics the layouts were made for.
    frame->SetFont(UiFont(9));
}
