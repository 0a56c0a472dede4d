#include "resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <wx/settings.h>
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

namespace
{
// Distance from point p to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
}  // namespace

wxBitmap ForwardArrowBitmap()
{
    const int size = 16;
    const int samples = 4;  // per pixel and axis, for smooth edges
    const double halfWidth = 1.0;
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    wxImage img(size, size);
    img.SetAlpha();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
                    const double d = std::min(SegmentDistance(px, py, 5.5, 2.5, 11, 8),
                                              SegmentDistance(px, py, 11, 8, 5.5, 13.5));
                    if (d <= halfWidth)
                        ++inside;
                }
            }
            img.SetRGB(x, y, ink.Red(), ink.Green(), ink.Blue());
            img.SetAlpha(x, y, static_cast<unsigned char>(255 * inside / (samples * samples)));
        }
    }
    return wxBitmap(img);
}
