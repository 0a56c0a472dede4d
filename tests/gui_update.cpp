// The update check against a real HTTP server on this machine, and the update
// notice window that the tick opens after a check found a newer version.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>

#include "app/MyTaskBarIcon.h"
#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "support/HttpServer.h"
#include "windows/ShowUpdateMessage.h"
#include "windows/UpdateCheck.h"

namespace
{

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
    // One update check, waited for to its end.
    void Check()
    {
        frame->checkForUpdates();
        EXPECT_TRUE(WaitUntil([this] { return !frame->UpdateDownloadRunning(); }, 8000));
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
        Check();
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
    // The update-center file may hold up to 64 KiB; with more, or when the
    // server cannot say how much comes, the download stops there and fails.
    const std::string full(64 * 1024, 'x');
    server.Serve("/utf8.txt", "Versiune nouă ✓");
    server.Serve("/empty.txt", "");
    // One stray byte costs only itself, as in the program's own files.
    server.Serve("/stray.txt", "caf\xe9 \xe2\x9c\x93");
    server.Serve("/full.txt", full);
    server.Serve("/over.txt", full + "y");
    server.ServeRaw("/unsized.txt", "HTTP/1.0 200 OK\r\n\r\n" + full);
    server.ServeRaw("/unsized-over.txt", "HTTP/1.0 200 OK\r\n\r\n" + full + "y");
    server.Redirect("/moved.txt", server.Url("/utf8.txt"));
    server.Redirect("/moved-twice.txt", server.Url("/moved.txt"), 301);
    server.Redirect("/to-file.txt", "file:///etc/passwd");
    server.Redirect("/to-ftp.txt", "ftp://127.0.0.1/x");
    server.Redirect("/loop.txt", server.Url("/loop.txt"));
    const struct {
        std::string url;
        wxString expected;
    } cases[] = {
        {server.Url("/utf8.txt"), wxString::FromUTF8("Versiune nouă ✓")},
        {server.Url("/empty.txt"), ""},
        {server.Url("/stray.txt"), wxString::FromUTF8("café ✓")},
        {server.Url("/full.txt"), full},
        {server.Url("/unsized.txt"), full},
        {server.Url("/over.txt"), "ERR"},
        {server.Url("/unsized-over.txt"), "ERR"},
        {server.Url("/moved.txt"), wxString::FromUTF8("Versiune nouă ✓")},
        {server.Url("/moved-twice.txt"), wxString::FromUTF8("Versiune nouă ✓")},
        {server.Url("/to-file.txt"), "ERR"},
        {server.Url("/to-ftp.txt"), "ERR"},
        {server.Url("/loop.txt"), "ERR"},
        {server.Url("/missing.txt"), "ERR"},
        {kNobody, "ERR"},
        {"file:///etc/passwd", "ERR"},
        {"127.0.0.1:" + std::to_string(server.Port()) + "/utf8.txt", "ERR"},
        {"not an address", "ERR"},
        {"", "ERR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DownloadUpdateText(c.url, kUpdateCenterMaxBytes), c.expected);
    }
    // Each hop of a redirect loop is a request; the client gives up after a few.
    EXPECT_LE(server.RequestCount("/loop.txt"), 10);
}

TEST_F(UpdateCheck, DownloadGoesStraightToTheServer)
{
    // A proxy named in the environment (here one that is not there) is
    // not used.
    server.Serve("/plain.txt", "straight");
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, "http://127.0.0.1:9", 1);
    const wxString got = DownloadUpdateText(server.Url("/plain.txt"));
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    EXPECT_EQ(got, "straight");
}

TEST_F(UpdateCheck, DownloadHasOneDeadlineForTheWhole)
{
    // A server that sends its answer one byte every 100 ms would take
    // 15 s; no single read waits long, yet the whole must end by 5 s.
    const std::string offer = "# VELMORA_APP-->2-->v2-->http://dl/v2-->\n";
    server.ServeRaw("/drip.txt", HttpOk(offer + std::string(40, '#')), 0, 100);
    wxStopWatch sw;
    EXPECT_EQ(DownloadUpdateText(server.Url("/drip.txt")), "ERR");
    EXPECT_GE(sw.Time(), 4500);
    EXPECT_LT(sw.Time(), 9000) << "the download has no overall deadline";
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
        Check();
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
    EXPECT_LT(sw.Time(), 1000) << "the check waited for the server";
    EXPECT_TRUE(WaitUntil([this] { return !frame->UpdateDownloadRunning(); },
                          (kUpdateDownloadTimeout + 3) * 1000));
    EXPECT_GE(sw.Time(), (kUpdateDownloadTimeout - 1) * 1000);
    EXPECT_FALSE(new_version_available);
    EXPECT_EQ(new_version_code, "earlier name");
}

TEST_F(UpdateCheck, StartUpShowsTheWindowBeforeTheServerAnswers)
{
    // A start-up check against a server that answers after 3 s, then
    // one against a server that drips its answer for far longer than the
    // download may take.
    const std::string offer = "# VELMORA_APP-->2-->Velmora 2-->http://dl/v2-->\n";
    server.Serve(std::string(kNotice) + "0.html", "<html><body>Version two</body></html>");
    for (bool drip : {false, true}) {
        SCOPED_TRACE(drip ? "dripping server" : "slow server");
        ResetProgramState();
        updatesCenterUrl = server.Url(kCenter);
        updateInfoUrl = server.Url(kNotice);
        if (drip)
            server.ServeRaw(kCenter, HttpOk(offer + std::string(60, '#')), 0, 100);
        else
            server.ServeRaw(kCenter, HttpOk(offer), 3000);
        wxStopWatch sw;
        MakeFrame();
        EXPECT_LT(sw.Time(), 2500) << "the window waited for the update server";
        EXPECT_TRUE(frame->IsShownOnScreen());
        EXPECT_FALSE(new_version_available);

        // The answer is taken when it comes; the notice opens on a later pass.
        const bool offered = WaitUntil([] { return new_version_available; }, 7000);
        EXPECT_EQ(offered, !drip);
        if (offered) {
            EXPECT_EQ(new_version_code, "Velmora 2");
            EXPECT_EQ(new_version_link, "http://dl/v2");
            for (int i = 0; i < 20 && OpenWindows<ShowUpdateMessage>().empty(); ++i) {
                AdvanceTo(fake.now + 1);
                Pump(100);
            }
            ASSERT_EQ(OpenWindows<ShowUpdateMessage>().size(), 1u);
            EXPECT_EQ(OpenWindows<ShowUpdateMessage>()[0]->HtmlWindow1->ToText().Strip(wxString::both), "Version two");
        }
        for (wxWindow* w : OpenWindows<ShowUpdateMessage>())
            w->Destroy();
        CloseFrame();
    }
}

TEST_F(UpdateCheck, PassesAndTimersGoOnWhileTheNoticePageIsFetched)
{
    // The page's server takes the connection and never answers.
    HttpServer silent;
    silent.Silent();
    updateInfoUrl = silent.Url(kNotice);
    const time_t t0 = fake.now;
    PutTasks({MakeTimer(1, STATUS_RUNNING, t0 - 60, t0 + 3)});
    MakeFrame();
    new_version_available = true;
    new_version_link = "http://dl/v2";
    wxStopWatch sw;
    for (int i = 1; i <= 5; ++i)
        AdvanceTo(t0 + i);
    EXPECT_LT(sw.Time(), 4500) << "a per-second pass waited for the download";
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED) << "the timer did not fire";
    EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty()) << "opened before its page came";

    // The page never comes: past the deadline the notice opens with the
    // short text.
    ShowUpdateMessage* w = nullptr;
    for (int i = 0; i < 40 && !w; ++i) {
        Pump(250);
        AdvanceTo(fake.now + 1);
        if (!OpenWindows<ShowUpdateMessage>().empty())
            w = OpenWindows<ShowUpdateMessage>()[0];
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "A new version of the program is available.");
}

