/*
 * Computes the contrast ratio of two colours from their relative luminance, and keeps a window's
 * background following the system's "3D light" colour across theme changes.
 */
#include "resources/Colours.h"

#include <cmath>
#include <utility>

#include <wx/event.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace
{
double Luminance(const wxColour& c)
{
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        // Each 0–255 channel is linearised: low values scale linearly, the rest follow the 2.4
        // power curve, so black gives 0 and white 1.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}
}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    double la = Luminance(a), lb = Luminance(b);
    // Ordering the pair makes the ratio at least 1 whichever colour is passed first.
    if (la < lb)
        std::swap(la, lb);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (la + 0.05) / (lb + 0.05);
}

void UseThemeBackground(wxWindow* window, const std::function<void()>& renew)
{
    window->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    window->Bind(wxEVT_SYS_COLOUR_CHANGED, [window, renew](wxSysColourChangedEvent& event) {
        window->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
        if (renew)
            renew();
        window->Refresh();
        // Skipping lets other handlers of the window see the theme change too.
        event.Skip();
    });
}
