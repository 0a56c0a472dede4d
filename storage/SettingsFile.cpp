// The settings file as the main window reads and writes it.
#include <wx/msgdlg.h>

#include "mainwindow/TextTable.h"
#include "mainwindow/VelmoraMain.h"
#include "storage/ConfigValues.h"
#include "mainwindow/SaveFailure.h"
#include "storage/Saving.h"
#include "storage/SettingsCodec.h"

namespace
{
settingsfile::Values CurrentValues()
{
    settingsfile::Values v;
    v.languageId = lid;
    v.checkForUpdates = checkForUpdates_state;
    v.startWithWindows = startWithWindows_state;
    v.runAsAdmin = runAsAdmin_state;
    return v;
}
}  // namespace

void VelmoraFrame::ReadSettingsFromFile()
{
    std::string text;
    const FileRead found = settingsfile::ReadSettingsFile(settingsFile, text);
    if (found == FileRead::Unreadable) {
        // Something is there that cannot be read: the run starts with the
        // values at program start, and the first write of either writer
        // keeps it aside instead of replacing it (storage/Saving).
        const std::string path = settingsFile;
        const std::string kept = KeepBeforeFirstWrite(path);
        CallAfter([path, kept] {
            wxMessageBox(wxString::Format(FileMessage(FileText::KeptUnreadableSettings), Widen(path),
                                          Widen(kept)),
                         T(202), wxOK | wxICON_WARNING, nullptr);
        });
    }
    if (found != FileRead::Read)
        return;

    settingsfile::Section section{conf_general, conf_songs};
    settingsfile::Values v = CurrentValues();
    std::vector<settingsfile::Sound> sounds;
    settingsfile::LoadSettingsText(text, WindowsDir, section, v, sounds);

    conf_general = section.general;
    conf_songs = section.songs;
    lid = v.languageId;
    checkForUpdates_state = v.checkForUpdates;
    startWithWindows_state = v.startWithWindows;
    runAsAdmin_state = v.runAsAdmin;
    for (const settingsfile::Sound& s : sounds)
        AddAudioAlarmSongToList(s.name, s.path);

    checkForUpdates_state_bk = checkForUpdates_state;
    startWithWindows_state_bk = startWithWindows_state;
}

void VelmoraFrame::AddAudioAlarmSongToList(const wxString& name, const wxString& path)
{
    lsongs.push_back(new AudioAlarm(name, path));
}

void VelmoraFrame::WriteSettingToFile()
{
    // A failed write is told once; the values in memory stay as they are.
    SaveTellingFailure(settingsFile, settingsfile::SettingsFileText(CurrentValues(), lsongs));
}

void VelmoraFrame::ChangeCheckForUpdatesState(bool state)
{
    checkForUpdates_state = state;
}
