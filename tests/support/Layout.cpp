#include "support/Layout.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace
{
struct Text
{
    std::string text;
    GdkRectangle place;  // where its text is drawn, in the window's coordinates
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
        texts.push_back({text, place});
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
