#include "storage/Files.h"

#include <fstream>
#include <sys/stat.h>

bool ReadableFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path);
    return in.good();
}
