/*
 * Computes relative luminance and contrast ratio by the accessibility guidelines' formula, and
 * picks a text colour readable on a background by mixing it step by step toward white or black. It
 * also hooks the system-colour-changed event, so that backgrounds, and on GTK3 the link tag of
 * text boxes, are recomputed whenever the desktop theme changes.
 */
#include "windows/Colours.h"

#include <cmath>
#include <utility>

#include <wx/event.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace
{
double Luminance(const wxColour& c)
{
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        // Linearises an sRGB channel; below the 0.03928 threshold the curve is a straight line.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}
}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb)
        std::swap(la, lb);
    // The 0.05 offsets keep the ratio finite: white on black gives 1.05/0.05 = 21, and equal
    // colours give 1.
    return (la + 0.05) / (lb + 0.05);
}

wxColour ReadableOn(const wxColour& wanted, const wxColour& back, double ratio)
{
    if (ContrastRatio(wanted, back) >= ratio)
        return wanted;
    // Mixes toward whichever extreme stands out more from the background.
    const wxColour towards =
        ContrastRatio(*wxWHITE, back) >= ContrastRatio(*wxBLACK, back) ? *wxWHITE : *wxBLACK;
    const int steps = 32;
    wxColour mixed = towards;
    for (int i = 1; i <= steps; ++i) {
        auto mix = [i](unsigned char from, unsigned char to) {
            // At step i the colour lies i/32 of the way to the target; from 0 toward 255, step 16
            // gives lround(127.5) = 128. At step 32 it is the target itself, which is what is
            // returned when no step reaches the ratio.
            return static_cast<unsigned char>(std::lround(from + (to - from) * double(i) / steps));
        };
        mixed = wxColour(mix(wanted.Red(), towards.Red()), mix(wanted.Green(), towards.Green()),
                         mix(wanted.Blue(), towards.Blue()));
        if (ContrastRatio(mixed, back) >= ratio)
            break;
    }
    return mixed;
}

void UseThemeBackground(wxWindow* window, const std::function<void()>& renew)
{
    window->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    // The handler keeps its own copy of renew; Skip lets other handlers see the event too.
    window->Bind(wxEVT_SYS_COLOUR_CHANGED, [window, renew](wxSysColourChangedEvent& event) {
        window->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
        if (renew)
            renew();
        window->Refresh();
        event.Skip();
    });
}

namespace
{
void ColourLinks(wxTextCtrl* box)
{
#ifdef __WXGTK3__
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
    // Only a control whose GTK child is a text view has the tag table; otherwise nothing is
    // recoloured.
    if (!view || !GTK_IS_TEXT_VIEW(view))
        return;
    GtkTextTagTable* tags = gtk_text_buffer_get_tag_table(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)));
    GtkTextTag* link = gtk_text_tag_table_lookup(tags, "wxUrl");
    if (!link)
        return;
    const wxColour colour = ReadableOn(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT),
                                       box->GetBackgroundColour(), kTextContrast);
    // GTK takes the colour as an HTML-style "#rrggbb" string.
    g_object_set(link, "foreground", colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_str().data(), nullptr);
#else
    (void)box;
#endif
}
}  // namespace

void ReadableLinks(wxTextCtrl* box)
{
    ColourLinks(box);
    box->Bind(wxEVT_SYS_COLOUR_CHANGED, [box](wxSysColourChangedEvent& event) {
        ColourLinks(box);
        event.Skip();
    });
}
