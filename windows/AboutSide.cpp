// The main window's side of the About window.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::OnBitmapButton1Click1(wxCommandEvent&) {}
