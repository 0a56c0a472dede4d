#ifndef VELMORA_WINDOWS_SECONDARYFRAME_H
#define VELMORA_WINDOWS_SECONDARYFRAME_H

#include <wx/frame.h>

// The frame every small window of the program shares: caption, system menu,
// minimise and close boxes, no resizing, a fixed client size, the 3D light
// background, the program's icon and the classic dialog font.
void CreateSecondaryFrame(wxFrame* frame, wxWindow* parent, wxWindowID id, const wxSize& client,
                          const wxString& name);

// GTK's buttons are taller than the layouts' ones: the frame grows
// downwards, when it must, to keep a visible margin below `lowest`.
void KeepMarginBelow(wxFrame* frame, wxWindow* lowest);

// Keeps `scrolled`'s scroll bars beside its content whenever the content is
// longer than the view. GTK's overlay bars show only while the user scrolls,
// so nothing tells that there is more below.
void KeepScrollBarsShown(wxWindow* scrolled);

#endif
