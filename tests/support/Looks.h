#ifndef VELMORA_TESTS_LOOKS_H
#define VELMORA_TESTS_LOOKS_H

#include <gtk/gtk.h>
#include <wx/image.h>

class wxWindow;

// The pixels the screen shows at `w`'s place.
wxImage ScreenPixels(wxWindow* w);

// How well what is drawn in `img` stands out from its background (the
// colour most of its pixels have): the contrast ratio between that colour and
// the pixel that differs most from it (the core of a glyph or a line). 1 for
// a picture of one colour.
double DrawnContrast(const wxImage& img);

// The toolkit's theme, and a style sheet of the user's on top of it, for the
// time of a test. Setting a theme is what the desktop does when the user
// picks another one: the toolkit tells the open windows.
class ThemeForTest
{
public:
    ThemeForTest();
    ~ThemeForTest();
    void Set(const char* name, gboolean dark, const char* userCss = "");

private:
    gchar* name_ = nullptr;
    gboolean dark_ = FALSE;
    GtkCssProvider* user_ = nullptr;
};

#endif
