#ifndef VELMORA_MAINWINDOW_SAVEFAILURE_H
#define VELMORA_MAINWINDOW_SAVEFAILURE_H

#include <string>

// Saves a data file (tasks or settings) with SaveDataFile; when that fails
// for the first time this run for that file, the user is told in a box
// naming the file and the system's reason. False when it was not saved.
bool SaveTellingFailure(const std::string& path, const std::string& content);

#endif
