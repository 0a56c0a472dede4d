#ifndef VELMORA_WINDOWS_ABOUTAPPFRAME_H
#define VELMORA_WINDOWS_ABOUTAPPFRAME_H

#include <wx/frame.h>

class wxHtmlWindow;

// The About window: one HTML page about the program, in the language current
// when the window is built. No buttons; the close box closes it.
class AboutAppFrame : public wxFrame
{
public:
    // Position and size are taken for the usual signature only.
    AboutAppFrame(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    ~AboutAppFrame() override;

    // Title and page from the text table.
    void SetContent();

    wxHtmlWindow* HtmlWindow1 = nullptr;

    static const long ID_HTMLWINDOW1;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
