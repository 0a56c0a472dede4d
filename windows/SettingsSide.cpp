// The main window's side of the settings window.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::OnBitmapButton4Click(wxCommandEvent&) {}
