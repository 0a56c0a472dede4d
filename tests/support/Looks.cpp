/*
 * Captures what the screen shows under a window, measures how far its drawing stands out from its
 * commonest colour, and switches the GTK theme and a user style sheet for a test. ScreenPixels
 * reads the root window, so the copy includes anything lying over the window at that place.
 * ThemeForTest saves the theme name and dark preference when constructed and puts them back, with
 * no user sheet, when destroyed; Set in between may be called any number of times.
 */
#include "support/Looks.h"

#include <algorithm>
#include <map>

#include <wx/window.h>

#include "windows/Colours.h"

wxImage ScreenPixels(wxWindow* w)
{
    const wxRect r = w->GetScreenRect();
    wxImage img(r.width, r.height);
    // Reading the root window rather than the window's own gives the pixels as composed on the
    // screen. On failure the blank image of the right size comes back.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.x, r.y, r.width, r.height);
    if (!shot)
        return img;
    const int n = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* px = gdk_pixbuf_read_pixels(shot);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Rows may be padded, so the offset uses the row stride; with an alpha channel n is 4
            // and the fourth byte is skipped.
            const guchar* p = px + y * stride + x * n;
            img.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(shot);
    return img;
}

double DrawnContrast(const wxImage& img)
{
    std::map<unsigned long, int> counts;
    const unsigned char* p = img.GetData();
    const int n = img.GetWidth() * img.GetHeight();
    for (int i = 0; i < n; ++i, p += 3)
        ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
    if (counts.empty())
        return 1;
    // On a tie, max_element keeps the first largest count, which is the smallest key in map order.
    const unsigned long most =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const wxColour back((most >> 16) & 0xff, (most >> 8) & 0xff, most & 0xff);
    // Starting at 1 keeps the result at least 1 whatever ContrastRatio gives.
    double best = 1;
    for (const auto& c : counts)
        best = std::max(best, ContrastRatio(back, wxColour((c.first >> 16) & 0xff, (c.first >> 8) & 0xff,
                                                           c.first & 0xff)));
    return best;
}

ThemeForTest::ThemeForTest()
{
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &name_, "gtk-application-prefer-dark-theme",
                 &dark_, nullptr);
}

ThemeForTest::~ThemeForTest()
{
    // The empty sheet makes Set drop the user provider without adding another.
    Set(name_, dark_, "");
    g_free(name_);
}

void ThemeForTest::Set(const char* name, gboolean dark, const char* userCss)
{
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-theme-name", name, "gtk-application-prefer-dark-theme", dark, nullptr);
    // Only one user sheet is on the screen at a time: the earlier one goes before the new one is
    // added.
    if (user_) {
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(user_));
        g_clear_object(&user_);
    }
    if (*userCss) {
        user_ = gtk_css_provider_new();
        gtk_css_provider_load_from_data(user_, userCss, -1, nullptr);
        // User priority puts the sheet above the theme's own rules.
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(user_),
                                                  GTK_STYLE_PROVIDER_PRIORITY_USER);
    }
}
