#ifndef VELMORA_RESOURCES_FONTS_H
#define VELMORA_RESOURCES_FONTS_H

#include <wx/font.h>
#include <wx/string.h>

// The face to use for `wanted`: itself when installed, else a stand-in with
// the same metrics ("Arial" and "Tahoma" become Liberation Sans).
wxString FaceFor(const wxString& wanted);
bool FaceInstalled(const wxString& face);

// A sans-serif font of the program's windows. The layouts were made for the
// classic dialog face, so where no face is named its metric twin is used
// rather than the desktop's (often much wider) one.
wxFont UiFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL,
              wxFontStyle style = wxFONTSTYLE_NORMAL, const wxString& face = "Arial");

#endif
