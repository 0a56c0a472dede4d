// The update check and the update notice window's opening.
#include "windows/UpdateCheck.h"

#include <strings.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include <curl/curl.h>
#include <wx/event.h>

#include "engine/TimeTexts.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/SharedLibrary.h"
#include "windows/NoticePage.h"
#include "windows/ShowUpdateMessage.h"

const char* const kUpdateCenterMarker = "# VELMORA_APP";

bool ParseUpdateCenter(const std::string& body, UpdateCenterEntry& entry)
{
    static const std::string_view kFieldEnd = "-->";
    const std::string_view all(body);
    size_t start = 0;
    for (size_t eol = all.find('\n'); eol != std::string_view::npos;
         start = eol + 1, eol = all.find('\n', start)) {
        const std::string_view line = all.substr(start, eol - start);
        if (line.find(kUpdateCenterMarker) == std::string_view::npos)
            continue;
        // Fields past the fourth are not looked for at all.
        size_t from = 0;
        for (int field = 1; field <= 4; ++field) {
            const size_t end = line.find(kFieldEnd, from);
            if (end == std::string_view::npos)
                break;
            const std::string text(line.substr(from, end - from));
            if (field == 2)
                entry.version = timetext::stringToInt(text);
            else if (field == 3)
                entry.name = text;
            else if (field == 4)
                entry.link = text;
            from = end + kFieldEnd.size();
        }
        return true;
    }
    return false;
}

bool IsWebAddress(const std::string& address)
{
    for (const char* scheme : {"http://", "https://"}) {
        const size_t n = strlen(scheme);
        if (address.size() >= n && strncasecmp(address.c_str(), scheme, n) == 0)
            return true;
    }
    return false;
}

namespace
{
// The HTTP library, and the two dozen libraries it brings along, are loaded
// with the first download rather than at start-up: a run with the update
// check off never needs them, and loading them costs the start-up time and
// memory.
struct CurlCalls
{
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

CurlCalls curl;

// True once the library is loaded and set up; a library that cannot be
// loaded makes every download fail, as a machine without a network would.
// Safe on any thread.
bool InitCurlOnce()
{
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] {
        const platform::SharedLibrary lib("libcurl.so.4");
        loaded = lib.Get(curl.global_init, "curl_global_init") &&
                 lib.Get(curl.easy_init, "curl_easy_init") &&
                 lib.Get(curl.easy_setopt, "curl_easy_setopt") &&
                 lib.Get(curl.easy_cleanup, "curl_easy_cleanup") &&
                 lib.Get(curl.multi_init, "curl_multi_init") &&
                 lib.Get(curl.multi_add_handle, "curl_multi_add_handle") &&
                 lib.Get(curl.multi_remove_handle, "curl_multi_remove_handle") &&
                 lib.Get(curl.multi_perform, "curl_multi_perform") &&
                 lib.Get(curl.multi_poll, "curl_multi_poll") &&
                 lib.Get(curl.multi_info_read, "curl_multi_info_read") &&
                 lib.Get(curl.multi_cleanup, "curl_multi_cleanup") &&
                 curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return loaded;
}

// Collects the body, refusing whatever would take it past its cap.
struct Sink
{
    std::string body;
    size_t maxBytes = 0;
    bool over = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (n > sink->maxBytes - sink->body.size()) {
        sink->over = true;
        return 0;  // anything but n ends the transfer with an error
    }
    sink->body.append(data, n);
    return n;
}

// The body at `url`, or nothing when the download failed or was cancelled.
// Safe on any thread.
std::optional<std::string> Fetch(const std::string& url, size_t maxBytes, const std::atomic<bool>* cancel)
{
    if (!IsWebAddress(url))
        return std::nullopt;
    if (!InitCurlOnce())
        return std::nullopt;
    std::unique_ptr<CURL, decltype(curl.easy_cleanup)> easy(curl.easy_init(), curl.easy_cleanup);
    std::unique_ptr<CURLM, decltype(curl.multi_cleanup)> multi(curl.multi_init(), curl.multi_cleanup);
    if (!easy || !multi)
        return std::nullopt;

    const long deadlineMs = kUpdateDownloadTimeout * 1000L;
    Sink sink;
    sink.maxBytes = maxBytes;
    CURL* e = easy.get();
    curl.easy_setopt(e, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl.easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup that hangs is left to end on its own: neither the
    // deadline nor a cancel waits for it.
    curl.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, deadlineMs);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, deadlineMs);
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl.easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_USERAGENT, "Velmora");
    // Straight to the server, as before: no proxy from the environment.
    curl.easy_setopt(e, CURLOPT_PROXY, "");
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    if (curl.multi_add_handle(multi.get(), e) != CURLM_OK)
        return std::nullopt;

