#ifndef VELMORA_STORAGE_SAVING_H
#define VELMORA_STORAGE_SAVING_H

#include <string>

// Writes a data file (tasks or settings) with ReplaceFile. When that fails,
// the user is told once per run and file, in a box naming the file and the
// system's reason; a write that fails again stays silent. False when the
// file was not saved.
bool SaveDataFile(const std::string& path, const std::string& content);

// Tells the user, once per run and file, that `path` could not be saved
// for the reason `error` (an errno value).
void TellSaveFailure(const std::string& path, int error);

// Forgets which failures were told, as a new run does.
void ForgetToldSaveFailures();

#endif
