// The update check against a real HTTP server on this machine, and the update
// notice window that the tick opens after a check found a newer version.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmprint.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>

#include "app/MyTaskBarIcon.h"
#include "app/VelmoraApp.h"
#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "support/HttpServer.h"
#include "windows/NoticePage.h"
#include "windows/ShowUpdateMessage.h"
#include "windows/UpdateCheck.h"

namespace
{

// Path the tests serve the update-center file under; each test points updatesCenterUrl at
// server.Url(kCenter), so every check fetches it from the local server.
const char* const kCenter = "/velmora/updatecenter.txt";
// Base of the notice pages: the program asks for this path with the language number and ".html"
// appended, so language 0 is served at kNotice + "0.html" and language 1 at kNotice + "1.html".
const char* const kNotice = "/velmora/updatenotification";
// A local port nobody listens on (the discard port).
const char* const kNobody = "http://127.0.0.1:9/velmora/updatecenter.txt";

// Delivers a button event with the given id to the owner's handler at once, as a click on that
// button would; nothing is queued, so the handler has run when Press returns.
void Press(wxWindow* owner, long id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    // Handlers that read the event's object see the window itself rather than a null object.
    ev.SetEventObject(owner);
    owner->GetEventHandler()->ProcessEvent(ev);
}
}  // namespace

// Fixture for the check and the notice: each test owns a local HTTP server, and TearDown removes
// every notice window before the frame's own teardown runs.
class UpdateCheck : public FrameTest
{
protected:
    void TearDown() override
    {
        // A notice left open by a failed expectation is destroyed here, so it cannot outlive the
        // frame and program state that FrameTest::TearDown clears.
        for (wxWindow* w : OpenWindows<ShowUpdateMessage>())
            w->Destroy();
        FrameTest::TearDown();
    }
    // One update check, waited for to its end.
    void Check()
    {
        // checkForUpdates only starts the download, which runs in the background, so the results
        // are read only after UpdateDownloadRunning turns false, within 8 s.
        frame->checkForUpdates();
        EXPECT_TRUE(WaitUntil([this] { return !frame->UpdateDownloadRunning(); }, 8000));
    }
    // What a check must leave alone when it finds nothing.
    void SetEarlierState()
    {
        // The marker rows compare against these three values: a check that finds no usable line
        // must leave exactly these strings and no offer.
        new_version_available = false;
        new_version_code = "earlier name";
        new_version_link = "earlier link";
    }

    HttpServer server;
};

// Each row serves one update-center body and checks what the parser made of it. For example, a
// version field of 1 gives no offer but still copies the name field into new_version_code while
// the link keeps "earlier link". Two fields give an offer, yet the code stays "earlier name" and
// the link becomes empty.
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
    // One URL for all rows; only the served body changes between them.
    updatesCenterUrl = server.Url(kCenter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row serves its own body under the same path, replacing the previous row's.
        server.Serve(kCenter, c.body);
        // Reset before every row, so a value left by the row before cannot pass as this row's
        // result.
        SetEarlierState();
        Check();
        EXPECT_EQ(new_version_available, c.offer);
        EXPECT_EQ(new_version_code, c.code);
        EXPECT_EQ(new_version_link, c.link);
    }
    // One request per row shows that each Check fetched the file exactly once.
    EXPECT_EQ(server.Requests().size(), std::size(cases));
    // Nothing opens until the tick's next pass.
    EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty());
}

// DownloadUpdateText returns the decoded body, or the string "ERR" on any failure: an oversized
// body, a bad address, a refused connection, a missing file, a redirect loop or a redirect to a
// scheme other than http.
TEST_F(UpdateCheck, DownloadGivesTheWholeBodyOrErr)
{
    // The update-center file may hold up to 64 KiB; with more, or when the
    // server cannot say how much comes, the download stops there and fails.
    const std::string full(64 * 1024, 'x');
    server.Serve("/utf8.txt", "Versiune nouă ✓");
    server.Serve("/empty.txt", "");
    // One stray byte costs only itself, as in the program's own files.
    server.Serve("/stray.txt", "caf\xe9 \xe2\x9c\x93");
    // Exactly the cap of 64 KiB, which must come through whole; the next body is one byte more and
    // must fail.
    server.Serve("/full.txt", full);
    server.Serve("/over.txt", full + "y");
    // A raw answer with no length header, so the client reads until the connection closes: at the
    // cap it succeeds, one byte over it fails like a sized body would.
    server.ServeRaw("/unsized.txt", "HTTP/1.0 200 OK\r\n\r\n" + full);
    server.ServeRaw("/unsized-over.txt", "HTTP/1.0 200 OK\r\n\r\n" + full + "y");
    // One hop, then two hops (the second with status 301); both must end at the UTF-8 page.
    server.Redirect("/moved.txt", server.Url("/utf8.txt"));
    server.Redirect("/moved-twice.txt", server.Url("/moved.txt"), 301);
    // Redirects that leave http for a local file or ftp must fail rather than be followed.
    server.Redirect("/to-file.txt", "file:///etc/passwd");
    server.Redirect("/to-ftp.txt", "ftp://127.0.0.1/x");
    // A redirect to itself, which only a limit on hops can end.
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
        // The limit passed is the update-center cap, the same 64 KiB the cases at and over the cap
        // are built around.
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
    // Every proxy variable names the discard port, where nothing answers: a client that used them
    // would get "ERR" instead of the served text.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, "http://127.0.0.1:9", 1);
    const wxString got = DownloadUpdateText(server.Url("/plain.txt"));
    // The variables are removed before the expectation, so even a failing check leaves no proxy
    // set for later tests.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    EXPECT_EQ(got, "straight");
}

