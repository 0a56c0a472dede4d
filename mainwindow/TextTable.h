#ifndef VELMORA_MAINWINDOW_TEXTTABLE_H
#define VELMORA_MAINWINDOW_TEXTTABLE_H

#include <wx/string.h>

// Fills the UI text table `langmatrix` (English and Romanian columns).
void FillTextTable();

// Messages about the data files, kept beside the table: its rows are all
// spoken for. Filled with wxString::Format, with what each names in order.
enum class FileText {
    CannotSave,              // %s the file, %s the system's reason
    KeptUnreadable,          // %s the unreadable tasks file, %s the name it is kept under
    KeptUnreadableSettings,  // %s the unreadable settings file, %s the name it is kept under
    KeptUntaken,  // %s the tasks file, %d tasks past the table's 100, %d lines that are no
                  // task, %s the name it is kept under
    AlreadyRunning,  // %s the data folder that an instance we cannot reach holds
    CannotLock,      // %s the data folder that offers nothing to lock
};
// The message in the current language.
wxString FileMessage(FileText which);

// The last line of a command's output in its report when `bytes` more were
// left out, in the current language (without its line break).
wxString LeftOutLine(unsigned long long bytes);

#endif
