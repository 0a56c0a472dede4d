// The settings file read at start-up, the settings put into effect (start at
// logon, update check), the settings window and the settings button.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/SettingsCodec.h"
#include "support/ExpectMessage.h"
#include "support/GuiSupport.h"
#include "support/HttpServer.h"
#include "windows/SettingsFrame.h"

namespace
{
// The update server, counting the update-center requests it gets and
// answering each with a file that offers nothing.
class UpdateServer
{
public:
    UpdateServer() { http_.Serve(kPath, "no offer here\n"); }
    std::string Url() const { return http_.Url(kPath); }
    // The count once every check asked for has been made: `expected` as
    // soon as it is reached, else what came by the time a check would have.
    int RequestsAfterChecks(int expected)
    {
        if (!WaitUntil([&] { return Requests() >= expected; }, 5000))
            return Requests();
        Pump(expected == 0 ? 300 : 100);
        return Requests();
    }
    void Reset() { counted_ = http_.RequestCount(kPath); }

private:
    int Requests() { return http_.RequestCount(kPath) - counted_; }

    static constexpr const char* kPath = "/velmora/updatecenter.txt";
    HttpServer http_;
    int counted_ = 0;  // requests before the last Reset
};

std::string Config(int language, bool updates, bool startup, bool runas, const std::string& sounds = "")
{
    return settingsfile::SettingsFileText({language, updates, startup, runas}, {}) + sounds;
}
}  // namespace

class SettingsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        updatesCenterUrl = server.Url();
    }
    void TearDown() override
    {
        for (wxWindow* w : OpenWindows<SettingsFrame>())
            w->Destroy();
        FrameTest::TearDown();
    }
    std::string ConfigPath() const { return dir.file("config.ini"); }
    std::string RunValue() const { return "autostart Velmora \"" + fake.exePath + "\""; }
    void Press(wxWindow* target, long id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(ev);
        Pump(50);
    }
    void PressSettings() { Press(frame, VelmoraFrame::ID_BITMAPBUTTON4); }
    // The one open settings window (a failure when there is not exactly one).
    SettingsFrame* Open()
    {
        auto open = OpenWindows<SettingsFrame>();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open[0] : nullptr;
    }
    // The window the settings button opens.
    SettingsFrame* OpenSettings()
    {
        PressSettings();
        return Open();
    }
    // Update checks and the platform's calls counted from here on.
    void CountFromHere()
    {
        server.Reset();
        fake.calls.clear();
    }
    // The next case on a program as it starts: no main window, the values
    // of a start, nothing counted yet.
    void Restart()
    {
        CloseFrame();
        ResetProgramState();
        updatesCenterUrl = server.Url();
        CountFromHere();
    }
    // The window's Save and Cancel, pressed as the user does.
    void Save(SettingsFrame* w) { Press(w->ButtonSave, SettingsFrame::ID_BUTTON1); }
    void Cancel(SettingsFrame* w) { Press(w->ButtonCancel, SettingsFrame::ID_BUTTON2); }
    bool Closed()
    {
        return WaitUntil([] { return OpenWindows<SettingsFrame>().empty(); }, 2000);
    }

    UpdateServer server;
};

