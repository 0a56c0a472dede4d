// The tasks-file reader on any bytes. Whatever it makes of a text, written
// and read again, is the same table, and writing that gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/TaskCompare.h"
#include "model/global.h"
#include "storage/TasksCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A zone with summer time, so that the repeated and the skipped hour
    // are reached.
    setenv("TZ", "Europe/Bucharest", 1);
    tzset();
    return 0;
}

namespace
{
struct Loaded
{
    std::vector<task> table = std::vector<task>(MAXTASKS);
    int last = -1;
    int selection = -1;
};

Loaded Load(const std::string& text)
{
    Loaded l;
    task scratch;
    tasksfile::LoadTasksText(text, l.table.data(), MAXTASKS, l.last, scratch, l.selection);
    return l;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Loaded first = Load(text);
    const int count = first.last + 1;

    const std::string written = tasksfile::TasksFileText(first.table.data(), count, first.selection);
    const Loaded second = Load(written);
    if (second.last != first.last)
        std::abort();
    // Only a row that exists is written.
    const int kept = first.selection >= 0 && first.selection < count ? first.selection : -1;
    if (second.selection != kept)
        std::abort();
    for (int i = 0; i < count; ++i)
        RequireSameTask(first.table[static_cast<size_t>(i)], second.table[static_cast<size_t>(i)], i);
    if (tasksfile::TasksFileText(second.table.data(), count, second.selection) != written)
        std::abort();
    return 0;
}
