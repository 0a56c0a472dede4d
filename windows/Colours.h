#ifndef VELMORA_WINDOWS_COLOURS_H
#define VELMORA_WINDOWS_COLOURS_H

#include <functional>

#include <wx/colour.h>

class wxTextCtrl;
class wxWindow;

// Contrast ratio of two colours as the accessibility guidelines define it
// (1 to 21).
double ContrastRatio(const wxColour& a, const wxColour& b);

// `wanted`, or where it would not stand out from `back` by `ratio`, the
// same colour mixed with white (on a dark background) or black (on a light
// one) just enough that it does.
wxColour ReadableOn(const wxColour& wanted, const wxColour& back, double ratio);

// The contrast the program's own text colours keep with their background:
// well above the 4.5:1 that small text needs, since the thin strokes of a
// small text are drawn softened and reach only part of their colour.
const double kTextContrast = 6.0;

// Gives `window` the system's "3D light" colour as its background, now and
// again whenever the desktop changes its theme; `renew` then also runs, for
// the colours the window gave its controls from the theme. (A colour set
// once would stay that of the theme the window was built in: a light
// background behind the dark theme's light texts.)
void UseThemeBackground(wxWindow* window, const std::function<void()>& renew = {});

// The web addresses that `box` (a text box detecting them) shows: in the
// theme's link colour, made readable on the box's background, now and again
// whenever the desktop changes its theme. (The toolkit draws them in a fixed
// blue, which a dark background swallows.)
void ReadableLinks(wxTextCtrl* box);

#endif