TEST_F(UpdateCheck, ClosingTheProgramDoesNotWaitForTheServer)
{
    // Closed while the update-center file, then the notice page, is on its
    // way from a server that never answers.
    HttpServer silent;
    silent.Silent();
    for (bool page : {false, true}) {
        SCOPED_TRACE(page ? "notice page" : "update-center file");
        updatesCenterUrl = page ? server.Url(kCenter) : silent.Url(kCenter);
        updateInfoUrl = silent.Url(kNotice);
        MakeFrame();
        if (page) {
            new_version_available = true;
            AdvanceTo(fake.now + 1);
        }
        Pump(300);
        EXPECT_TRUE(frame->UpdateDownloadRunning());
        wxStopWatch sw;
        CloseFrame();
        EXPECT_TRUE(wxTopLevelWindows.empty());
        EXPECT_LT(sw.Time(), 2500) << "the close waited for the download's deadline";
        ResetProgramState();
    }
}

// The tray's Exit ends the process without the main window's destructor: a
// download still on its way is ended first, not left running into the exit.
TEST_F(UpdateCheck, TrayExitEndsARunningDownloadFirst)
{
    HttpServer silent;
    silent.Silent();
    updatesCenterUrl = silent.Url(kCenter);
    Frame = MakeFrame();
    Pump(300);
    ASSERT_TRUE(frame->UpdateDownloadRunning());
    wxStopWatch sw;
    {
        MyTaskBarIcon icon;
        wxCommandEvent exit(wxEVT_MENU, MyTaskBarIcon::ID_EXIT);
        icon.ProcessEvent(exit);
    }
    EXPECT_EQ(fake.Count("exit"), 1);
    EXPECT_FALSE(frame->UpdateDownloadRunning());
    EXPECT_LT(sw.Time(), 2500) << "the exit waited for the download's deadline";
    Frame = nullptr;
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
    // A check found version 2; the first pass after its page has come
    // opens the window.
    ShowUpdateMessage* OpenThroughTheTick(const std::string& link = "http://dl.example/velmora-2.tar.gz")
    {
        new_version_available = true;
        new_version_code = "Velmora 2";
        new_version_link = link;
        // The first pass after the page has come opens the window.
        for (int i = 0; i < 20 && OpenWindows<ShowUpdateMessage>().empty(); ++i) {
            AdvanceTo(fake.now + 1);
            Pump(50);
        }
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
        Check();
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

TEST_F(UpdateNotice, PageIsTakenUpToOneMebibyte)
{
    // Padding in a comment keeps the page quick to lay out.
    const auto page = [](size_t bytes) {
        const std::string head = "<html><body>Big news<!--", tail = "--></body></html>";
        return head + std::string(bytes - head.size() - tail.size(), '.') + tail;
    };
    server.Serve("/velmora/full0.html", page(1024 * 1024));
    server.Serve("/velmora/over0.html", page(1024 * 1024 + 1));
    const struct {
        const char* base;
        const char* text;
    } cases[] = {
        {"/velmora/full", "Big news"},
        {"/velmora/over", "A new version of the program is available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        updateInfoUrl = server.Url(c.base);
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), c.text);
        w->Destroy();
        EXPECT_TRUE(NoneOpen());
    }
}

namespace
{
std::string Times(const std::string& piece, int n)
{
    std::string all;
    all.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        all += piece;
    return all;
}

std::string Nested(const std::string& open, const std::string& close, int depth)
{
    return "<html><body>" + Times(open + "x", depth) + Times(close, depth) + "</body></html>";
}
}  // namespace

TEST_F(UpdateNotice, PageNestedTooDeepGivesTheShortNotice)
{
    // The view parses nested elements one call deeper each: a page of tens
    // of thousands of them, far below the size cap, ran it out of stack at
    // every start. Unclosed elements nest as well.
    const struct {
        const char* open;
        const char* close;
        int depth;
        const char* text;
    } cases[] = {
        {"<b>", "</b>", 30000, "A new version of the program is available."},
        {"<b>", "", 30000, "A new version of the program is available."},
        {"<table>", "</table>", 30000, "A new version of the program is available."},
        {"<font size=\"2\">", "</font>", 30000, "A new version of the program is available."},
        {"<ul>", "</ul>", 30000, "A new version of the program is available."},
        {"<blockquote>", "</blockquote>", 30000, "A new version of the program is available."},
        // As deep as a page may go, and elements that do not nest.
        {"<b>", "</b>", 95, nullptr},
        {"<br>", "", 30000, nullptr},
        {"<p>", "", 20000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.open) + c.close + " x" + std::to_string(c.depth));
        server.Serve(std::string(kNotice) + "0.html", Nested(c.open, c.close, c.depth));
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        const wxString shown = w->HtmlWindow1->ToText();
        if (c.text)
            EXPECT_EQ(shown, c.text);
        else
            EXPECT_EQ(shown.Freq('x'), static_cast<size_t>(c.depth)) << "the page was not shown";
        w->Destroy();
        EXPECT_TRUE(NoneOpen());
    }
}

