#include "mainwindow/TextWrap.h"

#include <cstring>
#include <wx/string.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace
{
const size_t kLongRun = 1000;
// Past this many characters the box does not wrap at all: wrapping a
// paragraph of a megabyte, even between words, took over a second.
const size_t kLongText = 100000;

size_t bytesRead = 0;

// Whether the UTF-8 text of `size` bytes at `text` holds a run of more than
// kLongRun characters without a blank, line break or tab. With `bytes` each
// byte counts as a character.
bool HasLongRun(const char* text, size_t size, bool bytes)
{
    size_t run = 0;
    for (size_t i = 0; i < size; ++i) {
        ++bytesRead;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\n' || c == '\t')
            run = 0;
        else if (bytes || (c & 0xC0) != 0x80)  // not the rest of a character
            ++run;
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
    const size_t size = length < 0 ? strlen(text) : static_cast<size_t>(length);
    if (size > kLongText)
        SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
    else if (HasLongRun(text, size, true))
        SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
}

}  // namespace

void KeepWrappingCheap(wxTextCtrl* box)
{
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
    const GtkWrapMode usual = gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(view));
    // The box's own buffer, kept here: while the box is frozen the view shows
    // an empty stand-in, and a handler asking the view then would find no
    // text and put back the usual breaking between any two characters.
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    g_signal_connect(buffer, "insert-text", G_CALLBACK(OnInsertText), view);
    // After every change: a run may also grow a character at a time, or go.
    // The buffer keeps its length, so a text too long to wrap is told
    // without reading it; only a shorter one is read and gone through.
    box->Bind(wxEVT_TEXT, [view, buffer, usual](wxCommandEvent& event) {
        event.Skip();
        if (static_cast<size_t>(gtk_text_buffer_get_char_count(buffer)) > kLongText) {
            SetWrap(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
            return;
        }
        // Gone through as the buffer holds it, without making a copy of it
        // in the program's own form.
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
        const bool longRun = HasLongRun(text, strlen(text), false);
        g_free(text);
        SetWrap(GTK_TEXT_VIEW(view), longRun ? GTK_WRAP_WORD : usual);
    });
}

size_t WrapBytesRead()
{
    return bytesRead;
}

bool BoxHolds(wxTextCtrl* box, const wxString& text)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box->GetHandle()))));
    if (static_cast<size_t>(gtk_text_buffer_get_char_count(buffer)) != text.length())
        return false;
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* held = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    // Character by character, the buffer's UTF-8 against the text's own.
    bool same = true;
    const gchar* p = held;
    for (wxString::const_iterator it = text.begin(); same && it != text.end(); ++it, p = g_utf8_next_char(p))
        same = g_utf8_get_char(p) == static_cast<gunichar>(static_cast<wxUniChar>(*it).GetValue());
    g_free(held);
    return same;
}
