// The update check against a real HTTP server on this machine, and the update
// notice window that the tick opens after a check found a newer version.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "windows/ShowUpdateMessage.h"
#include "windows/UpdateCheck.h"

namespace
{

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, answering
// each GET from a table of paths (404 for the rest) on its own thread. In
// silent mode it takes connections and never answers.
class HttpServer
{
public:
    HttpServer()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(listener_, 16) != 0)
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
        socklen_t len = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~HttpServer()
    {
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            close(fd);
        close(listener_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void Serve(const std::string& path, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_[path] = body;
    }
    void Forget(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_.erase(path);
    }
    void Silent() { silent_ = true; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The paths asked for, in order.
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void Run()
    {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int c = accept(listener_, nullptr, nullptr);
            if (c < 0)
                continue;
            if (silent_) {
                held_.push_back(c);
                continue;
            }
            Answer(c);
            close(c);
        }
    }
    void Answer(int c)
    {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 3000) <= 0)
                return;
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            request.append(buf, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t from = request.find(' ') + 1;
        const std::string path = request.substr(from, request.find(' ', from) - from);
        std::string response;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(path);
            const auto it = bodies_.find(path);
            if (it == bodies_.end())
                response = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                           "not found";
            else
                response = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n"
                           "Content-Length: " +
                           std::to_string(it->second.size()) + "\r\nConnection: close\r\n\r\n" +
                           it->second;
        }
        size_t sent = 0;
        while (sent < response.size()) {
            const ssize_t n = send(c, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::vector<int> held_;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

const char* const kCenter = "/velmora/updatecenter.txt";
const char* const kNotice = "/velmora/updatenotification";
// A local port nobody listens on (the discard port).
const char* const kNobody = "http://127.0.0.1:9/velmora/updatecenter.txt";

void Press(wxWindow* owner, long id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(owner);
    owner->GetEventHandler()->ProcessEvent(ev);
}
}  // namespace

class UpdateCheck : public FrameTest
{
protected:
    void TearDown() override
    {
        for (wxWindow* w : OpenWindows<ShowUpdateMessage>())
            w->Destroy();
        FrameTest::TearDown();
    }
    // What a check must leave alone when it finds nothing.
    void SetEarlierState()
    {
        new_version_available = false;
        new_version_code = "earlier name";
        new_version_link = "earlier link";
    }

    HttpServer server;
};

TEST_F(UpdateCheck, MarkerLineOfTheUpdateCenterFile)
{
    const struct {
        const char* what;
        const char* body;
        bool offer;
        const char* code;
        const char* link;
    } cases[] = {
        {"complete line", "# VELMORA_APP-->2-->Velmora 2.0-->http://dl.example/v2-->\n", true,
         "Velmora 2.0", "http://dl.example/v2"},
        {"lines before the marker line are skipped",
         "Velmora updates\nnot ours-->9-->x-->y-->\n# VELMORA_APP-->3-->v3-->http://dl/v3-->\n",
         true, "v3", "http://dl/v3"},
        {"marker only on a last line without line feed",
         "intro\n# VELMORA_APP-->2-->v2-->http://dl/v2-->", false, "earlier name", "earlier link"},
        {"the first of two marker lines wins",
         "# VELMORA_APP-->1-->v1-->http://dl/v1-->\n# VELMORA_APP-->5-->v5-->http://dl/v5-->\n",
         false, "v1", "earlier link"},
        {"the first of two offers wins",
         "# VELMORA_APP-->2-->v2-->http://dl/v2-->\n# VELMORA_APP-->5-->v5-->http://dl/v5-->\n",
         true, "v2", "http://dl/v2"},
        {"version 1 is no offer but names it", "# VELMORA_APP-->1-->Velmora 1.0-->http://dl/v1-->\n",
         false, "Velmora 1.0", "earlier link"},
        {"carriage return after the last field end",
         "# VELMORA_APP-->2-->v2-->http://dl/v2-->\r\nmore\r\n", true, "v2", "http://dl/v2"},
        {"address without its field end is not taken", "# VELMORA_APP-->2-->v2-->http://dl/v2\r\n",
         true, "v2", ""},
        {"blank before the version", "# VELMORA_APP--> 2-->v2-->l-->\n", true, "v2", "l"},
        {"letters after the version", "# VELMORA_APP-->2abc-->v2-->l-->\n", true, "v2", "l"},
        {"letter before the version", "# VELMORA_APP-->a2-->v2-->l-->\n", false, "v2", "earlier link"},
        {"negative version", "# VELMORA_APP-->-3-->v-->l-->\n", false, "v", "earlier link"},
        {"three fields", "# VELMORA_APP-->2-->v2-->\n", true, "v2", ""},
        {"two fields", "# VELMORA_APP-->2-->\n", true, "earlier name", ""},
        {"marker without fields", "# VELMORA_APP 7\n", false, "earlier name", "earlier link"},
        {"marker is case-sensitive", "# Velmora_App-->2-->v2-->l-->\n", false, "earlier name",
         "earlier link"},
        {"marker anywhere, blanks kept, fields past the fourth dropped",
         "see # VELMORA_APP here-->2--> Velmora 2 beta --> http://dl/v2 -->tail-->more\n", true,
         " Velmora 2 beta ", " http://dl/v2 "},
        {"UTF-8 name", "# VELMORA_APP-->2-->Versiune nouă-->http://dl/ro-->\n", true,
         "Versiune nouă", "http://dl/ro"},
        {"empty file", "", false, "earlier name", "earlier link"},
    };
    MakeFrame();
    updatesCenterUrl = server.Url(kCenter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(kCenter, c.body);
        SetEarlierState();
        frame->checkForUpdates();
        EXPECT_EQ(new_version_available, c.offer);
        EXPECT_EQ(new_version_code, c.code);
        EXPECT_EQ(new_version_link, c.link);
    }
    EXPECT_EQ(server.Requests().size(), std::size(cases));
    // Nothing opens until the tick's next pass.
    EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty());
}

TEST_F(UpdateCheck, DownloadGivesTheWholeBodyOrErr)
{
    std::string big;
    for (int i = 0; big.size() < 200000; ++i)
        big += "line " + std::to_string(i) + "\n";
    server.Serve("/utf8.txt", "Versiune nouă ✓");
    server.Serve("/empty.txt", "");
    server.Serve("/big.txt", big);
    const struct {
        std::string url;
        wxString expected;
    } cases[] = {
        {server.Url("/utf8.txt"), wxString::FromUTF8("Versiune nouă ✓")},
        {server.Url("/empty.txt"), ""},
        {server.Url("/big.txt"), wxString::FromUTF8(big)},
        {server.Url("/missing.txt"), "ERR"},
        {kNobody, "ERR"},
        {"not an address", "ERR"},
        {"", "ERR"},
    };
    MakeFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(frame->downloadUpdateCenter(c.url), c.expected);
    }
}

TEST_F(UpdateCheck, NoFileMeansNoChange)
{
    server.Serve(kCenter, "# VELMORA_APP-->2-->v2-->http://dl/v2-->\n");
    MakeFrame();
    for (const std::string& url : {server.Url("/velmora/elsewhere.txt"), std::string(kNobody),
                                  std::string("not an address")}) {
        SCOPED_TRACE(url);
        updatesCenterUrl = url;
        SetEarlierState();
        frame->checkForUpdates();
        EXPECT_FALSE(new_version_available);
        EXPECT_EQ(new_version_code, "earlier name");
        EXPECT_EQ(new_version_link, "earlier link");
    }
}

TEST_F(UpdateCheck, ServerThatNeverAnswersIsGivenUpInSeconds)
{
    MakeFrame();
    server.Silent();
    updatesCenterUrl = server.Url(kCenter);
    SetEarlierState();
    wxStopWatch sw;
    frame->checkForUpdates();
    EXPECT_LT(sw.Time(), (kUpdateDownloadTimeout + 10) * 1000);
    EXPECT_FALSE(new_version_available);
    EXPECT_EQ(new_version_code, "earlier name");
}

class UpdateNotice : public UpdateCheck
{
protected:
    void SetUp() override
    {
        UpdateCheck::SetUp();
        server.Serve(std::string(kNotice) + "0.html",
                     "<html><head><title>News</title></head><body>Version two is here</body></html>");
        server.Serve(std::string(kNotice) + "1.html",
                     "<html><head><title>Noutăți</title></head><body>Versiunea doi</body></html>");
        MakeFrame();
        updateInfoUrl = server.Url(kNotice);
    }
    // A check found version 2; the next pass opens the window.
    ShowUpdateMessage* OpenThroughTheTick()
    {
        new_version_available = true;
        new_version_code = "Velmora 2";
        new_version_link = "http://dl.example/velmora-2.tar.gz";
        AdvanceTo(fake.now + 1);
        auto open = OpenWindows<ShowUpdateMessage>();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.back();
    }
    bool NoneOpen()
    {
        return WaitUntil([] { return OpenWindows<ShowUpdateMessage>().empty(); }, 2000);
    }
};

TEST_F(UpdateNotice, OpensOnceWithThePageOfTheLanguage)
{
    const struct {
        int language;
        const char* pageTitle;
        const char* title;
        const char* box;
        const char* download;
        const char* notNow;
    } cases[] = {
        {0, "News", "New version is available", "Don't show this message again",
         "Download the new version", "Not now"},
        {1, "Noutăți", "Este disponibilă o versiune nouă", "Nu mai afișa acest mesaj",
         "Descarcă versiunea nouă", "Nu acum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        lid = c.language;
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(updateWindowOnTop);
        ASSERT_FALSE(server.Requests().empty());
        EXPECT_EQ(server.Requests().back(), std::string(kNotice) + std::to_string(c.language) + ".html");
        EXPECT_EQ(w->HtmlWindow1->GetOpenedPageTitle(), wxString::FromUTF8(c.pageTitle));
        EXPECT_EQ(w->GetTitle(), wxString::FromUTF8(c.title));
        EXPECT_EQ(w->CheckBox1->GetLabel(), wxString::FromUTF8(c.box));
        EXPECT_EQ(w->Button1->GetLabel(), wxString::FromUTF8(c.download));
        EXPECT_EQ(w->Button2->GetLabel(), wxString::FromUTF8(c.notNow));

        // Later passes, and later checks with another offer, open no second one,
        // not even after it was closed.
        AdvanceTo(fake.now + 1);
        EXPECT_EQ(OpenWindows<ShowUpdateMessage>().size(), 1u);
        w->Close();
        EXPECT_TRUE(NoneOpen());
        server.Serve(kCenter, "# VELMORA_APP-->3-->Velmora 3-->http://dl/v3-->\n");
        updatesCenterUrl = server.Url(kCenter);
        frame->checkForUpdates();
        EXPECT_EQ(new_version_code, "Velmora 3");
        EXPECT_EQ(new_version_link, "http://dl/v3");
        AdvanceTo(fake.now + 1);
        EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty());
    }
}

TEST_F(UpdateNotice, FrameAndLayout)
{
    ShowUpdateMessage* w = OpenThroughTheTick();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
    EXPECT_TRUE(WaitUntil([w] { return w->IsActive(); }, 2000));
    Pump(100);
    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_LT(w->GetId(), 0);
    EXPECT_EQ(w->GetName(), "id");
    EXPECT_TRUE(w->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(w->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(w->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(w->HasFlag(wxCLOSE_BOX));
    // As wide as laid out; taller where the buttons need a margin below.
    EXPECT_EQ(w->GetClientSize().x, 419);
    EXPECT_GE(w->GetClientSize().y, 262);
    EXPECT_EQ(w->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    EXPECT_TRUE(w->GetIcon().IsOk());
    EXPECT_FALSE(w->CheckBox1->IsChecked());
    // The buttons have the usual height of a button.
    const int buttonHeight = [w] {
        wxButton probe(w, wxID_ANY, "Download");
        return probe.GetSize().y;
    }();
    const struct {
        wxWindow* c;
        wxPoint pos;
        wxSize size;
    } places[] = {
        {w->HtmlWindow1, {8, 16}, {400, 168}},
        {w->CheckBox1, {16, 192}, {384, 20}},
        {w->Button1, {56, 225}, {w->Button1->GetSize().x, buttonHeight}},
        {w->Button2, {w->Button1->GetRect().GetRight() + 10, 225}, {150, buttonHeight}},
    };
    // Download is at least as wide as laid out and grows to show its text;
    // Not now keeps the gap of the layout beside it.
    EXPECT_GE(w->Button1->GetSize().x, 150);
    EXPECT_GE(w->Button1->GetSize().x, w->Button1->GetBestSize().x);
    for (const auto& p : places) {
        SCOPED_TRACE(p.c->GetName().ToStdString());
        EXPECT_EQ(p.c->GetPosition(), p.pos);
        EXPECT_EQ(p.c->GetSize(), p.size);
    }
    // Centred vertically on the main window.
    const wxRect main = frame->GetScreenRect();
    const wxRect notice = w->GetScreenRect();
    EXPECT_NEAR(notice.y + notice.height / 2, main.y + main.height / 2, 30);
    // Resizing leaves the controls where they are.
    w->SetClientSize(600, 400);
    Pump(100);
    EXPECT_EQ(w->HtmlWindow1->GetSize(), wxSize(400, 168));
    EXPECT_EQ(w->Button2->GetPosition(), wxPoint(w->Button1->GetRect().GetRight() + 10, 225));
}

TEST_F(UpdateNotice, PageThatCannotBeFetchedGivesTheShortNotice)
{
    for (const std::string& base : {server.Url("/velmora/nothing"), std::string("http://127.0.0.1:9/x")}) {
        SCOPED_TRACE(base);
        updateInfoUrl = base;
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HtmlWindow1->ToText(), "A new version of the program is available.");
        EXPECT_EQ(w->Button1->GetLabel(), "Download the new version");
        w->Destroy();
        EXPECT_TRUE(NoneOpen());
    }
}

TEST_F(UpdateNotice, DownloadOpensTheLinkAndKeepsTheCheckOn)
{
    ShowUpdateMessage* w = OpenThroughTheTick();
    ASSERT_NE(w, nullptr);
    w->CheckBox1->SetValue(true);
    Press(w, ShowUpdateMessage::ID_BUTTON1);
    EXPECT_TRUE(NoneOpen());
    EXPECT_EQ(fake.Count("url "), 1);
    EXPECT_EQ(fake.Count("url http://dl.example/velmora-2.tar.gz"), 1);
    EXPECT_TRUE(checkForUpdates_state);
}

TEST_F(UpdateNotice, NotNowTurnsTheCheckOffOnlyWithTheBoxTicked)
{
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        checkForUpdates_state = true;
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        w->CheckBox1->SetValue(ticked);
        const std::string before = ReadFile(dir.file("config.ini"));
        Press(w, ShowUpdateMessage::ID_BUTTON2);
        EXPECT_TRUE(NoneOpen());
        EXPECT_EQ(checkForUpdates_state, !ticked);
        const std::string after = ReadFile(dir.file("config.ini"));
        if (ticked)
            EXPECT_NE(after.find("CheckForUpdates 0\n"), std::string::npos) << after;
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(fake.Count("url "), 0);
    }
}