// The server drips its answer, so each single read returns soon; only a deadline on the whole
// download can end it.
TEST_F(UpdateCheck, DownloadHasOneDeadlineForTheWhole)
{
    // A server that sends its answer one byte every 100 ms would take
    // 15 s; no single read waits long, yet the whole must end by 5 s.
    const std::string offer = "# VELMORA_APP-->2-->v2-->http://dl/v2-->\n";
    // ServeRaw's last two arguments are a delay before the answer and a delay per byte, here none
    // and 100 ms.
    server.ServeRaw("/drip.txt", HttpOk(offer + std::string(40, '#')), 0, 100);
    wxStopWatch sw;
    EXPECT_EQ(DownloadUpdateText(server.Url("/drip.txt")), "ERR");
    // At least 4.5 s shows the download ran until its deadline rather than failing at once; under
    // 9 s shows that deadline covered the whole download.
    EXPECT_GE(sw.Time(), 4500);
    EXPECT_LT(sw.Time(), 9000) << "the download has no overall deadline";
}

// The server holds a valid offer at kCenter, but every URL tried points elsewhere: a path it does
// not serve, the discard port and a string that is no address.
TEST_F(UpdateCheck, NoFileMeansNoChange)
{
    // Served so that a check reading from the wrong place would set new_version_available and fail
    // the test.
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
    // The server takes the connection and never sends a byte.
    server.Silent();
    updatesCenterUrl = server.Url(kCenter);
    SetEarlierState();
    wxStopWatch sw;
    frame->checkForUpdates();
    // checkForUpdates has already returned while the download still runs, so the caller never
    // blocks on the server.
    EXPECT_TRUE(frame->UpdateDownloadRunning()) << "the check waited for the server";
    // The wait allows the full download timeout plus 3 s of margin.
    EXPECT_TRUE(WaitUntil([this] { return !frame->UpdateDownloadRunning(); },
                          (kUpdateDownloadTimeout + 3) * 1000));
    // Not earlier than one second short of the timeout: the deadline, not a connection error,
    // ended the download.
    EXPECT_GE(sw.Time(), (kUpdateDownloadTimeout - 1) * 1000);
    EXPECT_FALSE(new_version_available);
    EXPECT_EQ(new_version_code, "earlier name");
}

// Two rows: one server answers whole after 3 s, the other drips far past the download's deadline,
// so only the first may produce an offer.
TEST_F(UpdateCheck, StartUpShowsTheWindowBeforeTheServerAnswers)
{
    // A start-up check against a server that answers after 3 s, then
    // one against a server that drips its answer for far longer than the
    // download may take.
    const std::string offer = "# VELMORA_APP-->2-->Velmora 2-->http://dl/v2-->\n";
    // The notice page for language 0, which the tick fetches once an offer exists.
    server.Serve(std::string(kNotice) + "0.html", "<html><body>Version two</body></html>");
    for (bool drip : {false, true}) {
        SCOPED_TRACE(drip ? "dripping server" : "slow server");
        // Clears the offer and any notice state the first row left, so the second row starts like
        // a fresh program.
        ResetProgramState();
        updatesCenterUrl = server.Url(kCenter);
        updateInfoUrl = server.Url(kNotice);
        if (drip)
            server.ServeRaw(kCenter, HttpOk(offer + std::string(60, '#')), 0, 100);
        else
            server.ServeRaw(kCenter, HttpOk(offer), 3000);
        // Building the frame starts the check at start-up; the expectations right after show the
        // window is on the screen while the download still runs.
        MakeFrame();
        EXPECT_TRUE(frame->UpdateDownloadRunning()) << "the window waited for the update server";
        EXPECT_TRUE(frame->IsShownOnScreen());
        EXPECT_FALSE(new_version_available);

        // The answer is taken when it comes; the notice opens on a later pass.
        const bool offered = WaitUntil([] { return new_version_available; }, 7000);
        EXPECT_EQ(offered, !drip);
        if (offered) {
            EXPECT_EQ(new_version_code, "Velmora 2");
            EXPECT_EQ(new_version_link, "http://dl/v2");
            // Up to 20 passes, each a second of fake time and 100 ms of events, for the tick to
            // fetch the notice page and open the window.
            for (int i = 0; i < 20 && OpenWindows<ShowUpdateMessage>().empty(); ++i) {
                AdvanceTo(fake.now + 1);
                Pump(100);
            }
            ASSERT_EQ(OpenWindows<ShowUpdateMessage>().size(), 1u);
            // The window shows the served page's body text.
            EXPECT_EQ(OpenWindows<ShowUpdateMessage>()[0]->HtmlWindow1->ToText().Strip(wxString::both), "Version two");
        }
        // Both the notice and the frame go, so the next row begins with no windows.
        for (wxWindow* w : OpenWindows<ShowUpdateMessage>())
            w->Destroy();
        CloseFrame();
    }
}

