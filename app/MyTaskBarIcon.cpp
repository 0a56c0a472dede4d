#include "app/MyTaskBarIcon.h"

#include <wx/menu.h>

#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "platform/Platform.h"

wxBEGIN_EVENT_TABLE(MyTaskBarIcon, wxTaskBarIcon)
    EVT_MENU(MyTaskBarIcon::ID_RESTORE, MyTaskBarIcon::OnMenuRestore)
    EVT_MENU(MyTaskBarIcon::ID_EXIT, MyTaskBarIcon::OnMenuExit)
    // GTK's tray reports a left click as a press only ("activate").
    EVT_TASKBAR_LEFT_DOWN(MyTaskBarIcon::OnTaskBarIconClick)
    EVT_MENU(MyTaskBarIcon::ID_NEW_TIMER, MyTaskBarIcon::OnSetNewTimer)
    EVT_MENU(MyTaskBarIcon::ID_NEW_STOPWATCH, MyTaskBarIcon::OnSetNewStopwatch)
wxEND_EVENT_TABLE()

MyTaskBarIcon::MyTaskBarIcon() = default;
MyTaskBarIcon::~MyTaskBarIcon() = default;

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
