#include "support/Layout.h"

#include <algorithm>
#include <cstdio>

#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace
{
struct Text
{
    std::string text;
    GdkRectangle place;  // where its text is drawn, in the window's coordinates
    GtkWidget* label;
};

void CollectLabels(GtkWidget* w, std::vector<GtkWidget*>* labels)
{
    if (!gtk_widget_get_mapped(w))
        return;
    if (GTK_IS_LABEL(w)) {
        labels->push_back(w);
        return;
    }
    if (GTK_IS_CONTAINER(w))
        gtk_container_forall(
            GTK_CONTAINER(w),
            [](GtkWidget* child, gpointer data) {
                CollectLabels(child, static_cast<std::vector<GtkWidget*>*>(data));
            },
            labels);
}

std::string Quoted(const std::string& text)
{
    std::string one = text;
    std::replace(one.begin(), one.end(), '\n', '|');
    return "\"" + one + "\"";
}

std::string Size(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

bool Overlap(const GdkRectangle& a, const GdkRectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The room a label's text needs, given the width it got (a wrapping label
// may take more lines instead of more width).
void Needs(GtkWidget* label, int allocatedWidth, int* w, int* h)
{
    GtkRequisition min, nat;
    gtk_widget_get_preferred_size(label, &min, &nat);
    if (gtk_label_get_line_wrap(GTK_LABEL(label))) {
        int minH = 0, natH = 0;
        gtk_widget_get_preferred_height_for_width(label, allocatedWidth, &minH, &natH);
        *w = min.width;
        *h = minH;
    } else {
        *w = nat.width;
        *h = nat.height;
    }
}

std::vector<Text> Measure(wxTopLevelWindow* window, std::vector<std::string>* faults)
{
    GtkWidget* top = window->GetHandle();
    std::vector<GtkWidget*> labels;
    CollectLabels(top, &labels);
    std::vector<Text> texts;
    for (GtkWidget* label : labels) {
        const std::string text = gtk_label_get_text(GTK_LABEL(label));
        if (text.find_first_not_of(" \t\n") == std::string::npos)
            continue;
        GtkAllocation got;
        gtk_widget_get_allocation(label, &got);
        int needW = 0, needH = 0;
        Needs(label, got.width, &needW, &needH);
        if (got.width < needW || got.height < needH)
            faults->push_back(Quoted(text) + " has " + Size(got.width, got.height) + ", needs " +
                              Size(needW, needH));

        int x = 0, y = 0;
        gtk_widget_translate_coordinates(label, top, 0, 0, &x, &y);
        float xalign = 0, yalign = 0;
        g_object_get(G_OBJECT(label), "xalign", &xalign, "yalign", &yalign, nullptr);
        const int w = std::min(got.width, needW), h = std::min(got.height, needH);
        GdkRectangle place = {x + static_cast<int>((got.width - w) * xalign),
                              y + static_cast<int>((got.height - h) * yalign), w, h};

        // Every box around the text (and the window itself) shows it whole.
        for (GtkWidget* box = gtk_widget_get_parent(label); box; box = gtk_widget_get_parent(box)) {
            GtkAllocation a;
            gtk_widget_get_allocation(box, &a);
            int bx = 0, by = 0;
            if (box == top) {
                a.x = a.y = 0;
            } else {
                gtk_widget_translate_coordinates(box, top, 0, 0, &bx, &by);
                a.x = bx;
                a.y = by;
            }
            GdkRectangle inside;
            if (!gdk_rectangle_intersect(&place, &a, &inside) || inside.width < place.width ||
                inside.height < place.height) {
                faults->push_back(Quoted(text) + " runs out of its " + G_OBJECT_TYPE_NAME(box) +
                                  " (text at " + std::to_string(place.x) + "," +
                                  std::to_string(place.y) + " " + Size(place.width, place.height) +
                                  ", box at " + std::to_string(a.x) + "," + std::to_string(a.y) +
                                  " " + Size(a.width, a.height) + ")");
                break;
            }
        }
        texts.push_back({text, place, label});
    }
    return texts;
}
}  // namespace

std::vector<std::string> TextFaults(wxTopLevelWindow* window)
{
    std::vector<std::string> faults;
    const std::vector<Text> texts = Measure(window, &faults);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i].place, texts[j].place))
                faults.push_back(Quoted(texts[i].text) + " overlaps " + Quoted(texts[j].text));
    return faults;
}

