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

#endif
