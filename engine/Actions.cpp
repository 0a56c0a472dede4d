#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::ActivateAlarm(int) {}
