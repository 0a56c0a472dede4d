#ifndef VELMORA_STORAGE_CONFIGVALUES_H
#define VELMORA_STORAGE_CONFIGVALUES_H

#include <string>

// The value of a settings line after its key: every blank and tab removed,
// then the leading decimal number as atoi reads it (0 when there is none).
int ProcessConfigurationGeneralSettings(std::string value);

#endif
