#ifndef VELMORA_WINDOWS_SHOWUPDATEMESSAGE_H
#define VELMORA_WINDOWS_SHOWUPDATEMESSAGE_H

#include <string>
#include <wx/frame.h>

class wxButton;
class wxCheckBox;
class wxHtmlWindow;

// The update notice window: a page from the update server about the newer
// version, Download (opens its address) and Not now, which with the box
// ticked turns the update check off for the next starts.
class ShowUpdateMessage : public wxFrame
{
public:
    // Position and size are taken for the usual signature only.
    ShowUpdateMessage(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~ShowUpdateMessage() override;

    // Remembers the offer and fills the window in the current language.
    // `page` is the notice page fetched from `url_content` followed by the
    // language number and ".html" as rebuilt for the view (NoticePageOrErr),
    // or "ERR" for the short notice. The page
    // shows its text and markup only: it loads nothing (no pictures, no
    // other pages, no files), and a click on a link opens it only when it is
    // an http or https address.
    void SetUpdateData(const std::string& url_content, const std::string& link_download,
                       const std::string& new_version_name, const wxString& page);
    // Hands `url` to the desktop's opener when it is an http or https
    // address; anything else is left alone.
    void OpenInternetLink(const std::string& url);

    void OnButton1Click(wxCommandEvent& event);    // Download
    void OnButton2Click(wxCommandEvent& event);    // Not now
    void OnCheckBox1Click(wxCommandEvent& event);  // read only by Not now

    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxCheckBox* CheckBox1 = nullptr;
    wxHtmlWindow* HtmlWindow1 = nullptr;

    static const long ID_BUTTON1, ID_BUTTON2, ID_CHECKBOX1, ID_HTMLWINDOW1;

private:
    // The offer this window shows (one window per run, so kept with it).
    std::string urlContentInfo;
    std::string downloadLink;
    std::string newVersionName;

    wxDECLARE_EVENT_TABLE();
};

#endif
