// The main window's side of the secondary windows that are still to come.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::OnBitmapButton1Click1(wxCommandEvent&) {}
void VelmoraFrame::OnBitmapButton4Click(wxCommandEvent&) {}
void VelmoraFrame::OnBitmapButton8Click(wxCommandEvent&) {}
void VelmoraFrame::ShowEditTaskTimer(int) {}
void VelmoraFrame::ShowEditStopwatchTask(int) {}
void VelmoraFrame::showSetAlarmFrame() {}
void VelmoraFrame::OpenUpdateNotice() {}
