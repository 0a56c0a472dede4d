#ifndef VELMORA_MAINWINDOW_VELMORAMAIN_H
#define VELMORA_MAINWINDOW_VELMORAMAIN_H

// The main window. Its methods are spread over the subsystems' folders:
//   mainwindow/  construction, layout, language, window modes, grid, commands
//   engine/      tick and stages, time texts, list operations, actions, sound
//   storage/     tasks file, settings file, start at logon
//   model/       task ids

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "engine/TimeTexts.h"
#include "model/global.h"
#include "platform/Platform.h"

class BackgroundDownload;
class wxBitmapButton;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxStaticText;
class wxTextCtrl;

// Result of one command line.
struct cmdExecutionResult
{
    int code = -1;
    wxString output;
    wxString error;
};

const int Tool_Max = 11;
extern wxBitmap toolBarBitmaps[Tool_Max];

class VelmoraFrame : public wxFrame
{
public:
    VelmoraFrame(wxWindow* parent, wxWindowID id = -1);
    ~VelmoraFrame() override;

    // ---- construction, language, window modes (mainwindow/VelmoraMain.cpp)
    void applyLanguage();
    void OnBitmapButton3Click(wxCommandEvent& event);
    void initLanguage();  // mainwindow/LanguageTable.cpp

    // ---- task grid (mainwindow/TaskGrid.cpp)
    void updateTasksList(bool new_item);
    void OnGrid1KeyDown(wxKeyEvent& event);
    void OnGrid1CellSelect(wxGridEvent& event);
    void OnGrid1RangeSelect(wxGridRangeSelectEvent& event);
    // The selected task's slot when one exists, else -1.
    int SelectedTask() const;

    // ---- commands (mainwindow/Commands.cpp)
    void OnButton3Click(wxCommandEvent& event);
    void OnButton9Click(wxCommandEvent& event);
    void OnBitmapButton1Click1(wxCommandEvent& event);
    void OnBitmapButton4Click(wxCommandEvent& event);
    void OnBitmapButton6Click(wxCommandEvent& event);
    void OnBitmapButton5Click(wxCommandEvent& event);
    void OnBitmapButton2Click(wxCommandEvent& event);
    void OnBitmapButton8Click(wxCommandEvent& event);
    void OnBitmapButton9Click(wxCommandEvent& event);
    void OnBitmapButton7Click1(wxCommandEvent& event);
    // The window with `id` among ours: focused when open, else made by
    // `create`, centred vertically on this window and shown.
    wxWindow* OpenOrFocus(int id, const std::function<wxWindow*()>& create);
    // Our open secondary window with `id` (one about to be deleted does not
    // count), or nullptr.
    wxWindow* FindOpenWindow(int id);

    // ---- the task editor's side (windows/EditorSide.cpp)
    void ShowEditTaskTimer(int row);
    void showSetAlarmFrame();
    void AddTaskToTaskListAndStartCountDown(task t);
    void SaveEditedTask(task t);

    // ---- stopwatch description window (windows/StopwatchSide.cpp)
    void ShowEditStopwatchTask(int row);

    // ---- time texts (engine/TimeTexts.cpp wraps)
    // b - a: the time from a to b (a stopwatch's elapsed time).
    static double diffTimeCounter(long a, long b);
    // a - b: the time left from b until a (a timer's remaining time; also
    // the task editor's test that a moment lies ahead).
    static double diffTimeAlarm(long a, long b);
    void showTime(double t);
    std::string RemainingTimeToString(double n);
    std::string DateToString(time_t m);
    std::string intToStringFunc(long v);
    int stringToIntFunc(const std::string& s);

    // ---- tick and stages (engine/Tick.cpp)
    // The tick wakes once a second, just after the second begins, and for
    // nothing else: the selection follows the grid through its own events.
    void OnAppTimer(wxTimerEvent& event);
    // The selected task follows the grid's cursor row (the last row is
    // selected when the grid has no selection), and the description box is
    // enabled when there are tasks.
    void FollowGridCursor();
    // The same once the events being handled now are done, when the grid's
    // cursor and selection have their new places.
    void FollowGridCursorSoon();
    // Each task's row for this second, the timers that are due fired.
    void TasksStages();
    // The selected task's description, when the selection has moved.
    void ShowSelectedDescription();
    int numberOfTasks();
    int numberOfMaxTasks();
    // Opens the update notice window (windows/UpdateCheck.cpp).
    void OpenUpdateNotice();

