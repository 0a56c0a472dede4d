// The tasks-file reader on any bytes. Whatever it makes of a text, written
// and read again, is the same table, and writing that gives the same text.
// Any bytes as a path come back as the same bytes, through the file and on
// their way to the system.
#include <cstdint>
#include <cstdio>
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

// `path` in every path of a record line, read, written and read again. The
// narrow and the wide paths read and write alike, byte for byte, and a path
// that the file can carry as it is (no delimiter, no carriage return, no
// line-feed mark) comes back unchanged.
void RequirePathRoundTrip(const std::string& path)
{
    if (NarrowPath(WidenPath(path)) != path) {
        std::fprintf(stderr, "a path's bytes change on their way to the system\n");
        std::abort();
    }
    task t;
    t.pathToSoundFile = t.pathToProgramFile = path;
    // The document's field holds the same bytes as the sound file's.
    const std::string kDelim = tasksfile::kDelimiter;
    std::vector<std::string> fields;
    const std::string made = tasksfile::TaskRecordLine(t);
    for (size_t start = 0, end; (end = made.find(kDelim, start)) != std::string::npos;
         start = end + kDelim.size())
        fields.push_back(made.substr(start, end - start));
    if (fields.size() != 38)
        std::abort();
    fields[37] = fields[20];
    std::string file;
    for (const std::string& f : fields)
        file += f + kDelim;
    file += "\r\n";

    const Loaded back = Load(file);
    if (back.last != 0)
        std::abort();
    const task& r = back.table[0];
    const std::string document = NarrowPath(r.pathToDocumentFile);
    if (r.pathToSoundFile != r.pathToProgramFile || document != r.pathToSoundFile ||
        tasksfile::TasksFileText(&r, 1, -1) != file) {
        std::fprintf(stderr, "the paths of one record came back different\n");
        std::abort();
    }
    const bool carried = path.find(tasksfile::kDelimiter) == std::string::npos &&
                         path.find('\r') == std::string::npos &&
                         path.find(delimiterForNewLine) == std::string::npos;
    if (carried && document != path) {
        std::fprintf(stderr, "a path came back with other bytes\n");
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 1 && data[0] == 1) {
        // An input that starts with the byte 1 stands for the rest of it
        // repeated past a megabyte: files that large are read on several
        // threads, and must read as the same records.
        const std::string piece = text.substr(1);
        text.clear();
        while (text.size() <= (size_t(1) << 20))
            text += piece;
    } else {
        RequirePathRoundTrip(text);
    }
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
