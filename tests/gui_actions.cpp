// What a fired timer does: its steps in their order, each on its own flag,
// the command runner with its report, and what goes on while steps are
// underway (further passes, other timers firing, the main window closed).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/Files.h"
#include "storage/TasksCodec.h"
#include "support/AudioFiles.h"
#include "support/GuiSupport.h"
#include "support/Processes.h"
#include "support/TestFiles.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"

namespace
{

void CloseAlarmWindows()
{
    for (wxWindow* w : OpenWindows<ShowMessageFrame>())
        w->Destroy();
    for (wxWindow* w : OpenWindows<ShowInfo>())
        w->Destroy();
    WaitUntil([] { return OpenWindows<ShowMessageFrame>().empty() && OpenWindows<ShowInfo>().empty(); });
}

// The fake platform, also noting the command lines it runs ("run" when one
// starts, "ran CODE" when it has ended) and, when asked, how many message and
// report windows were open at each request ("... [messages,reports]").
class ObservingPlatform : public FakePlatform
{
public:
    bool markWindows = false;
    int running = 0;

    void Beep(int hz, int ms, std::function<void()> ended) override
    {
        // Each tone heard goes into a file of its own.
        if (!beepFiles.empty()) {
            const std::string file = beepFiles + std::to_string(Count("beep")) + ".raw";
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        }
        ++beeping;
        FakePlatform::Beep(hz, ms, [this, ended] {
            --beeping;
            ended();
        });
        Mark();
        if (duringBeep)
            duringBeep();
    }
    // With a pace set, the clock follows real time from `now`: one second
    // every `msPerSecond` real milliseconds.
    void FollowRealTime(int msPerSecond)
    {
        pace = msPerSecond;
        base = now;
        started = std::chrono::steady_clock::now();
    }
    time_t Now() override
    {
        if (pace <= 0)
            return now;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started).count();
        return base + static_cast<time_t>(ms / pace);
    }
    bool PlaySound(const std::string& path, bool loop) override
    {
        const bool ok = FakePlatform::PlaySound(path, loop);
        Mark();
        return ok;
    }
    bool Spawn(const std::vector<std::string>& argv, const std::string& workdir) override
    {
        spawned = argv;
        const bool ok = FakePlatform::Spawn(argv, workdir);
        Mark();
        return ok;
    }
    void OpenUrl(const std::string& url) override
    {
        FakePlatform::OpenUrl(url);
        Mark();
    }
    void OpenDocument(const std::string& path) override
    {
        FakePlatform::OpenDocument(path);
        Mark();
    }
    void RequestPower(platform::PowerAction action, std::function<void()> ended) override
    {
        FakePlatform::RequestPower(action, std::move(ended));
        // The lock's own command comes first, when it is really run.
        if (!realPower)
            Mark();
    }
    void RunCommand(const std::vector<std::string>& argv,
                    std::function<void(platform::CommandResult)> ended) override
    {
        beepsAtRun = beeping;
        runsAtRun = running;
        clockAtRun = Now();
        ++running;
        FakePlatform::RunCommand(argv, [this, ended](const platform::CommandResult& r) {
            --running;
            calls.push_back("ran " + std::to_string(r.code));
            ended(r);
        });
        Mark();
    }

    std::vector<std::string> spawned;
    // Runs as a beep has started, while it sounds.
    std::function<void()> duringBeep;
    // When set, beep N is heard (SDL's disk driver) into this path + "N.raw".
    std::string beepFiles;
    int beeping = 0;
    // Tones sounding, commands running, and the clock, when the latest
    // command started.
    int beepsAtRun = -1;
    int runsAtRun = -1;
    time_t clockAtRun = 0;

private:
    int pace = 0;
    time_t base = 0;
    std::chrono::steady_clock::time_point started;

    void Mark()
    {
        if (markWindows)
            calls.back() += " [" + std::to_string(OpenWindows<ShowMessageFrame>().size()) + "," +
                            std::to_string(OpenWindows<ShowInfo>().size()) + "]";
    }
};

std::vector<std::string> Replace(std::vector<std::string> lines,
                                 const std::vector<std::pair<std::string, std::string>>& names)
{
    for (std::string& l : lines)
        for (const auto& n : names)
            for (size_t at; (at = l.find(n.first)) != std::string::npos;)
                l.replace(at, n.first.size(), n.second);
    return lines;
}

const std::string kDashes(64, '-');

platform::CommandResult Exited(int code)
{
    platform::CommandResult r;
    r.code = code;
    return r;
}
}  // namespace

class ActionsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        obs.exePath = fake.exePath;
        obs.now = fake.now;
        obs.Install();
        WriteFile(dir.file("list.wav"), "RIFF");
        WriteFile(dir.file("own.wav"), "RIFF");
        WriteFile(dir.file("notes.txt"), "notes");
        WriteFile(dir.file("prog.sh"), "#!/bin/sh\n");
        chmod(dir.file("prog.sh").c_str(), 0755);
        WriteFile(dir.file("plain.txt"), "not a program");
        chmod(dir.file("plain.txt").c_str(), 0644);
    }
    void TearDown() override
    {
        CloseAlarmWindows();
        FrameTest::TearDown();
    }

    // The main window, with one sound in the sound list.
    void Start()
    {
        MakeFrame();
        obs.calls.clear();  // only what the actions ask is looked at
        lsongs.push_back(new AudioAlarm("Bell", Widen(dir.file("list.wav"))));
    }

    // A timer that has just fired: stopped, in slot 0.
    task Fired()
    {
        task t = MakeTimer(1, STATUS_STOPPED, obs.now - 60, obs.now);
        t.taskStageTime = 0;
        t.hz = 440;
        t.ms = 200;
        t.DefaultSounds = 0;
        t.pathToSoundFile = dir.file("own.wav");
        t.linksText = "http://one.example\n\nhttp://two.example";
        t.pathToDocumentFile = Widen(dir.file("notes.txt"));
        t.pathToProgramFile = dir.file("prog.sh");
        t.parametersForProgram = "-v \"two words\"";
        t.sCommandToExecute = "true";
        return t;
    }

    // Fires `t` from slot 0 and waits for all its steps to end.
    void Fire(const task& t)
    {
        tasksNr = -1;
        PutTasks({t});
        frame->ActivateAlarm(0);
        EXPECT_TRUE(WaitUntil([this] { return frame->FiringsUnderway() == 0; }, 20000)) << "the steps never ended";
    }

    // Runs argv as a command line runs and gives its result as the report
    // shows it.
    cmdExecutionResult Run(const std::vector<std::string>& argv)
    {
        bool ended = false;
        platform::CommandResult result;
        obs.RunCommand(argv, [&](const platform::CommandResult& r) {
            result = r;
            ended = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return ended; }, 20000)) << "the command never ended";
        return frame->ExecutionResult(result);
    }

    // The fake clock at `t`, and the tick's pass for it made.
    void ClockTo(time_t t)
    {
        obs.now = t;
        struct tm lt;
        localtime_r(&t, &lt);
        const int sec = lt.tm_sec;
        EXPECT_TRUE(WaitUntil([sec] { return last_sec == sec; }, 3000)) << "no pass for " << t;
    }

    std::vector<std::pair<std::string, std::string>> Names() const
    {
        return {{"{LIST}", dir.file("list.wav")}, {"{OWN}", dir.file("own.wav")},
                {"{DOC}", dir.file("notes.txt")},  {"{PROG}", dir.file("prog.sh")},
                {"{PLAIN}", dir.file("plain.txt")}, {"{DIR}", dir.path()}};
    }

    ObservingPlatform obs;
};

