#ifndef VELMORA_FUZZ_TASKCOMPARE_H
#define VELMORA_FUZZ_TASKCOMPARE_H

#include <cstdio>
#include <cstdlib>

#include "model/task.h"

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
