#include "windows/Fitting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/fontutil.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace
{
const double kSmallestPoints = 5.0;
const double kPointsStep = 0.25;

// The largest size of the steps of kPointsStep from kSmallestPoints up to
// (not including) `points` at which `fits` holds, kSmallestPoints when
// none does: first `guess`, then a bisection between the sizes known to fit
// and known not to. Texts grow with their size, though not quite in
// proportion to it.
double LargestFitting(double points, double guess, const std::function<bool(double)>& fits)
{
    // Sizes as steps above the smallest: `low` fits (or is the smallest),
    // `high` does not.
    auto size = [](long step) { return kSmallestPoints + step * kPointsStep; };
    long low = 0;
    long high = std::max(0L, std::lround(std::ceil((points - kSmallestPoints) / kPointsStep)));
    const long first = std::lround(std::floor((guess - kSmallestPoints) / kPointsStep));
    if (first > low && first < high) {
        if (fits(size(first)))
            low = first;
        else
            high = first;
    }
    while (high - low > 1) {
        const long middle = low + (high - low) / 2;
        if (fits(size(middle)))
            low = middle;
        else
            high = middle;
    }
    return size(low);
}
}  // namespace

wxSize TextSize(const wxWindow* window, const wxString& text, const wxFont& font)
{
#ifdef __WXGTK3__
    PangoLayout* layout = gtk_widget_create_pango_layout(window->GetHandle(), nullptr);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    pango_layout_set_text(layout, text.utf8_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return wxSize(PANGO_PIXELS_CEIL(logical.width), PANGO_PIXELS_CEIL(logical.height));
#else
    wxSize all;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        int w = 0, h = 0;
        window->GetTextExtent(line.empty() ? wxString("Ag") : line, &w, &h, nullptr, nullptr, &font);
        all.x = std::max(all.x, line.empty() ? 0 : w);
        all.y += h;
    }
    return all;
#endif
}

wxFont FontToFit(const wxWindow* window, const wxFont& font, const std::vector<wxString>& texts,
                 const wxSize& room)
{
    // The largest share of the room any text takes.
    auto share = [&](const wxFont& f) {
        double most = 0;
        for (const wxString& text : texts) {
            const wxSize s = TextSize(window, text, f);
            most = std::max({most, s.x / std::max(1.0, room.x * 1.0), s.y / std::max(1.0, room.y * 1.0)});
        }
        return most;
    };
    const double first = share(font);
    if (first <= 1)
        return font;
    wxFont fitted = font;
    const double points = LargestFitting(font.GetFractionalPointSize(), font.GetFractionalPointSize() / first,
                                         [&](double size) {
                                             fitted.SetFractionalPointSize(size);
                                             return share(fitted) <= 1;
                                         });
    fitted.SetFractionalPointSize(points);
    return fitted;
}

#ifdef __WXGTK3__
namespace
{
const char* const kDesignFontKey = "velmora-design-font";
// Set on a control while it shows a font other than its design font.
const char* const kRefittedKey = "velmora-refitted";

GtkWidget* FindLabel(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                auto* found = static_cast<GtkWidget**>(data);
                if (!*found)
                    *found = FindLabel(child);
            },
            &found);
    return found;
}

// The font the window gave `control`, before any fitting made it smaller.
wxFont DesignFont(wxWindow* control)
{
    GObject* widget = G_OBJECT(control->GetHandle());
    auto* design = static_cast<wxFont*>(g_object_get_data(widget, kDesignFontKey));
    if (!design) {
        // The font the control's style gives it, which holds the control's
        // own font when it has one. (wx would answer for a control without
        // one by styling the control afresh, state by state.)
        GtkStyleContext* style = gtk_widget_get_style_context(control->GetHandle());
        wxNativeFontInfo info;
        gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT,
                              &info.description, nullptr);
        design = new wxFont(info.description ? wxFont(info) : control->GetFont());
        g_object_set_data_full(widget, kDesignFontKey, design,
                               [](gpointer font) { delete static_cast<wxFont*>(font); });
    }
    return *design;
}

int Vertical(const GtkBorder& b)
{
    return b.top + b.bottom;
}

int Horizontal(const GtkBorder& b)
{
    return b.left + b.right;
}

