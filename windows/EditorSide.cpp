// The main window's side of the task editor.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::OnBitmapButton8Click(wxCommandEvent&) {}
void VelmoraFrame::ShowEditTaskTimer(int) {}
void VelmoraFrame::showSetAlarmFrame() {}
void VelmoraFrame::AddTaskToTaskListAndStartCountDown(task) {}
void VelmoraFrame::SaveEditedTask(task) {}
