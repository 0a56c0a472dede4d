// The update check and the update notice window's opening.
#include "mainwindow/VelmoraMain.h"

void VelmoraFrame::checkForUpdates() {}
wxString VelmoraFrame::downloadUpdateCenter(const std::string&)
{
    return "ERR";
}
void VelmoraFrame::OpenUpdateNotice() {}
