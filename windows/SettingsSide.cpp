// The main window's side of the settings window.
#include "mainwindow/VelmoraMain.h"
#include "windows/SettingsFrame.h"

void VelmoraFrame::OnBitmapButton4Click(wxCommandEvent&)
{
    OpenOrFocus(SETTINGS_WINDOW_ID, [this]() -> wxWindow* {
        // The window is created with the fixed settings id, filled from the main window's current
        // settings and kept in settingsFrame before it is returned.
        settingsFrame = new SettingsFrame(this, SETTINGS_WINDOW_ID, wxDefaultPosition, wxDefaultSize);
        settingsFrame->SetFrame(settingsFile, checkForUpdates_state, startWithWindows_state,
                                runAsAdmin_state);
        return settingsFrame;
    });
}
