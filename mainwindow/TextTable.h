#ifndef VELMORA_MAINWINDOW_TEXTTABLE_H
#define VELMORA_MAINWINDOW_TEXTTABLE_H

#include <wx/string.h>

// Fills the UI text table `langmatrix` (English and Romanian columns).
void FillTextTable();

// Messages about the data files, kept beside the table: its rows are all
// spoken for. Each holds two "%s", filled with wxString::Format.
enum class FileText {
    CannotSave,      // the file, then the system's reason
    KeptUnreadable,  // the unreadable file, then the name it is kept under
};
// The message in the current language.
wxString FileMessage(FileText which);

// The last line of a command's output in its report when `bytes` more were
// left out, in the current language (without its line break).
wxString LeftOutLine(unsigned long long bytes);

#endif
