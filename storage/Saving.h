#ifndef VELMORA_STORAGE_SAVING_H
#define VELMORA_STORAGE_SAVING_H

#include <string>

// Asks that the data file at `path`, which holds what the program will not
// write back (it could not be read, or not all of it was taken), be kept
// before the first write of the run replaces it: it is then renamed to the
// first free name of "<path>.unreadable", "<path>.unreadable-2", ...
// Gives that name as it is now, for telling the user.
std::string KeepBeforeFirstWrite(const std::string& path);

// Writes a data file (tasks or settings) with ReplaceFile, once the file
// is kept aside when that was asked for; while it cannot be, nothing is
// written. False, with the system's error number in `error`, when the file
// was not saved.
bool WriteDataFile(const std::string& path, const std::string& content, int* error);

// WriteDataFile, and when that fails, the user is told once per run and
// file, in a box naming the file and the system's reason; a write that
// fails again stays silent. False when the file was not saved.
bool SaveDataFile(const std::string& path, const std::string& content);

// Tells the user, once per run and file, that `path` could not be saved
// for the reason `error` (an errno value).
void TellSaveFailure(const std::string& path, int error);

// Forgets which failures were told and which files wait to be kept aside,
// as a new run does.
void ForgetToldSaveFailures();

#endif