// ---- order and flags ---------------------------------------------------------

using Actions = ActionsTest;

TEST_F(Actions, EveryFlagSetRunsTheStepsInTheirFixedOrder)
{
    Start();
    task t = Fired();
    t.bBeep = t.bDefaultSounds = t.bPlaySound = t.bMessage = t.bLink = t.bOpenDocument = true;
    t.bProgram = t.bExecuteCommand = true;
    t.optionRestart = t.optionLogoff = t.optionLock = t.optionHibernate = t.optionShutdown = true;
    t.bMedia = t.bCommand = true;
    obs.markWindows = true;
    Fire(t);

    // [m,r]: message and report windows open at that moment.
    EXPECT_EQ(obs.calls, Replace({"beep 440 200 [0,0]",
                                  "play {LIST} once [0,0]",
                                  "play {OWN} once [0,0]",
                                  "url http://one.example [1,0]",
                                  "url http://two.example [1,0]",
                                  "open {DOC} [1,0]",
                                  "spawn {PROG} -v two words @{DIR} [1,0]",
                                  "run /bin/sh|-c|true [1,0]",
                                  "ran 0",
                                  "power restart [1,1]",
                                  "power logoff [1,1]",
                                  "power lock [1,1]",
                                  "power hibernate [1,1]",
                                  "power shutdown [1,1]"},
                                 Names()));
    EXPECT_EQ(obs.spawned, (std::vector<std::string>{dir.file("prog.sh"), "-v", "two words"}));
    // Both sounds started: the sound file is the one that goes on.
    EXPECT_EQ(soundPath, Widen(dir.file("own.wav")));
    EXPECT_EQ(soundName, "");
    EXPECT_EQ(OpenWindows<ShowMessageFrame>().size(), 1u);
    EXPECT_EQ(OpenWindows<ShowInfo>().size(), 1u);
    // The actions leave the task table alone.
    EXPECT_EQ(tasksNr, 0);
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
}

TEST_F(Actions, EachStepRunsOnItsOwnFlagOnly)
{
    Start();
    const struct {
        const char* name;
        std::function<void(task&)> set;
        std::vector<std::string> calls;
        size_t messages, reports;
    } cases[] = {
        {"beep", [](task& t) { t.bBeep = true; t.hz = 880; t.ms = 150; }, {"beep 880 150"}, 0, 0},
        {"list sound", [](task& t) { t.bDefaultSounds = true; }, {"play {LIST} once"}, 0, 0},
        {"list sound looped",
         [](task& t) { t.bDefaultSounds = true; t.bLoop = true; t.repetitionTime = 30; },
         {"play {LIST} loop"}, 0, 0},
        {"play time without repeat plays once",
         [](task& t) { t.bDefaultSounds = true; t.repetitionTime = 30; }, {"play {LIST} once"}, 0, 0},
        {"repeat with play time 0 plays once",
         [](task& t) { t.bDefaultSounds = true; t.bLoop = true; t.repetitionTime = 0; },
         {"play {LIST} once"}, 0, 0},
        {"list index past the end", [](task& t) { t.bDefaultSounds = true; t.DefaultSounds = 1; }, {}, 0, 0},
        {"list index negative", [](task& t) { t.bDefaultSounds = true; t.DefaultSounds = -1; }, {}, 0, 0},
        {"sound file", [](task& t) { t.bPlaySound = true; }, {"play {OWN} once"}, 0, 0},
        {"sound file looped", [](task& t) { t.bPlaySound = true; t.bLoop = true; t.repetitionTime = 5; },
         {"play {OWN} loop"}, 0, 0},
        {"sound file missing", [](task& t) { t.bPlaySound = true; t.pathToSoundFile += ".gone"; }, {}, 0, 0},
        {"sound file is a folder", [](task& t) { t.bPlaySound = true; t.pathToSoundFile = "/tmp"; }, {}, 0, 0},
        {"message", [](task& t) { t.bMessage = true; }, {}, 1, 0},
        {"links", [](task& t) { t.bLink = true; }, {"url http://one.example", "url http://two.example"}, 0, 0},
        {"links are not trimmed", [](task& t) { t.bLink = true; t.linksText = " http://x \n\n\n"; },
         {"url  http://x "}, 0, 0},
        {"document", [](task& t) { t.bOpenDocument = true; }, {"open {DOC}"}, 0, 0},
        {"document missing", [](task& t) { t.bOpenDocument = true; t.pathToDocumentFile += ".gone"; }, {}, 0, 0},
        {"program", [](task& t) { t.bProgram = true; t.parametersForProgram = ""; }, {"spawn {PROG} @{DIR}"}, 0, 0},
        {"program missing", [](task& t) { t.bProgram = true; t.pathToProgramFile += ".gone"; }, {}, 0, 0},
        {"file without x bit goes to the opener",
         [](task& t) { t.bProgram = true; t.pathToProgramFile.replace(t.pathToProgramFile.size() - 7, 7, "plain.txt"); },
         {"open {PLAIN}"}, 0, 0},
        {"command lines", [](task& t) { t.bExecuteCommand = true; }, {"run /bin/sh|-c|true", "ran 0"}, 0, 1},
        {"restart", [](task& t) { t.optionRestart = true; }, {"power restart"}, 0, 0},
        {"log off", [](task& t) { t.optionLogoff = true; }, {"power logoff"}, 0, 0},
        {"lock", [](task& t) { t.optionLock = true; }, {"power lock"}, 0, 0},
        {"hibernate", [](task& t) { t.optionHibernate = true; }, {"power hibernate"}, 0, 0},
        {"shut down", [](task& t) { t.optionShutdown = true; }, {"power shutdown"}, 0, 0},
        {"group flags alone do nothing", [](task& t) { t.bMedia = true; t.bCommand = true; }, {}, 0, 0},
        {"power without its group flag", [](task& t) { t.bCommand = false; t.optionLock = true; t.optionShutdown = true; },
         {"power lock", "power shutdown"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAlarmWindows();
        frame->ResetSoundVariables();
        obs.calls.clear();
        task t = Fired();
        c.set(t);
        Fire(t);
        EXPECT_EQ(obs.calls, Replace(c.calls, Names()));
        EXPECT_EQ(OpenWindows<ShowMessageFrame>().size(), c.messages);
        EXPECT_EQ(OpenWindows<ShowInfo>().size(), c.reports);
    }
}

TEST_F(Actions, SoundIndexOutsideTheListPlaysNothingAndTheRestRuns)
{
    Start();
    task t = Fired();
    t.bDefaultSounds = t.bMessage = t.bLink = t.optionLock = true;
    t.DefaultSounds = 7;
    t.linksText = "http://a";
    Fire(t);
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"url http://a", "power lock"}));
    EXPECT_EQ(OpenWindows<ShowMessageFrame>().size(), 1u);
    EXPECT_TRUE(soundPath.empty());
}

