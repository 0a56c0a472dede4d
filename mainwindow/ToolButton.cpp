#include "mainwindow/ToolButton.h"

#include <algorithm>
#include <cmath>
#include <wx/image.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include "windows/Colours.h"
#include "windows/Fitting.h"

namespace
{
// A tool button's picture as drawn, and the room it was fitted to.
struct ToolPicture
{
    wxBitmapButton* button;
    wxBitmap drawn;    // as it was drawn
    wxBitmap picture;  // as it shows on the theme's buttons
    wxSize room;
};

// The least contrast between a picture's colours and a dark button's face:
// a little above the 3:1 that lets a shape be told from its background, as
// the theme draws its buttons in shades around its face colour.
const double kShapeContrast = 3.5;

// `picture` as it shows on a button of the colour `face`. The pictures are
// drawn for light buttons, from which every shape stands out. On a dark
// button their dark colours (outlines, the gear's grey, deep reds and
// blues) would vanish: each of these is mixed with white just enough to
// stand out from the face, so that the pictures keep their shapes and hues.
wxBitmap PictureOn(const wxBitmap& picture, const wxColour& face)
{
    if (ContrastRatio(face, *wxWHITE) < ContrastRatio(face, *wxBLACK))
        return picture;
    wxImage img = picture.ConvertToImage();
    unsigned char* rgb = img.GetData();
    for (int i = 0; i < img.GetWidth() * img.GetHeight(); ++i, rgb += 3) {
        const wxColour shown = ReadableOn(wxColour(rgb[0], rgb[1], rgb[2]), face, kShapeContrast);
        rgb[0] = shown.Red();
        rgb[1] = shown.Green();
        rgb[2] = shown.Blue();
    }
    return wxBitmap(img);
}

wxColour ButtonFace()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

// The picture at its size when the room holds it, else scaled down to the
// room, keeping its proportions.
wxBitmap FittedPicture(const wxBitmap& picture, const wxSize& room)
{
    const wxSize size = picture.GetSize();
    if (size.x <= room.x && size.y <= room.y)
        return picture;
    const double scale = std::min(double(room.x) / size.x, double(room.y) / size.y);
    const int w = std::max(1, int(std::floor(size.x * scale)));
    const int h = std::max(1, int(std::floor(size.y * scale)));
    return wxBitmap(picture.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_HIGH));
}

// Once GTK has placed the picture, the room it got is known: a theme that
// leaves less room than before (or more again) gets the picture refitted,
// after the layout pass, where a new picture may ask for a new one.
void OnToolAllocated(GtkWidget* button, GdkRectangle*, gpointer data)
{
    auto* tool = static_cast<ToolPicture*>(data);
    GtkWidget* image = gtk_bin_get_child(GTK_BIN(button));
    if (!image)
        return;
    GtkAllocation content;
    gtk_widget_get_allocation(image, &content);
    const wxSize room(content.width, content.height);
    if (room == tool->room || room.x <= 1 || room.y <= 1)
        return;
    tool->room = room;
    tool->button->CallAfter([tool, room] {
        if (tool->room != room)
            return;
        const wxBitmap fitted = FittedPicture(tool->picture, room);
        if (fitted.GetSize() != tool->button->GetBitmapLabel().GetSize())
            tool->button->SetBitmapLabel(fitted);
    });
}
}  // namespace

wxBitmapButton* MakeToolButton(wxWindow* parent, long id, const wxBitmap& picture, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    const wxBitmap shown = PictureOn(picture, ButtonFace());
    auto* button = new wxBitmapButton(parent, id, shown, pos, size, style, wxDefaultValidator, name);
    GtkWidget* widget = button->GetHandle();
    AddControlStyles();
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "velmora-tool");
    auto* tool = new ToolPicture{button, picture, shown, picture.GetSize()};
    g_signal_connect_data(widget, "size-allocate", G_CALLBACK(OnToolAllocated), tool,
                          [](gpointer data, GClosure*) { delete static_cast<ToolPicture*>(data); },
                          GConnectFlags(0));
    // Another theme: the picture for its buttons, fitted to the room it had.
    button->Bind(wxEVT_SYS_COLOUR_CHANGED, [tool](wxSysColourChangedEvent& event) {
        tool->picture = PictureOn(tool->drawn, ButtonFace());
        tool->button->SetBitmapLabel(FittedPicture(tool->picture, tool->room));
        event.Skip();
    });
    return button;
}
