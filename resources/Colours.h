#ifndef VELMORA_RESOURCES_COLOURS_H
#define VELMORA_RESOURCES_COLOURS_H

#include <functional>

#include <wx/colour.h>

class wxWindow;

// Contrast ratio of two colours as the accessibility guidelines define it
// (1 to 21).
double ContrastRatio(const wxColour& a, const wxColour& b);

// Gives `window` the system's "3D light" colour as its background, now and
// again whenever the desktop changes its theme; `renew` then also runs, for
// the colours the window gave its controls from the theme. (A colour set
// once would stay that of the theme the window was built in: a light
// background behind the dark theme's light texts.)
void UseThemeBackground(wxWindow* window, const std::function<void()>& renew = {});

#endif