TEST_F(Actions, ListSoundWhoseFileIsGonePlaysNothing)
{
    Start();
    lsongs.push_back(new AudioAlarm("Gone", Widen(dir.file("gone.wav"))));
    task t = Fired();
    t.bDefaultSounds = t.optionLogoff = true;
    t.DefaultSounds = 1;
    Fire(t);
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"power logoff"}));
}

TEST_F(Actions, ListSoundKeepsItsNameAndALoopIsTimedFromNow)
{
    Start();
    task t = Fired();
    t.bDefaultSounds = t.bLoop = true;
    t.repetitionTime = 30;
    Fire(t);
    EXPECT_EQ(soundName, "Bell");
    EXPECT_EQ(soundPath, Widen(dir.file("list.wav")));
    EXPECT_EQ(soundRepetitionTime, 30);
    EXPECT_EQ(soundStartPlayingTime, obs.now);
}

TEST_F(Actions, UnusableSoundWhileALoopPlaysStopsTheLoop)
{
    Start();
    task first = Fired();
    first.bDefaultSounds = first.bLoop = true;
    first.repetitionTime = 30;
    Fire(first);
    ASSERT_NE(soundStartPlayingTime, 0);

    obs.soundUsable = false;
    obs.calls.clear();
    task second = Fired();
    second.bPlaySound = second.bLoop = true;
    second.repetitionTime = 10;
    Fire(second);
    EXPECT_EQ(obs.calls, Replace({"play {OWN} loop", "stop"}, Names()));
    // Nothing is timed any more and nothing is left to play.
    EXPECT_EQ(soundStartPlayingTime, 0);
    EXPECT_TRUE(soundPath.empty());
    EXPECT_EQ(soundRepetitionTime, 0);
}

TEST_F(Actions, ProgramRunsInItsOwnFolderAlsoFromARelativePath)
{
    Start();
    // A bare name and a relative path name files in the current folder; they
    // are started by their full path, in their own folder, and a bare name
    // is not looked up in the search path.
    mkdir(dir.file("bin").c_str(), 0755);
    WriteFile(dir.file("bin/tool"), "#!/bin/sh\n");
    chmod(dir.file("bin/tool").c_str(), 0755);
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const std::string cwd = here;

    const struct {
        const char* path;
        std::string argv0, folder;
    } cases[] = {
        {"prog.sh", cwd + "/prog.sh", cwd},
        {"bin/tool", cwd + "/bin/tool", cwd + "/bin"},
        {"./bin/tool", cwd + "/./bin/tool", cwd + "/./bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        obs.calls.clear();
        task t = Fired();
        t.bProgram = true;
        t.pathToProgramFile = c.path;
        t.parametersForProgram = "'a b' c";
        Fire(t);
        EXPECT_EQ(obs.spawned, (std::vector<std::string>{c.argv0, "a b", "c"}));
        ASSERT_EQ(obs.calls.size(), 1u);
        EXPECT_EQ(obs.calls[0], "spawn " + c.argv0 + " a b c @" + c.folder);
    }
    ASSERT_EQ(chdir(old), 0);
}

TEST_F(Actions, FilesAreNamedToTheSystemByTheBytesTheDataFilesHold)
{
    // A folder and files named in a one-byte encoding: the sound list and the
    // timer name them as the data files hold them, and so do the requests.
    const std::string folder = dir.file("caf\xE9");
    mkdir(folder.c_str(), 0755);
    const std::string list = folder + "/list\xE9.wav", own = folder + "/own\xFF.wav",
                      doc = folder + "/doc\xE9.txt", prog = folder + "/prog\xE9.sh";
    for (const std::string& f : {list, own, doc})
        WriteFile(f, "RIFF");
    WriteFile(prog, "#!/bin/sh\n");
    chmod(prog.c_str(), 0755);
    WriteFile(dir.file("config.ini"), "::SOUNDS::\nCaf\xE9=='" + list + "'\n");

    task t = Fired();
    t.bDefaultSounds = t.bPlaySound = t.bOpenDocument = t.bProgram = true;
    t.pathToSoundFile = own;
    t.pathToProgramFile = prog;
    t.parametersForProgram = "\xE9t\xE9 'a \xFF'";
    t.pathToDocumentFile = "{DOC}";
    std::string record = tasksfile::TaskRecordLine(t);
    record.replace(record.find("{DOC}"), 5, doc);
    WriteFile(dir.file("tasks.txt"), record + "\r\n");

    Start();
    ASSERT_EQ(tasksNr, 0);
    ASSERT_EQ(lsongs.size(), 2u) << "the sound of the settings file, then the test's own";
    obs.calls.clear();
    Fire(task(ltasks[0]));
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"play " + list + " once", "play " + own + " once",
                                                   "open " + doc,
                                                   "spawn " + prog + " \xE9t\xE9 a \xFF @" + folder}));
}

