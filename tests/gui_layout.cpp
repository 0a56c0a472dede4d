// Every window of the program, in both languages, as a person reads it: no
// text cut, squeezed, pushed out of its window or drawn over another one.
// With VELMORA_SHOTS_DIR set the walk also leaves a PNG of each window there
// (scripts/shots).
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>

#include "mainwindow/VelmoraMain.h"
#include "support/EditorTest.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"
#include "support/Layout.h"
#include "windows/AboutAppFrame.h"
#include "windows/Fitting.h"
#include "windows/SettingsFrame.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"
#include "windows/ShowUpdateMessage.h"
#include "windows/StopwatchFrame.h"
#include "windows/actionManagerFrame.h"

namespace
{
// A description that takes two lines, the first one longer than any window.
const char* const kLongDescription =
    "Water the plants on the balcony and in the kitchen, then check the tomato seedlings by "
    "the window and write down how tall they are\nand refill the watering can for tomorrow";

template <class W>
W* TheOnly()
{
    auto open = OpenWindows<W>();
    return open.size() == 1 ? open[0] : nullptr;
}
}  // namespace

class WindowWalk : public EditorTest
{
protected:
    // Ten tasks: every kind in every status, some with long or two-line
    // descriptions.
    void PutTenTasks()
    {
        const time_t created = LocalMoment(2024, 3, 1, 8, 0, 5);
        task sw1 = MakeStopwatch(0, STATUS_RUNNING, T0 - 3725);
        sw1.description = "Reading";
        task sw2 = MakeStopwatch(1, STATUS_PAUSED, created);
        sw2.time_at_pause = 70;
        sw2.description = "Homework for Monday\nmaths and physics";
        task sw3 = MakeStopwatch(2, STATUS_STOPPED, created);
        sw3.taskStageTime = 59;
        task tm1 = MakeTimer(3, STATUS_RUNNING, created, T0 + 90061);
        tm1.description = "Tea is ready";
        tm1.bMessage = true;
        tm1.sMessage = "Drink it while hot";
        // The widest creation date: two-digit day and month.
        task tm2 = MakeTimer(4, STATUS_PAUSED, LocalMoment(2023, 12, 28, 23, 58, 58), T0 + 500);
        tm2.time_at_pause = 60;
        task tm3 = MakeTimer(5, STATUS_STOPPED, created, T0 - 100);
        tm3.taskStageTime = 0;
        tm3.description = kLongDescription;
        tm3.bMessage = true;
        task tm4 = MakeTimer(6, STATUS_RUNNING, created, T0 + 3600);
        tm4.description = "Every action";
        tm4.bMessage = tm4.bMedia = tm4.bBeep = tm4.bLoop = true;
        tm4.sMessage = "Time to go";
        tm4.bProgram = tm4.bExecuteCommand = tm4.bCommand = tm4.optionLock = true;
        tm4.pathToProgramFile = "/usr/bin/true";
        tm4.sCommandToExecute = "echo done";
        tm4.bLink = tm4.bOpenDocument = true;
        tm4.linksText = "https://example.org";
        tm4.pathToDocumentFile = "/etc/hostname";
        task tm5 = MakeTimer(7, STATUS_RUNNING, created, T0 + 86400 * 30);
        task sw4 = MakeStopwatch(8, STATUS_RUNNING, T0 - 59);
        task tm6 = MakeTimer(9, STATUS_PAUSED, created, T0 + 7200);
        tm6.time_at_pause = 3000;
        PutTasks({sw1, sw2, sw3, tm1, tm2, tm3, tm4, tm5, sw4, tm6});
    }

