#ifndef VELMORA_APP_MYTASKBARICON_H
#define VELMORA_APP_MYTASKBARICON_H

#include <wx/taskbar.h>

class wxMenu;
typedef struct _GObject GObject;
typedef struct _GParamSpec GParamSpec;

// The tray icon and its menu.
class MyTaskBarIcon : public wxTaskBarIcon
{
public:
    enum { ID_RESTORE = 0, ID_NEW_TIMER = 1, ID_NEW_STOPWATCH = 2, ID_EXIT = 3 };

    MyTaskBarIcon();
    ~MyTaskBarIcon() override;

    wxMenu* CreatePopupMenu() override;
    bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip = wxString()) override;
    bool RemoveIcon() override;

    // Whether the icon sits in a tray host now.
    bool IsEmbedded() const;

    void OnMenuRestore(wxCommandEvent& event);
    void OnSetNewTimer(wxCommandEvent& event);
    void OnSetNewStopwatch(wxCommandEvent& event);
    void OnMenuExit(wxCommandEvent& event);
    void OnTaskBarIconClick(wxTaskBarIconEvent& event);

    // The menu, built anew in the current language.
    static wxMenu* BuildMenu();

private:
    // The toolkit's window that the tray host holds, watched while the icon
    // is shown: when the host ends, a window hidden in the tray is shown.
    GObject* trayWindow_ = nullptr;
    unsigned long embeddedHandler_ = 0;
    void StopWatchingTray();
    static void OnEmbeddedChanged(GObject* trayWindow, GParamSpec*, void*);

    wxDECLARE_EVENT_TABLE();
};

#endif