TEST_F(Actions, LaterStepsUseTheTimerAsItWasWhenItFired)
{
    Start();
    // While the beep sounds (events go on) the slot is overwritten by
    // another task; the fired timer's own message and command lines are
    // still the ones used, and its flags as they were.
    obs.duringBeep = [] {
        ltasks[0].description = "someone else";
        ltasks[0].sCommandToExecute = "echo other";
        ltasks[0].bExecuteCommand = false;
        ltasks[0].optionShutdown = true;
    };

    task t = Fired();
    t.bBeep = t.bMessage = t.bExecuteCommand = true;
    t.description = "mine";
    t.sCommandToExecute = "echo mine";
    Fire(t);
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"beep 440 200", "run /bin/sh|-c|echo mine", "ran 0"}));
    auto messages = OpenWindows<ShowMessageFrame>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->StaticText1->GetLabel(), "Timer description: mine");
}

// ---- the command report ------------------------------------------------------

using CommandReport = ActionsTest;

TEST_F(CommandReport, BlocksAsTheRunnerWritesThem)
{
    Start();
    const struct {
        const char* commands;
        std::vector<std::string> runs;
        std::string report;
    } cases[] = {
        {"echo hi", {"echo hi"},
         "Command: echo hi (status code: 0)\n\nRESULT:\n\nhi\n" + kDashes + "\n"},
        {"echo out; echo err >&2; exit 3", {"echo out; echo err >&2; exit 3"},
         "Command: echo out; echo err >&2; exit 3 (status code: 3)\n\nRESULT:\n\nout\nERROR:\n\nerr\n" +
             kDashes + "\n"},
        {"true", {"true"}, "Command: true (status code: 0)\n\n" + kDashes + "\n"},
        {"printf 'a\\nb\\n'; echo c >&2; echo d >&2", {"printf 'a\\nb\\n'; echo c >&2; echo d >&2"},
         "Command: printf 'a\\nb\\n'; echo c >&2; echo d >&2 (status code: 0)\n\nRESULT:\n\na\nb\n"
         "ERROR:\n\nc\nd\n" + kDashes + "\n"},
        // Two processes: the empty line and the single blank are skipped,
        // the line with leading blanks runs as written.
        {"true\n\n \n  echo x", {"true", "  echo x"},
         "Command: true (status code: 0)\n\n" + kDashes + "\nCommand:   echo x (status code: 0)\n\nRESULT:\n\nx\n" +
             kDashes + "\n"},
        // A failing line does not stop the next.
        {"exit 5\necho after", {"exit 5", "echo after"},
         "Command: exit 5 (status code: 5)\n\n" + kDashes +
             "\nCommand: echo after (status code: 0)\n\nRESULT:\n\nafter\n" + kDashes + "\n"},
        {"", {}, ""},
        {"\n \n\n \n", {}, ""},
        // Bytes that are not UTF-8 cost nothing: each is its Latin-1 letter.
        {"printf 'caf\\351 latin1\\n'; echo utf8-ünï; printf 'err\\351\\n' >&2",
         {"printf 'caf\\351 latin1\\n'; echo utf8-ünï; printf 'err\\351\\n' >&2"},
         "Command: printf 'caf\\351 latin1\\n'; echo utf8-ünï; printf 'err\\351\\n' >&2 (status code: 0)\n\n"
         "RESULT:\n\ncafé latin1\nutf8-ünï\nERROR:\n\nerré\n" + kDashes + "\n"},
        {"printf '\\377\\376x\\n\\364\\220\\200\\200\\n\\342\\202'",
         {"printf '\\377\\376x\\n\\364\\220\\200\\200\\n\\342\\202'"},
         "Command: printf '\\377\\376x\\n\\364\\220\\200\\200\\n\\342\\202' (status code: 0)\n\n"
         "RESULT:\n\nÿþx\nô\u0090\u0080\u0080\nâ\u0082\n" + kDashes + "\n"},
        // Standard input is empty; a command killed by a signal gives its
        // number, negative; what a command leaves running in the background
        // is not waited for.
        {"cat; echo done", {"cat; echo done"},
         "Command: cat; echo done (status code: 0)\n\nRESULT:\n\ndone\n" + kDashes + "\n"},
        {"echo a; kill -9 $$", {"echo a; kill -9 $$"},
         "Command: echo a; kill -9 $$ (status code: -9)\n\nRESULT:\n\na\n" + kDashes + "\n"},
        {"echo a; (sleep 2; echo late) &", {"echo a; (sleep 2; echo late) &"},
         "Command: echo a; (sleep 2; echo late) & (status code: 0)\n\nRESULT:\n\na\n" + kDashes + "\n"},
        // A text box would end the whole report at a NUL: it shows as U+FFFD.
        {"printf 'a\\0b\\n'; echo c", {"printf 'a\\0b\\n'; echo c"},
         "Command: printf 'a\\0b\\n'; echo c (status code: 0)\n\nRESULT:\n\na\uFFFDb\nc\n" + kDashes + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        CloseAlarmWindows();
        obs.calls.clear();
        task t = Fired();
        t.bExecuteCommand = true;
        t.sCommandToExecute = c.commands;
        Fire(t);

        std::vector<std::string> runs;
        for (const std::string& call : obs.calls)
            if (call.rfind("run /bin/sh|-c|", 0) == 0)
                runs.push_back(call.substr(15));
        EXPECT_EQ(runs, c.runs);
        // Even with nothing run, the report window opens (empty).
        auto reports = OpenWindows<ShowInfo>();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Narrow(reports[0]->TextCtrl1->GetValue()), c.report);
        EXPECT_TRUE(reports[0]->IsShown());
        EXPECT_EQ(reports[0]->GetParent(), frame);
    }
}