// The notice page comes from a server that never answers, while a running timer falls due during
// the passes.
TEST_F(UpdateCheck, PassesAndTimersGoOnWhileTheNoticePageIsFetched)
{
    // The page's server takes the connection and never answers.
    HttpServer silent;
    silent.Silent();
    updateInfoUrl = silent.Url(kNotice);
    const time_t t0 = fake.now;
    // A timer started a minute ago that falls due at t0 + 3, inside the five passes below.
    PutTasks({MakeTimer(1, STATUS_RUNNING, t0 - 60, t0 + 3)});
    MakeFrame();
    // The offer is set directly, as a check that found one would, so the next passes start
    // fetching the notice page.
    new_version_available = true;
    new_version_link = "http://dl/v2";
    wxStopWatch sw;
    for (int i = 1; i <= 5; ++i)
        AdvanceTo(t0 + i);
    // Each pass that waited would wait for the download's deadline.
    EXPECT_LT(sw.Time(), 5 * kUpdateDownloadTimeout * 1000 / 2) << "a per-second pass waited for the download";
    // The timer due at t0 + 3 stopped during the passes, so the tick went on running timers while
    // the page was on its way.
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED) << "the timer did not fire";
    EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty()) << "opened before its page came";

    // The page never comes: past the deadline the notice opens with the
    // short text.
    ShowUpdateMessage* w = nullptr;
    // Up to 40 rounds of 250 ms each, about 10 s, for the page's deadline to pass and the notice
    // to open without it.
    for (int i = 0; i < 40 && !w; ++i) {
        Pump(250);
        AdvanceTo(fake.now + 1);
        if (!OpenWindows<ShowUpdateMessage>().empty())
            w = OpenWindows<ShowUpdateMessage>()[0];
    }
    ASSERT_NE(w, nullptr);
    // The short text shown when no page arrived.
    EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "A new version of the program is available.");
}

namespace
{
// An answer that takes 100 ms a byte, far longer than a download may last.
const std::string kDrip = HttpOk(std::string(200, '#'));
// With 200 body bytes at 100 ms each, the answer takes over 20 s after its headers.
const int kDripMs = 100;

// True when `server`'s client hung up within a few bytes of `sentBefore`: a
// client that waited for its download's deadline would have taken tens more.
bool HungUpSoonAfter(HttpServer& server, int sentBefore)
{
    // No hang-up within the timeout plus 3 s counts as waiting for the deadline.
    if (!WaitUntil([&server] { return server.HungUp() > 0; }, (kUpdateDownloadTimeout + 3) * 1000))
        return false;
    // At 100 ms a byte the server sends kUpdateDownloadTimeout * 10 bytes over a full deadline;
    // fewer than a third of that since sentBefore means the client hung up soon. For a 10 s
    // timeout that is fewer than 33 bytes.
    return server.BytesSent() - sentBefore < kUpdateDownloadTimeout * 1000 / kDripMs / 3;
}
}  // namespace

// Two rows: closing while the update-center file drips in, and closing while the notice page drips
// in after a quick check.
TEST_F(UpdateCheck, ClosingTheProgramDoesNotWaitForTheServer)
{
    // Closed while the update-center file, then the notice page, is on its
    // way from a server that drips its answer.
    for (bool page : {false, true}) {
        SCOPED_TRACE(page ? "notice page" : "update-center file");
        HttpServer drip;
        drip.ServeRaw(kCenter, kDrip, 0, kDripMs);
        drip.ServeRaw(std::string(kNotice) + "0.html", kDrip, 0, kDripMs);
        // In the page row the center file comes from the fixture's server, which does not drip, so
        // the only slow download is the notice page.
        updatesCenterUrl = page ? server.Url(kCenter) : drip.Url(kCenter);
        updateInfoUrl = drip.Url(kNotice);
        MakeFrame();
        // An offer plus one pass makes the tick start fetching the notice page from the dripping
        // server.
        if (page) {
            new_version_available = true;
            AdvanceTo(fake.now + 1);
        }
        // 300 ms for the download to start and its first bytes to arrive.
        Pump(300);
        EXPECT_TRUE(frame->UpdateDownloadRunning());
        // The bytes sent so far, the baseline HungUpSoonAfter measures against.
        const int sent = drip.BytesSent();
        CloseFrame();
        // Closing left no top-level window, notice included.
        EXPECT_TRUE(wxTopLevelWindows.empty());
        EXPECT_TRUE(HungUpSoonAfter(drip, sent)) << "the close waited for the download's deadline";
        // The page row must start without the offer this row set.
        ResetProgramState();
    }
}

// The tray's Exit ends the process without the main window's destructor: a
// download still on its way is ended first, not left running into the exit.
TEST_F(UpdateCheck, TrayExitEndsARunningDownloadFirst)
{
    // Only the center file drips here; the check started by MakeFrame is the running download.
    HttpServer drip;
    drip.ServeRaw(kCenter, kDrip, 0, kDripMs);
    updatesCenterUrl = drip.Url(kCenter);
    Frame = MakeFrame();
    Pump(300);
    ASSERT_TRUE(frame->UpdateDownloadRunning());
    const int sent = drip.BytesSent();
    {
        // A short-lived icon handles the Exit menu event; the fake records the exit call instead
        // of ending the test process.
        MyTaskBarIcon icon;
        wxCommandEvent exit(wxEVT_MENU, MyTaskBarIcon::ID_EXIT);
        icon.ProcessEvent(exit);
    }
    EXPECT_EQ(fake.Count("exit"), 1);
    // The download is over by the time Exit's handler returns.
    EXPECT_FALSE(frame->UpdateDownloadRunning());
    EXPECT_TRUE(HungUpSoonAfter(drip, sent)) << "the exit waited for the download's deadline";
    Frame = nullptr;
}

// Serves a notice page for each language, each with a head title the window must not show, and
// points the frame's updateInfoUrl at them.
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
        // Sets the results a check that found version 2 would leave, so only the tick's passes are
        // left to open the window.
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
        // Returns null when none opened, so callers can stop with ASSERT_NE.
        return open.empty() ? nullptr : open.back();
    }
    bool NoneOpen()
    {
        // Destroyed windows go away on a later event pass, so this waits up to 2 s instead of
        // checking at once.
        return WaitUntil([] { return OpenWindows<ShowUpdateMessage>().empty(); }, 2000);
    }
};