    // ---- list operations (engine/TaskOperations.cpp)
    // True when the table holds as many tasks as it can take.
    bool TaskTableFull();
    // Every command that adds a task asks this first: when the table is
    // full, the user is told so (the task-limit text followed by `ending`)
    // and it gives true: nothing may be added.
    bool RefuseNewTask(const wxString& ending);
    void AddTaskAndStartTimeCounter();
    void DeleteSelectedRows();
    void DeleteTask(int pos);
    void PauseOrResumeSelectedTask();
    void StopSelectedTask();
    void AddStopwatchDescription(task t);

    // ---- timer actions (engine/Actions.cpp)
    // Starts the fired timer i's steps: those that take time go on from the
    // main loop, and this returns at once.
    void ActivateAlarm(int i);
    // Fired timers whose steps are still going on.
    int FiringsUnderway() const { return firingsUnderway_; }
    bool OpenInternetLink(const std::string& urls);
    bool OpenFile(const wxString& file);
    void ExecuteFunction(const wxString& operation, const wxString& file, const wxString& param,
                         const wxString& dir);
    // These take the task itself, not its slot: the table can change while
    // a fired timer's steps go on, and its later steps use its own settings.
    void ShowMessage(const task& t);
    bool ExecuteFile(const task& t);
    // The report window of a fired timer's command lines.
    void ShowCommandReport(const wxString& report);
    // A command's result as its report shows it.
    cmdExecutionResult ExecutionResult(const platform::CommandResult& r);
    std::string OutputToString(const std::vector<std::string>& output);

    // ---- sound player (engine/SoundPlayer.cpp)
    void SetSoundVariables(const wxString& name, const wxString& path, int repetitionTime);
    void ResetSoundVariables();
    void PlayWavSound();
    void SoundRenderTime();
    void StopSound();
    void OnBitmapButton10Click(wxCommandEvent& event);

    // ---- task ids (the rule is NextTaskId, model/TaskIds.cpp)
    int GenerateIDForTask() { return NextTaskId(); }

    // ---- tasks file (storage/TasksFile.cpp)
    void WriteListWithTasksInFile();
    void ReadTasksListFromFile();
    bool CheckIfFileExists(const std::string& path);
    std::string GetAppPath();

    // ---- settings (storage/SettingsFile.cpp, storage/Startup.cpp)
    void ReadSettingsFromFile();
    void AddAudioAlarmSongToList(const wxString& name, const wxString& path);
    void WriteSettingToFile();
    void ChangeCheckForUpdatesState(bool state);
    void SetSettingsFromFrame(int language_id, bool updates, bool startup, bool runas);
    void ApplySettings(bool startup);
    void RunAtStartup();
    void DisableRunAtStartup();
    int SetValueInRegistry(const std::string& location, const std::string& property,
                           const std::string& value);
    void DeleteValueFromRegistry(const std::string& location, const std::string& property);

    // ---- update check (windows/UpdateCheck.cpp)
    // Starts one update check; its download runs off the GUI thread and its
    // answer is taken by TakeUpdateCenter when it comes.
    void checkForUpdates();
    // The update-center file's text (or "ERR") put into effect.
    void TakeUpdateCenter(const wxString& res);
    // True while an update download runs or its result waits to be taken.
    bool UpdateDownloadRunning() const;
    // Ends the update downloads that are on their way; their answers are
    // dropped. For an exit that does not pass through the destructor.
    void EndUpdateDownloads();
    // For the per-second pass: true once the update notice page has come
    // (or failed to); the first call starts fetching it.
    bool UpdateNoticePageArrived();