    // The library keeps the deadline too; this one also covers a library
    // that cannot get to its own checks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    bool done = false;
    CURLcode result = CURLE_OPERATION_TIMEDOUT;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        int left = 0;
        while (CURLMsg* m = curl.multi_info_read(multi.get(), &left)) {
            if (m->msg == CURLMSG_DONE) {
                done = true;
                result = m->data.result;
            }
        }
        if (done || running == 0)
            break;
        if ((cancel && *cancel) || std::chrono::steady_clock::now() >= deadline)
            break;
        // Short waits, so a cancel is seen at once.
        curl.multi_poll(multi.get(), nullptr, 0, 20, nullptr);
    }
    curl.multi_remove_handle(multi.get(), e);
    if (!done || result != CURLE_OK || sink.over)
        return std::nullopt;
    return sink.body;
}
}  // namespace

wxString DownloadUpdateText(const std::string& url, size_t maxBytes, const std::atomic<bool>* cancel)
{
    const std::optional<std::string> body = Fetch(url, maxBytes, cancel);
    // Bytes that are not UTF-8 cost only themselves, as in our own files.
    return body ? Widen(*body) : wxString("ERR");
}

wxString NoticePageOrErr(const wxString& body)
{
    return body == "ERR" ? body : RebuildNoticePage(body);
}

struct BackgroundDownload::State
{
    std::atomic<bool> cancel{false};
    bool running = true;  // GUI thread only
    Done done;
    std::thread thread;
};

BackgroundDownload::BackgroundDownload(wxEvtHandler* owner, const std::string& url, size_t maxBytes,
                                       Done done, Prepare prepare)
    : state_(std::make_shared<State>())
{
    InitCurlOnce();
    state_->done = std::move(done);
    // The thread keeps the state alive on its own; it touches the owner
    // only to queue the result, and the owner outlives this object, whose
    // destructor waits for the thread.
    state_->thread = std::thread([state = state_, owner, url, maxBytes, prepare = std::move(prepare)] {
        wxString body = DownloadUpdateText(url, maxBytes, &state->cancel);
        if (state->cancel)
            return;
        if (prepare)
            body = prepare(body);
        owner->CallAfter([state, body = std::move(body)] {
            if (state->cancel)
                return;
            state->running = false;
            state->done(body);
        });
    });
}

BackgroundDownload::~BackgroundDownload()
{
    state_->cancel = true;
    if (state_->thread.joinable())
        state_->thread.join();
}

bool BackgroundDownload::Running() const
{
    return state_->running;
}

void VelmoraFrame::checkForUpdates()
{
    // The answer is taken when it comes; a check still under way is dropped
    // for this one.
    updateCenterDownload_ = std::make_unique<BackgroundDownload>(
        this, updatesCenterUrl, kUpdateCenterMaxBytes, [this](const wxString& res) { TakeUpdateCenter(res); });
}

void VelmoraFrame::TakeUpdateCenter(const wxString& res)
{
    if (res == "ERR")
        return;
    UpdateCenterEntry entry;
    if (!ParseUpdateCenter(Narrow(res), entry))
        return;
    // The version name is taken whatever the version, the link only with an
    // offer.
    if (entry.name)
        new_version_code = *entry.name;
    if (entry.version && *entry.version > VERSION) {
        new_version_available = true;
        new_version_link = entry.link;
    }
}

bool VelmoraFrame::UpdateDownloadRunning() const
{
    return (updateCenterDownload_ && updateCenterDownload_->Running()) ||
           (noticePageDownload_ && noticePageDownload_->Running());
}

void VelmoraFrame::EndUpdateDownloads()
{
    // Destroying a download cancels it and waits for its thread.
    updateCenterDownload_.reset();
    noticePageDownload_.reset();
}

bool VelmoraFrame::UpdateNoticePageArrived()
{
    if (noticePage_)
        return true;
    if (!noticePageDownload_) {
        const std::string address = updateInfoUrl + std::to_string(lid) + ".html";
        // The page is rebuilt for the view on the download's thread: a
        // page of a mebibyte takes the parser up to a tenth of a second.
        noticePageDownload_ = std::make_unique<BackgroundDownload>(
            this, address, kUpdatePageMaxBytes, [this](const wxString& page) { noticePage_ = page; },
            &NoticePageOrErr);
    }
    return false;
}

void VelmoraFrame::OpenUpdateNotice()
{
    // The page is used once: a later opening fetches it again.
    const wxString page = noticePage_ ? *noticePage_ : wxString("ERR");
    noticePage_.reset();
    noticePageDownload_.reset();
    auto* notice = new ShowUpdateMessage(this, -1);
    notice->SetUpdateData(updateInfoUrl, new_version_link, new_version_code, page);
    notice->CenterOnParent(wxVERTICAL);
    notice->Show();
    notice->SetFocus();
}