TEST_F(Actions, ManyLinesOfLinksAreGoneThroughInOnePass)
{
    // The tasks file may hold a text of megabytes: its lines are gone
    // through in one pass, not by cutting each line off the front of the
    // rest (minutes for two megabytes). In a child process with a time
    // limit, so a pass that takes that long fails rather than hangs.
    Start();
    const std::string links = std::string(2 << 20, '\n') + "http://last.example";
    const int code = InChild(20, [&] {
        obs.calls.clear();
        frame->OpenInternetLink(links);
        return obs.calls == std::vector<std::string>{"url http://last.example"} ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "-1: killed by the time limit";
}

TEST_F(CommandReport, ALineHoldingNulIsNotRunCutShort)
{
    // The system would see only the text before the NUL and run another
    // command than the one the report names.
    Start();
    task t = Fired();
    t.bExecuteCommand = true;
    t.sCommandToExecute = "touch " + dir.file("made") + std::string("\0 and more", 10) + "\necho b";
    Fire(t);
    auto reports = OpenWindows<ShowInfo>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Narrow(reports[0]->TextCtrl1->GetValue()),
              "Command: touch " + dir.file("made") + "\uFFFD and more (status code: -1)\n\n" + kDashes +
                  "\nCommand: echo b (status code: 0)\n\nRESULT:\n\nb\n" + kDashes + "\n");
    EXPECT_FALSE(ReadableFile(dir.file("made")));
}

TEST_F(CommandReport, OutputHelpersJoinLinesWithBreaks)
{
    Start();
    EXPECT_EQ(frame->OutputToString({}), "");
    EXPECT_EQ(frame->OutputToString({"a", "", "ü"}), "a\n\nü\n");
    const cmdExecutionResult r = Run({"/bin/sh", "-c", "echo o; echo e >&2; exit 2"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.output, "o\n");
    EXPECT_EQ(r.error, "e\n");
    // Lines end at LF, CR LF or a lone CR; an empty line between counts, a
    // last line without its end too.
    const cmdExecutionResult ends =
        Run({"/bin/sh", "-c", "printf 'a\\r\\nb\\rc\\n\\nd\\351'; printf 'x\\0y\\n' >&2"});
    EXPECT_EQ(ends.output, wxString::FromUTF8("a\nb\nc\n\ndé\n"));
    EXPECT_EQ(ends.error, wxString(L"x\xFFFDy\n"));
}

namespace
{
// The times the calling thread has gone to sleep and been woken again.
long Wakeups()
{
    std::ifstream status("/proc/self/task/" + std::to_string(gettid()) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(24));
    return -1;
}
}  // namespace

TEST_F(CommandReport, WaitingForACommandWakesOnlyWhenItWritesOrEnds)
{
    // A command that writes three times in two seconds: the GUI thread is
    // woken for each write and for its end, a few times more for the
    // toolkit's own work, not some hundred times as a wait that looked at the
    // command every few milliseconds would. Events go on meanwhile.
    Start();
    frame->appTimer.Stop();  // the test's clock wakes the tick often
    Pump(200);
    bool dispatched = false;
    frame->CallAfter([&dispatched] { dispatched = true; });
    const long before = Wakeups();
    ASSERT_GE(before, 0);
    // Dispatched from a loop that sleeps until something comes; one timer
    // far off as a hang guard.
    wxGUIEventLoop loop;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    guard.StartOnce(20000);
    bool ended = false;
    platform::CommandResult r;
    obs.RunCommand({"/bin/sh", "-c", "echo a; sleep 1; echo b >&2; sleep 1; echo c"},
                   [&](const platform::CommandResult& result) {
                       r = result;
                       ended = true;
                       loop.Exit();
                   });
    loop.Run();
    const long wakes = Wakeups() - before;
    ASSERT_TRUE(ended) << "the command never ended";
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(r.err, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(dispatched) << "events waited for the command";
    // About ten here; looking every 20 ms would be a hundred.
    EXPECT_LT(wakes, 30) << "woken " << wakes << " times in two seconds";
}

namespace
{
// The process's resident memory in KiB: now, or at its peak since the last
// ResetPeakMemory.
long MemoryKiB(const char* which)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(which, 0) == 0)
            return std::stol(line.substr(std::strlen(which) + 1));
    return -1;
}
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
}  // namespace

TEST_F(CommandReport, HugeOutputKeepsItsFirstMebibyteAndSaysWhatWasLeftOut)
{
    // A command that writes 20 MB: each stream keeps its first MiB, whole
    // characters, and a line telling how many bytes were left out, without
    // holding the window, taking hundreds of megabytes, or making the report
    // slow to close.
    Start();
    std::string firstMiB;
    while (firstMiB.size() < (1u << 20))
        firstMiB += "0123456789abcde\n";
    std::string yesMiB;
    while (yesMiB.size() < (1u << 20))
        yesMiB += "y\n";
    // 1 MiB cuts a two-byte letter: the whole letter goes.
    std::string letters = std::string(1, 'a');
    while (letters.size() < (1u << 20))
        letters += "\xc4\x83";
    const struct {
        const char* command;
        std::string report;
    } cases[] = {
        {"yes 0123456789abcde | head -c 20000000; yes | head -c 3000000 >&2",
         "RESULT:\n\n" + firstMiB + "[18951424 more bytes were left out]\n" + "ERROR:\n\n" + yesMiB +
             "[1951424 more bytes were left out]\n"},
        {"head -c 2000000 /dev/zero | tr '\\0' x",
         "RESULT:\n\n" + std::string(1 << 20, 'x') + "\n[951424 more bytes were left out]\n"},
        {"printf a; yes \xc4\x83 | tr -d '\\n' | head -c 1048578",
         "RESULT:\n\n" + letters.substr(0, (1 << 20) - 1) + "\n[4 more bytes were left out]\n"},
        {"head -c 1048576 /dev/zero | tr '\\0' x", "RESULT:\n\n" + std::string(1 << 20, 'x') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        CloseAlarmWindows();
        task t = Fired();
        t.bExecuteCommand = true;
        t.sCommandToExecute = c.command;

        // The longest the event loop went without handling a timer event.
        wxLongLong last = wxGetLocalTimeMillis(), longest = 0;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const wxLongLong now = wxGetLocalTimeMillis();
            longest = std::max(longest, now - last);
            last = now;
        });
        watch.Start(10);
        Pump(50);
        ResetPeakMemory();
        const long before = MemoryKiB("VmRSS:");
        Fire(t);
        const long peak = MemoryKiB("VmHWM:");
        Pump(50);
        watch.Stop();

        auto reports = OpenWindows<ShowInfo>();
        ASSERT_EQ(reports.size(), 1u);
        const std::string report = Narrow(reports[0]->TextCtrl1->GetValue());
        const std::string head = "Command: " + std::string(c.command) + " (status code: 0)\n\n";
        ASSERT_EQ(report.substr(0, head.size()), head);
        EXPECT_TRUE(report.substr(head.size()) == c.report + kDashes + "\n")
            << "report of " << report.size() << " bytes, ends with: "
            << report.substr(report.size() - std::min<size_t>(report.size(), 200));
        // A hang guard: reading it all at once held the window for seconds.
        EXPECT_LT(longest, 8000) << "the window was held";
        // The text box itself takes some tens of MB for 2 MiB of short lines.
        // (AddressSanitizer keeps freed memory aside: no measure there.)
#ifndef __SANITIZE_ADDRESS__
        EXPECT_LT(peak - before, 128 * 1024) << "KiB taken";
#else
        (void)peak;
        (void)before;
#endif
        wxStopWatch sw;
        reports[0]->Close();
        EXPECT_TRUE(WaitUntil([] { return OpenWindows<ShowInfo>().empty(); }));
        // A hang guard: a report of short lines once took minutes to close.
        EXPECT_LT(sw.Time(), 15000) << "closing the report took long";
    }
    // The line in Romanian.
    lid = 1;
    const cmdExecutionResult r =
        Run({"/bin/sh", "-c", "head -c 1048586 /dev/zero | tr '\\0' x >&2"});
    EXPECT_EQ(r.error, wxString(std::string(1 << 20, 'x')) + wxString::FromUTF8("\n[încă 10 octeți au fost omiși]\n"));
}

