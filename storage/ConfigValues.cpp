/*
 * Strips spaces and tabs from a settings value, then parses its leading number.
 */
#include "storage/ConfigValues.h"

#include "engine/TimeTexts.h"

int ProcessConfigurationGeneralSettings(std::string value)
{
    std::string packed;
    for (char c : value)
        if (c != ' ' && c != '\t')
            packed += c;
    return timetext::stringToInt(packed);
}
