#include "windows/AboutAppFrame.h"

#include <wx/html/htmlwin.h>

#include "model/global.h"
#include "windows/SecondaryFrame.h"

const long AboutAppFrame::ID_HTMLWINDOW1 = wxNewId();

wxBEGIN_EVENT_TABLE(AboutAppFrame, wxFrame)
wxEND_EVENT_TABLE()

AboutAppFrame::AboutAppFrame(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    CreateSecondaryFrame(this, parent, id, wxSize(400, 272), "AboutAppFrame");

    // The frame's only child: the frame's own layout stretches it over the
    // whole client area, whatever place it is created at.
    HtmlWindow1 = new wxHtmlWindow(this, ID_HTMLWINDOW1, wxPoint(88, 72), wxDefaultSize,
                                   wxHW_SCROLLBAR_AUTO, "ID_HTMLWINDOW1");
    KeepScrollBarsShown(HtmlWindow1);
    Layout();

    SetContent();
}

AboutAppFrame::~AboutAppFrame() = default;

void AboutAppFrame::SetContent()
{
    SetTitle(T(180) + " " + T(0));
    HtmlWindow1->SetPage(T(181) + T(182) + T(183) + T(184));
}
