#ifndef VELMORA_STORAGE_FILES_H
#define VELMORA_STORAGE_FILES_H

#include <string>

// True when `path` names a regular file that opens for reading. A folder
// opens for reading too on Linux, but it is no file to load, play or start.
// A path holding a NUL byte names no file.
bool ReadableFile(const std::string& path);

#endif
