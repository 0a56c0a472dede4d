#include "mainwindow/ToolButton.h"

#include <algorithm>
#include <cmath>
#include <wx/image.h>

#include <gtk/gtk.h>

namespace
{
// A tool button's picture as drawn, and the room it was fitted to.
struct ToolPicture
{
    wxBitmapButton* button;
    wxBitmap picture;
    wxSize room;
};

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
    auto* button = new wxBitmapButton(parent, id, picture, pos, size, style, wxDefaultValidator, name);
    GtkWidget* widget = button->GetHandle();
    AddToolButtonStyle();
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "velmora-tool");
    auto* tool = new ToolPicture{button, picture, picture.GetSize()};
    g_signal_connect_data(widget, "size-allocate", G_CALLBACK(OnToolAllocated), tool,
                          [](gpointer data, GClosure*) { delete static_cast<ToolPicture*>(data); },
                          GConnectFlags(0));
    return button;
}

void AddToolButtonStyle()
{
    // The tool buttons' padding: what a 32 x 32 picture leaves of 40 x 40,
    // less the theme's border.
    static bool added = false;
    if (added)
        return;
    added = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button.velmora-tool { padding: 2px; min-width: 0; min-height: 0; }", -1,
                                    nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}
