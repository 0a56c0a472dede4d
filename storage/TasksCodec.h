#ifndef VELMORA_STORAGE_TASKSCODEC_H
#define VELMORA_STORAGE_TASKSCODEC_H

// The tasks file "tasks.txt", without any window: an optional selection line
// "[SELECTION]$$#<row>$$#", then one line per task of 38 fields, each ended by
// "$$#". Line feeds inside texts travel as "<;<*nl>;>". Moments travel as
// local calendar date codes "day*month*year*hour*minute*second*".
// The file is UTF-8; the writer ends lines with CR LF, the reader takes LF,
// CR LF or a lone CR.

#include <ctime>
#include <string>

#include "model/task.h"

namespace tasksfile
{

extern const char* const kDelimiter;  // "$$#"

// `s` without any "$$#", also none that a removal brings together.
std::string RemoveDelimiter(std::string s);

// The date code of `m` in local time. A moment that the local calendar
// cannot hold is written as the code of moment 0, so that every code written
// reads back.
std::string DateCode(time_t m);

// The local moment with these calendar fields (month 1 to 12). Fields out of
// range carry over; the offset from UTC is the one in force at that moment,
// not today's. The result depends on the fields alone: an hour that the
// clocks show twice (the end of summer time) gives its first, summer-time
// occurrence; a time they skip is read with the offset in force before the
// change. A moment past what DateCode can write (a year beyond the int range)
// becomes the nearest one it can, so whatever is read is written back.
time_t MomentFromFields(int year, int month, int day, int hour, int minute, int second);

// The moment of a date code, as MomentFromFields. A missing day counts as 0
// (the last day of the month before), a missing month or year as January
// 1900, missing times as 0.
time_t MomentFromDateCode(const std::string& code);

// One record line of `t`, without its line end.
std::string TaskRecordLine(const task& t);

// The whole text of a tasks file: the selection line when `selectedRow` is
// one of the `count` tasks, then one record line per task, all ended by CR LF.
std::string TasksFileText(const task* tasks, int count, int selectedRow);

// Reads the text of a tasks file. Record lines are appended to
// table[last + 1 ...] while the table holds fewer than `capacity` tasks,
// each parsed into `scratch`; a selection line's row goes to `selection`.
// Returns how many lines were neither blank, nor a record, nor a selection
// line: text that is no tasks file. When `pastCapacity` is given, it gets
// how many record lines were passed over because the table was full.
int LoadTasksText(const std::string& text, task* table, int capacity, int& last, task& scratch,
                  int& selection, int* pastCapacity = nullptr);

}  // namespace tasksfile

#endif