// The room `control` leaves the text of `label` (one of its widgets): its
// place less what GTK draws beside the text (padding, border, margin and a
// check box's or radio button's mark) and above and below it.
wxSize RoomForText(wxWindow* control, GtkWidget* label)
{
    GtkWidget* widget = control->GetHandle();
    const wxSize place = control->GetSize();
    if (label == widget)
        return place;
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder margin, border, padding;
    gtk_style_context_get_margin(style, state, &margin);
    gtk_style_context_get_border(style, state, &border);
    gtk_style_context_get_padding(style, state, &padding);
    int beside = Horizontal(margin) + Horizontal(border) + Horizontal(padding);
    if (!GTK_IS_BUTTON(widget) || GTK_IS_TOGGLE_BUTTON(widget)) {
        // A check box's mark: what the control wants beside its text. (Not
        // for a button, whose size GTK may not have measured again since
        // its style changed.)
        GtkRequisition whole, own;
        gtk_widget_get_preferred_size(widget, nullptr, &whole);
        gtk_widget_get_preferred_size(label, nullptr, &own);
        beside = whole.width - own.width;
    }
    return wxSize(place.x - beside, place.y - Vertical(margin) - Vertical(border) - Vertical(padding));
}

void FitText(wxWindow* control, GtkWidget* label, wxSize room)
{
    const wxString text = wxControl::RemoveMnemonics(control->GetLabel());
    if (!label || text.empty())
        return;
    const wxFont design = DesignFont(control);
    const wxFont fitted = FontToFit(control, design, {text}, room);
    // A text that fits gets the design font itself back. A control that has
    // shown nothing else keeps its font then, without it being looked up
    // again: a control that has no font of its own gets it from the
    // toolkit's style, and two fonts of one size are compared by measuring
    // both.
    const bool refitted = !fitted.IsSameAs(design);
    GObject* widget = G_OBJECT(control->GetHandle());
    if (!refitted && !g_object_get_data(widget, kRefittedKey))
        return;
    control->SetFont(fitted);
    g_object_set_data(widget, kRefittedKey, GINT_TO_POINTER(refitted));
}

// A group box's caption: within the box's width, and above the first
// control inside the box.
void FitGroupCaption(wxStaticBox* box)
{
    GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(box->GetHandle()));
    if (!label)
        return;
    const wxRect place = box->GetRect();
    wxSize room = RoomForText(box, label);
    for (wxWindow* sibling : box->GetParent()->GetChildren()) {
        const wxRect r = sibling->GetRect();
        if (sibling != box && sibling->IsShown() && place.Contains(r))
            room.y = std::min(room.y, r.y - place.y);
    }
    FitText(box, label, room);
}

// The notebook's tabs all within its width, so that none scrolls out of
// view: their captions are made smaller together.
void FitTabs(wxNotebook* notebook)
{
    GtkNotebook* book = GTK_NOTEBOOK(notebook->GetHandle());
    std::vector<GtkLabel*> labels;
    for (int i = 0; i < gtk_notebook_get_n_pages(book); ++i) {
        GtkWidget* tab = gtk_notebook_get_tab_label(book, gtk_notebook_get_nth_page(book, i));
        if (GtkWidget* label = tab ? FindLabel(tab) : nullptr)
            labels.push_back(GTK_LABEL(label));
    }
    // The width all the tabs take side by side: the notebook's own when it
    // does not scroll them.
    auto tabsWidth = [book] {
        const bool scrollable = gtk_notebook_get_scrollable(book);
        gtk_notebook_set_scrollable(book, FALSE);
        int natural = 0;
        gtk_widget_get_preferred_width(GTK_WIDGET(book), nullptr, &natural);
        gtk_notebook_set_scrollable(book, scrollable);
        return natural;
    };
    auto setPoints = [&labels](double points) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (points > 0)
            pango_attr_list_insert(attributes, pango_attr_size_new(static_cast<int>(points * PANGO_SCALE)));
        for (GtkLabel* label : labels)
            gtk_label_set_attributes(label, attributes);
        pango_attr_list_unref(attributes);
    };
    setPoints(0);  // the notebook's own font
    const int room = notebook->GetSize().x;
    const int natural = tabsWidth();
    if (natural <= room)
        return;
    const double points = notebook->GetFont().GetFractionalPointSize();
    const double fitted = LargestFitting(points, points * room / natural, [&](double size) {
        setPoints(size);
        return tabsWidth() <= room;
    });
    setPoints(fitted);
}

