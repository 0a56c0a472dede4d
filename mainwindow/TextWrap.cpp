#include "mainwindow/TextWrap.h"

#include <cstring>
#include <string>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace
{
const size_t kLongRun = 1000;
// Past this many characters the box does not wrap at all: wrapping a
// paragraph of a megabyte, even between words, took over a second.
const size_t kLongText = 100000;

// Whether `text` holds a run of more than kLongRun characters without a
// blank, line break or tab.
template <class Chars>
bool HasLongRun(const Chars& text)
{
    size_t run = 0;
    for (auto c : text) {
        run = (c == ' ' || c == '\n' || c == '\t') ? 0 : run + 1;
        if (run > kLongRun)
            return true;
    }
    return false;
}

void SetWrap(GtkTextView* view, GtkWrapMode mode)
{
    if (gtk_text_view_get_wrap_mode(view) != mode)
        gtk_text_view_set_wrap_mode(view, mode);
}

void OnInsertText(GtkTextBuffer*, GtkTextIter*, gchar* text, gint length, gpointer view)
{
    // Before the text goes in, and so before it is laid out. Counted in
    // bytes here: near the limit, the check after the change decides.
    const std::string inserted(text, length < 0 ? strlen(text) : static_cast<size_t>(length));
    if (inserted.size() > kLongText)
        SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
    else if (HasLongRun(inserted))
        SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
}

}  // namespace

void KeepWrappingCheap(wxTextCtrl* box)
{
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
    const GtkWrapMode usual = gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(view));
    g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "insert-text", G_CALLBACK(OnInsertText), view);
    // After every change: a run may also grow a character at a time, or go.
    // The buffer keeps its length, so a text too long to wrap is told
    // without reading it; only a shorter one is read and gone through.
    box->Bind(wxEVT_TEXT, [box, view, usual](wxCommandEvent& event) {
        event.Skip();
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
        if (static_cast<size_t>(gtk_text_buffer_get_char_count(buffer)) > kLongText) {
            SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
            return;
        }
        SetWrap(GTK_TEXT_VIEW(view), HasLongRun(box->GetValue()) ? GTK_WRAP_WORD : usual);
    });
}

