#include "app/MyTaskBarIcon.h"

#include <wx/menu.h>

#include <set>

#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "platform/Platform.h"

// Last: the X11 headers define names (Button3, ...) that the main window's
// members use.
#include <gtk/gtkx.h>

wxBEGIN_EVENT_TABLE(MyTaskBarIcon, wxTaskBarIcon)
    EVT_MENU(MyTaskBarIcon::ID_RESTORE, MyTaskBarIcon::OnMenuRestore)
    EVT_MENU(MyTaskBarIcon::ID_EXIT, MyTaskBarIcon::OnMenuExit)
    // GTK's tray reports a left click as a press only ("activate").
    EVT_TASKBAR_LEFT_DOWN(MyTaskBarIcon::OnTaskBarIconClick)
    EVT_MENU(MyTaskBarIcon::ID_NEW_TIMER, MyTaskBarIcon::OnSetNewTimer)
    EVT_MENU(MyTaskBarIcon::ID_NEW_STOPWATCH, MyTaskBarIcon::OnSetNewStopwatch)
wxEND_EVENT_TABLE()

namespace
{
// The plugs among the process's top-level windows: the windows that another
// program (a tray host) may hold.
std::set<GtkWidget*> Plugs()
{
    std::set<GtkWidget*> plugs;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next)
        if (GTK_IS_PLUG(w->data))
            plugs.insert(GTK_WIDGET(w->data));
    g_list_free(all);
    return plugs;
}
}  // namespace

MyTaskBarIcon::MyTaskBarIcon() = default;

MyTaskBarIcon::~MyTaskBarIcon()
{
    StopWatchingTray();
}

bool MyTaskBarIcon::SetIcon(const wxBitmapBundle& icon, const wxString& tooltip)
{
    // The toolkit makes the icon's window when the icon is first shown; it
    // is the plug that was not there before.
    const std::set<GtkWidget*> before = trayWindow_ ? std::set<GtkWidget*>() : Plugs();
    if (!wxTaskBarIcon::SetIcon(icon, tooltip))
        return false;
    if (!trayWindow_) {
        const std::set<GtkWidget*> after = Plugs();
        for (GtkWidget* plug : after) {
            if (before.count(plug))
                continue;
            trayWindow_ = G_OBJECT(g_object_ref(plug));
            embeddedHandler_ = g_signal_connect(trayWindow_, "notify::embedded",
                                                G_CALLBACK(&MyTaskBarIcon::OnEmbeddedChanged), nullptr);
            break;
        }
    }
    return true;
}

bool MyTaskBarIcon::RemoveIcon()
{
    // An icon taken away on purpose brings no window back.
    StopWatchingTray();
    return wxTaskBarIcon::RemoveIcon();
}

bool MyTaskBarIcon::IsEmbedded() const
{
    return trayWindow_ && gtk_plug_get_embedded(GTK_PLUG(trayWindow_));
}

void MyTaskBarIcon::StopWatchingTray()
{
    if (!trayWindow_)
        return;
    g_signal_handler_disconnect(trayWindow_, embeddedHandler_);
    g_object_unref(trayWindow_);
    trayWindow_ = nullptr;
    embeddedHandler_ = 0;
}

void MyTaskBarIcon::OnEmbeddedChanged(GObject* trayWindow, GParamSpec*, void*)
{
    // The tray host ended: a window hidden in the tray would stay out of
    // reach until the next start.
    if (!gtk_plug_get_embedded(GTK_PLUG(trayWindow)) && Frame && !Frame->IsShown())
        VelmoraApp::RestoreMainWindow();
}

wxMenu* MyTaskBarIcon::BuildMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_RESTORE, T(261));
    menu->AppendSeparator();
    menu->Append(ID_NEW_TIMER, T(6));
    menu->Append(ID_NEW_STOPWATCH, T(7));
    menu->AppendSeparator();
    menu->Append(ID_EXIT, T(262));
    return menu;
}

wxMenu* MyTaskBarIcon::CreatePopupMenu()
{
    return BuildMenu();
}

void MyTaskBarIcon::OnTaskBarIconClick(wxTaskBarIconEvent&)
{
    wxMenu* menu = BuildMenu();
    PopupMenu(menu);
    delete menu;
}

void MyTaskBarIcon::OnMenuRestore(wxCommandEvent&)
{
    VelmoraApp::RestoreMainWindow();
}

void MyTaskBarIcon::OnSetNewTimer(wxCommandEvent&)
{
    VelmoraApp::OnSetNewTimer();
}

void MyTaskBarIcon::OnSetNewStopwatch(wxCommandEvent&)
{
    VelmoraApp::OnSetNewStopwatch();
}

void MyTaskBarIcon::OnMenuExit(wxCommandEvent&)
{
    // The process ends without the main window's destructor, so the task
    // list is written here, as the close box writes it: a pause, a stop or a
    // description that reached only the table is not lost.
    if (Frame) {
        Frame->WriteListWithTasksInFile();
        // No download thread may still run while the process ends.
        Frame->EndUpdateDownloads();
    }
    if (m_taskBarIcon) {
        m_taskBarIcon->RemoveIcon();
        m_taskBarIcon->Destroy();
        m_taskBarIcon = nullptr;
    }
    platform::P().EndProcess(0);
}