bool IsTextButton(wxWindow* w)
{
    return dynamic_cast<wxButton*>(w) && !dynamic_cast<wxBitmapButton*>(w);
}

bool IsCheck(wxWindow* w)
{
    return dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w);
}

void FitChildren(wxWindow* parent);

void FitControl(wxWindow* control)
{
    if (control->IsTopLevel() || !control->GetHandle())
        return;
    AddControlStyles();
    GtkWidget* widget = control->GetHandle();
    if (IsTextButton(control) || IsCheck(control)) {
        AddStyleClass(control, IsCheck(control) ? "velmora-check" : "velmora-text");
        GtkWidget* label = FindLabel(widget);
        FitText(control, label, RoomForText(control, label));
    } else if (dynamic_cast<wxStaticText*>(control) && control->HasFlag(wxST_NO_AUTORESIZE)) {
        FitText(control, widget, control->GetSize());
    } else if (dynamic_cast<wxStaticText*>(control)) {
        // A label sized to its text fits its text; a neighbour's size it was
        // given goes back to its own, to be given again where still needed.
        if (g_object_get_data(G_OBJECT(widget), kRefittedKey)) {
            control->SetFont(DesignFont(control));
            g_object_set_data(G_OBJECT(widget), kRefittedKey, GINT_TO_POINTER(0));
        }
    } else if (auto* box = dynamic_cast<wxStaticBox*>(control)) {
        FitGroupCaption(box);
    } else if (auto* notebook = dynamic_cast<wxNotebook*>(control)) {
        FitTabs(notebook);
        FitChildren(notebook);
    } else if (dynamic_cast<wxPanel*>(control)) {
        FitChildren(control);
    }
}

// Whether `control` shows a text that a neighbour's size may be given to:
// the controls FitControl fits, and labels that size themselves to their
// texts.
bool IsNeighbourText(wxWindow* control)
{
    return IsTextButton(control) || IsCheck(control) || dynamic_cast<wxStaticText*>(control);
}

// Gives each of `group` the smallest size any of them was fitted to, where
// it is larger: neighbours' texts in two sizes look like a mistake.
void ShareSmallestSize(const std::vector<wxWindow*>& group)
{
    double points = 0;
    for (wxWindow* control : group) {
        const double own = control->GetFont().GetFractionalPointSize();
        points = points > 0 ? std::min(points, own) : own;
    }
    for (wxWindow* control : group) {
        if (control->GetFont().GetFractionalPointSize() <= points)
            continue;
        wxFont smaller = DesignFont(control);
        smaller.SetFractionalPointSize(points);
        control->SetFont(smaller);
        // So that the next fitting gives it its own size back.
        g_object_set_data(G_OBJECT(control->GetHandle()), kRefittedKey, GINT_TO_POINTER(1));
    }
}

// Neighbours show their texts in one size, the smallest any of them had to
// take:
// - group boxes side by side (their tops on one line), whose captions in two
//   sizes would not stand on one line;
// - buttons, check boxes, radio buttons and labels of one design size
//   that stand in one column (their left edges on one line) or one row
//   (their tops on one line), and the neighbours of those.
void MatchNeighbours(wxWindow* parent)
{
    std::vector<wxStaticBox*> boxes;
    std::vector<wxWindow*> texts;
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            boxes.push_back(box);
        else if (IsNeighbourText(child) && child->GetHandle())
            texts.push_back(child);
    }
    for (wxStaticBox* box : boxes) {
        std::vector<wxWindow*> row;
        for (wxStaticBox* other : boxes)
            if (other->GetPosition().y == box->GetPosition().y)
                row.push_back(other);
        ShareSmallestSize(row);
    }
    // The texts' groups: each text joins the group of every neighbour.
    std::vector<size_t> group(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        group[i] = i;
    auto root = [&group](size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const wxPoint a = texts[i]->GetPosition(), b = texts[j]->GetPosition();
            if ((a.x == b.x || a.y == b.y) &&
                DesignFont(texts[i]).GetFractionalPointSize() == DesignFont(texts[j]).GetFractionalPointSize())
                group[root(j)] = root(i);
        }
    for (size_t i = 0; i < texts.size(); ++i) {
        if (root(i) != i)
            continue;
        std::vector<wxWindow*> members;
        for (size_t j = 0; j < texts.size(); ++j)
            if (root(j) == i)
                members.push_back(texts[j]);
        if (members.size() > 1)
            ShareSmallestSize(members);
    }
}

