#ifndef VELMORA_MAINWINDOW_TEXTWRAP_H
#define VELMORA_MAINWINDOW_TEXTWRAP_H

class wxTextCtrl;

// A multi-line box breaks a word too long for its line between any two
// characters. Doing so costs a time that grows with the square of the word's
// length (a run of 100 KB without a blank took minutes to lay out), so while
// the box's text holds a run longer than a few lines' worth, the box wraps
// between words only, and such a run stays on one line that the box clips.
// Ordinary text keeps wrapping as the box was made to.
void KeepWrappingCheap(wxTextCtrl* box);

#endif
