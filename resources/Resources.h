#ifndef VELMORA_RESOURCES_RESOURCES_H
#define VELMORA_RESOURCES_RESOURCES_H

#include <cstddef>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// A PNG image built into the executable.
struct EmbeddedImage
{
    const char* name;
    const unsigned char* data;
    size_t size;
};
extern const EmbeddedImage kEmbeddedImages[];  // ends with a null name

// The picture named `name` ("logo", "btnalarma", ...); an invalid bitmap when
// there is none by that name.
wxBitmap LoadResourceBitmap(const wxString& name);
wxIcon LoadResourceIcon(const wxString& name);

// The toolkit's "go forward" picture at button size (16 x 16): the desktop
// theme's right-pointing chevron in the button text colour, drawn here
// rather than looked up in the icon theme (which costs more than the rest of
// the window's start-up).
wxBitmap ForwardArrowBitmap();

#endif
