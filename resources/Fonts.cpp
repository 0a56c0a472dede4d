/*
 * Uses a wanted font face when installed, else Liberation Sans, for every program font.
 */
#include "resources/Fonts.h"

#include <wx/fontenum.h>

bool FaceInstalled(const wxString& face)
{
    return wxFontEnumerator::IsValidFacename(face);
}

wxString FaceFor(const wxString& wanted)
{
    if (FaceInstalled(wanted))
        return wanted;
    // Any missing face falls back here, not only Arial or Tahoma.
    return "Liberation Sans";
}

wxFont UiFont(int points, wxFontWeight weight, wxFontStyle style, const wxString& face)
{
    return wxFont(points, wxFONTFAMILY_SWISS, style, weight, false, FaceFor(face));
}