// ---- while a command waits ----------------------------------------------------

TEST_F(Actions, TickGoesOnAndASecondTimerFiresWhileACommandSleeps)
{
    Start();
    const time_t t0 = obs.now;
    task sleeper = MakeTimer(1, STATUS_RUNNING, t0 - 60, t0 + 2);
    sleeper.bExecuteCommand = true;
    sleeper.sCommandToExecute = "sleep 3";
    task beeper = MakeTimer(2, STATUS_RUNNING, t0 - 60, t0 + 4);
    beeper.bBeep = true;
    beeper.hz = 300;
    beeper.ms = 50;
    task stopwatch = MakeStopwatch(3, STATUS_RUNNING, t0);
    PutTasks({sleeper, beeper, stopwatch});
    frame->updateTasksList(false);

    ClockTo(t0 + 1);
    ClockTo(t0 + 2);
    ASSERT_EQ(ltasks[0].status, STATUS_RUNNING);

    // While the command sleeps, the fake clock moves a second every 200 ms.
    long stopwatchDuringWait = -1;
    wxTimer clock;
    clock.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (obs.running > 0 && obs.now < t0 + 8) {
            ++obs.now;
            stopwatchDuringWait = ltasks[2].taskStageTime;
        }
    });
    clock.Start(200);
    obs.now = t0 + 3;  // the sleeper fires in this pass
    ASSERT_TRUE(WaitUntil([&] { return obs.Count("ran") == 1; }, 10000));
    clock.Stop();
    Pump(100);

    EXPECT_EQ(obs.calls, (std::vector<std::string>{"run /bin/sh|-c|sleep 3", "beep 300 50", "ran 0"}));
    EXPECT_EQ(ltasks[0].status, STATUS_STOPPED);
    EXPECT_EQ(ltasks[1].status, STATUS_STOPPED);
    // The stopwatch went on counting inside the wait.
    EXPECT_GE(stopwatchDuringWait, 4);
    EXPECT_EQ(OpenWindows<ShowInfo>().size(), 1u);
}

TEST_F(Actions, OverlappingCommandsEachOpenTheirReportWithoutWaitingForTheOther)
{
    // A fires first and ends first; B fires while A runs and ends later. A's
    // report opens as soon as A has ended, while B still runs.
    Start();
    const time_t t0 = obs.now;
    const std::string bDone = dir.file("b.done");
    task a = MakeTimer(1, STATUS_RUNNING, t0 - 60, t0 + 2);
    a.bExecuteCommand = true;
    a.sCommandToExecute = "sleep 1; echo A";
    task b = MakeTimer(2, STATUS_RUNNING, t0 - 60, t0 + 3);
    b.bExecuteCommand = true;
    b.sCommandToExecute = "sleep 3; echo B; touch '" + bDone + "'";
    PutTasks({a, b});
    frame->updateTasksList(false);
    ClockTo(t0 + 1);
    ClockTo(t0 + 2);
    obs.now = t0 + 3;  // A fires
    ASSERT_TRUE(WaitUntil([&] { return obs.Count("run") == 1; }));
    obs.now = t0 + 4;  // B fires
    ASSERT_TRUE(WaitUntil([&] { return obs.Count("run") == 2; }));

    const auto reportOf = [](const std::string& command) {
        for (ShowInfo* r : OpenWindows<ShowInfo>())
            if (Narrow(r->TextCtrl1->GetValue()).find("Command: " + command + " ") == 0)
                return r;
        return static_cast<ShowInfo*>(nullptr);
    };
    ASSERT_TRUE(WaitUntil([&] { return reportOf("sleep 1; echo A") != nullptr; }, 15000)) << "A's report never opened";
    EXPECT_FALSE(ReadableFile(bDone)) << "A's report waited for B to end";
    ASSERT_TRUE(WaitUntil([&] { return reportOf(b.sCommandToExecute) != nullptr; }, 15000)) << "B's report never opened";
    EXPECT_EQ(Narrow(reportOf("sleep 1; echo A")->TextCtrl1->GetValue()),
              "Command: sleep 1; echo A (status code: 0)\n\nRESULT:\n\nA\n" + kDashes + "\n");
    EXPECT_EQ(Narrow(reportOf(b.sCommandToExecute)->TextCtrl1->GetValue()),
              "Command: " + b.sCommandToExecute + " (status code: 0)\n\nRESULT:\n\nB\n" + kDashes + "\n");
    EXPECT_EQ(OpenWindows<ShowInfo>().size(), 2u);
}

