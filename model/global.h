#ifndef VELMORA_MODEL_GLOBAL_H
#define VELMORA_MODEL_GLOBAL_H

// Program-wide tables and state. Everything here lives for the whole run and
// is used on the GUI thread only.

#include <array>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>
#include <wx/string.h>

#include "model/task.h"

class MyTaskBarIcon;
class wxSound;
class SettingsFrame;
class AboutAppFrame;
class StopwatchFrame;

// ---- UI text table ---------------------------------------------------------
const int nr_of_gui_texts = 300;
const int nr_of_languages = 2;
extern wxString langmatrix[nr_of_gui_texts][nr_of_languages];
extern int lid;                       // 0 English, 1 Romanian
extern MyTaskBarIcon* m_taskBarIcon;  // the one tray icon

// Text row N in the current language. A language number outside the table
// reads the English column; a row outside the table reads empty.
const wxString& T(int row);
// The language column in use: lid when it names a column, else 0.
int CurrentLanguage();

// ---- Task table ------------------------------------------------------------
// The task limit: the size of the table, what an appender checks against,
// what the limit's message says.
constexpr int MAXTASKS = 100;
extern task ltasks[MAXTASKS];
extern int tasksNr;   // index of the last live task, -1 when empty
extern task tmptsk;   // scratch record of the tasks-file reader

// The id for the task just appended at slot tasksNr (renumbers the earlier
// tasks when the one before it has an id above 199).
int NextTaskId();
// A serial no task of this run has had (never 0).
unsigned long long NewTaskSerial();

// ---- Sound list ------------------------------------------------------------
extern std::vector<AudioAlarm*> lsongs;

// ---- Selection state of the grid ------------------------------------------
extern int selectedRow_in_grid;
extern int prevSelectedRow_in_grid;
extern int iINITIAL_SELECTION;
extern bool taskListInGridUpdating;

// ---- Tasks file ------------------------------------------------------------
extern const std::string sINITIAL_SELECTION;
extern const std::string delimiterForNewLine;
extern bool ConstructorSuccess;
extern std::string appFolderPath;
extern std::string tasksFile;

// ---- Settings --------------------------------------------------------------
extern std::string settingsFile;
extern wxString WindowsDir;  // a path (WidenPath)
extern const std::string conf_generalid, conf_idlang, conf_checkforupdates,
    conf_startwithwindows, conf_runasadmin, conf_songsid;
extern bool conf_general, conf_songs;
extern bool checkForUpdates_state, startWithWindows_state, runAsAdmin_state;
extern bool checkForUpdates_state_bk, startWithWindows_state_bk;
extern const std::string APP_NAME;

// ---- Update check ----------------------------------------------------------
extern std::string updatesCenterUrl, updateInfoUrl;
extern const int VERSION;
extern bool new_version_available;
extern std::string new_version_code, new_version_link;
extern bool updateWindowOnTop;

// ---- Tick and sound player -------------------------------------------------
extern int last_sec;
extern wxString soundName, soundPath;  // soundPath is a path (WidenPath)
extern int soundRepetitionTime;
extern time_t soundStartPlayingTime;

// ---- Main window state -----------------------------------------------------
extern int WINDOW_MODE;  // 0 expanded, 1 compact
extern AboutAppFrame* aboutFrame;
extern SettingsFrame* settingsFrame;
extern StopwatchFrame* stopwatchFrame;

// Puts every program-wide variable back to its value at program start
// (the text table too). Tests use it between cases.
void ResetProgramState();

// ---- Text conversion -------------------------------------------------------
// Narrow texts are UTF-8 throughout the program. Widen reads any bytes: valid
// UTF-8 sequences as their characters, every other byte as its Latin-1
// letter; Narrow of that text, widened again, gives the same text. A NUL byte
// gives the replacement character U+FFFD: no text box or label can hold a
// NUL (the toolkit's boxes show nothing of such a text), so none enters.
wxString Widen(const std::string& s);
std::string Narrow(const wxString& s);
// The bytes of a UTF-8 character whose first byte is `lead` (2 to 4; 1 for
// a 7-bit one); 0 for a byte that starts none.
size_t Utf8LeadLength(unsigned char lead);

// A file name is bytes, and no byte of it may change between a data file,
// a box of the editor and the system call. WidenPath reads them as the
// toolkit reads file names on this platform (wxMBConvUTF8 in its
// MAP_INVALID_UTF8_TO_PUA form, so a path from a file dialog reads the
// same): valid UTF-8 as its characters, every other byte b as the character
// U+100000 + b. Ours on top: a byte that cannot begin a character but that
// the toolkit would read as the start of a value (NUL, the lead byte of a
// UTF-16 half or of a value past U+10FFFF) is carried as well.
// NarrowPath turns them back, so NarrowPath(WidenPath(b)) == b for any
// bytes b. The carrying characters show as unknown signs; the UTF-8 of one
// of them in a name is carried byte by byte, so that it cannot be taken for
// a carried byte, and one typed in a box is narrowed to the byte it carries.
wxString WidenPath(const std::string& s);
std::string NarrowPath(const wxString& s);

// The first byte of text[from, size) that is one of the four `stops` (a
// byte may be given more than once) or, with `high`, any byte from 0x80 up;
// `size` when there is none. A long run of other bytes is passed over many
// at a time: a tasks file is mostly such runs, and its reading is part of
// the start-up.
size_t FindStop(const char* text, size_t from, size_t size, const std::array<char, 4>& stops, bool high);

// Widen of the `size` bytes at `text`; with `marks`, each line-feed mark
// (delimiterForNewLine) in them reads as a line feed, as if it had been
// replaced first.
wxString WidenMarked(const char* text, size_t size, bool marks);

#endif
