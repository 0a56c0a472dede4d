#ifndef VELMORA_STORAGE_FILES_H
#define VELMORA_STORAGE_FILES_H

#include <string>

// The folder that holds `path`: all before its last '/'; "/" for a path
// right below the root, "." for a name without any folder.
std::string FolderOf(const std::string& path);

// The program's data folder, where its data files live: the folder of its
// executable, with a '/' at the end.
std::string DataFolder();

// True when `path` names a regular file that opens for reading. A folder
// opens for reading too on Linux, but it is no file to load, play or start;
// a named pipe is never opened (that would wait for a writer).
// A path holding a NUL byte names no file.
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

// Replaces the file at `path` by `content` through a temporary file in the
// same folder that is flushed to disk and renamed over it: the file is either
// the old one or the complete new one, whatever happens meanwhile. The
// temporary is made anew for each write, under a hidden name of the
// program's own that nothing else has (".<file>.velmora-" and six letters or
// digits), so that no file of the user's is ever taken for one.
// A symbolic link is written through: its target is replaced, the link
// stays. The new file keeps the permissions of the one it replaces, and its
// owner can always read and write it.
// Only in a folder that the user may not write (EACCES, EPERM, EROFS) is the
// file written in place, and even then it is never shortened before the new
// text is on the disk: the room for it is reserved first, so a full disk
// leaves the old text as it was. Any other reason, a full disk among them,
// fails the write and leaves the old file whole.
// A file size limit (ulimit -f) fails the write with EFBIG instead of ending
// the program.
// False when the content did not reach the disk whole, with the system's
// error number in `error` when one is given; no temporary is left then.
bool ReplaceFile(const std::string& path, const std::string& content, int* error = nullptr);

// Removes the temporaries that writers killed halfway left beside the file
// that a write of `path` replaces (a link's target). Only regular files of
// exactly the temporaries' pattern go.
void RemoveOldTemporaries(const std::string& path);

// The first of `base`, `base`-2, `base`-3, ... that names nothing at all (a
// link to nothing is something).
std::string FirstFreeName(const std::string& base);

// Renames `from` to the first name of that series that is free, never
// replacing or removing anything; the name taken goes to `keptAs`. False,
// with the system's error number in `error`, when it could not be moved.
bool KeepAside(const std::string& from, const std::string& base, std::string& keptAs,
               int* error = nullptr);

#endif
