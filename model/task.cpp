/*
 * Gives a task record its default state on construction and again on reset; an AudioAlarm stores
 * only the name and path it is given.
 */
#include "model/task.h"

task::task()
{
    ResetValues();
}

task::~task() = default;

// Clears every field; id -1 and serial 0 mark a record never in the table, so a reused scratch
// record keeps no earlier task's identity.
void task::ResetValues()
{
    id = -1;
    typeTaskCode = 0;
    // A fresh record counts as running, not stopped.
    status = STATUS_RUNNING;
    time_at_pause = 0;
    taskStageTime = 0;
    initialTaskStageTime = 0;
    startDateAndTime = 0;
    endDateAndTime = 0;
    creationDateAndTime = 0;
    finalDateAndTime = 0;
    description.clear();
    bMessage = false;
    sMessage.clear();
    bBeep = false;
    bMedia = false;
    bDefaultSounds = false;
    bPlaySound = false;
    DefaultSounds = 0;
    repetitionTime = 0;
    hz = 0;
    ms = 0;
    bLoop = false;
    pathToSoundFile.clear();
    bProgram = false;
    pathToProgramFile.clear();
    parametersForProgram.clear();
    bCommand = false;
    optionLock = false;
    optionShutdown = false;
    optionRestart = false;
    optionLogoff = false;
    optionHibernate = false;
    bExecuteCommand = false;
    sCommandToExecute.clear();
    bLink = false;
    linksText.clear();
    bOpenDocument = false;
    pathToDocumentFile.clear();
    serial = 0;
}

AudioAlarm::AudioAlarm(const wxString& name, const wxString& path)
    : soundname(name), soundpath(path)
{
}

AudioAlarm::~AudioAlarm() = default;
