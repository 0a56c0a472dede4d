#ifndef VELMORA_STORAGE_SETTINGSCODEC_H
#define VELMORA_STORAGE_SETTINGSCODEC_H

// The settings file "config.ini", without any window: two banner lines, an
// empty line, the "::GENERAL::" section with one "Key value" line for each of
// the four settings, an empty line, then the "::SOUNDS::" section with one
// line per alarm sound, name=='path'. The file is UTF-8 with LF line ends.

#include <string>
#include <vector>
#include <wx/string.h>

#include "model/task.h"
#include "storage/Files.h"

namespace settingsfile
{

// The four settings; these defaults are also what a missing file gives.
struct Values
{
    int languageId = 0;
    bool checkForUpdates = true;
    bool startWithWindows = false;
    bool runAsAdmin = true;
};

// One entry that a sound line gives.
struct Sound
{
    wxString name;
    wxString path;
};

// Which section the reader is in: both false until a section line is seen.
struct Section
{
    bool general = false;
    bool songs = false;
};

// The whole text of a settings file with `v` and one sound line per entry
// of `sounds`, in list order. Every writer of the file writes exactly this.
std::string SettingsFileText(const Values& v, const std::vector<AudioAlarm*>& sounds);

// A line of the general section: the first of LanguageID, CheckForUpdates,
// StartWithWindows, RunAsAdmin found in it takes the value after it. A
// language other than the table's two columns is read as 0 (English).
void ReadGeneralLine(const std::string& line, Values& values);

// A line of the sound section, as the file holds it. True, with the entry
// in `out`, when the line holds name=='path' with a path that names a
// readable file ending in (or holding) ".wav"; "%windir%" in the path
// stands for the folder `windowsDir`, joined to the rest as bytes. The name
// is read as every other text (Widen), the path keeps the bytes of the file
// (WidenPath).
bool SoundFromLine(const std::string& line, const std::string& windowsDir, Sound& out);

// Reads the text of a settings file line by line: section lines switch
// `section`, general lines set `values`, accepted sound lines are appended
// to `sounds`; lines before the first section line are ignored.
void LoadSettingsText(const std::string& text, const wxString& windowsDir, Section& section,
                      Values& values, std::vector<Sound>& sounds);

// The file at `path` into `text`, when it is a regular file that can be
// read. Anything else gives the values at program start; what is there but
// cannot be read (a folder, a pipe, a file the user may not read) is told
// apart from nothing at all.
FileRead ReadSettingsFile(const std::string& path, std::string& text);

}  // namespace settingsfile

#endif
