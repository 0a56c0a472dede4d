#ifndef VELMORA_WINDOWS_UPDATECHECK_H
#define VELMORA_WINDOWS_UPDATECHECK_H

#include <optional>
#include <string>
#include <wx/string.h>

// What the marker line of the update-center file says. A field the line does
// not have stays unset (the link: empty).
struct UpdateCenterEntry
{
    std::optional<int> version;       // second field, read like atoi
    std::optional<std::string> name;  // third field, as it stands
    std::string link;                 // fourth field, as it stands
};

// The text that marks our line in the update-center file.
extern const char* const kUpdateCenterMarker;

// Reads the first line of `body` that holds the marker. Only lines ended by a
// line feed count (a carriage return before it stays in the line). The line
// is a run of fields each ended by "-->"; text after the last one is not a
// field, and fields after the fourth are ignored. False when no line holds
// the marker.
bool ParseUpdateCenter(const std::string& body, UpdateCenterEntry& entry);

// Seconds a download may wait for the server to connect or to send, so an
// update server that does not answer cannot hold up the start-up for long.
const int kUpdateDownloadTimeout = 10;

// The whole body at `url` as UTF-8 text, or "ERR" when the address cannot be
// parsed or the server cannot be reached or refuses the request. An empty
// body is empty text.
wxString DownloadUpdateText(const std::string& url);

#endif