// Each row opens the notice in one language and checks its page, title and labels; then later
// passes and a later offer must open no second notice.
TEST_F(UpdateNotice, OpensOnceWithThePageOfTheLanguage)
{
    const struct {
        int language;
        const char* pageText;
        const char* title;
        const char* box;
        const char* download;
        const char* notNow;
    } cases[] = {
        {0, "Version two is here", "New version is available", "Don't show this message again",
         "Download the new version", "Not now"},
        {1, "Versiunea doi", "Este disponibilă o versiune nouă", "Nu mai afișa acest mesaj",
         "Descarcă versiunea nouă", "Nu acum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        lid = c.language;
        // Opening the notice clears this flag, as the check after OpenThroughTheTick expects.
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(updateWindowOnTop);
        ASSERT_FALSE(server.Requests().empty());
        // The page fetched last is the one numbered by the current language.
        EXPECT_EQ(server.Requests().back(), std::string(kNotice) + std::to_string(c.language) + ".html");
        EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), wxString::FromUTF8(c.pageText));
        // An empty title shows that the page's head, with its title, did not reach the view.
        EXPECT_EQ(w->HtmlWindow1->GetOpenedPageTitle(), "") << "the page's head was shown";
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
        // A later check finds version 3: the code and link change, yet no second notice opens
        // after the first was closed.
        server.Serve(kCenter, "# VELMORA_APP-->3-->Velmora 3-->http://dl/v3-->\n");
        updatesCenterUrl = server.Url(kCenter);
        Check();
        EXPECT_EQ(new_version_code, "Velmora 3");
        EXPECT_EQ(new_version_link, "http://dl/v3");
        AdvanceTo(fake.now + 1);
        EXPECT_TRUE(OpenWindows<ShowUpdateMessage>().empty());
    }
}

// Checks the notice's parent, flags, fixed layout, size, colour and icon, its place beside the
// main window, and that resizing moves no control.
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
    // The buttons have the usual height of a button.
    const int buttonHeight = [w] {
        wxButton probe(w, wxID_ANY, "Download");
        return probe.GetSize().y;
    }();
    // As wide as laid out; taller where the buttons need their margin of 8
    // below.
    EXPECT_EQ(w->GetClientSize(), wxSize(419, std::max(262, 225 + buttonHeight + 8)));
    EXPECT_EQ(w->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    EXPECT_TRUE(w->GetIcon().IsOk());
    EXPECT_FALSE(w->CheckBox1->IsChecked());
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
    // Download never shows less than its best size, so its label fits.
    EXPECT_GE(w->Button1->GetSize().x, w->Button1->GetBestSize().x);
    for (const auto& p : places) {
        SCOPED_TRACE(p.c->GetName().ToStdString());
        EXPECT_EQ(p.c->GetPosition(), p.pos);
        EXPECT_EQ(p.c->GetSize(), p.size);
    }
    // Centred vertically on the main window.
    const wxRect main = frame->GetScreenRect();
    const wxRect notice = w->GetScreenRect();
    // The notice's middle lies within 30 pixels of the main window's middle.
    EXPECT_NEAR(notice.y + notice.height / 2, main.y + main.height / 2, 30);
    // Resizing leaves the controls where they are.
    w->SetClientSize(600, 400);
    Pump(100);
    EXPECT_EQ(w->HtmlWindow1->GetSize(), wxSize(400, 168));
    EXPECT_EQ(w->Button2->GetPosition(), wxPoint(w->Button1->GetRect().GetRight() + 10, 225));
}

TEST_F(UpdateNotice, PageThatCannotBeFetchedGivesTheShortNotice)
{
    // A path the server does not serve, and the discard port where nothing answers; both fall back
    // to the short notice.
    for (const std::string& base : {server.Url("/velmora/nothing"), std::string("http://127.0.0.1:9/x")}) {
        SCOPED_TRACE(base);
        updateInfoUrl = base;
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HtmlWindow1->ToText(), "A new version of the program is available.");
        EXPECT_EQ(w->Button1->GetLabel(), "Download the new version");
        // Destroyed each row, so the next OpenThroughTheTick can open a fresh window.
        w->Destroy();
        EXPECT_TRUE(NoneOpen());
    }
}

// A page of exactly 1 MiB is shown; one byte more gives the short notice.
TEST_F(UpdateNotice, PageIsTakenUpToOneMebibyte)
{
    // Padding in a comment keeps the page quick to lay out.
    const auto page = [](size_t bytes) {
        const std::string head = "<html><body>Big news<!--", tail = "--></body></html>";
        // The head is 24 bytes and the tail 17, so page(bytes) is exactly bytes long:
        // page(1048576) holds 1048535 dots.
        return head + std::string(bytes - head.size() - tail.size(), '.') + tail;
    };
    // Served under the names the program asks for, since it appends "0.html" to updateInfoUrl for
    // language 0.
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
    // The final size is known beforehand, so one allocation holds all n pieces.
    all.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        all += piece;
    return all;
}

// depth opening tags, each followed by an x, then depth closing tags: depth 2 with <b> gives
// "<html><body><b>x<b>x</b></b></body></html>".
std::string Nested(const std::string& open, const std::string& close, int depth)
{
    return "<html><body>" + Times(open + "x", depth) + Times(close, depth) + "</body></html>";
}
}  // namespace

