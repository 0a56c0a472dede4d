#ifndef VELMORA_FUZZ_TASKCOMPARE_H
#define VELMORA_FUZZ_TASKCOMPARE_H

#include <cstdio>
#include <cstdlib>

#include "model/task.h"

// Every member of the record.
#define VELMORA_TASK_MEMBERS(X)                                                                \
    X(id) X(typeTaskCode) X(status) X(time_at_pause) X(taskStageTime) X(initialTaskStageTime) \
    X(startDateAndTime) X(endDateAndTime) X(creationDateAndTime) X(finalDateAndTime)          \
    X(description) X(bMessage) X(sMessage) X(bBeep) X(bMedia) X(bDefaultSounds)               \
    X(bPlaySound) X(DefaultSounds) X(repetitionTime) X(hz) X(ms) X(bLoop) X(pathToSoundFile)  \
    X(bProgram) X(pathToProgramFile) X(parametersForProgram) X(bCommand) X(optionLock)         \
    X(optionShutdown) X(optionRestart) X(optionLogoff) X(optionHibernate) X(bExecuteCommand)   \
    X(sCommandToExecute) X(bLink) X(linksText) X(bOpenDocument) X(pathToDocumentFile)

// Stops the run, naming the first member in which the two records differ.
inline void RequireSameTask(const task& a, const task& b, int slot)
{
#define VELMORA_SAME(m)                                                              \
    if (!(a.m == b.m)) {                                                             \
        std::fprintf(stderr, "slot %d: member " #m " differs after a round trip\n", slot); \
        std::abort();                                                                \
    }
    VELMORA_TASK_MEMBERS(VELMORA_SAME)
#undef VELMORA_SAME
}

#endif