namespace
{
// A control of the window as GTK lays it out.
struct Control
{
    wxWindow* window;
    GtkWidget* widget;
    GdkRectangle place;  // its allocation, in the window's coordinates
    GdkRectangle frame;  // what is drawn of it: the allocation less its CSS margin
};

GdkRectangle PlaceIn(GtkWidget* widget, GtkWidget* top)
{
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    return {x, y, a.width, a.height};
}

Control Describe(wxWindow* w, GtkWidget* top)
{
    GtkWidget* widget = w->GetHandle();
    Control c{w, widget, PlaceIn(widget, top), {}};
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder m;
    gtk_style_context_get_margin(style, gtk_style_context_get_state(style), &m);
    c.frame = {c.place.x + m.left, c.place.y + m.top, c.place.width - m.left - m.right,
               c.place.height - m.top - m.bottom};
    return c;
}

std::string Name(const Control& c)
{
    std::string name = c.window->GetName().ToStdString();
    const wxString label = c.window->GetLabel();
    if (!label.empty())
        name += " " + Quoted(label.utf8_str().data());
    return name;
}

std::string At(const GdkRectangle& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + Size(r.width, r.height);
}

// The size of the font a label is drawn in.
std::string Points(GtkWidget* label)
{
    const PangoFontDescription* font = pango_context_get_font_description(gtk_widget_get_pango_context(label));
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", pango_font_description_get_size(font) / double(PANGO_SCALE));
    return text;
}

// A button with a text or a picture.
bool IsButton(wxWindow* w)
{
    return dynamic_cast<wxButton*>(w) != nullptr;
}

// Shown controls in groups of siblings: the window's own, then those of each
// panel and notebook page.
void CollectControls(wxWindow* parent, GtkWidget* top, std::vector<std::vector<Control>>* groups)
{
    std::vector<Control> group;
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->GetHandle())
            continue;
        group.push_back(Describe(child, top));
        if (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxBookCtrlBase*>(child))
            CollectControls(child, top, groups);
    }
    groups->push_back(group);
}

// The faults of a notebook's tabs: each one is to be shown whole.
void TabFaults(const Control& c, GtkWidget* top, std::vector<std::string>* faults)
{
    if (!GTK_IS_NOTEBOOK(c.widget))
        return;
    GtkNotebook* notebook = GTK_NOTEBOOK(c.widget);
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        GtkWidget* label = tab;
        while (label && GTK_IS_BOX(label)) {  // a picture may stand beside the text
            GList* children = gtk_container_get_children(GTK_CONTAINER(label));
            GList* last = g_list_last(children);
            label = last ? GTK_WIDGET(last->data) : nullptr;
            g_list_free(children);
        }
        const std::string text = label && GTK_IS_LABEL(label) ? Quoted(gtk_label_get_text(GTK_LABEL(label)))
                                                              : std::to_string(i);
        GdkRectangle inside;
        const GdkRectangle place = tab ? PlaceIn(tab, top) : GdkRectangle{0, 0, 0, 0};
        if (!tab || !gtk_widget_get_mapped(tab) || !gdk_rectangle_intersect(&place, &c.place, &inside) ||
            inside.width < place.width)
            faults->push_back("the notebook's tab " + text + " is out of view");
    }
}
// The text a choice shows in its button: GTK draws it in a cell view, which
// clips what does not fit its height (the descenders first).
void FindCellViews(GtkWidget* w, std::vector<GtkWidget*>* views)
{
    if (!gtk_widget_get_mapped(w))
        return;
    if (GTK_IS_CELL_VIEW(w))
        views->push_back(w);
    else if (GTK_IS_CONTAINER(w))
        gtk_container_forall(
            GTK_CONTAINER(w),
            [](GtkWidget* child, gpointer data) {
                FindCellViews(child, static_cast<std::vector<GtkWidget*>*>(data));
            },
            views);
}

