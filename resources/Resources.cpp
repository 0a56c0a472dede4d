#include "resources/Resources.h"

#include <cstring>
#include <wx/image.h>
#include <wx/mstream.h>

wxBitmap LoadResourceBitmap(const wxString& name)
{
    for (const EmbeddedImage* img = kEmbeddedImages; img->name; ++img) {
        if (name == img->name) {
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            return wxBitmap::NewFromPNGData(img->data, img->size);
        }
    }
    return wxBitmap();
}

wxIcon LoadResourceIcon(const wxString& name)
{
    wxIcon icon;
    wxBitmap bmp = LoadResourceBitmap(name);
    if (bmp.IsOk())
        icon.CopyFromBitmap(bmp);
    return icon;
}