void FitChildren(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        FitControl(child);
    MatchNeighbours(parent);
}
}  // namespace

void AddControlStyles()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    // - tool buttons (the main window's, 40 x 40, 41 pixels apart): frames
    //   drawn 2 pixels inside their places at the left and right, so that
    //   neighbours show a gap of 5 pixels; what is left, less the theme's
    //   border and a padding of 1 pixel, holds a 32 x 32 picture;
    // - text buttons: frames 2 pixels inside their places at the left and
    //   right, so that neighbours placed edge to edge show a gap of 4
    //   pixels; a smaller padding leaves the text the width it had and room
    //   for larger text in the layouts' low buttons;
    // - check boxes and radio buttons: GTK's padding above and below the
    //   caption would make them taller than the layouts' 20 pixels with
    //   larger text.
    // Text buttons and check boxes take their new padding at once: the
    // theme's transition would have it change over a fraction of a second,
    // and a text fitted meanwhile was fitted to a room that was still
    // growing, smaller than its neighbour's fitted later.
    const char* const css =
        "button.velmora-tool { margin: 0 2px; padding: 1px; min-width: 0; min-height: 0; }\n"
        "button.velmora-text { margin: 0 2px; padding: 1px 6px; transition: none; }\n"
        "checkbutton.velmora-check, radiobutton.velmora-check { padding-top: 0; padding-bottom: 0; transition: none; }\n"
        // The editor's compact controls (AddStyleClass "velmora-compact"):
        // GTK's spin buttons and check boxes want more room than the layout
        // gives them (the +/- buttons vanish and GTK complains); the spin
        // buttons' -/+ icons are drawn smaller and their buttons narrower
        // than GTK's own, which would leave the digits of a 50 pixel spinner
        // a dozen pixels. GTK's notebook tabs are much taller than the
        // layout's, which would leave the pages too short for their lowest
        // controls. Its choice is taller than the layout's too: with less
        // padding in its button it shows its text whole in the layout's
        // height, also with larger text.
        "spinbutton.velmora-compact, spinbutton.velmora-compact * { min-height: 0; min-width: 0; padding: 0; }\n"
        "spinbutton.velmora-compact entry { padding-left: 2px; }\n"
        "spinbutton.velmora-compact button { border-width: 0 0 0 1px; margin: 0 -3px; -gtk-icon-transform: scale(0.6); }\n"
        "checkbutton.velmora-compact { padding: 0; margin: 0; }\n"
        "checkbutton.velmora-compact check { margin: 0 4px 0 0; min-height: 13px; min-width: 13px; }\n"
        "radiobutton.velmora-compact { padding: 0; margin: 0; }\n"
        "radiobutton.velmora-compact radio { margin: 0 4px 0 0; }\n"
        "notebook.velmora-compact tab { min-height: 0; padding: 3px 10px; }\n"
        "combobox.velmora-compact button { padding-top: 1px; padding-bottom: 1px; min-height: 0; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void AddStyleClass(wxWindow* control, const char* name)
{
    AddControlStyles();
    if (control->GetHandle())
        gtk_style_context_add_class(gtk_widget_get_style_context(control->GetHandle()), name);
}

void FitControlsToPlaces(wxWindow* top)
{
    FitChildren(top);
}

void FitControlsToPlaces(std::initializer_list<wxWindow*> controls)
{
    for (wxWindow* control : controls)
        FitControl(control);
}

#else
void AddControlStyles() {}
void FitControlsToPlaces(wxWindow*) {}
void FitControlsToPlaces(std::initializer_list<wxWindow*>) {}
#endif

void CentreOnLineOf(wxWindow* caption, const wxWindow* box)
{
    caption->Move(caption->GetPosition().x,
                  box->GetPosition().y + (box->GetSize().y - caption->GetSize().y) / 2);
}
