#ifndef VELMORA_WINDOWS_UPDATECHECK_H
#define VELMORA_WINDOWS_UPDATECHECK_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <wx/string.h>

class wxEvtHandler;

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

// True for an address that starts with "http://" or "https://" (the scheme
// in any case): the only addresses the update notice opens or fetches.
bool IsWebAddress(const std::string& address);

// Seconds a whole download may take, redirects included; past that it fails.
const int kUpdateDownloadTimeout = 5;
// The most a download may bring; a larger body fails.
const std::size_t kUpdateCenterMaxBytes = 64 * 1024;
const std::size_t kUpdatePageMaxBytes = 1024 * 1024;

// The whole body at `url` as UTF-8 text, or "ERR" when the address is not an
// http or https one, the server cannot be reached or refuses the request
// (an HTTP error status), a redirect leads elsewhere than http or https or
// goes on too long, the body is larger than `maxBytes`, the download takes
// longer than its deadline, or `cancel` becomes true. An empty body is empty
// text. It blocks until then: BackgroundDownload runs it on a thread of its
// own.
wxString DownloadUpdateText(const std::string& url, std::size_t maxBytes = kUpdateCenterMaxBytes,
                            const std::atomic<bool>* cancel = nullptr);

// The notice page for the view, `body` being what came: "ERR" for a failed
// download, else the page rebuilt for the view (RebuildNoticePage). Safe on
// any thread.
wxString NoticePageOrErr(const wxString& body);

// One download on a thread of its own. Its result is handed to `done` on the
// GUI thread, through `owner`'s event queue, unless the download was
// destroyed first. Destroying it stops the download and waits for its thread,
// which takes no longer than the thread needs to notice (milliseconds).
// The owner must outlive it.
class BackgroundDownload
{
public:
    using Done = std::function<void(const wxString& body)>;
    // Run on the download's thread on what came (or "ERR"); `done` gets
    // its result.
    using Prepare = std::function<wxString(const wxString& body)>;
    BackgroundDownload(wxEvtHandler* owner, const std::string& url, std::size_t maxBytes, Done done,
                       Prepare prepare = nullptr);
    ~BackgroundDownload();
    BackgroundDownload(const BackgroundDownload&) = delete;
    BackgroundDownload& operator=(const BackgroundDownload&) = delete;

    // True until the result has been handed over.
    bool Running() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

#endif
