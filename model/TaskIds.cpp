/*
 * Gives a new task the last task's id plus one (0 for an empty table), and a separate serial that
 * rises once per call.
 */
#include "model/global.h"

int NextTaskId()
{
    const int n = tasksNr;
    if (n < 1)
        return 0;
    // Once the last id passes 199, ids are renumbered by slot: with 3 tasks they become 0, 1, 2
    // and 3 is returned.
    if (ltasks[n - 1].id > 199) {
        for (int i = 0; i < n; ++i)
            ltasks[i].id = i;
    }
    return ltasks[n - 1].id + 1;
}

unsigned long long NewTaskSerial()
{
    static unsigned long long last = 0;
    return ++last;
}
