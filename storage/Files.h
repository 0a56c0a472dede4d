#ifndef VELMORA_STORAGE_FILES_H
#define VELMORA_STORAGE_FILES_H

#include <string>

// True when `path` names a regular file that opens for reading. A folder
// opens for reading too on Linux, but it is no file to load, play or start;
// a named pipe is never opened (that would wait for a writer).
bool ReadableFile(const std::string& path);

// What reading a data file found.
enum class FileRead {
    Missing,     // nothing there (also a symbolic link to nothing)
    Unreadable,  // something there, but no regular file that can be read
    Read,        // the whole file is in the text
};

// Reads the regular file at `path` into `text`. Never blocks on a named
// pipe or a device and never throws.
FileRead ReadRegularFile(const std::string& path, std::string& text);

#endif
