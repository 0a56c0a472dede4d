// How a timer's program parameters become separate arguments.
#include <gtest/gtest.h>

#include "engine/Actions.h"

using Args = std::vector<std::string>;

// SplitProgramParameters splits on blanks, tabs and line ends and honours quotes and backslashes
// as a shell does, but leaves $, globs, ~ and backticks as text. "a'b c'd" gives the one word "ab
// cd"; an unclosed quote runs to the end, and a trailing backslash stays.
TEST(ActionsParameterSplit, ShellLikeWordsWithoutExpansion)
{
    const struct {
        const char* text;
        Args args;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"-a -b", {"-a", "-b"}},
        {"  -a\t\t-b  ", {"-a", "-b"}},
        {"\"two words\" x", {"two words", "x"}},
        {"'two  words'", {"two  words"}},
        {"a'b c'd", {"ab cd"}},
        {"\"\" ''", {"", ""}},
        {"\"say \\\"hi\\\" \\\\ \\n\"", {"say \"hi\" \\ \\n"}},
        {"'no \\ escape in here'", {"no \\ escape in here"}},
        {"two\\ words \\'q\\'", {"two words", "'q'"}},
        {"$HOME *.txt ~ `id` $(id)", {"$HOME", "*.txt", "~", "`id`", "$(id)"}},
        {"end\\", {"end\\"}},
        {"\"open quote runs on", {"open quote runs on"}},
        {"'open single", {"open single"}},
        {"--file=/tmp/a b;c|d", {"--file=/tmp/a", "b;c|d"}},
        {"line1\nline2\r\n", {"line1", "line2"}},
        {"ünï 'cödé'", {"ünï", "cödé"}},
    };
    // Printing the text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(SplitProgramParameters(c.text), c.args) << "text: " << c.text;
}
