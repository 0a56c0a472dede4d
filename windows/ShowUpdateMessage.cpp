#include "windows/ShowUpdateMessage.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>

#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "platform/Platform.h"
#include "resources/Fonts.h"
#include "resources/Resources.h"
#include "windows/Colours.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"
#include "windows/UpdateCheck.h"

const long ShowUpdateMessage::ID_BUTTON1 = wxNewId();
const long ShowUpdateMessage::ID_BUTTON2 = wxNewId();
const long ShowUpdateMessage::ID_CHECKBOX1 = wxNewId();
const long ShowUpdateMessage::ID_HTMLWINDOW1 = wxNewId();

wxBEGIN_EVENT_TABLE(ShowUpdateMessage, wxFrame)
wxEND_EVENT_TABLE()

namespace
{
// A button too narrow for its text grows to show it whole; the one beside
// it moves along, keeping the gap between them. They grow no further than
// `rightEdge`: a text that does not fit then is drawn smaller
// (FitControlsToPlaces).
void FitButtonsToTheirTexts(wxButton* left, wxButton* right, int rightEdge)
{
    const wxRect was = left->GetRect();
    const int rightWas = right->GetSize().x;
    const int gap = right->GetPosition().x - was.GetRight() - 1;
    left->InvalidateBestSize();
    right->InvalidateBestSize();
    int leftWidth = std::max(was.width, left->GetBestSize().x);
    int rightWidth = std::max(rightWas, right->GetBestSize().x);
    // Too wide together: the one grown more gives way first, neither below
    // its own width.
    const int room = rightEdge - was.x - gap;
    while (leftWidth + rightWidth > room && (leftWidth > was.width || rightWidth > rightWas)) {
        if (leftWidth - was.width >= rightWidth - rightWas)
            --leftWidth;
        else
            --rightWidth;
    }
    left->SetSize(leftWidth, was.height);
    right->SetSize(rightWidth, right->GetSize().y);
    right->Move(left->GetRect().GetRight() + 1 + gap, right->GetPosition().y);
}

// The notice page comes from the network: it may show its text and markup,
// but nothing it names is ever loaded, and its links only reach the opener
// of web addresses.
class NoticePageView : public wxHtmlWindow
{
public:
    NoticePageView(ShowUpdateMessage* notice, wxWindowID id, const wxPoint& pos, const wxSize& size)
        : wxHtmlWindow(notice, id, pos, size, wxHW_SCROLLBAR_AUTO, "ID_HTMLWINDOW1"), notice_(notice)
    {
    }

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType, const wxString&, wxString*) const override
    {
        return wxHTML_BLOCK;
    }
    void OnLinkClicked(const wxHtmlLinkInfo& link) override
    {
        // As the toolkit does: a link is followed on the left button's release.
        const wxMouseEvent* e = link.GetEvent();
        if (!e || e->LeftUp())
            notice_->OpenInternetLink(Narrow(link.GetHref()));
    }

private:
    ShowUpdateMessage* notice_;
};
}  // namespace

ShowUpdateMessage::ShowUpdateMessage(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    // Unlike the other small windows this one keeps the usual frame: it can
    // be resized and maximised (its controls stay where they are).
    Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "id");
    SetClientSize(419, 262);
    UseThemeBackground(this);
    // The font of the other small windows, whose metrics the layout was made
    // for: in the desktop's font the buttons' texts do not fit.
    SetFont(UiFont(9));

    HtmlWindow1 = new NoticePageView(this, ID_HTMLWINDOW1, wxPoint(8, 16), wxSize(400, 168));
    KeepScrollBarsShown(HtmlWindow1);
    CheckBox1 = new wxCheckBox(this, ID_CHECKBOX1, wxEmptyString, wxPoint(16, 192), wxSize(384, 20), 0,
                               wxDefaultValidator, "ID_CHECKBOX1");
    CheckBox1->SetValue(false);
    // The labels come with SetUpdateData; these only give the buttons their
    // usual height.
    Button1 = new wxButton(this, ID_BUTTON1, "Download", wxPoint(56, 225), wxSize(150, -1), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    Button2 = new wxButton(this, ID_BUTTON2, "Not now", wxPoint(215, 225), wxSize(150, -1), 0,
                           wxDefaultValidator, "ID_BUTTON2");
    KeepMarginBelow(this, Button1);

    Bind(wxEVT_CHECKBOX, &ShowUpdateMessage::OnCheckBox1Click, this, ID_CHECKBOX1);
    Bind(wxEVT_BUTTON, &ShowUpdateMessage::OnButton1Click, this, ID_BUTTON1);
    Bind(wxEVT_BUTTON, &ShowUpdateMessage::OnButton2Click, this, ID_BUTTON2);
    SetIcon(LoadResourceIcon("logo"));
}

ShowUpdateMessage::~ShowUpdateMessage() = default;

void ShowUpdateMessage::OpenInternetLink(const std::string& url)
{
    if (IsWebAddress(url))
        platform::P().OpenUrl(url);
}

void ShowUpdateMessage::SetUpdateData(const std::string& url_content, const std::string& link_download,
                                      const std::string& new_version_name, const wxString& page)
{
    urlContentInfo = url_content;
    downloadLink = link_download;
    newVersionName = new_version_name;

    SetTitle(T(190));
    HtmlWindow1->SetPage(page != "ERR" ? page : T(191));
    CheckBox1->SetLabel(T(192));
    Button1->SetLabel(T(193));
    Button2->SetLabel(T(194));
    // The buttons end no further right than the page above them.
    FitButtonsToTheirTexts(Button1, Button2, HtmlWindow1->GetRect().GetRight() + 1);
    FitControlsToPlaces(this);
}

void ShowUpdateMessage::OnButton1Click(wxCommandEvent&)
{
    // The box is not looked at: whoever downloads keeps the check on.
    OpenInternetLink(downloadLink);
    Destroy();
}

void ShowUpdateMessage::OnButton2Click(wxCommandEvent&)
{
    if (CheckBox1->IsChecked()) {
        if (auto* main = dynamic_cast<VelmoraFrame*>(GetParent())) {
            main->ChangeCheckForUpdatesState(false);
            main->WriteSettingToFile();
        }
    }
    Destroy();
}

void ShowUpdateMessage::OnCheckBox1Click(wxCommandEvent&) {}