void ChoiceFaults(const Control& c, std::vector<std::string>* faults)
{
    if (!dynamic_cast<wxChoice*>(c.window))
        return;
    std::vector<GtkWidget*> views;
    FindCellViews(c.widget, &views);
    for (GtkWidget* view : views) {
        GtkAllocation got;
        gtk_widget_get_allocation(view, &got);
        int minH = 0, natH = 0;
        gtk_widget_get_preferred_height_for_width(view, got.width, &minH, &natH);
        if (got.height < minH)
            faults->push_back(Name(c) + "'s text has " + std::to_string(got.height) + " px of height, needs " +
                              std::to_string(minH));
    }
}

// The texts a grid draws itself: each column label within its column, and
// each cell's one line within its cell, but for the last column, whose
// long texts end in an ellipsis.
void GridFaults(const Control& c, std::vector<std::string>* faults)
{
    auto* grid = dynamic_cast<wxGrid*>(c.window);
    if (!grid)
        return;
    // Where the grid draws them: a label's text 3 pixels after its column's
    // left edge (a border of 2 pixels and 1 more), the column's line on its
    // last pixel, and a line at the top and bottom; cells 2 pixels from their
    // left edge. A label keeps as much room before the line at its right as
    // it has at its left, or it reads as touching the line.
    const int labelMargin = 3, cellMargin = 2;
    const wxFont labelFont = grid->GetLabelFont(), cellFont = grid->GetDefaultCellFont();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const int width = grid->GetColSize(col);
        int w = 0, h = 0;
        const wxString label = grid->GetColLabelValue(col);
        grid->GetTextExtent(label, &w, &h, nullptr, nullptr, &labelFont);
        if (labelMargin + w + labelMargin > width - 1 || h + 2 > grid->GetColLabelSize())
            faults->push_back("the grid's column label " + Quoted(label.utf8_str().data()) + " needs " +
                              Size(w, h) + " in " + Size(width, grid->GetColLabelSize()));
        if (col == grid->GetNumberCols() - 1)
            continue;
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            const wxString cell = grid->GetCellValue(row, col);
            grid->GetTextExtent(cell, &w, &h, nullptr, nullptr, &cellFont);
            if (w + 2 * cellMargin > width || h > grid->GetRowSize(row))
                faults->push_back("the grid's cell " + Quoted(cell.utf8_str().data()) + " needs " +
                                  Size(w, h) + " in " + Size(width, grid->GetRowSize(row)));
        }
    }
}
}  // namespace