// Each row counts the x's the view shows: one per level that was kept, so a page cut to the depth
// cap shows exactly that many.
TEST_F(UpdateNotice, PageBeyondTheViewIsShownCutToItsCaps)
{
    // Pages that ran the view out of stack at every start (elements nested
    // tens of thousands deep) or held it for seconds (lists in lists,
    // closing tags that close nothing) open the notice with what fits. The
    // parser reads no deeper than 256 elements (body among them):
    // the rest of such a page is left out.
    const size_t kParserDepth = 255;
    const struct {
        const char* what;
        std::string page;
        size_t xs;  // the x's shown
    } cases[] = {
        {"<b> nested 30,000 deep", Nested("<b>", "</b>", 30000), kParserDepth},
        {"<b> unclosed 30,000 times", Nested("<b>", "", 30000), kParserDepth},
        {"<table> nested 30,000 deep", Nested("<table>", "</table>", 30000), kParserDepth},
        {"<font> nested 30,000 deep", Nested("<font size=\"2\">", "</font>", 30000), kParserDepth},
        {"lists nested 26 deep", Nested("<ul><li>", "</li></ul>", 26), 26},
        {"<b> nested as deep as the view takes", Nested("<b>", "</b>", kNoticeMaxDepth), kNoticeMaxDepth},
        {"60,000 closing tags that close nothing",
         "<html><body>" + Times("<br>", 60000) + Times("</i>", 60000) + "x</body></html>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(std::string(kNotice) + "0.html", c.page);
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        // Freq counts the x's in the shown text, one per level kept.
        EXPECT_EQ(w->HtmlWindow1->ToText().Freq('x'), c.xs);
        w->Destroy();
        EXPECT_TRUE(NoneOpen());
    }
}

// Download opens the link once and leaves the check on even with the box ticked.
TEST_F(UpdateNotice, DownloadOpensTheLinkAndKeepsTheCheckOn)
{
    ShowUpdateMessage* w = OpenThroughTheTick();
    ASSERT_NE(w, nullptr);
    w->CheckBox1->SetValue(true);
    Press(w, ShowUpdateMessage::ID_BUTTON1);
    EXPECT_TRUE(NoneOpen());
    // Exactly one URL was opened, and it was the offered link.
    EXPECT_EQ(fake.Count("url "), 1);
    EXPECT_EQ(fake.Count("url http://dl.example/velmora-2.tar.gz"), 1);
    EXPECT_TRUE(checkForUpdates_state);
}

// With the box unticked Not now changes nothing, neither the setting nor config.ini; with it
// ticked the check is off and config.ini holds "CheckForUpdates 0".
TEST_F(UpdateNotice, NotNowTurnsTheCheckOffOnlyWithTheBoxTicked)
{
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        checkForUpdates_state = true;
        updateWindowOnTop = true;
        ShowUpdateMessage* w = OpenThroughTheTick();
        ASSERT_NE(w, nullptr);
        w->CheckBox1->SetValue(ticked);
        // The file as it was before the press, compared whole when the box is unticked.
        const std::string before = ReadFile(dir.file("config.ini"));
        Press(w, ShowUpdateMessage::ID_BUTTON2);
        EXPECT_TRUE(NoneOpen());
        EXPECT_EQ(checkForUpdates_state, !ticked);
        const std::string after = ReadFile(dir.file("config.ini"));
        if (ticked)
            EXPECT_NE(after.find("CheckForUpdates 0\n"), std::string::npos) << after;
        else
            EXPECT_EQ(after, before);
        // Not now opens no URL in either row.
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
        // Cleared each row, so the comparison sees only this row's calls.
        fake.calls.clear();
        ShowUpdateMessage* w = OpenThroughTheTick(c.link);
        ASSERT_NE(w, nullptr);
        Press(w, ShowUpdateMessage::ID_BUTTON1);
        EXPECT_TRUE(NoneOpen()) << "Download closes the window whatever the address";
        // The whole list of calls must be exactly the one URL call, or nothing.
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
    // The page names a background, an image on the server, a local file, a missing file and a
    // relative image; none may be fetched.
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
    // 300 ms for any image or background fetch to reach the server.
    Pump(300);
    EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "Version two is here");
    // The page itself is the only request the server ever saw.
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
        // The view's link handler is called directly with each address, as a click on that link
        // would call it.
        w->HtmlWindow1->OnHTMLLinkClicked(wxHtmlLinkInfo(Widen(l.href)));
        Pump(200);
        EXPECT_EQ(fake.calls, l.opened ? std::vector<std::string>{"url " + l.href}
                                       : std::vector<std::string>{});
        EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), "Version two is here");
        EXPECT_EQ(OpenWindows<ShowUpdateMessage>().size(), 1u);
    }
    // The server page opened by a link went to the desktop's opener, never back to the view.
    EXPECT_EQ(server.RequestCount("/other.html"), 0);
}

// ---- The notice page as the view gets it ------------------------------------