TEST_F(Actions, ATimersStepsEachWaitForTheOneBefore)
{
    // Its command lines one after the other, the report after the last, then
    // restart, log off, lock, hibernate and shut down; a step that is
    // followed (a line, lock, hibernate) ends before the next one starts.
    Start();
    obs.hold = true;
    obs.markWindows = true;
    task t = Fired();
    t.bBeep = t.bExecuteCommand = true;
    t.sCommandToExecute = "echo one\necho two";
    t.optionRestart = t.optionLogoff = t.optionLock = t.optionHibernate = t.optionShutdown = true;
    tasksNr = -1;
    PutTasks({t});
    frame->ActivateAlarm(0);

    const std::vector<std::string> steps = {"beep 440 200 [0,0]", "run /bin/sh|-c|echo one [0,0]",
                                            "run /bin/sh|-c|echo two [0,0]", "power lock [0,1]",
                                            "power hibernate [0,1]"};
    std::vector<std::string> expected;
    for (size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(steps[n]);
        expected.push_back(steps[n]);
        if (n == 3) {
            // Restart and log off are only asked for, and the lock comes next.
            expected.insert(expected.end() - 1, {"power restart [0,1]", "power logoff [0,1]"});
        }
        ASSERT_TRUE(WaitUntil([&] { return obs.held.size() == n + 1; })) << "the step did not start";
        Pump(50);  // a step started too early would show now
        EXPECT_EQ(obs.calls, expected);
        obs.End(n, Exited(0));
        if (n == 1 || n == 2)
            expected.push_back("ran 0");
    }
    ASSERT_TRUE(WaitUntil([&] { return frame->FiringsUnderway() == 0; }));
    expected.push_back("power shutdown [0,1]");
    EXPECT_EQ(obs.calls, expected);
    auto reports = OpenWindows<ShowInfo>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Narrow(reports[0]->TextCtrl1->GetValue()),
              "Command: echo one (status code: 0)\n\n" + kDashes + "\nCommand: echo two (status code: 0)\n\n" +
                  kDashes + "\n");
}

TEST_F(Actions, AHundredCommandTimersDueTogetherEachRunOnceAndEachReportOpens)
{
    Start();
    const time_t t0 = obs.now;
    const int kTimers = 100;
    tasksNr = -1;
    for (int n = 0; n < kTimers; ++n) {
        task t = MakeTimer(n + 1, STATUS_RUNNING, t0 - 60, t0 + 2);
        t.bExecuteCommand = true;
        t.sCommandToExecute = "sleep 1; echo timer" + std::to_string(n);
        PutTasks({t});
    }
    frame->updateTasksList(false);
    ClockTo(t0 + 1);
    ClockTo(t0 + 2);
    obs.now = t0 + 3;  // all fire in this pass
    ASSERT_TRUE(WaitUntil([&] { return OpenWindows<ShowInfo>().size() == static_cast<size_t>(kTimers); }, 60000))
        << OpenWindows<ShowInfo>().size() << " reports opened";
    EXPECT_TRUE(WaitUntil([&] { return frame->FiringsUnderway() == 0; }));
    std::map<std::string, int> runs;
    for (const std::string& c : obs.calls)
        if (c.rfind("run ", 0) == 0)
            ++runs[c];
    std::set<std::string> reported;
    for (ShowInfo* r : OpenWindows<ShowInfo>())
        reported.insert(Narrow(r->TextCtrl1->GetValue()));
    for (int n = 0; n < kTimers; ++n) {
        const std::string line = "sleep 1; echo timer" + std::to_string(n);
        EXPECT_EQ(runs["run /bin/sh|-c|" + line], 1) << line;
        EXPECT_EQ(reported.count("Command: " + line + " (status code: 0)\n\nRESULT:\n\ntimer" + std::to_string(n) +
                                 "\n" + kDashes + "\n"),
                  1u)
            << line;
        EXPECT_EQ(ltasks[n].status, STATUS_STOPPED);
    }
}

// ---- while a beep sounds -------------------------------------------------------

// Timer A beeps for 1 s; B, due a second later, fires during A's beep; the
// command timer C comes due while both go on. The clock runs at four seconds
// to a real one, so a step that stops the passes lets C's moment go by unseen,
// and it would never fire.
class StepsUnderway : public ActionsTest
{
protected:
    // Tones are heard through SDL's disk driver.
    void SetUp() override
    {
        ActionsTest::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.file("heard.raw").c_str(), 1);
        obs.realSound = true;
    }
    // Starts A, B (as `setB` makes it) and C, and a running stopwatch, with
    // the clock running, until all have fired and their steps have ended.
    void Go(const std::function<void(task&)>& setB)
    {
        Start();
        t0 = obs.now;
        task a = MakeTimer(1, STATUS_RUNNING, t0 - 60, t0 + 2);
        a.bBeep = true;
        a.hz = 440;
        a.ms = 1000;
        task b = MakeTimer(2, STATUS_RUNNING, t0 - 60, t0 + 3);
        setB(b);
        task c = MakeTimer(3, STATUS_RUNNING, t0 - 60, t0 + 4);
        c.bExecuteCommand = true;
        c.sCommandToExecute = "echo due";
        PutTasks({a, b, c, MakeStopwatch(4, STATUS_RUNNING, t0)});
        frame->updateTasksList(false);
        obs.FollowRealTime(250);
        RunLoopUntil([] { return ltasks[2].status == STATUS_STOPPED; }, 6000);
        RunLoopUntil([&] { return frame->FiringsUnderway() == 0; }, 6000);
    }
    time_t t0 = 0;
};

