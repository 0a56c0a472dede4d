#ifndef VELMORA_MAINWINDOW_TEXTWRAP_H
#define VELMORA_MAINWINDOW_TEXTWRAP_H

class wxTextCtrl;
class wxString;

#include <cstddef>

// A multi-line box breaks a word too long for its line between any two
// characters. Doing so costs a time that grows with the square of the word's
// length (a run of 100 KB without a blank took minutes to lay out), so while
// the box's text holds a run longer than a few lines' worth, the box wraps
// between words only, and such a run stays on one line that the box clips.
// A text of more than a hundred thousand characters is not wrapped at all:
// even between words, wrapping a megabyte costs over a second. Its lines stay
// whole, clipped by the box, and the box scrolls to the caret.
// Ordinary text keeps wrapping as the box was made to.
void KeepWrappingCheap(wxTextCtrl* box);

// How many bytes of text the boxes' wrap handlers have read through so far:
// what their checks cost, told apart from the toolkit's own work.
size_t WrapBytesRead();

// Whether the multi-line `box` holds `text`, found without reading the box's
// text back into the program's own form (of a text of a megabyte, a copy
// four times its size).
bool BoxHolds(wxTextCtrl* box, const wxString& text);

#endif
