/*
 * Finds PNG images built into the executable by name and turns them into bitmaps or icons, and
 * draws the forward chevron pixel by pixel with antialiasing.
 */
#include "resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <wx/settings.h>
#include <wx/image.h>
#include <wx/mstream.h>

wxBitmap LoadResourceBitmap(const wxString& name)
{
    // A linear scan that stops at the entry with a null name; the first entry of that name wins.
    for (const EmbeddedImage* img = kEmbeddedImages; img->name; ++img) {
        if (name == img->name) {
            // The PNG handler is registered on first use, only if not already present.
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
    // An unknown name leaves the icon default-constructed and invalid.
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
    // t places the foot of the perpendicular along the segment; clamping it to 0..1 measures to
    // the nearer endpoint beyond the ends.
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
}  // namespace

wxBitmap ForwardArrowBitmap()
{
    const int size = 16;
    const double halfWidth = 1.0;
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    wxImage img(size, size);
    img.SetAlpha();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Coverage from the distance of the pixel's centre to the
            // stroke: a one-pixel ramp gives smooth edges.
            const double px = x + 0.5, py = y + 0.5;
            // The chevron is two strokes meeting at its tip (11, 8).
            const double d = std::min(SegmentDistance(px, py, 5.5, 2.5, 11, 8),
                                      SegmentDistance(px, py, 11, 8, 5.5, 13.5));
            // A pixel centre on the stroke (d = 0) gives 1.5, clamped to 1; d = 1 gives 0.5, alpha
            // 128; d of 1.5 or more gives 0.
            const double cover = std::clamp(halfWidth + 0.5 - d, 0.0, 1.0);
            img.SetRGB(x, y, ink.Red(), ink.Green(), ink.Blue());
            img.SetAlpha(x, y, static_cast<unsigned char>(std::lround(255 * cover)));
        }
    }
    return wxBitmap(img);
}
