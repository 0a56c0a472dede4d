#include "storage/Files.h"

#include <fstream>
#include <sys/stat.h>

bool ReadableFile(const std::string& path)
{
    // The system would see only the text before a NUL: such a path names
    // another file than the one it says.
    if (path.find('\0') != std::string::npos)
        return false;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path);
    return in.good();
}
