#include "mainwindow/VelmoraMain.h"
#include "storage/ConfigValues.h"

void VelmoraFrame::ReadSettingsFromFile() {}
int VelmoraFrame::ProcessConfigurationGeneralSettings(std::string value)
{
    return ::ProcessConfigurationGeneralSettings(value);
}
void VelmoraFrame::ProcessSongsListForAlarm(const wxString&) {}
void VelmoraFrame::AddAudioAlarmSongToList(const wxString& name, const wxString& path)
{
    lsongs.push_back(new AudioAlarm(name, path));
}
void VelmoraFrame::WriteSettingToFile() {}
void VelmoraFrame::ChangeCheckForUpdatesState(bool state)
{
    checkForUpdates_state = state;
}
