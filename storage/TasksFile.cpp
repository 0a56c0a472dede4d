// The main window's side of the tasks file; the format itself lives in
// storage/TasksCodec.
#include <wx/msgdlg.h>

#include "mainwindow/TextTable.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"
#include "storage/Files.h"
#include "mainwindow/SaveFailure.h"
#include "storage/Saving.h"
#include "storage/TasksCodec.h"

void VelmoraFrame::WriteListWithTasksInFile()
{
    // Nothing is written while the window is being built: the table may not
    // be loaded yet, and an empty table must not wipe the stored one.
    if (!ConstructorSuccess)
        return;
    // A failed write is told once; the next write tries again. A file that
    // held more than the table took goes aside first (SaveDataFile), and
    // while it cannot, nothing is written.
    SaveTellingFailure(tasksFile, tasksfile::TasksFileText(ltasks, tasksNr + 1, selectedRow_in_grid));
}

void VelmoraFrame::ReadTasksListFromFile()
{
    std::string text;
    const FileRead found = ReadRegularFile(tasksFile, text);
    if (found == FileRead::Missing)
        return;
    int foreign = 0;
    int past = 0;
    if (found == FileRead::Read) {
        const int before = tasksNr;
        foreign = tasksfile::LoadTasksText(text, ltasks, MAXTASKS, tasksNr, tmptsk,
                                           iINITIAL_SELECTION, &past);
        for (int i = before + 1; i <= tasksNr; ++i)
            ltasks[i].serial = NewTaskSerial();
        updateTasksList(true);
        if (foreign == 0 && past == 0)
            return;
    }
    // The first write would lose what the table did not take: the file is
    // kept aside before it, and the user is told now. An empty table stored
    // by us (an empty file, or only the selection line) loses nothing.
    const std::string path = tasksFile;
    const std::string kept = KeepBeforeFirstWrite(path);
    if (found == FileRead::Read && tasksNr >= 0) {
        CallAfter([path, kept, past, foreign] {
            wxMessageBox(wxString::Format(FileMessage(FileText::KeptUntaken), Widen(path), past,
                                          foreign, Widen(kept)),
                         T(202), wxOK | wxICON_WARNING, nullptr);
        });
        return;
    }
    // There is something, and it gave no task: a folder, a file that cannot
    // be read, or text that is no tasks file.
    CallAfter([path, kept] {
        wxMessageBox(wxString::Format(FileMessage(FileText::KeptUnreadable), Widen(path), Widen(kept)),
                     T(202), wxOK | wxICON_WARNING, nullptr);
    });
}

bool VelmoraFrame::CheckIfFileExists(const std::string& path)
{
    return ReadableFile(path);
}

std::string VelmoraFrame::GetAppPath()
{
    return platform::P().ExecutablePath();
}
