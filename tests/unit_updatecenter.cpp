// Reading the marker line of the update-center file.
#include <gtest/gtest.h>

#include "windows/UpdateCheck.h"

TEST(UpdateCenterFile, FieldsOfTheMarkerLine)
{
    const struct {
        const char* body;
        bool found;
        std::optional<int> version;
        std::optional<std::string> name;
        const char* link;
    } cases[] = {
        {"# VELMORA_APP-->2-->v2-->http://dl/v2-->\n", true, 2, "v2", "http://dl/v2"},
        // The marker field itself is not read.
        {"# VELMORA_APP 9-->3-->v3-->l-->\n", true, 3, "v3", "l"},
        // Fields present but empty are fields: version 0, empty name.
        {"# VELMORA_APP-->-->-->-->\n", true, 0, "", ""},
        {"# VELMORA_APP-->2-->\n", true, 2, std::nullopt, ""},
        {"# VELMORA_APP-->\n", true, std::nullopt, std::nullopt, ""},
        {"# VELMORA_APP\n", true, std::nullopt, std::nullopt, ""},
        // Digits run as far as they go.
        {"# VELMORA_APP-->+12x-->n-->l-->\n", true, 12, "n", "l"},
        {"# VELMORA_APP-->99999999999-->n-->l-->\n", true, 2147483647, "n", "l"},
        // Text after the last field end, and a carriage return with it, is dropped.
        {"# VELMORA_APP-->2-->n-->l-->rest\r\n", true, 2, "n", "l"},
        // The first marker line ends the search, even when a later one is fuller.
        {"# VELMORA_APP-->2\n# VELMORA_APP-->3-->n-->l-->\n", true, std::nullopt, std::nullopt, ""},
        {"# VELMORA_APP-->2-->n-->l-->", false, std::nullopt, std::nullopt, ""},
        {"no marker here\n", false, std::nullopt, std::nullopt, ""},
        {"", false, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        UpdateCenterEntry e;
        EXPECT_EQ(ParseUpdateCenter(c.body, e), c.found);
        EXPECT_EQ(e.version, c.version);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.link, c.link);
    }
}