TEST_F(SettingsTest, StartUpReadsTheFileAndPutsItIntoEffect)
{
    const struct {
        const char* name;
        bool file, updates, startup;
    } cases[] = {
        {"no settings file", false, true, false},
        {"check on, start at logon on", true, true, true},
        {"check off, start at logon off", true, false, false},
        {"check off, start at logon on", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        unlink(ConfigPath().c_str());
        if (c.file)
            WriteFile(ConfigPath(), Config(1, c.updates, c.startup, false));

        MakeFrame();
        EXPECT_EQ(server.RequestsAfterChecks(c.updates ? 1 : 0), c.updates ? 1 : 0)
            << "update checks at start-up";
        EXPECT_EQ(fake.calls, std::vector<std::string>{c.startup ? RunValue() : "noautostart Velmora"});
        EXPECT_EQ(checkForUpdates_state, c.updates);
        EXPECT_EQ(startWithWindows_state, c.startup);
        EXPECT_EQ(checkForUpdates_state_bk, c.updates);
        EXPECT_EQ(startWithWindows_state_bk, c.startup);
        EXPECT_EQ(lid, c.file ? 1 : 0);
        EXPECT_EQ(runAsAdmin_state, !c.file);
        EXPECT_FALSE(new_version_available);
        if (!c.file) {
            EXPECT_TRUE(ReadFile(ConfigPath()).empty()) << "start-up creates no settings file";
        } else {
            EXPECT_EQ(ReadFile(ConfigPath()), Config(1, c.updates, c.startup, false));
        }
    }
}

TEST_F(SettingsTest, SavedSettingsActOnlyOnWhatChanged)
{
    WriteFile(ConfigPath(), Config(0, false, false, true));
    MakeFrame();
    const std::string before = ReadFile(ConfigPath());
    const struct {
        const char* name;
        bool updatesWas, updates, startupWas, startup;
        int checks;
        std::vector<std::string> calls;
    } cases[] = {
        {"check turned on", false, true, false, false, 1, {"noautostart Velmora"}},
        {"check left on", true, true, false, false, 0, {"noautostart Velmora"}},
        {"check turned off", true, false, false, false, 0, {"noautostart Velmora"}},
        {"start at logon turned on", false, false, false, true, 0, {RunValue()}},
        {"start at logon left on: the entry is left alone", false, false, true, true, 0, {}},
        {"start at logon turned off", false, false, true, false, 0, {"noautostart Velmora"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checkForUpdates_state_bk = c.updatesWas;
        startWithWindows_state_bk = c.startupWas;
        CountFromHere();
        frame->SetSettingsFromFrame(1, c.updates, c.startup, false);
        EXPECT_EQ(server.RequestsAfterChecks(c.checks), c.checks);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(lid, 1);
        EXPECT_FALSE(runAsAdmin_state);
        EXPECT_EQ(checkForUpdates_state_bk, c.updates);
        EXPECT_EQ(startWithWindows_state_bk, c.startup);
    }
    EXPECT_EQ(ReadFile(ConfigPath()), before) << "only the settings window writes the file";

    // The update notice turned the check off: the copy still says on, so
    // switching it on again checks nothing in this run.
    checkForUpdates_state_bk = true;
    frame->ChangeCheckForUpdatesState(false);
    EXPECT_FALSE(checkForUpdates_state);
    EXPECT_TRUE(checkForUpdates_state_bk);
    server.Reset();
    frame->SetSettingsFromFrame(0, true, false, true);
    EXPECT_EQ(server.RequestsAfterChecks(0), 0);
}

TEST_F(SettingsTest, SoundListFromTheFileAndBothWritersWriteTheSameFile)
{
    // "%windir%" is the platform's system folder; here the test folder.
    fake.systemFolder = dir.path();
    WriteFile(dir.file("bell.wav"), "RIFF");
    WriteFile(dir.file("ding.wav"), "RIFF");
    WriteFile(ConfigPath(), Config(1, false, true, false,
                                   "Bell=='" + dir.file("bell.wav") + "'\n"
                                   "Gone=='" + dir.file("gone.wav") + "'\n"
                                   "Ding=='%windir%/ding.wav'\n"));
    MakeFrame();
    ASSERT_EQ(lsongs.size(), 2u) << "the missing sound is left out, the next one moves up";
    EXPECT_EQ(lsongs[0]->soundname, "Bell");
    EXPECT_EQ(Narrow(lsongs[1]->soundpath), dir.file("ding.wav"));

    // The main window's writer: the missing sound's line is gone, the path
    // is stored expanded; a second write changes nothing.
    const std::string expected = Config(1, false, true, false,
                                        "Bell=='" + dir.file("bell.wav") + "'\n"
                                        "Ding=='" + dir.file("ding.wav") + "'\n");
    frame->WriteSettingToFile();
    EXPECT_EQ(ReadFile(ConfigPath()), expected);
    frame->WriteSettingToFile();
    EXPECT_EQ(ReadFile(ConfigPath()), expected);

    // The settings window's writer, saving without a change, writes the
    // same bytes, and neither checks for updates nor touches the entry.
    unlink(ConfigPath().c_str());
    CountFromHere();
    SettingsFrame* w = OpenSettings();
    ASSERT_NE(w, nullptr);
    Save(w);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(ReadFile(ConfigPath()), expected);
    EXPECT_EQ(server.RequestsAfterChecks(0), 0);
    EXPECT_TRUE(fake.calls.empty());

    // What was written reads back to the same values and list.
    for (AudioAlarm* a : lsongs)
        delete a;
    lsongs.clear();
    lid = 0;
    checkForUpdates_state = true;
    startWithWindows_state = false;
    runAsAdmin_state = true;
    conf_general = conf_songs = false;
    frame->ReadSettingsFromFile();
    EXPECT_EQ(lid, 1);
    EXPECT_FALSE(checkForUpdates_state);
    EXPECT_TRUE(startWithWindows_state);
    EXPECT_FALSE(runAsAdmin_state);
    ASSERT_EQ(lsongs.size(), 2u);
    EXPECT_EQ(Narrow(lsongs[0]->soundpath), dir.file("bell.wav"));
    EXPECT_EQ(lsongs[1]->soundname, "Ding");
    EXPECT_EQ(Narrow(lsongs[1]->soundpath), dir.file("ding.wav"));
}

TEST_F(SettingsTest, WindowLayoutAndContentInBothLanguages)
{
    const struct {
        int language;
        const char* title;
        std::vector<wxString> items;
    } cases[] = {
        {0, "Settings", {"English", "Romanian"}},
        {1, "Setări", {Widen("Engleză"), Widen("Română")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Restart();
        WriteFile(ConfigPath(), Config(c.language, false, true, false));
        MakeFrame();
        SettingsFrame* w = OpenSettings();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
        EXPECT_EQ(w->GetId(), 1);
        EXPECT_EQ(w, settingsFrame);
        EXPECT_EQ(w->GetParent(), frame);
        EXPECT_EQ(w->GetClientSize(), wxSize(400, 198));
        EXPECT_EQ(w->GetTitle(), Widen(c.title));

        // The caption stands on the line of the choice's text, which the
        // choice centres in its height, and ends 4 pixels before the choice,
        // 120 pixels wide.
        const wxRect caption = w->StaticText1->GetRect(), choice = w->ChoiceLanguage->GetRect();
        EXPECT_EQ(caption.x, 16);
        EXPECT_NEAR(caption.y + caption.height / 2.0, choice.y + choice.height / 2.0, 1.0);
        EXPECT_EQ(choice.GetPosition(), wxPoint(caption.GetRight() + 1 + 4, 20));
        EXPECT_EQ(choice.width, 120);

        const struct {
            wxWindow* control;
            wxPoint pos;
            int width;  // 0: its own
        } places[] = {
            {w->cbUpdates, wxPoint(16, 55), 370},
            {w->cbStartup, wxPoint(16, 80), 370},  {w->cbRunAsAdmin, wxPoint(16, 105), 370},
            {w->ButtonSave, wxPoint(80, 152), 120}, {w->ButtonCancel, wxPoint(200, 152), 120},
        };
        for (const auto& p : places) {
            SCOPED_TRACE(Narrow(p.control->GetName()));
            EXPECT_EQ(p.control->GetPosition(), p.pos);
            if (p.width) {
                EXPECT_EQ(p.control->GetSize().x, p.width);
            }
        }

        ASSERT_EQ(w->ChoiceLanguage->GetCount(), 2u);
        EXPECT_EQ(w->ChoiceLanguage->GetString(0), c.items[0]);
        EXPECT_EQ(w->ChoiceLanguage->GetString(1), c.items[1]);
        EXPECT_EQ(w->ChoiceLanguage->GetSelection(), c.language);
        EXPECT_EQ(w->StaticText1->GetLabel(), T(122));
        EXPECT_EQ(w->cbUpdates->GetLabel(), T(123));
        EXPECT_EQ(w->cbStartup->GetLabel(), T(124));
        EXPECT_EQ(w->cbRunAsAdmin->GetLabel(), T(125));
        EXPECT_EQ(w->ButtonSave->GetLabel(), T(168));
        EXPECT_EQ(w->ButtonCancel->GetLabel(), T(169));
        EXPECT_FALSE(w->cbUpdates->GetValue());
        EXPECT_TRUE(w->cbStartup->GetValue());
        EXPECT_FALSE(w->cbRunAsAdmin->GetValue());
    }
}

TEST_F(SettingsTest, TheButtonOpensOneWindowFilledWhenItOpened)
{
    MakeFrame();
    SettingsFrame* w = OpenSettings();
    ASSERT_NE(w, nullptr);
    // No settings file: the values at program start.
    EXPECT_TRUE(w->cbUpdates->GetValue());
    EXPECT_FALSE(w->cbStartup->GetValue());
    EXPECT_TRUE(w->cbRunAsAdmin->GetValue());

    checkForUpdates_state = false;
    PressSettings();
    EXPECT_EQ(Open(), w) << "the open window is kept, not a second one made";
    EXPECT_TRUE(w->cbUpdates->GetValue()) << "and not filled again";

    Cancel(w);
    EXPECT_TRUE(Closed());
    SettingsFrame* again = OpenSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->cbUpdates->GetValue()) << "a new window shows the settings of now";
}

TEST_F(SettingsTest, SaveWritesAppliesAndRelabelsTheMainWindowAtOnce)
{
    const time_t t0 = fake.now;
    PutTasks({MakeStopwatch(1, STATUS_RUNNING, t0 - 65), MakeTimer(2, STATUS_PAUSED, t0, t0 + 600)});
    MakeFrame();
    ASSERT_EQ(frame->Grid1->GetNumberRows(), 2);
    frame->Grid1->SetColSize(0, 300);
    frame->Grid1->SetColSize(4, 20);

    SettingsFrame* w = OpenSettings();
    ASSERT_NE(w, nullptr);
    w->ChoiceLanguage->SetSelection(1);
    w->cbUpdates->SetValue(false);
    w->cbStartup->SetValue(true);
    w->cbRunAsAdmin->SetValue(false);
    CountFromHere();
    Save(w);
    EXPECT_TRUE(Closed());

    EXPECT_EQ(ReadFile(ConfigPath()), Config(1, false, true, false));
    EXPECT_EQ(lid, 1);
    EXPECT_FALSE(checkForUpdates_state);
    EXPECT_TRUE(startWithWindows_state);
    EXPECT_FALSE(runAsAdmin_state);
    EXPECT_EQ(fake.calls, std::vector<std::string>{RunValue()});
    EXPECT_EQ(server.RequestsAfterChecks(0), 0);

    // The main window speaks Romanian at once.
    EXPECT_EQ(frame->GetTitle(), langmatrix[0][1]);
    EXPECT_EQ(frame->Button9->GetLabel(), Widen("Editează"));
    EXPECT_EQ(frame->Button3->GetLabel(), Widen("Șterge"));
    EXPECT_EQ(frame->StaticText2->GetLabel(), Widen("Descrierea sarcinii:"));
    EXPECT_EQ(frame->BitmapButton4->GetToolTipText(), Widen("Setările aplicației"));
    const int widths[5] = {90, 110, 85, 115, 168};
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(frame->Grid1->GetColLabelValue(col), langmatrix[26 + col][1]) << col;
        EXPECT_EQ(frame->Grid1->GetColSize(col), widths[col]) << col;
    }
    EXPECT_EQ(Cell(0, 0), Narrow(langmatrix[31][1]));
    EXPECT_EQ(Cell(0, 2), "În curs");
    EXPECT_EQ(Cell(1, 0), Narrow(langmatrix[32][1]));
    EXPECT_EQ(Cell(1, 2), "În pauză");
    EXPECT_FALSE(ReadFile(dir.file("tasks.txt")).empty()) << "the rebuilt grid writes the tasks";
}

TEST_F(SettingsTest, CancelAndTheCloseBoxChangeNothing)
{
    MakeFrame();
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "Cancel" : "close box");
        SettingsFrame* w = OpenSettings();
        ASSERT_NE(w, nullptr);
        w->ChoiceLanguage->SetSelection(1);
        w->cbUpdates->SetValue(false);
        w->cbStartup->SetValue(true);
        fake.calls.clear();
        if (how == 0)
            Cancel(w);
        else
            w->Close();
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(ReadFile(ConfigPath()).empty());
        EXPECT_EQ(lid, 0);
        EXPECT_TRUE(checkForUpdates_state);
        EXPECT_FALSE(startWithWindows_state);
        EXPECT_TRUE(fake.calls.empty());
        EXPECT_EQ(frame->Button9->GetLabel(), "Edit");
    }
}

TEST_F(SettingsTest, SaveThatCannotWriteIsToldOnceAndStillApplies)
{
    MakeFrame();
    settingsFile = dir.file("missing/config.ini");
    SettingsFrame* w = OpenSettings();
    ASSERT_NE(w, nullptr);
    w->ChoiceLanguage->SetSelection(1);
    SeenMessage seen;
    wxTEST_DIALOG(Save(w), ExpectMessage(&seen));
    EXPECT_NE(seen.text.find(settingsFile), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("No such file or directory"), std::string::npos) << seen.text;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(lid, 1);
    EXPECT_EQ(frame->Button9->GetLabel(), Widen("Editează"));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{}) << "nothing written anywhere";

    // Once per run: the next failed Save (any unexpected box fails the test)
    // and the main window's own writer stay silent.
    w = OpenSettings();
    ASSERT_NE(w, nullptr);
    Save(w);
    EXPECT_TRUE(Closed());
    frame->WriteSettingToFile();
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideBeforeTheFirstWriteAndToldOnce)
{
    // Something at the settings file's place that cannot be read: the run
    // starts with the defaults, the user is told at once, and the first
    // write of either writer keeps it aside under a name nothing has.
    const struct {
        const char* name;
        bool folder;      // else a named pipe
        bool olderCopy;   // a copy kept by an earlier start is there
        bool fromWindow;  // the first write is the settings window's Save
    } cases[] = {
        {"a folder, saved from the window", true, false, true},
        {"a named pipe, saved by the main window", false, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string folder = dir.file("case" + std::to_string(++n));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        fake.exePath = folder + "/velmora";
        const std::string path = folder + "/config.ini";
        if (c.folder) {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            WriteFile(path + "/notes.txt", "mine");
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        }
        if (c.olderCopy)
            WriteFile(path + ".unreadable", "older");
        const std::string kept = path + (c.olderCopy ? ".unreadable-2" : ".unreadable");

        SeenMessage seen;
        wxTEST_DIALOG(MakeFrame(), ExpectMessage(&seen));
        EXPECT_NE(seen.text.find(path + "\n"), std::string::npos) << seen.text;
        EXPECT_NE(seen.text.find(kept + "\n"), std::string::npos) << seen.text;
        EXPECT_TRUE(seen.style & wxICON_WARNING);
        EXPECT_EQ(lid, 0);
        EXPECT_TRUE(checkForUpdates_state);

        for (int write = 0; write < 2; ++write) {
            if (c.fromWindow) {
                SettingsFrame* w = OpenSettings();
                ASSERT_NE(w, nullptr);
                w->cbUpdates->SetValue(false);
                Save(w);
                EXPECT_TRUE(Closed());
            } else {
                checkForUpdates_state = false;
                frame->WriteSettingToFile();
            }
        }
        EXPECT_EQ(ReadFile(path), Config(0, false, false, true));
        if (c.folder) {
            EXPECT_EQ(ReadFile(kept + "/notes.txt"), "mine");
        }
        struct stat st;
        EXPECT_TRUE(lstat(kept.c_str(), &st) == 0 && (c.folder ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode)));
        if (c.olderCopy) {
            EXPECT_EQ(ReadFile(path + ".unreadable"), "older");
        }
        EXPECT_FALSE(lstat((path + (c.olderCopy ? ".unreadable-3" : ".unreadable-2")).c_str(), &st) == 0)
            << "kept once";
    }
}

