#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

void VelmoraFrame::SetSettingsFromFrame(int, bool, bool, bool) {}
void VelmoraFrame::ApplySettings(bool) {}
void VelmoraFrame::RunAtStartup() {}
void VelmoraFrame::DisableRunAtStartup() {}
int VelmoraFrame::SetValueInRegistry(const std::string&, const std::string&, const std::string&)
{
    return 0;
}
void VelmoraFrame::DeleteValueFromRegistry(const std::string&, const std::string&) {}

bool VelmoraFrame::RunAsAdministrator()
{
    return platform::P().IsElevated();
}