namespace
{
// What the rebuilt page asks of the view, read with a scanner of our own.
struct PageShape
{
    // Counters ShapeOf fills in: elements started, greatest depth of open elements, and the most
    // children seen under one parent.
    int elements = 0;
    int depth = 0;
    int sideBySide = 0;  // elements directly under one parent, at the most
    size_t chars = 0;    // characters of text (a reference counts one)
    // Holds at most five messages, so a page with thousands of faults still gives a short failure
    // report.
    std::vector<std::string> faults;
};

// Elements the rebuilt page may hold.
const char* const kShownElements[] = {
    "h1", "h2", "h3", "h4", "h5", "h6", "p", "br", "hr", "div", "center", "blockquote", "pre", "address",
    "ul", "ol", "li", "dl", "dt", "dd", "b", "i", "u", "strong", "em", "cite", "code", "tt", "kbd", "samp",
    "var", "big", "small", "sub", "sup", "s", "strike", "del", "ins", "font", "a", "body"};

// A linear search of kShownElements; the name must match exactly, in lower case.
bool IsShownElement(const std::string& name)
{
    for (const char* e : kShownElements)
        if (name == e)
            return true;
    return false;
}

// Accepts tab, line feed and carriage return below 0x20, and rejects the C1 controls, surrogates,
// the noncharacters U+FDD0 to U+FDEF, any value whose low 16 bits are FFFE or FFFF, and anything
// past U+10FFFF. For example, U+1FFFF & 0xFFFE gives 0xFFFE, so it is rejected.
bool IsCharacter(wxUniChar c)
{
    const uint32_t v = c.GetValue();
    if (v < 0x20)
        return v == '\t' || v == '\n' || v == '\r';
    return !(v >= 0x7F && v < 0xA0) && !(v >= 0xD800 && v <= 0xDFFF) && !(v >= 0xFDD0 && v <= 0xFDEF) &&
           (v & 0xFFFE) != 0xFFFE && v <= 0x10FFFF;
}

// Scans the rebuilt page once, keeping a stack of open names, and records a fault for any
// character, tag or reference the view should not get.
PageShape ShapeOf(const wxString& page)
{
    PageShape s;
    std::vector<std::string> open;
    // One child count per open level, plus the first entry for the top, so children.back() is
    // always the count of the current parent.
    std::vector<int> children{0};
    const auto fault = [&s](const std::string& f) {
        if (s.faults.size() < 5)
            s.faults.push_back(f);
    };
    for (size_t i = 0; i < page.size(); ++i) {
        const wxUniChar c = page[i];
        if (!IsCharacter(c))
            fault("character U+" + std::to_string(c.GetValue()));
        // A reference ends at a ';' at most 8 characters on, and then counts as one character:
        // "&amp;" has its ';' 4 on. Without that ';' it is a bare '&', which still counts once.
        if (c == '&') {
            const size_t end = page.find(';', i);
            if (end == wxString::npos || end - i > 8)
                fault("bare &");
            else
                i = end;
            ++s.chars;
            continue;
        }
        if (c == '>') {
            fault("bare >");
            continue;
        }
        if (c != '<') {
            ++s.chars;
            continue;
        }
        // A tag runs to the next '>'; a '<' with no '>' after it ends the scan.
        const size_t end = page.find('>', i);
        if (end == wxString::npos) {
            fault("tag without its end");
            break;
        }
        const std::string tag = page.substr(i + 1, end - i - 1).ToStdString();
        i = end;
        // A closing tag must match the innermost open element; a match pops both the name and its
        // child count, and anything else is a stray end.
        if (!tag.empty() && tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1))
                fault("stray </" + tag.substr(1) + ">");
            else {
                open.pop_back();
                children.pop_back();
            }
            continue;
        }
        // The name ends at the first blank, so attributes never affect the check.
        const std::string name = tag.substr(0, tag.find(' '));
        if (!IsShownElement(name))
            fault("<" + name + ">");
        ++s.elements;
        // Counts the element under its parent and keeps the largest such count seen.
        s.sideBySide = std::max(s.sideBySide, ++children.back());
        // br and hr have no end, so they count as elements but are never pushed as open.
        if (name == "br" || name == "hr")
            continue;
        open.push_back(name);
        children.push_back(0);
        s.depth = std::max(s.depth, static_cast<int>(open.size()));
    }
    // Only the innermost element still open is reported.
    if (!open.empty())
        fault("<" + open.back() + "> left open");
    return s;
}

// `piece` repeated to just under the page's size cap.
std::string ToCap(const std::string& piece)
{
    // As many whole pieces as fit in the cap less 64 bytes: for "word " that is
    // (kUpdatePageMaxBytes - 64) / 5 pieces, rounded down.
    return Times(piece, (kUpdatePageMaxBytes - 64) / piece.size());
}

// Elements the toolkit's view knows, and a few it does not.
const char* const kViewElements[] = {
    "a", "address", "area", "b", "big", "blockquote", "body", "br", "center", "cite", "code", "dd", "del",
    "div", "dl", "dt", "em", "font", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "html", "i", "img",
    "ins", "kbd", "li", "map", "meta", "ol", "p", "pre", "s", "samp", "small", "span", "strike", "strong",
    "sub", "sup", "table", "td", "th", "title", "tr", "tt", "u", "ul", "var", "select", "iframe", "svg",
    "colgroup", "script", "style", "textarea", "form", "frameset"};

struct CorpusPage
{
    std::string what;
    std::string page;
};

// Pages mixed at random from the view's elements, their ends, stray ends,
// comments, references and text, to the size cap.
std::string RandomPage(unsigned seed)
{
    // A fixed seed gives the same page on every run, so a failing seed can be replayed.
    std::mt19937 rng(seed);
    const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::string page;
    // Stops within 200 bytes of the cap, before the page could pass it.
    while (page.size() < kUpdatePageMaxBytes - 200) {
        const std::string e = kViewElements[pick(std::size(kViewElements))];
        // Eight choices, where 6 and 7 both fall to the default, so plain words come twice as
        // often as any other piece.
        switch (pick(8)) {
        case 0: page += "<" + e + ">"; break;
        case 1: page += "</" + e + ">"; break;
        case 2: page += "<" + e + " color=\"#" + std::to_string(pick(999999)) + "\" href=\"http://x/\">"; break;
        case 3: page += "<!--" + e + "-->"; break;
        case 4: page += "&#x" + std::to_string(pick(1200000)) + ";"; break;
        case 5: page += "<" + e + ">w</" + e + ">"; break;
        default: page += "word "; break;
        }
    }
    return page;
}