TEST_F(SettingsTest, ASavedFileIsOneItsOwnerCanReadAndWrite)
{
    // A file of mode 000: the new one must not inherit a mode that keeps
    // the settings from ever being read again.
    WriteFile(ConfigPath(), Config(1, false, false, false));
    ASSERT_EQ(chmod(ConfigPath().c_str(), 0), 0);
    if (getuid() == 0) {
        MakeFrame();  // root reads it all the same
        EXPECT_EQ(lid, 1);
    } else {
        SeenMessage seen;
        wxTEST_DIALOG(MakeFrame(), ExpectMessage(&seen));
    }
    SettingsFrame* w = OpenSettings();
    ASSERT_NE(w, nullptr);
    w->ChoiceLanguage->SetSelection(0);
    w->cbUpdates->SetValue(false);
    w->cbStartup->SetValue(false);
    w->cbRunAsAdmin->SetValue(false);
    Save(w);
    EXPECT_TRUE(Closed());
    struct stat st;
    ASSERT_EQ(stat(ConfigPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0600, 0600u) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(ReadFile(ConfigPath()), Config(0, false, false, false));
}

TEST_F(SettingsTest, SaveRunsOnceWithTheWindowDisabledAndCannotBeCutShort)
{
    // A Save that turns the check on against a server slow to answer. In
    // the middle of it (while it sets the start at logon) the user presses
    // Save again, Cancel, or the close box: none of it may act.
    HttpServer slow;
    slow.ServeRaw("/velmora/updatecenter.txt", HttpOk("no offer here\n"), 1500);
    WriteFile(ConfigPath(), Config(0, false, false, false));
    MakeFrame();
    updatesCenterUrl = slow.Url("/velmora/updatecenter.txt");
    for (const std::string how : {"Save", "Cancel", "close box"}) {
        SCOPED_TRACE(how);
        checkForUpdates_state_bk = false;
        startWithWindows_state_bk = false;
        const size_t before = slow.Requests().size();
        SettingsFrame* w = OpenSettings();
        ASSERT_NE(w, nullptr);
        w->cbUpdates->SetValue(true);
        w->cbStartup->SetValue(true);
        int enabledDuringSave = -1;
        fake.duringAutostart = [&] {
            auto open = OpenWindows<SettingsFrame>();
            if (open.size() != 1 || enabledDuringSave != -1)
                return;
            enabledDuringSave = open[0]->IsEnabled();
            if (how == "Save")
                Press(open[0]->ButtonSave, SettingsFrame::ID_BUTTON1);
            else if (how == "Cancel")
                Press(open[0]->ButtonCancel, SettingsFrame::ID_BUTTON2);
            else
                open[0]->Close();
        };
        Save(w);
        fake.duringAutostart = nullptr;
        EXPECT_EQ(enabledDuringSave, 0) << "the window took input while it saved";
        EXPECT_TRUE(Closed());
        EXPECT_EQ(fake.Count("autostart "), 1);
        fake.calls.clear();
        EXPECT_TRUE(WaitUntil([&] { return slow.Requests().size() > before; }, 5000));
        Pump(300);
        EXPECT_EQ(slow.Requests().size(), before + 1) << "one Save, one update check";
        EXPECT_TRUE(checkForUpdates_state);
        EXPECT_TRUE(startWithWindows_state);
        EXPECT_EQ(ReadFile(ConfigPath()), Config(0, true, true, false));
    }
}
