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

// What saving a data file came to.
struct SaveResult
{
    bool saved = true;
    int error = 0;              // the system's error number when not saved
    bool firstFailure = false;  // not saved, for the first time this run for this file
};

// WriteDataFile, remembering which files failed: the first failure of each
// file in a run is the one to tell the user about; a write that fails
// again is not.
SaveResult SaveDataFile(const std::string& path, const std::string& content);

// Forgets which files failed and which wait to be kept aside, as a new run
// does.
void ForgetToldSaveFailures();

#endif