std::vector<CorpusPage> HostileCorpus()
{
    std::vector<CorpusPage> corpus;
    // Every element the view knows, and a few it does not, appears four ways: unclosed, nested,
    // side by side with comments, and as stray ends.
    for (const char* name : kViewElements) {
        const std::string e = name;
        const std::string open = "<" + e + ">", close = "</" + e + ">";
        corpus.push_back({e + " unclosed x30000", Times(open + "x", 30000)});
        corpus.push_back({e + " nested x30000", Times(open + "x", 30000) + Times(close, 30000)});
        corpus.push_back({e + " side by side x10000, comments inside",
                          Times(open + "x<!--" + e + "-->" + close, 10000)});
        corpus.push_back({e + " stray closers x60000", Times(close, 60000) + "after"});
    }
    const struct {
        const char* piece;
        bool toCap;
    } named[] = {
        {"<select><!--test--></select>", true},
        {"<table><colgroup><!--test--></colgroup></table>", true},
        {"<h1><table><td><h3></table><h3></h1>", true},
        {"<table><tr><td><code></code> </table>", true},
        {"<iframe><!--<iframe></iframe>--></iframe>", true},
        {"<title>&amp;</title>", true},
        {"<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\"><a xlink:href=\"#x\"><text>s</text></a></svg>", true},
        {"FOO&#x110000;ZOO&#xD800;&#1;&#x7f;&#xFFFF;&#0; ", true},
        {"<i>x</i>", true},
        {"<p>a<ul><li>b<ol><li>c<div>d<blockquote>e", true},
    };
    // Each named piece is repeated to just under the cap.
    for (const auto& n : named)
        corpus.push_back({std::string(n.piece) + " to the cap", ToCap(n.piece)});
    corpus.push_back({"120,000 unclosed <title>", Times("<title>", 120000)});
    corpus.push_back({"<i></i> x30000", Times("<i></i>", 30000)});
    // The piece is 78 bytes, so 64 * 1024 / 78 gives 840 copies, 65520 bytes in all.
    corpus.push_back({"list items in and out of lists to 64 KiB",
                      Times("<ul><li></li><div><li></div><li><li><div><li><address><li><b><em></b><li></ul>",
                            64 * 1024 / 78)});
    corpus.push_back({"lists nested 40 deep", Times("<ul><li>x", 40) + Times("</li></ul>", 40)});
    corpus.push_back({"60,000 closing tags that close nothing", Times("<br>", 60000) + Times("</i>", 60000)});
    corpus.push_back({"words to the cap", ToCap("word ")});
    corpus.push_back({"one word to the cap", ToCap("w")});
    corpus.push_back({"pre lines to the cap", "<pre>" + ToCap("line\n")});
    corpus.push_back({"comment without its end", "<p>before<!--" + ToCap("x")});
    corpus.push_back({"script without its end", "<p>before<script>" + ToCap("x")});
    corpus.push_back({"'>' in quoted values", ToCap("<a href=\"x>y\" title='>'>l</a>")});
    corpus.push_back({"long link addresses", ToCap("<a href=\"http://x/" + std::string(4000, 'y') + "\">l</a>")});
    corpus.push_back({"fonts of every size", ToCap("<font size=\"+99\" color=\"#abc\">x<font size=\"-9\">")});
    for (unsigned seed : {1u, 2u, 3u})
        corpus.push_back({"mixed at random, seed " + std::to_string(seed), RandomPage(seed)});
    return corpus;
}
}  // namespace

// Hostile pages of every shape, each given to the notice window as a
// download would: the view gets a page within its caps and shows it at
// once. The cap on time is a guard against hangs only: the pages that held
// the view held it for tens of seconds.
class NoticePageCorpus : public UpdateCheck
{
protected:
    // Rebuilds each page as the window would, checks its shape against every cap, and only then
    // gives it to the view, timing each page.
    void ShowEach(const std::vector<CorpusPage>& corpus)
    {
        MakeFrame();
        // One window serves all pages, each replacing the last through SetUpdateData.
        auto* w = new ShowUpdateMessage(frame, -1);
        w->Show();
        for (const CorpusPage& c : corpus) {
            SCOPED_TRACE(c.what);
            wxStopWatch sw;
            // The rebuilt page, not the raw one, is what the shape and the view get.
            const wxString page = NoticePageOrErr(Widen(c.page));
            const PageShape shape = ShapeOf(page);
            EXPECT_LE(shape.elements, kNoticeMaxElements);
            EXPECT_LE(shape.depth, kNoticeMaxDepth);
            EXPECT_LE(shape.sideBySide, kNoticeMaxSideBySide);
            EXPECT_LE(shape.chars, kNoticeMaxChars);
            EXPECT_EQ(shape.faults, std::vector<std::string>{});
            // A page beyond the caps could end the whole run in the view.
            if (!shape.faults.empty() || shape.depth > kNoticeMaxDepth)
                continue;
            w->SetUpdateData("", "", "", page);
            // Update makes the view repaint now rather than on a later event pass, so the time
            // below includes drawing.
            w->HtmlWindow1->Update();
            Pump(10);
            // Over 5 s for one page counts as the view being held.
            EXPECT_LT(sw.Time(), 5000) << "the view was held";
        }
        w->Destroy();
    }
};

TEST_F(NoticePageCorpus, EveryElementUnclosedNestedSideBySideAndStray)
{
    ShowEach(HostileCorpus());
}

