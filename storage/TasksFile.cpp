#include <fstream>
#include <sys/stat.h>

#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

void VelmoraFrame::WriteListWithTasksInFile() {}
void VelmoraFrame::ReadTasksListFromFile() {}

bool VelmoraFrame::CheckIfFileExists(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path);
    return in.good();
}

std::string VelmoraFrame::GetAppPath()
{
    return platform::P().ExecutablePath();
}
