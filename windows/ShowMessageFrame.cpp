#include "windows/ShowMessageFrame.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "mainwindow/TextWrap.h"
#include "model/global.h"
#include "resources/Fonts.h"
#include "windows/Colours.h"
#include "windows/Fitting.h"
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
    ReadableLinks(messageText);
    Button1 = new wxButton(this, ID_BUTTON1, "Close", wxPoint(185, 268), wxSize(128, 35), 0,
                           wxDefaultValidator, "ID_BUTTON1");
    // The description line is as wide as the window allows; the two date
    // lines grow with their text.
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

namespace
{
// The width the description may take: the window's, less its margins.
const int kDescriptionWidth = 478, kDescriptionTop = 13;
// The layout below the description, for a description of one line.
const int kLinesTop = 40, kCaptionTop = 67, kMessageTop = 90, kButtonTop = 268, kClientHeight = 308;
// The room kept between the description and the date lines, and between
// the two date lines.
const int kGapBelowDescription = 10, kDateGap = 8;

// `text` broken into lines no wider than `width` in `label`'s font: at
// blanks where it can, inside a word that is wider by itself. Its own line
// breaks stay. At most `maxLines` lines: when there is more, the last one
// ends with an ellipsis.
wxString WrapToWidth(wxStaticText* label, const wxString& text, int width, int maxLines)
{
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    wxArrayString lines;
    wxString line;
    // False once the lines are all there may be.
    auto finish = [&]() {
        lines.Add(line);
        line.clear();
        return static_cast<int>(lines.size()) < maxLines;
    };
    bool cut = false;
    // Only as much text is measured at once as one line could hold (a
    // character is at least a pixel wide): a width of millions of pixels is
    // beyond what the toolkit measures right.
    const size_t probe = static_cast<size_t>(width) + 1;
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    bool firstParagraph = true;
    while (!cut && paragraphs.HasMoreTokens()) {
        const wxString paragraph = paragraphs.GetNextToken();
        if (!firstParagraph && !finish()) {
            cut = true;
            break;
        }
        firstParagraph = false;
        wxStringTokenizer words(paragraph, " ", wxTOKEN_RET_EMPTY_ALL);
        while (!cut && words.HasMoreTokens()) {
            wxString word = words.GetNextToken();
            const wxString joined = line.empty() ? word : line + " " + word;
            if (joined.length() <= probe && label->GetTextExtent(joined).x <= width) {
                line = joined;
                continue;
            }
            if (!line.empty() && !finish()) {
                cut = true;
                break;
            }
            // A word wider than the line is cut where it reaches the edge.
            size_t from = 0;
            while (word.length() - from > 1 && label->GetTextExtent(word.Mid(from, probe)).x > width) {
                size_t fit = 1;
                while (from + fit < word.length() &&
                       label->GetTextExtent(word.Mid(from, fit + 1)).x <= width)
                    ++fit;
                line = word.Mid(from, fit);
                from += fit;
                if (!finish()) {
                    cut = true;
                    break;
                }
            }
            if (!cut)
                line = word.Mid(from);
        }
    }
    if (!cut) {
        lines.Add(line);
    } else {
        // The last line shown says that more follows.
        wxString& last = lines.Last();
        while (!last.empty() && label->GetTextExtent(last + ellipsis).x > width)
            last.RemoveLast();
        last += ellipsis;
    }
    return wxJoin(lines, '\n', '\0');
}
}  // namespace

void ShowMessageFrame::MessageToShow(const wxString& info, const wxString& msg,
                                     const std::string& startDate, const std::string& endDate)
{
    // The description wraps within the window's width; the rest of the
    // window moves down under it and the window grows by as much.
    // It grows no taller than the screen leaves room for: a longer one stops
    // at its last line that fits.
    // (Before the window is shown its frame may not be known yet: a title
    // bar's height is kept for it.)
    const int frame = std::max(GetSize().y - GetClientSize().y, 40);
    const int room = wxDisplay(this).GetClientArea().height - frame - kClientHeight - kDescriptionTop - 1 +
                     kLinesTop - kGapBelowDescription;
    const int lineHeight = StaticText1->GetTextExtent("Ag").y;
    StaticText1->SetLabel(WrapToWidth(StaticText1,
                                      T(50) + (info.empty() ? wxString(": -") : ": " + info),
                                      kDescriptionWidth, std::max(1, room / std::max(1, lineHeight))));
    StaticText2->SetLabel(T(101) + ": " + Widen(startDate));
    StaticText3->SetLabel(T(102) + ": " + Widen(endDate));
    // The two date lines share their line: with the desktop's larger text
    // both are drawn small enough that the first ends before the second and
    // the second within the window's margin. (Their height is free.)
    const int start = StaticText2->GetPosition().x, trigger = StaticText3->GetPosition().x;
    wxFont dates = FontToFit(StaticText2, StaticText2->GetFont(), {StaticText2->GetLabel()},
                             wxSize(trigger - kDateGap - start, kClientHeight));
    dates = FontToFit(StaticText3, dates, {StaticText3->GetLabel()},
                      wxSize(StaticText1->GetPosition().x + kDescriptionWidth - trigger, kClientHeight));
    StaticText2->SetFont(dates);
    StaticText3->SetFont(dates);
    const wxSize description = StaticText1->GetTextExtent(StaticText1->GetLabel());
    StaticText1->SetSize(kDescriptionWidth, std::max(13, description.y));
    const int dy = std::max(0, StaticText1->GetRect().GetBottom() + 1 + kGapBelowDescription - kLinesTop);

    // The date lines keep at least their own width and grow to show their
    // whole text in this font on one line.
    const struct {
        wxStaticText* label;
        int width;
    } lines[] = {{StaticText2, 200}, {StaticText3, 240}};
    for (const auto& l : lines) {
        const wxSize text = l.label->GetTextExtent(l.label->GetLabel());
        l.label->SetSize(l.label->GetPosition().x, kLinesTop + dy, std::max(l.width, text.x),
                         std::max(13, text.y));
    }
    StaticText4->Move(StaticText4->GetPosition().x, kCaptionTop + dy);
    messageText->Move(messageText->GetPosition().x, kMessageTop + dy);
    Button1->Move(Button1->GetPosition().x, kButtonTop + dy);
    SetClientSize(GetClientSize().x, kClientHeight + dy);
    messageText->SetValue(msg);
}

void ShowMessageFrame::OnButton1Click(wxCommandEvent&)
{
    Close();
}
