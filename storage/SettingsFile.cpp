#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::ReadSettingsFromFile() {}
void VelmoraFrame::WriteSettingToFile() {}