TEST_F(UpdateNotice, PageThatWouldHoldTheViewForLongGivesTheShortNotice)
{
    // Lists nested in list items cost the view's layout twice the time for
    // each level; and every closing tag that closes nothing makes its parser
    // look back over all the tags before it. Both pages are small.
    const struct {
        const char* what;
        std::string page;
    } cases[] = {
        {"lists nested 26 deep", Nested("<ul><li>", "</li></ul>", 26)},
        {"60,000 closing tags that close nothing",
         "<html><body>" + Times("<br>", 60000) + Times("</i>", 60000) + "</body></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(std::string(kNotice) + "0.html", c.page);
        updateWindowOnTop = true;
        wxStopWatch sw;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HtmlWindow1->ToText(), "A new version of the program is available.");
        EXPECT_LT(sw.Time(), 5000) << "the view was held";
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

TEST_F(UpdateNotice, DownloadOpensOnlyWebAddresses)
{
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"http://dl.example/velmora-2.tar.gz", true},
        {"https://dl.example/velmora-2.tar.gz", true},
        {"HTTPS://dl.example/v2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"--help", false},
        {"-http://dl.example/v2", false},
        {"ftp://dl.example/v2", false},
        {"dl.example/v2", false},
        {" http://dl.example/v2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        updateWindowOnTop = true;
        fake.calls.clear();
        ShowUpdateMessage* w = OpenThroughTheTick(c.link);
        ASSERT_NE(w, nullptr);
        Press(w, ShowUpdateMessage::ID_BUTTON1);
        EXPECT_TRUE(NoneOpen()) << "Download closes the window whatever the address";
        EXPECT_EQ(fake.calls, c.opened ? std::vector<std::string>{std::string("url ") + c.link}
                                       : std::vector<std::string>{});
    }
}

TEST_F(UpdateNotice, PageShowsItsTextAndLoadsNothing)
{
    const std::string secret = dir.file("secret.txt");
    WriteFile(secret, "SECRET CONTENT");
    const std::string fileUrl = "file://" + secret;
    server.Serve("/pic.png", "not a picture");
    server.Serve("/other.html", "<html><body>OTHER PAGE</body></html>");
    server.Serve(std::string(kNotice) + "0.html",
                 "<html><body background=\"" + server.Url("/pic.png?bg") + "\">"
                 "<p>Version <b>two</b> is here</p>"
                 "<img src=\"" + server.Url("/pic.png") + "\">"
                 "<img src=\"" + fileUrl + "\">"
                 "<img src=\"file:///nonexistent/bad.png\">"
                 "<img src=\"/pic.png?relative\">"
                 "</body></html>");
    ShowUpdateMessage* w = OpenThroughTheTick();
    ASSERT_NE(w, nullptr);
    Pump(300);
    EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "Version two is here");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{std::string(kNotice) + "0.html"})
        << "the page made the window fetch something";

    // A click on a link opens a web address with the desktop's opener and
    // nothing else; the window keeps its page.
    const struct {
        std::string href;
        bool opened;
    } links[] = {
        {fileUrl, false},
        {"file:///etc/passwd", false},
        {server.Url("/other.html"), true},
        {"https://example.invalid/news", true},
        {"other.html", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"mailto:someone@example.invalid", false},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.href);
        fake.calls.clear();
        w->HtmlWindow1->OnHTMLLinkClicked(wxHtmlLinkInfo(Widen(l.href)));
        Pump(200);
        EXPECT_EQ(fake.calls, l.opened ? std::vector<std::string>{"url " + l.href}
                                       : std::vector<std::string>{});
        EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "Version two is here");
        EXPECT_EQ(OpenWindows<ShowUpdateMessage>().size(), 1u);
    }
    EXPECT_EQ(server.RequestCount("/other.html"), 0);
}
