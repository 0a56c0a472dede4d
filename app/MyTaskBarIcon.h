#ifndef VELMORA_APP_MYTASKBARICON_H
#define VELMORA_APP_MYTASKBARICON_H

#include <wx/taskbar.h>

class wxMenu;

// The tray icon and its menu.
class MyTaskBarIcon : public wxTaskBarIcon
{
public:
    enum { ID_RESTORE = 0, ID_NEW_TIMER = 1, ID_NEW_STOPWATCH = 2, ID_EXIT = 3 };

    MyTaskBarIcon();
    ~MyTaskBarIcon() override;

    wxMenu* CreatePopupMenu() override;

    void OnMenuRestore(wxCommandEvent& event);
    void OnSetNewTimer(wxCommandEvent& event);
    void OnSetNewStopwatch(wxCommandEvent& event);
    void OnMenuExit(wxCommandEvent& event);
    void OnTaskBarIconClick(wxTaskBarIconEvent& event);

    // The menu, built anew in the current language.
    static wxMenu* BuildMenu();

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