TEST_F(StepsUnderway, TimersFireOnTimeWhileBeepsSound)
{
    // B beeps for 1 s too: neither tone cuts the other short.
    obs.beepFiles = dir.file("beep");
    Go([](task& b) {
        b.bBeep = true;
        b.hz = 660;
        b.ms = 1000;
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ltasks[i].status, STATUS_STOPPED) << "timer " << i << " never fired";
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"beep 440 1000", "beep 660 1000", "run /bin/sh|-c|echo due",
                                                   "ran 0"}));
    EXPECT_EQ(obs.beepsAtRun, 2) << "C should fire while both tones sound";
    EXPECT_LE(obs.clockAtRun, t0 + 6) << "C fired late";
    const struct {
        int n, hz;
    } tones[] = {{0, 440}, {1, 660}};
    for (const auto& tone : tones) {
        SCOPED_TRACE(tone.hz);
        const HeardSound h = Analyse(ReadSamples(dir.file("beep" + std::to_string(tone.n) + ".raw")));
        EXPECT_NEAR(static_cast<double>(h.span) / kRate, 1.0, 0.03);
        EXPECT_NEAR(h.hz, tone.hz, 15);
    }
    // The stopwatch went on counting throughout.
    EXPECT_GE(ltasks[3].taskStageTime, 6);
}

TEST_F(StepsUnderway, ATimerFiresOnTimeWhileALockIsUnderway)
{
    // B locks the screen, which takes 1 s.
    const std::string bin = dir.file("bin");
    mkdir(bin.c_str(), 0755);
    WriteFile(bin + "/loginctl", "#!/bin/sh\nsleep 1\n");
    chmod((bin + "/loginctl").c_str(), 0755);
    const char* path = getenv("PATH");
    ScopedEnv pathFirst("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str());
    obs.realPower = true;
    Go([](task& b) { b.optionLock = true; });
    EXPECT_EQ(ltasks[2].status, STATUS_STOPPED) << "C never fired";
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"beep 440 1000", "power lock", "run loginctl|lock-session",
                                                   "run /bin/sh|-c|echo due", "ran 0", "ran 0"}));
    EXPECT_EQ(obs.beepsAtRun, 1) << "C should fire while the tone sounds";
    EXPECT_EQ(obs.runsAtRun, 1) << "C should fire while the lock is underway";
    EXPECT_LE(obs.clockAtRun, t0 + 6) << "C fired late";
}

namespace
{
// Counts report windows being shown, however briefly they live.
class ReportShowCounter : public wxEventFilter
{
public:
    ReportShowCounter() { wxEvtHandler::AddFilter(this); }
    ~ReportShowCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && dynamic_cast<ShowInfo*>(event.GetEventObject()))
            ++shown;
        return Event_Skip;
    }
    int shown = 0;
};
}  // namespace

TEST_F(Actions, ClosingWhileCommandsRunDestroysTheWindowAtOnceAndStartsNothingMore)
{
    Start();
    ReportShowCounter reports;
    {
        // The counter sees a report window being shown.
        auto* probe = new ShowInfo(frame);
        probe->Show();
        probe->Destroy();
        ASSERT_GE(reports.shown, 1);
        reports.shown = 0;
    }
    obs.hold = true;
    const time_t t0 = obs.now;
    task first = MakeTimer(1, STATUS_STOPPED, t0 - 60, t0);
    first.bMessage = true;
    first.bExecuteCommand = true;
    first.sCommandToExecute = "sleep 2\necho never";
    first.optionShutdown = true;
    task second = MakeTimer(2, STATUS_STOPPED, t0 - 60, t0);
    second.bExecuteCommand = true;
    second.sCommandToExecute = "sleep 1";
    second.optionLock = true;
    PutTasks({first, second});
    frame->ActivateAlarm(0);
    frame->ActivateAlarm(1);
    ASSERT_EQ(obs.held.size(), 2u);

    wxWeakRef<wxWindow> alive(frame);
    EXPECT_TRUE(frame->Close());  // what the close box does
    ASSERT_TRUE(WaitUntil([&] { return !alive; }, 3000)) << "the main window waited for the commands";
    frame = nullptr;
    // The tasks file was written as the window went.
    EXPECT_NE(ReadFile(dir.file("tasks.txt")).find("echo never"), std::string::npos);

    // The commands end later: no second line, no power request, no report.
    obs.End(1, Exited(0));
    obs.End(0, Exited(0));
    Pump(100);
    EXPECT_EQ(obs.calls, (std::vector<std::string>{"run /bin/sh|-c|sleep 2", "run /bin/sh|-c|sleep 1", "ran 0",
                                                   "ran 0"}));
    EXPECT_EQ(obs.held.size(), 2u);
    EXPECT_EQ(reports.shown, 0);
    EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }, 3000));
}

TEST_F(Actions, ClosingWhenNothingWaitsDestroysAtOnce)
{
    Start();
    wxWeakRef<wxWindow> alive(frame);
    EXPECT_TRUE(frame->Close());
    ASSERT_TRUE(WaitUntil([&] { return !alive; }, 3000));
    frame = nullptr;
}

TEST(ActionsProgram, ClosingWhileACommandRunsEndsAtOnceAndTheCommandGoesOn)
{
    // The program closed while a command of a fired timer still runs: the
    // tasks file is written and the process ends at once; the command goes
    // on by itself and what it writes afterwards does not end it.
    TempDir dir;
    const std::string started = dir.file("started"), finished = dir.file("finished");
    const time_t now = time(nullptr);
    // Due some seconds after the start, which a loaded machine can make slow.
    task t = MakeTimer(1, STATUS_RUNNING, now - 60, now + 6);
    t.description = "long command";
    t.bExecuteCommand = true;
    t.sCommandToExecute = "touch '" + started + "'; sleep 8; echo after; touch '" + finished + "'";
    WriteFile(dir.file("tasks.txt"), tasksfile::TaskRecordLine(t) + "\r\n");

    AppProcesses app(dir.path());
    const pid_t pid = app.Start();
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(pid)).empty(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return ReadableFile(started); }, 20000)) << "the command did not start";

    // A hang guard far below the command's own 8 s.
    ASSERT_TRUE(app.RepeatUntilExit(pid, [&] { CloseWithCloseBox(window); }, 5000))
        << "the program waited for the command\n" << ProcessState(pid);
    EXPECT_FALSE(ReadableFile(finished));
    const std::string stored = ReadFile(dir.file("tasks.txt"));
    EXPECT_NE(stored.find("long command"), std::string::npos);
    EXPECT_NE(stored, tasksfile::TaskRecordLine(t) + "\r\n") << "the fired timer was not stored";
    EXPECT_TRUE(WaitFor([&] { return ReadableFile(finished); }, 20000))
        << "the command did not go on after the program ended";
}