// References past U+10FFFF, surrogates, noncharacters and control characters vanish from the shown
// text, while named and numeric references to real characters, and escaped markup, show as text.
TEST_F(NoticePageCorpus, CharactersPastUnicodeNeverReachTheView)
{
    const struct {
        const char* page;
        const char* text;
    } cases[] = {
        {"FOO&#x110000;ZOO", "FOOZOO"},
        {"FOO&#1114112;ZOO", "FOOZOO"},
        {"a&#xD800;b&#xFFFE;c&#1;d&#x9F;e", "abcde"},
        {"caf&eacute; &#x2713; &#x10FFFD;", "café ✓ \U0010FFFD"},
        {"&lt;b&gt;not bold&lt;/b&gt; &amp; &quot;", "<b>not bold</b> & \""},
    };
    MakeFrame();
    auto* w = new ShowUpdateMessage(frame, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The rebuilt page must be free of faults before the view shows it.
        const wxString page = NoticePageOrErr(Widen(c.page));
        EXPECT_EQ(ShapeOf(page).faults, std::vector<std::string>{});
        w->SetUpdateData("", "", "", page);
        EXPECT_EQ(w->HtmlWindow1->ToText().Strip(wxString::both), wxString::FromUTF8(c.text));
    }
    w->Destroy();
}

namespace
{
// A notice as the update server writes them.
const char* const kRealNotice = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Velmora 2</title>
<style>h2 { color: navy; }</style><script>var seen = 1;</script></head>
<body bgcolor="#fffff0" text="#202020" link="#0000cc">
<h2 align="center">Velmora 2 is here</h2>
<p>The new version brings <b>countdown groups</b>, <i>quieter</i> alarms
and <font color="#cc0000">a dark theme</font>.</p>
<!-- the list of changes -->
<ul>
  <li>Faster start</li>
  <li><strong>Fewer</strong> wake-ups, <u>fewer</u> <em>clicks</em></li>
</ul>
<ol><li>Download</li><li>Install</li></ol>
<p>Read the <a href="https://velmora.app/news/2?from=1&amp;lang=en">release notes</a>
or <a href="https://velmora.app/download">download it now</a>.</p>
<hr>
<center><font size="2" color="green">Thank you for using Velmora.</font></center>
<p align="right"><em>The Velmora team</em><br>December 2026</p>
</body></html>
)";

// The page as the view lays it out, drawn into a picture.
wxImage Drawn(const wxString& page)
{
    // A 400 by 700 picture, cleared to white, is laid out by the toolkit's HTML renderer the same
    // way for both pages.
    wxBitmap picture(400, 700);
    {
        // The memory DC holds the bitmap only in this scope; it must be released before the bitmap
        // is turned into an image.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxHtmlDCRenderer renderer;
        renderer.SetDC(&dc);
        renderer.SetSize(400, 700);
        renderer.SetHtmlText(page);
        renderer.Render(0, 0);
    }
    return picture.ConvertToImage();
}

// Each link of the view's page: its address and where it starts.
std::vector<std::string> Links(wxHtmlWindow* view)
{
    // Walks the tree of laid-out cells depth first: down to a first child when there is one,
    // otherwise up until some cell has a next one.
    std::vector<std::string> links;
    const wxHtmlCell* cell = view->GetInternalRepresentation();
    while (cell) {
        if (const wxHtmlLinkInfo* link = cell->GetLink())
            links.push_back(link->GetHref().ToStdString() + " at " + std::to_string(cell->GetPosX()) + "," +
                            std::to_string(cell->GetPosY()));
        if (cell->GetFirstChild()) {
            cell = cell->GetFirstChild();
            continue;
        }
        // Climbs past parents with no next cell; reaching the root's null ends the walk.
        while (cell && !cell->GetNext())
            cell = cell->GetParent();
        if (cell)
            cell = cell->GetNext();
    }
    return links;
}
}  // namespace

// A full notice with a head, styles, a script, lists, links and fonts must look, read and link the
// same after the rebuild as before.
TEST_F(NoticePageCorpus, RealNoticeLooksAsItDid)
{
    const wxString page = wxString::FromUTF8(kRealNotice);
    const wxString rebuilt = NoticePageOrErr(page);
    EXPECT_EQ(ShapeOf(rebuilt).faults, std::vector<std::string>{});
    // Neither the head's title nor the script's text is left in the rebuilt page.
    EXPECT_EQ(rebuilt.Find("Velmora 2</"), wxNOT_FOUND) << "the title is shown";
    EXPECT_EQ(rebuilt.Find("seen"), wxNOT_FOUND) << "the script is shown";

    MakeFrame();
    auto* w = new ShowUpdateMessage(frame, -1);
    // A second view, placed and sized like HtmlWindow1, shows the raw page for comparison.
    wxHtmlWindow* as = new wxHtmlWindow(w, wxID_ANY, wxPoint(8, 16), wxSize(400, 168));
    as->SetPage(page);
    w->SetUpdateData("", "", "", rebuilt);
    // Same text and same links, each at the same place, from the raw and the rebuilt page.
    EXPECT_EQ(w->HtmlWindow1->ToText(), as->ToText());
    EXPECT_EQ(Links(w->HtmlWindow1), Links(as));
    // Each word of a link's text is its own cell: two words plus three make five.
    EXPECT_EQ(Links(as).size(), 5u);  // a word each
    const wxImage before = Drawn(page), after = Drawn(rebuilt);
    ASSERT_EQ(before.GetSize(), after.GetSize());
    // Three bytes per pixel, red, green and blue, compared over the whole picture.
    EXPECT_TRUE(memcmp(before.GetData(), after.GetData(), before.GetWidth() * before.GetHeight() * 3) == 0)
        << "the notice looks otherwise";
    w->Destroy();
}