    // ---- controls
    wxTimer appTimer;
    wxBitmapButton* BitmapButton1 = nullptr;
    wxBitmapButton* BitmapButton2 = nullptr;
    wxBitmapButton* BitmapButton3 = nullptr;
    wxBitmapButton* BitmapButton4 = nullptr;
    wxBitmapButton* BitmapButton5 = nullptr;
    wxBitmapButton* BitmapButton6 = nullptr;
    wxBitmapButton* BitmapButton7 = nullptr;
    wxBitmapButton* BitmapButton8 = nullptr;
    wxBitmapButton* BitmapButton9 = nullptr;
    wxBitmapButton* BitmapButton10 = nullptr;
    wxButton* Button3 = nullptr;
    wxButton* Button9 = nullptr;
    wxGrid* Grid1 = nullptr;
    wxStaticText* hoursText = nullptr;
    wxStaticText* minutesText = nullptr;
    wxStaticText* secondsText = nullptr;
    wxStaticText* daysText = nullptr;
    wxStaticText* monthsText = nullptr;
    wxStaticText* yearsText = nullptr;
    wxStaticText* StaticText3 = nullptr;
    wxStaticText* StaticText5 = nullptr;
    wxStaticText* StaticText10 = nullptr;
    wxStaticText* StaticText9 = nullptr;
    wxStaticText* StaticText6 = nullptr;
    wxStaticText* StaticText2 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;

    static const long ID_STATICTEXT2, ID_STATICTEXT3, ID_STATICTEXT4, ID_STATICTEXT5,
        ID_STATICTEXT6, ID_STATICTEXT10, ID_GRID1, ID_BUTTON3, ID_BUTTON9, ID_STATICTEXT13,
        ID_STATICTEXT14, ID_STATICTEXT15, ID_STATICTEXT16, ID_STATICTEXT17, ID_BITMAPBUTTON1,
        ID_BITMAPBUTTON2, ID_BITMAPBUTTON3, ID_BITMAPBUTTON4, ID_BITMAPBUTTON5, ID_BITMAPBUTTON6,
        ID_BITMAPBUTTON8, ID_BITMAPBUTTON9, ID_BITMAPBUTTON10, ID_TEXTCTRL1, ID_STATICTEXT7,
        ID_BITMAPBUTTON7;

private:
    // The window's parts, built in this order: the order of creation gives
    // the controls their Tab order.
    struct CounterFonts {
        wxFont clock, seconds, small, caption;
    };
    static CounterFonts FitCounterFonts(wxWindow* window);
    void CreateTimeCounters(const CounterFonts& fonts);
    void CreateGrid();
    void CreateGridButtons();
    void CreateDateCounters(const CounterFonts& fonts);
    void CreateToolButtons();
    void CreateDescriptionBox();
    void ConnectEvents();
    // Reads the settings and the timers from the data folder and shows them.
    void LoadSettingsAndTasks();

    // A counter caption's text (Y, M, D): sizes the label to hold it.
    void SetCounterText(wxStaticText* label, const wxString& text);
    // The grid's label and cell fonts, small enough for the columns' texts.
    void FitGridTexts();
    // The colours the grid and the save button's arrow took from the theme,
    // taken again after the desktop changed its theme.
    void RenewThemeColours();
    // The grid's texts are fitted just before the grid is next drawn: the
    // grid loads their fonts only then, and a window not yet on the screen
    // need not wait for them.
    bool gridTextsPending_ = false;
    void FitGridTextsIfPending();

    // A fired timer going through its steps (engine/Actions.cpp).
    class Firing;
    int firingsUnderway_ = 0;
    // A FollowGridCursorSoon is on its way.
    bool followPending_ = false;
    // The tick's next wake-up (engine/Tick.cpp).
    void ArmAppTimer();

    // The update check's downloads and the notice page that came
    // (windows/UpdateCheck.cpp). Destroying a download waits for its thread.
    std::unique_ptr<BackgroundDownload> updateCenterDownload_;
    std::unique_ptr<BackgroundDownload> noticePageDownload_;
    std::optional<wxString> noticePage_;

    wxDECLARE_EVENT_TABLE();
};

// Fixed window ids of the secondary windows.
enum { SETTINGS_WINDOW_ID = 1, ABOUT_WINDOW_ID = 2, STOPWATCH_WINDOW_ID = 3, EDITOR_WINDOW_ID = 4 };
const int APP_TIMER_ID = 1001;

#endif
