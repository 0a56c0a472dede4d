// The main window's side of the stopwatch description window.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::ShowEditStopwatchTask(int) {}
