#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

void VelmoraFrame::ApplySettings(bool) {}

bool VelmoraFrame::RunAsAdministrator()
{
    return platform::P().IsElevated();
}
