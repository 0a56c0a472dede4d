// What the main window's buttons do.
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/MyTaskBarIcon.h"
#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::OnButton3Click(wxCommandEvent&)
{
    if (tasksNr < 0)
        return;
    DeleteSelectedRows();
    WriteListWithTasksInFile();
}

void VelmoraFrame::OnButton9Click(wxCommandEvent&)
{
    const int s = SelectedTask();
    if (s < 0)
        return;
    if (ltasks[s].typeTaskCode == TASK_TIMER)
        ShowEditTaskTimer(s);
    else if (ltasks[s].typeTaskCode == TASK_STOPWATCH)
        ShowEditStopwatchTask(s);
}

wxWindow* VelmoraFrame::FindOpenWindow(int id)
{
    // A window that was closed but waits for the next idle time to go does
    // not count: a new one may stand beside it already.
    for (wxWindow* w : GetChildren())
        if (w->GetId() == id && !wxTheApp->IsScheduledForDestruction(w))
            return w;
    return nullptr;
}

wxWindow* VelmoraFrame::OpenOrFocus(int id, const std::function<wxWindow*()>& create)
{
    wxWindow* open = FindOpenWindow(id);
    if (!open) {
        open = create();
        if (!open)
            return nullptr;
        open->CenterOnParent(wxVERTICAL);
        open->Show();
    } else if (!open->HasFocus()) {
        open->SetFocus();
    }
    return open;
}

void VelmoraFrame::OnBitmapButton6Click(wxCommandEvent&)
{
    PauseOrResumeSelectedTask();
}

void VelmoraFrame::OnBitmapButton5Click(wxCommandEvent&)
{
    StopSelectedTask();
}

void VelmoraFrame::OnBitmapButton2Click(wxCommandEvent&)
{
    // Hidden, the window comes back only through the tray icon. On a desktop
    // without a tray, or when the icon could not be shown, it is minimised
    // instead, and the task bar brings it back.
    if (m_taskBarIcon && m_taskBarIcon->IsIconInstalled() && wxTaskBarIcon::IsAvailable())
        HideWithEffect(wxSHOW_EFFECT_BLEND, 10);
    else
        Iconize(true);
}

void VelmoraFrame::OnBitmapButton9Click(wxCommandEvent&)
{
    AddTaskAndStartTimeCounter();
}

void VelmoraFrame::OnBitmapButton7Click1(wxCommandEvent&)
{
    const int s = SelectedTask();
    if (s < 0)
        return;
    const wxString text = TextCtrl1->GetValue();
    if (text == ltasks[s].description)
        return;
    ltasks[s].description = text;
    if (s < Grid1->GetNumberRows())
        SetCellText(Grid1, s, 4, DescriptionCellText(text));
}
