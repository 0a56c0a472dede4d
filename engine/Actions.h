#ifndef VELMORA_ENGINE_ACTIONS_H
#define VELMORA_ENGINE_ACTIONS_H

#include <functional>
#include <string>
#include <vector>

// Splits a timer's program parameters into separate arguments the way a
// shell would, without running one: blanks separate arguments, single quotes
// keep everything literally, double quotes keep blanks (a backslash in them
// escapes only \ " $ and `), a backslash outside quotes escapes the next
// character. Nothing is expanded. A quote left open runs to the end.
std::vector<std::string> SplitProgramParameters(const std::string& text);

// Calls `each` with every line of `text` cut at its line feeds, in one pass;
// a text without one is a single line (an empty text: one empty line).
void ForEachLine(const std::string& text, const std::function<void(const std::string&)>& each);

#endif