std::vector<std::string> ControlFaults(wxTopLevelWindow* window)
{
    std::vector<std::string> faults;
    GtkWidget* top = window->GetHandle();
    std::vector<std::vector<Control>> groups;
    CollectControls(window, top, &groups);
    const GdkRectangle client = PlaceIn(window->m_wxwindow, top);

    std::vector<Control> covering;  // the controls a text may not lie under
    for (const std::vector<Control>& group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            const Control& c = group[i];
            const bool label = dynamic_cast<wxStaticText*>(c.window) != nullptr;
            const bool box = dynamic_cast<wxStaticBox*>(c.window) != nullptr;
            TabFaults(c, top, &faults);
            GridFaults(c, &faults);
            ChoiceFaults(c, &faults);
            if (label)
                continue;  // its text is checked by itself
            GdkRectangle inside;
            if (!gdk_rectangle_intersect(&c.frame, &client, &inside) || inside.width < c.frame.width ||
                inside.height < c.frame.height)
                faults.push_back(Name(c) + " at " + At(c.frame) + " reaches out of the window's " +
                                 At(client));
            if (box)
                continue;  // it holds its neighbours
            covering.push_back(c);
            for (size_t j = i + 1; j < group.size(); ++j) {
                const Control& d = group[j];
                if (dynamic_cast<wxStaticText*>(d.window) || dynamic_cast<wxStaticBox*>(d.window))
                    continue;
                if (Overlap(c.frame, d.frame)) {
                    faults.push_back(Name(c) + " at " + At(c.frame) + " overlaps " + Name(d) + " at " +
                                     At(d.frame));
                    continue;
                }
                if (!IsButton(c.window) || !IsButton(d.window))
                    continue;
                // Side by side or one above the other: the gap between the
                // frames as drawn.
                const GdkRectangle& a = c.frame;
                const GdkRectangle& b = d.frame;
                int gap = -1;
                if (a.y < b.y + b.height && b.y < a.y + a.height)
                    gap = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
                else if (a.x < b.x + b.width && b.x < a.x + a.width)
                    gap = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
                if (gap >= 0 && gap < kButtonGap)
                    faults.push_back(Name(c) + " and " + Name(d) + " stand " + std::to_string(gap) +
                                     " px apart");
            }
        }
    }

    // Group boxes side by side: their captions stand on one line, in one
    // size.
    for (const std::vector<Control>& group : groups)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j) {
                const Control& c = group[i];
                const Control& d = group[j];
                if (!GTK_IS_FRAME(c.widget) || !GTK_IS_FRAME(d.widget) || c.frame.y != d.frame.y)
                    continue;
                GtkWidget* a = gtk_frame_get_label_widget(GTK_FRAME(c.widget));
                GtkWidget* b = gtk_frame_get_label_widget(GTK_FRAME(d.widget));
                if (!a || !b)
                    continue;
                if (Points(a) != Points(b))
                    faults.push_back(Name(c) + " and " + Name(d) + " stand side by side with captions of " +
                                     Points(a) + " and " + Points(b) + " pt");
            }

    std::vector<std::string> unused;
    for (const Text& t : Measure(window, &unused)) {
        for (const Control& c : covering) {
            if (gtk_widget_is_ancestor(t.label, c.widget))
                continue;
            if (Overlap(t.place, c.frame))
                faults.push_back(Quoted(t.text) + " at " + At(t.place) + " lies under " + Name(c) + " at " +
                                 At(c.frame));
            // A caption beside a one-line box reads on the line of the box's
            // text, which the box centres in its frame.
            const bool box = dynamic_cast<wxChoice*>(c.window) || dynamic_cast<wxSpinCtrl*>(c.window) ||
                             (dynamic_cast<wxTextCtrl*>(c.window) && !c.window->HasFlag(wxTE_MULTILINE));
            const GdkRectangle& p = t.place;
            const GdkRectangle& f = c.frame;
            const int apart = std::max(f.x - (p.x + p.width), p.x - (f.x + f.width));
            const int middle = p.x + p.width / 2;
            const bool beside = apart <= 16 && (middle < f.x || middle > f.x + f.width);
            if (box && beside && p.y < f.y + f.height && f.y < p.y + p.height) {
                const int off = (2 * p.y + p.height) - (2 * f.y + f.height);  // in half pixels
                if (off < -2 || off > 2)
                    faults.push_back(Quoted(t.text) + " at " + At(p) + " stands off the line of " + Name(c) +
                                     " at " + At(f));
            }
        }
    }
    return faults;
}

bool SaveShot(wxTopLevelWindow* window, const std::string& path)
{
    window->Raise();
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    if (!gdk)
        return false;
    // The frame as the window manager draws it around the window.
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), frame.x, frame.y,
                                                 frame.width, frame.height);
    if (!shot)
        return false;
    const bool saved = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
    return saved;
}