    // Checks the window's texts and, when asked for, leaves its picture.
    void Look(wxTopLevelWindow* w, const std::string& name)
    {
        ASSERT_TRUE(w) << name << " did not open";
        w->Raise();
        EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000)) << name;
        Pump(150);
        for (const std::string& fault : TextFaults(w))
            ADD_FAILURE() << name << ": " << fault;
        for (const std::string& fault : ControlFaults(w))
            ADD_FAILURE() << name << ": " << fault;
        // The window's own buttons keep clear of its bottom edge.
        for (wxWindow* child : w->GetChildren()) {
            auto* button = dynamic_cast<wxButton*>(child);
            if (button && button->IsShown()) {
                EXPECT_GE(w->GetClientSize().y - button->GetRect().GetBottom() - 1, 4)
                    << name << ": " << button->GetLabel() << " sits on the bottom edge";
            }
        }
        if (const char* dir = std::getenv("VELMORA_SHOTS_DIR")) {
            EXPECT_TRUE(SaveShot(w, std::string(dir) + "/" + (lid ? "ro" : "en") + "-" + name + ".png"));
        }
    }

    void Close(wxWindow* w)
    {
        if (w)
            w->Destroy();
        Pump(50);
    }

    // The message boxes the program can show: each is caught and its text
    // must be the whole text row, as a GTK message box lays itself out.
    void CheckErrorBoxes()
    {
        // An editor whose sound, program and document are all missing.
        frame->ShowEditTaskTimer(6);
        actionManagerFrame* e = TheOnly<actionManagerFrame>();
        ASSERT_TRUE(e);
        e->pathToSound->SetValue("/nonexistent/bell.wav");
        e->pathToProgram->SetValue("/nonexistent/tool");
        e->pathToDocument->SetValue("/nonexistent/notes.txt");
        e->RadioButton2->SetValue(true);
        SeenMessage sound, program, document;
        wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&sound), ExpectMessage(&program),
                      ExpectMessage(&document));
        const struct {
            SeenMessage* seen;
            wxString whole;
        } boxes[] = {{&sound, T(222)}, {&program, T(223)}, {&document, T(224)}};
        for (const auto& b : boxes) {
            EXPECT_EQ(b.seen->text, Narrow(b.whole));
            EXPECT_EQ(b.seen->caption, Narrow(T(204)));
        }
        Close(e);

        // A new timer set to a moment already gone.
        Click(frame->BitmapButton8);
        e = TheOnly<actionManagerFrame>();
        ASSERT_TRUE(e);
        e->SpinCtrl1->SetValue(0);
        SeenMessage past;
        wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&past));
        EXPECT_EQ(past.text, Narrow(T(220)));

        // A full task table, from the editor and from the stopwatch button.
        const int had = tasksNr;
        tasksNr = MAXTASKS - 1;
        e->SpinCtrl1->SetValue(23);
        SeenMessage full, fullStopwatch;
        wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&full));
        EXPECT_EQ(full.text, Narrow(T(205) + "."));
        wxTEST_DIALOG(Click(frame->BitmapButton9), ExpectMessage(&fullStopwatch));
        EXPECT_EQ(fullStopwatch.text, Narrow(T(205)));
        tasksNr = had;
        Close(e);
    }

    void WalkEveryWindow()
    {
        PutTenTasks();
        MakeFrame();
        frame->updateTasksList(false);
        Look(frame, "main-expanded");
        Click(frame->BitmapButton3);
        Pump(100);
        Look(frame, "main-compact");
        Click(frame->BitmapButton3);
        Pump(100);

        // The editor with a timer that has every action on, page by page;
        // its sound choice shows a sound.
        lsongs.push_back(new AudioAlarm("Morning bell", "/usr/share/sounds/bell.wav"));
        frame->ShowEditTaskTimer(6);
        actionManagerFrame* e = TheOnly<actionManagerFrame>();
        ASSERT_TRUE(e);
        for (size_t p = 0; p < e->Notebook1->GetPageCount(); ++p) {
            e->Notebook1->SetSelection(p);
            Look(e, "editor-page" + std::to_string(p));
        }
        Close(e);

        Click(frame->BitmapButton4);
        SettingsFrame* settings = TheOnly<SettingsFrame>();
        Look(settings, "settings");
        Close(settings);

        Click(frame->BitmapButton1);
        AboutAppFrame* about = TheOnly<AboutAppFrame>();
        Look(about, "about");
        Close(about);

        frame->ShowEditStopwatchTask(1);
        StopwatchFrame* stopwatch = TheOnly<StopwatchFrame>();
        Look(stopwatch, "stopwatch");
        Close(stopwatch);

        frame->ActivateAlarm(5);
        ShowMessageFrame* alarm = TheOnly<ShowMessageFrame>();
        if (alarm)
            alarm->MessageToShow(kLongDescription, "Drink it while hot\nhttps://example.org",
                                 "28/12/2036 23:58:58", "31/12/2037 23:59:59");
        Look(alarm, "alarm-message");
        Close(alarm);

        auto* report = new ShowInfo(frame, -1);
        report->SetContent(T(210) + " echo done (" + T(207) + "0)\n\n" + T(208) + "\n\ndone\n");
        report->Show();
        Look(report, "command-report");
        Close(report);

        frame->OpenUpdateNotice();
        ShowUpdateMessage* update = TheOnly<ShowUpdateMessage>();
        Look(update, "update-notice");
        Close(update);

        CheckErrorBoxes();
    }
};

