#include "model/global.h"

wxString langmatrix[nr_of_gui_texts][nr_of_languages];
int lid = 0;
MyTaskBarIcon* m_taskBarIcon = nullptr;

const int MAXTASKS = 100;
task ltasks[100];
int tasksNr = -1;
task tmptsk;

std::vector<AudioAlarm*> lsongs;

int selectedRow_in_grid = -1;
int prevSelectedRow_in_grid = -3;
int iINITIAL_SELECTION = -1;
bool taskListInGridUpdating = false;

const std::string sINITIAL_SELECTION = "[SELECTION]";
const std::string delimiterForNewLine = "<;<*nl>;>";
bool ConstructorSuccess = false;
std::string appFolderPath;
std::string tasksFile = "tasks.txt";

std::string settingsFile = "config.ini";
wxString WindowsDir;
const std::string conf_generalid = "::GENERAL::";
const std::string conf_idlang = "LanguageID";
const std::string conf_checkforupdates = "CheckForUpdates";
const std::string conf_startwithwindows = "StartWithWindows";
const std::string conf_runasadmin = "RunAsAdmin";
const std::string conf_songsid = "::SOUNDS::";
bool conf_general = false, conf_songs = false;
bool checkForUpdates_state = true, startWithWindows_state = false, runAsAdmin_state = true;
bool checkForUpdates_state_bk = true, startWithWindows_state_bk = false;
const std::string APP_NAME = "Velmora";

std::string updatesCenterUrl = "http://" VELMORA_UPDATE_HOST "/velmora/updatecenter.txt";
std::string updateInfoUrl = "http://" VELMORA_UPDATE_HOST "/velmora/updatenotification";
const int VERSION = 1;
bool new_version_available = false;
std::string new_version_code, new_version_link;
bool updateWindowOnTop = true;

int last_sec = -1;
wxString soundName, soundPath;
int soundRepetitionTime = 0;
time_t soundStartPlayingTime = 0;

int WINDOW_MODE = 0;
AboutAppFrame* aboutFrame = nullptr;
SettingsFrame* settingsFrame = nullptr;
StopwatchFrame* stopwatchFrame = nullptr;

static const wxString emptyText;

int CurrentLanguage()
{
    return (lid >= 0 && lid < nr_of_languages) ? lid : 0;
}

const wxString& T(int row)
{
    if (row < 0 || row >= nr_of_gui_texts)
        return emptyText;
    return langmatrix[row][CurrentLanguage()];
}

void ResetProgramState()
{
    for (auto& row : langmatrix)
        for (auto& cell : row)
            cell.clear();
    lid = 0;
    m_taskBarIcon = nullptr;
    for (auto& t : ltasks)
        t.ResetValues();
    tasksNr = -1;
    tmptsk.ResetValues();
    for (AudioAlarm* a : lsongs)
        delete a;
    lsongs.clear();
    selectedRow_in_grid = -1;
    prevSelectedRow_in_grid = -3;
    iINITIAL_SELECTION = -1;
    taskListInGridUpdating = false;
    ConstructorSuccess = false;
    appFolderPath.clear();
    tasksFile = "tasks.txt";
    settingsFile = "config.ini";
    WindowsDir.clear();
    conf_general = conf_songs = false;
    checkForUpdates_state = true;
    startWithWindows_state = false;
    runAsAdmin_state = true;
    checkForUpdates_state_bk = true;
    startWithWindows_state_bk = false;
    new_version_available = false;
    new_version_code.clear();
    new_version_link.clear();
    updateWindowOnTop = true;
    last_sec = -1;
    soundName.clear();
    soundPath.clear();
    soundRepetitionTime = 0;
    soundStartPlayingTime = 0;
    WINDOW_MODE = 0;
    aboutFrame = nullptr;
    settingsFrame = nullptr;
    stopwatchFrame = nullptr;
}

wxString Widen(const std::string& s)
{
    return wxString::FromUTF8(s.data(), s.size());
}

std::string Narrow(const wxString& s)
{
    const wxScopedCharBuffer buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}
