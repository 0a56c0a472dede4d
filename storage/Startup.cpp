// Putting the settings into effect: the update check and the start at logon.
//
// The "Run value" is the desktop's autostart entry of the user: the key path
// has no counterpart there (the entry always lives in the user's autostart
// folder), the value's name names the entry and the value, the quoted
// executable, is what it starts.
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

namespace
{
const char* const kRunKeyWrite = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kRunKeyDelete = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}  // namespace

void VelmoraFrame::SetSettingsFromFrame(int language_id, bool updates, bool startup, bool runas)
{
    lid = language_id;
    checkForUpdates_state = updates;
    startWithWindows_state = startup;
    runAsAdmin_state = runas;
    ApplySettings(false);
}

void VelmoraFrame::ApplySettings(bool startup)
{
    if (startup) {
        if (checkForUpdates_state)
            checkForUpdates();
        if (startWithWindows_state)
            RunAtStartup();
        else
            DisableRunAtStartup();
        return;
    }

    if (checkForUpdates_state && checkForUpdates_state != checkForUpdates_state_bk)
        checkForUpdates();
    if (startWithWindows_state) {
        // Left on: a value removed by hand stays removed until the next start.
        if (startWithWindows_state != startWithWindows_state_bk)
            RunAtStartup();
    } else {
        DisableRunAtStartup();
    }
    checkForUpdates_state_bk = checkForUpdates_state;
    startWithWindows_state_bk = startWithWindows_state;
}

void VelmoraFrame::RunAtStartup()
{
    SetValueInRegistry(kRunKeyWrite, APP_NAME, "\"" + GetAppPath() + "\"");
}

void VelmoraFrame::DisableRunAtStartup()
{
    DeleteValueFromRegistry(kRunKeyDelete, APP_NAME);
}

int VelmoraFrame::SetValueInRegistry(const std::string&, const std::string& property,
                                     const std::string& value)
{
    return platform::P().SetAutostart(property, value) ? 1 : -1;
}

void VelmoraFrame::DeleteValueFromRegistry(const std::string&, const std::string& property)
{
    platform::P().RemoveAutostart(property);
}
