#ifndef VELMORA_MODEL_TASK_H
#define VELMORA_MODEL_TASK_H

#include <ctime>
#include <string>
#include <wx/string.h>

// One stopwatch or timer. Copied by value wherever a task travels.
// Wide texts are wxString, narrow texts are UTF-8 std::string; paths and
// what goes to the system keep the bytes they were given (see WidenPath).
class task
{
public:
    task();
    task(const task&) = default;
    task& operator=(const task&) = default;
    virtual ~task();

    // Makes this record the default record again.
    void ResetValues();

    int id;                    // -1 until appended
    int typeTaskCode;          // 1 stopwatch, 2 timer, 0 never held a task
    int status;                // 0 stopped, 1 running, 2 paused
    long time_at_pause;        // seconds carried over a pause
    long taskStageTime;        // last elapsed/remaining seconds
    long initialTaskStageTime; // full length of a timer
    time_t startDateAndTime;
    time_t endDateAndTime;
    time_t creationDateAndTime;
    time_t finalDateAndTime;
    wxString description;
    bool bMessage;
    wxString sMessage;
    bool bBeep;
    bool bMedia;
    bool bDefaultSounds;
    bool bPlaySound;
    int DefaultSounds;
    int repetitionTime;
    int hz;
    int ms;
    bool bLoop;
    std::string pathToSoundFile;
    bool bProgram;
    std::string pathToProgramFile;
    std::string parametersForProgram;
    bool bCommand;
    bool optionLock;
    bool optionShutdown;
    bool optionRestart;
    bool optionLogoff;
    bool optionHibernate;
    bool bExecuteCommand;
    std::string sCommandToExecute;
    bool bLink;
    std::string linksText;
    bool bOpenDocument;
    wxString pathToDocumentFile;  // a path: WidenPath of its bytes

    // Which task in memory this record stands for: given when the task
    // enters the table, unique for the run, never reused and never stored.
    // Windows that hold a copy find their task again by it (an id can pass
    // to another task once its own is deleted or renumbered). 0 in a record
    // that was never in the table.
    unsigned long long serial;
};

// True when `a` and `b` are copies of one task of this run carrying the same
// id: the same serial and the same id (a copy taken before the task was
// renumbered is an older state of it).
inline bool SameTask(const task& a, const task& b)
{
    return a.serial == b.serial && a.id == b.id;
}

// Every member of the record that the tasks file stores, in declared order.
#define VELMORA_TASK_MEMBERS(X)                                                                \
    X(id) X(typeTaskCode) X(status) X(time_at_pause) X(taskStageTime) X(initialTaskStageTime) \
    X(startDateAndTime) X(endDateAndTime) X(creationDateAndTime) X(finalDateAndTime)          \
    X(description) X(bMessage) X(sMessage) X(bBeep) X(bMedia) X(bDefaultSounds)               \
    X(bPlaySound) X(DefaultSounds) X(repetitionTime) X(hz) X(ms) X(bLoop) X(pathToSoundFile)  \
    X(bProgram) X(pathToProgramFile) X(parametersForProgram) X(bCommand) X(optionLock)         \
    X(optionShutdown) X(optionRestart) X(optionLogoff) X(optionHibernate) X(bExecuteCommand)   \
    X(sCommandToExecute) X(bLink) X(linksText) X(bOpenDocument) X(pathToDocumentFile)

// Kinds and states.
enum { TASK_STOPWATCH = 1, TASK_TIMER = 2 };
enum { STATUS_STOPPED = 0, STATUS_RUNNING = 1, STATUS_PAUSED = 2 };

// One entry of the built-in alarm sound list.
class AudioAlarm
{
public:
    AudioAlarm(const wxString& name, const wxString& path);
    virtual ~AudioAlarm();

    wxString soundname;
    wxString soundpath;  // a path: WidenPath of its bytes
};

#endif
