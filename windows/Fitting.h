#ifndef VELMORA_WINDOWS_FITTING_H
#define VELMORA_WINDOWS_FITTING_H

#include <initializer_list>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// The windows give every control a fixed place, made for smaller controls
// than GTK's and for text of the classic size. Where the desktop's text is
// larger (its "Large text" setting scales every point size) a text may not
// fit its place any more; since the places cannot grow, the text is made
// smaller instead, as little as it takes.

// The room `text` takes in `font` drawn in `window`, as GTK's labels measure
// it, rounded up to whole pixels so that a text given that room is never cut.
wxSize TextSize(const wxWindow* window, const wxString& text, const wxFont& font);

// `font`, made smaller where needed (never larger), so that each of `texts`
// fits `room` when drawn in `window`.
wxFont FontToFit(const wxWindow* window, const wxFont& font, const std::vector<wxString>& texts,
                 const wxSize& room);

// The controls' style, for the whole screen; the controls take it by class:
// "velmora-tool" (the main window's tool buttons), "velmora-text" (text
// buttons), "velmora-check" (check boxes and radio buttons), "velmora-compact"
// (the editor's spinners, tabs, check boxes, radio buttons and choices).
// Added once, by the first fitting if not before; best before the first
// window is built, since every widget already there is styled again.
void AddControlStyles();
// Gives `control` the style class `name` of the controls' style.
void AddStyleClass(wxWindow* control, const char* name);

// Fits the controls of `top`, and of its panels and notebook pages, into
// their places:
// - text buttons draw their frames 2 pixels inside their places, so that
//   two buttons placed side by side keep a gap between their frames (GTK
//   draws a frame to the edge of its place); their padding leaves their
//   texts the room they had;
// - check boxes and radio buttons take no padding above and below their
//   captions, which GTK would otherwise want on top of the layouts' heights;
// - where the text of a button, check box, radio button or fixed-size label
//   still does not fit, a group box's caption the room above its first
//   control, or the notebook tabs the notebook's width, that text is drawn
//   in a smaller font (the size the window gave it is kept, so a shorter
//   text later gets it back).
// Call it whenever the window's texts have been set.
void FitControlsToPlaces(wxWindow* top);
// The same for `controls` alone, in a window that fits its other texts
// itself.
void FitControlsToPlaces(std::initializer_list<wxWindow*> controls);

// Moves `caption` up or down (not sideways) so that its text stands on the
// line of the text of `box`, which stands beside it.
void CentreOnLineOf(wxWindow* caption, const wxWindow* box);

#endif