// The check itself: it sees each kind of fault it is there for, and a
// window without them passes.
TEST_F(WindowWalk, TheCheckSeesCutPushedOutAndOverlappingTexts)
{
    auto* w = new wxFrame(nullptr, wxID_ANY, "check", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxCLOSE_BOX);
    w->SetClientSize(300, 200);
    new wxStaticText(w, wxID_ANY, "Fine on its own", wxPoint(10, 150));
    new wxButton(w, wxID_ANY, "Fine", wxPoint(150, 140), wxSize(100, -1));
    w->Show();
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
    Pump(100);
    EXPECT_EQ(TextFaults(w), std::vector<std::string>{});

    new wxStaticText(w, wxID_ANY, "First of two", wxPoint(10, 10));
    new wxStaticText(w, wxID_ANY, "Second of two", wxPoint(30, 14));
    new wxButton(w, wxID_ANY, "A caption much longer than its button", wxPoint(10, 40),
                 wxSize(60, -1));
    new wxStaticText(w, wxID_ANY, "Beyond the right edge", wxPoint(250, 100));
    Pump(100);
    const std::vector<std::string> faults = TextFaults(w);
    auto seen = [&faults](const std::string& text, const std::string& what) {
        for (const std::string& f : faults)
            if (f.find("\"" + text + "\"") == 0 && f.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(seen("First of two", "overlaps \"Second of two\""));
    EXPECT_TRUE(seen("A caption much longer than its button", "needs"));
    EXPECT_TRUE(seen("Beyond the right edge", "runs out of"));
    EXPECT_FALSE(seen("Fine on its own", ""));
    EXPECT_FALSE(seen("Fine", ""));
    w->Destroy();
    Pump(50);
}

// The check of the controls: a button standing against its neighbour (one
// with a text or with a picture), group boxes side by side with captions of
// two sizes, a control out of the window, controls over each other, a text
// under a control, a notebook whose tabs do not all fit and a grid column
// too narrow for its texts; controls apart in a window that holds them pass.
TEST_F(WindowWalk, TheCheckSeesCrowdedControls)
{
    auto* w = new wxFrame(nullptr, wxID_ANY, "check", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxCLOSE_BOX);
    w->SetClientSize(400, 300);
    new wxButton(w, wxID_ANY, "One", wxPoint(10, 250), wxSize(80, -1));
    new wxButton(w, wxID_ANY, "Two", wxPoint(100, 250), wxSize(80, -1));
    auto* grid = new wxGrid(w, wxID_ANY, wxPoint(280, 150), wxSize(110, 90));
    grid->CreateGrid(1, 2);
    grid->SetColLabelValue(0, "Date");
    grid->SetColSize(0, 100);
    grid->SetCellValue(0, 0, "1/3/2024");
    w->Show();
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
    Pump(100);
    EXPECT_EQ(ControlFaults(w), std::vector<std::string>{});

    new wxButton(w, wxID_ANY, "Left", wxPoint(10, 200), wxSize(80, -1), 0, wxDefaultValidator, "left");
    new wxButton(w, wxID_ANY, "Right", wxPoint(90, 200), wxSize(80, -1), 0, wxDefaultValidator, "right");
    const wxBitmap picture = wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_BUTTON);
    new wxBitmapButton(w, wxID_ANY, picture, wxPoint(200, 200), wxSize(40, 40), 0, wxDefaultValidator,
                       "picture1");
    new wxBitmapButton(w, wxID_ANY, picture, wxPoint(241, 200), wxSize(40, 40), 0, wxDefaultValidator,
                       "picture2");
    new wxTextCtrl(w, wxID_ANY, "", wxPoint(350, 10), wxSize(100, -1), 0, wxDefaultValidator, "outside");
    new wxTextCtrl(w, wxID_ANY, "", wxPoint(10, 10), wxSize(100, 30), 0, wxDefaultValidator, "under");
    new wxTextCtrl(w, wxID_ANY, "", wxPoint(60, 20), wxSize(100, 30), 0, wxDefaultValidator, "over");
    new wxStaticText(w, wxID_ANY, "Hidden words", wxPoint(290, 100));
    new wxTextCtrl(w, wxID_ANY, "", wxPoint(300, 95), wxSize(80, 30), 0, wxDefaultValidator, "cover");
    new wxStaticBox(w, wxID_ANY, "Date", wxPoint(180, 196), wxSize(45, 40), 0, "date");
    auto* time = new wxStaticBox(w, wxID_ANY, "Time", wxPoint(230, 196), wxSize(45, 40), 0, "time");
    time->SetFont(time->GetFont().Smaller());
    auto* book = new wxNotebook(w, wxID_ANY, wxPoint(10, 60), wxSize(260, 130));
    for (const char* tab : {"First page", "Second page", "Third page", "Fourth page"})
        book->AddPage(new wxPanel(book), tab);
    grid->SetCellValue(0, 0, "28/12/2023 23:58:58");
    grid->SetColLabelValue(0, "The date this task was created");
    Pump(100);
    const std::vector<std::string> faults = ControlFaults(w);
    auto seen = [&faults](const std::string& what) {
        for (const std::string& f : faults)
            if (f.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(seen("left \"Left\" and right \"Right\" stand 0 px apart"));
    EXPECT_TRUE(seen("picture1 and picture2 stand 1 px apart"));
    EXPECT_TRUE(seen("date \"Date\" and time \"Time\" stand side by side with captions of"));
    EXPECT_TRUE(seen("outside at 350,10"));
    EXPECT_TRUE(seen("under at 10,10 100x30 overlaps over"));
    EXPECT_TRUE(seen("\"Hidden words\" at 290,100"));
    EXPECT_TRUE(seen("lies under cover"));
    EXPECT_TRUE(seen("the notebook's tab \"Fourth page\" is out of view"));
    EXPECT_TRUE(seen("column label \"The date this task was created\""));
    EXPECT_TRUE(seen("cell \"28/12/2023 23:58:58\""));
    EXPECT_FALSE(seen("\"One\""));
    EXPECT_FALSE(seen("\"Two\""));
    w->Destroy();
    Pump(50);
}

TEST_F(WindowWalk, EveryWindowReadsWellInEnglish)
{
    lid = 0;
    WalkEveryWindow();
}

TEST_F(WindowWalk, EveryWindowReadsWellInRomanian)
{
    lid = 1;
    WalkEveryWindow();
}

// The grid's texts are fitted to its columns when the window is drawn; a
// language chosen while the window is up has its labels fitted by the next
// drawing, and a language chosen back gives the labels their first fonts.
TEST_F(WindowWalk, TheGridFitsTheLabelsOfALanguageChosenWhileItIsUp)
{
    lid = 0;
    PutTenTasks();
    MakeFrame();
    const wxFont english = frame->Grid1->GetLabelFont();
    for (int language : {1, 0}) {
        lid = language;
        frame->applyLanguage();
        Pump(150);
        for (const std::string& fault : ControlFaults(frame))
            ADD_FAILURE() << "language " << language << ": " << fault;
    }
    EXPECT_EQ(frame->Grid1->GetLabelFont().GetFractionalPointSize(), english.GetFractionalPointSize());
}

// A page longer than its view shows its scroll bar all the time, beside the
// page (GTK's overlay bar appears only while scrolling, so nobody finds
// the rest of the page); a page that fits shows none.
TEST_F(WindowWalk, TheLanguageCaptionIsAsLargeAsTheSettingsOtherTexts)
{
    // The caption was shrunk into the room before a choice placed for its
    // classic width: smaller than every other text of the window, and no
    // larger with the desktop's large text. The choice now stands after it.
    MakeFrame();
    for (int language : {0, 1}) {
        lid = language;
        Click(frame->BitmapButton4);
        SettingsFrame* settings = TheOnly<SettingsFrame>();
        ASSERT_TRUE(settings);
        EXPECT_TRUE(WaitUntil([settings] { return settings->IsShownOnScreen(); }, 3000));
        Pump(50);
        SCOPED_TRACE(std::string(settings->StaticText1->GetLabel().utf8_str()));
        const wxFont caption = settings->StaticText1->GetFont();
        EXPECT_EQ(caption.GetFractionalPointSize(), settings->cbUpdates->GetFont().GetFractionalPointSize());
        const wxSize text = TextSize(settings, settings->StaticText1->GetLabel(), caption);
        EXPECT_GE(settings->StaticText1->GetSize().x, text.x);
        EXPECT_GE(settings->StaticText1->GetSize().y, text.y);
        EXPECT_LT(settings->StaticText1->GetRect().GetRight(), settings->ChoiceLanguage->GetPosition().x);
        Close(settings);
        Pump(50);
    }
    lid = 0;
}

TEST_F(WindowWalk, LongPagesShowTheirScrollBarBesideThePage)
{
    MakeFrame();
    Click(frame->BitmapButton1);
    AboutAppFrame* about = TheOnly<AboutAppFrame>();
    ASSERT_TRUE(about);
    frame->OpenUpdateNotice();
    ShowUpdateMessage* update = TheOnly<ShowUpdateMessage>();
    ASSERT_TRUE(update);
    wxString longPage = "<html><body>";
    for (int i = 0; i < 80; ++i)
        longPage += "<p>Resources used</p>";
    longPage += "</body></html>";

    for (wxHtmlWindow* view : {about->HtmlWindow1, update->HtmlWindow1}) {
        SCOPED_TRACE(view->GetParent()->GetName().ToStdString());
        EXPECT_TRUE(WaitUntil([view] { return view->IsShownOnScreen(); }, 3000));
        view->SetPage(longPage);
        Pump(100);
        EXPECT_LE(view->GetClientSize().x, view->GetSize().x - 6);
        view->SetPage("<html><body>short</body></html>");
        Pump(100);
        EXPECT_GE(view->GetClientSize().x, view->GetSize().x - 4);
    }
    Close(about);
    Close(update);
}
