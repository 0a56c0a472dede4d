// The main window's side of the tasks file; the format itself lives in
// storage/TasksCodec.
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"
#include "storage/Files.h"
#include "storage/Saving.h"
#include "storage/TasksCodec.h"

void VelmoraFrame::WriteListWithTasksInFile()
{
    // Nothing is written while the window is being built: the table may not
    // be loaded yet, and an empty table must not wipe the stored one.
    if (!ConstructorSuccess)
        return;
    // A failed write is told once; the next write tries again.
    SaveDataFile(tasksFile, tasksfile::TasksFileText(ltasks, tasksNr + 1, selectedRow_in_grid));
}

wxString VelmoraFrame::TaskToString(task t)
{
    return Widen(tasksfile::TaskRecordLine(t));
}

wxString VelmoraFrame::RemoveDelimiter(wxString s)
{
    return Widen(tasksfile::RemoveDelimiter(Narrow(s)));
}

std::string VelmoraFrame::TimeToStringInFile(time_t m)
{
    return tasksfile::DateCode(m);
}

void VelmoraFrame::ReadTasksListFromFile()
{
    if (!CheckIfFileExists(tasksFile))
        return;
    if (!tasksfile::LoadTasksFile(tasksFile, ltasks, MAXTASKS, tasksNr, tmptsk, iINITIAL_SELECTION))
        return;
    updateTasksList(true);
}

void VelmoraFrame::ReadStringTaskFromFile(wxString line)
{
    tasksfile::ParseTaskRecord(Narrow(line), tmptsk);
}

time_t VelmoraFrame::DateAndTimeFromString(const std::string& code)
{
    return tasksfile::MomentFromDateCode(code);
}

time_t VelmoraFrame::setDateFromFileString(int year, int month, int day, int hour, int minute,
                                           int second)
{
    return tasksfile::MomentFromFields(year, month, day, hour, minute, second);
}

bool VelmoraFrame::CheckIfFileExists(const std::string& path)
{
    return ReadableFile(path);
}

std::string VelmoraFrame::GetAppPath()
{
    return platform::P().ExecutablePath();
}
