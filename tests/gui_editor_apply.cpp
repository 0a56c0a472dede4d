// The task editor at work: Apply in new-timer mode and in edit mode, loading
// a timer, the main window's side (appending, merging, opening editors), and
// trigger moments across a daylight-saving change.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/generic/filepickerg.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "storage/TasksCodec.h"
#include "support/ExpectMessage.h"
#include "support/EditorTest.h"
#include "support/GuiSupport.h"
#include "windows/actionManagerFrame.h"

namespace
{

// Exact text of the box that Apply shows when the chosen moment is not later than the moment of
// Apply. The tests compare it character for character, so any change to the program's wording must
// be copied here.
const char* const kFuture = "The moment for triggering the alarm must be set in the future";
// Exact text of the box that refuses a new timer once the task list is full. It is copied with its
// punctuation as it stands, because the comparison is exact.
const char* const kLimit = "The number of tasks that can be managed by the program is restricted to 100!.";

// Puts the local date and time of `m` into the editor's calendar and spinners.
void SetTrigger(actionManagerFrame* e, time_t m)
{
    // localtime_r turns `m` into local wall-clock fields, so the controls get the values a user
    // would type. The calendar's Month enum counts from zero like tm_mon, so a tm_mon of 2 becomes
    // wxDateTime::Mar. The year still needs 1900 added.
    struct tm lt;
    localtime_r(&m, &lt);
    // ASSERT_TRUE inside this void helper ends only the helper, not the test. A failed SetDate
    // therefore leaves the test running with the spinners unset.
    ASSERT_TRUE(e->CalendarCtrl1->SetDate(
        wxDateTime(lt.tm_mday, static_cast<wxDateTime::Month>(lt.tm_mon), lt.tm_year + 1900)));
    // Spinners 1, 2 and 3 hold hour, minute and second. The loading test reads them back in the
    // same order as "18", "05" and "03".
    e->SpinCtrl1->SetValue(lt.tm_hour);
    e->SpinCtrl2->SetValue(lt.tm_min);
    e->SpinCtrl3->SetValue(lt.tm_sec);
}

// Presses Apply expecting `count` message boxes (0 to 2); their texts.
std::vector<std::string> Apply(actionManagerFrame* e, int count)
{
    // Two slots always exist, so either ExpectMessage can write into its own entry whatever
    // `count` is. Each ExpectMessage passed to wxTEST_DIALOG stands for one modal box expected
    // during the click, in order.
    std::vector<SeenMessage> seen(2);
    switch (count) {
    case 0:
        // With no expectation set up, this case only fits an Apply that opens no box.
        Click(e->Button1);
        break;
    case 1:
        wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&seen[0]));
        break;
    // Any count of 2 or more expects exactly two boxes. The loop below stops at two as well.
    default:
        wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&seen[0]), ExpectMessage(&seen[1]));
        break;
    }
    std::vector<std::string> texts;
    // The `i < 2` bound keeps the reads inside `seen` when a caller passes more than 2. Every box
    // seen must carry the caption "Error", whatever its text.
    for (int i = 0; i < count && i < 2; ++i) {
        EXPECT_EQ(seen[i].caption, "Error");
        texts.push_back(seen[i].text);
    }
    return texts;
}

// The whole record of a task, as the tasks file holds it.
std::string Record(const task& t)
{
    // Tasks are compared through the codec's record line, so one equality covers every field that
    // line holds, and a mismatch prints the whole record.
    return tasksfile::TaskRecordLine(t);
}
}  // namespace

// The helpers find editors among the open windows rather than through pointers held by the frame.
// A replaced or closed editor therefore shows up as missing from Editors().
class EditorBase : public EditorTest
{
protected:
    // Editors() pumps events before listing, so IsOpen and the lookups in NewEditor and EditRow
    // treat an editor as gone only once its deferred deletion has run.
    std::vector<actionManagerFrame*> Editors()
    {
        Pump(30);  // closed editors are deleted when idle
        return OpenWindows<actionManagerFrame>();
    }
    bool IsOpen(actionManagerFrame* e)
    {
        const auto open = Editors();
        return std::find(open.begin(), open.end(), e) != open.end();
    }
    // A new editor, opened as the new-timer button opens it.
    actionManagerFrame* NewEditor()
    {
        // The editors open before the click are snapshotted. The first editor not in that snapshot
        // is the new one. If none appears, a non-fatal failure is recorded and nullptr returned,
        // which callers catch with ASSERT_TRUE.
        const auto before = Editors();
        Click(frame->BitmapButton8);
        for (actionManagerFrame* e : Editors())
            if (std::find(before.begin(), before.end(), e) == before.end())
                return e;
        ADD_FAILURE() << "no editor opened";
        return nullptr;
    }
    // The editor that the main window opens on the timer in `row`.
    actionManagerFrame* EditRow(int row)
    {
        // The frame is asked to edit the row directly, and the editor is then picked by HoldsTask
        // on that row's task. An editor that the frame brings forward instead of creating is found
        // the same way, which the focusing test relies on.
        frame->ShowEditTaskTimer(row);
        for (actionManagerFrame* e : Editors())
            if (e->HoldsTask(ltasks[row]))
                return e;
        ADD_FAILURE() << "no editor holds row " << row;
        return nullptr;
    }
    void SelectRow(int row)
    {
        // Selection and grid cursor are both set. The helper then waits up to 1000 for the global
        // selectedRow_in_grid to report the row, because the Delete click in DeleteLastAndAddB
        // acts on the selected row.
        frame->Grid1->SelectRow(row);
        frame->Grid1->SetGridCursor(row, 0);
        WaitUntil([row] { return selectedRow_in_grid == row; }, 1000);
    }
};

// The empty fixtures only group the tests under separate names. Each TEST_F still builds a fresh
// EditorBase.
class EditorApply : public EditorBase
{
};
class EditorEdit : public EditorBase
{
protected:
    // Deletes the timer at `row`, the last one, and adds timer "B" through a
    // new editor: B takes the deleted timer's id.
    void DeleteLastAndAddB(int row)
    {
        // tasksNr holds the index of the last task, not a count. With row 1, deleting the last of
        // two tasks leaves tasksNr at 0, and adding B brings it back to 1.
        SelectRow(row);
        Click(frame->Button3);  // Delete
        actionManagerFrame* fresh = NewEditor();
        ASSERT_TRUE(fresh);
        // A trigger one minute past T0 is set so that B passes the must-lie-in-the-future check.
        SetTrigger(fresh, T0 + 60);
        fresh->TextCtrl4->SetValue("B");
        Apply(fresh, 0);
        ASSERT_EQ(tasksNr, row);
        ASSERT_EQ(ltasks[row].id, row) << "B has the deleted timer's id";
    }
};
class EditorOpening : public EditorBase
{
};
class EditorDst : public EditorBase
{
};

// ---- Apply in new-timer mode -------------------------------------------------------

TEST_F(EditorApply, TriggerMustLieAfterTheMomentOfApply)
{
    MakeFrame();
    // The ids are 4 and 6, not 0 and 1. The expected id 7 for the new timer therefore comes from
    // the last task's id, not from the count of tasks.
    PutTasks({MakeStopwatch(4, STATUS_RUNNING, T0 - 50), MakeTimer(6, STATUS_RUNNING, T0, T0 + 900)});
    frame->updateTasksList(false);
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);

    // Unchanged, the editor holds the moment it was built.
    SeenMessage seen;
    // Left untouched, the editor's moment is not later than the moment of Apply, so Apply refuses
    // it. tasksNr stays 1 and the editor stays open.
    wxTEST_DIALOG(Click(e->Button1), ExpectMessage(&seen));
    EXPECT_EQ(seen.text, kFuture);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
    EXPECT_EQ(tasksNr, 1);
    EXPECT_TRUE(IsOpen(e));

    // The moment is compared with the moment of Apply.
    fake.now = T0 + 5;
    // With the clock at T0+5, a trigger of T0+5 is equal to the moment of Apply and is refused.
    // The check asks for a strictly later moment.
    SetTrigger(e, T0 + 5);
    EXPECT_EQ(Apply(e, 1), std::vector<std::string>{kFuture});
    EXPECT_EQ(tasksNr, 1);

    // T0+6 is one second later and is accepted. Creation and start take the Apply moment T0+5, end
    // and final take the trigger, and initialTaskStageTime is 6 - 5 = 1.
    SetTrigger(e, T0 + 6);
    e->TextCtrl4->SetValue("Tea");
    Apply(e, 0);
    EXPECT_FALSE(IsOpen(e));
    ASSERT_EQ(tasksNr, 2);
    const task& t = ltasks[2];
    EXPECT_EQ(t.typeTaskCode, TASK_TIMER);
    EXPECT_EQ(t.status, STATUS_RUNNING);
    EXPECT_EQ(t.id, 7);  // one above the id of the task before it
    EXPECT_EQ(t.creationDateAndTime, T0 + 5);
    EXPECT_EQ(t.startDateAndTime, T0 + 5);
    EXPECT_EQ(t.endDateAndTime, T0 + 6);
    EXPECT_EQ(t.finalDateAndTime, T0 + 6);
    EXPECT_EQ(t.initialTaskStageTime, 1);
    EXPECT_EQ(t.description, "Tea");
    // The last row, selected, and the tasks file written with it.
    EXPECT_EQ(selectedRow_in_grid, 2);
    EXPECT_TRUE(frame->Grid1->IsInSelection(2, 0));
    EXPECT_EQ(Cell(2, 0), "Timer");
    EXPECT_EQ(Cell(2, 4), "Tea");
    // The file written by Apply is read back through the codec's loader into a fresh array. `last`
    // receives the last index and `selection` the stored selection. Matching record lines show
    // that the file holds the same timer as memory.
    task read[MAXTASKS];
    task scratch;
    int last = -1, selection = -1;
    tasksfile::LoadTasksText(ReadFile(dir.file("tasks.txt")), read, MAXTASKS, last, scratch,
                             selection);
    ASSERT_EQ(last, 2);
    EXPECT_EQ(selection, 2);
    EXPECT_EQ(Record(read[2]), Record(t));
}

TEST_F(EditorApply, AHundredTasksIsTheLimitForNewTimersOnly)
{
    // The 99 stopwatches fill indices 0 to 98. The editor's timer lands at index 99, which makes
    // tasksNr 99, a hundred tasks in all.
    MakeFrame();
    for (int i = 0; i < 99; ++i)
        PutTasks({MakeStopwatch(i, STATUS_PAUSED, T0)});
    frame->updateTasksList(false);

    actionManagerFrame* hundredth = NewEditor();
    ASSERT_TRUE(hundredth);
    SetTrigger(hundredth, T0 + 60);
    Apply(hundredth, 0);
    ASSERT_EQ(tasksNr, 99);
    EXPECT_EQ(ltasks[99].typeTaskCode, TASK_TIMER);

    actionManagerFrame* more = NewEditor();
    ASSERT_TRUE(more);
    SetTrigger(more, T0 + 60);
    SeenMessage seen;
    // The limit box differs from the future box by its icon, wxICON_ERROR instead of
    // wxICON_EXCLAMATION. The refused editor stays open and is destroyed directly below.
    wxTEST_DIALOG(Click(more->Button1), ExpectMessage(&seen));
    EXPECT_EQ(seen.text, kLimit);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    EXPECT_EQ(tasksNr, 99);
    EXPECT_TRUE(IsOpen(more));
    more->Destroy();

    // Editing a timer is no new task.
    actionManagerFrame* edit = EditRow(99);
    ASSERT_TRUE(edit);
    // Applying an editor opened on an existing timer goes through the merge path. The limit check
    // is not reached, so tasksNr stays 99 and only the description changes.
    edit->TextCtrl4->SetValue("the hundredth");
    Apply(edit, 0);
    EXPECT_EQ(tasksNr, 99);
    EXPECT_EQ(ltasks[99].description, "the hundredth");
}

TEST_F(EditorApply, ActionsWithAnEmptyInputAreUnticked)
{
    MakeFrame();
    // One sound entry is registered so the sound list is not empty while the cases below tick
    // sound actions.
    frame->AddAudioAlarmSongToList("Chimes", dir.file("chimes.wav"));
    // Each case names itself, sets controls on a fresh editor, and checks the task that Apply
    // appended.
    const struct {
        const char* name;
        std::function<void(actionManagerFrame*)> set;
        std::function<void(const task&)> check;
    } cases[] = {
        {"message without text",
         [](actionManagerFrame* e) { Toggle(e->CheckBox2, true); },
         [](const task& t) { EXPECT_FALSE(t.bMessage); }},
        {"sound file without a path",
         [](actionManagerFrame* e) {
             // Sound is ticked with RadioButton2, the file choice, but no path is given. Every
             // sound flag ends up off, not just the file one.
             Toggle(e->CheckBox4, true);
             e->RadioButton2->SetValue(true);
         },
         [](const task& t) {
             EXPECT_FALSE(t.bMedia);
             EXPECT_FALSE(t.bPlaySound);
             EXPECT_FALSE(t.bBeep);
             EXPECT_FALSE(t.bDefaultSounds);
         }},
        {"program without a path",
         [](actionManagerFrame* e) {
             // Only the program flag is cleared. The parameters text is still stored with the
             // task.
             Toggle(e->CheckBox5, true);
             e->TextCtrl5->SetValue("--fast");
         },
         [](const task& t) {
             EXPECT_FALSE(t.bProgram);
             EXPECT_EQ(t.parametersForProgram, "--fast");  // kept all the same
         }},
        {"commands box emptied",
         [](actionManagerFrame* e) { Toggle(e->CheckBox3, true); },
         [](const task& t) { EXPECT_FALSE(t.bExecuteCommand); }},
        {"document without a path",
         [](actionManagerFrame* e) { Toggle(e->CheckBox7, true); },
         [](const task& t) { EXPECT_FALSE(t.bOpenDocument); }},
        {"links without text",
         [](actionManagerFrame* e) { Toggle(e->CheckBox6, true); },
         [](const task& t) { EXPECT_FALSE(t.bLink); }},
        {"blanks are text",
         [](actionManagerFrame* e) {
             // Blanks count as input. Two spaces keep the links action, and a single space keeps
             // the message, stored as that one space.
             Toggle(e->CheckBox6, true);
             e->TextCtrl1->SetValue("  ");
             Toggle(e->CheckBox2, true);
             e->TextCtrl2->SetValue(" ");
         },
         [](const task& t) {
             EXPECT_TRUE(t.bLink);
             EXPECT_TRUE(t.bMessage);
             EXPECT_EQ(t.sMessage, " ");
         }},
    };
    // Every case must grow tasksNr by exactly one, so ltasks[tasksNr] is the task its Apply just
    // appended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = tasksNr;
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        SetTrigger(e, T0 + 60);
        c.set(e);
        Apply(e, 0);
        ASSERT_EQ(tasksNr, before + 1);
        c.check(ltasks[tasksNr]);
    }

    // The unticking stays when a later step refuses the timer.
    actionManagerFrame* e = NewEditor();
    ASSERT_TRUE(e);
    // No trigger is set here, so Apply ends in the future box. The two ticked actions without
    // input are still cleared, and so are all three sound radio buttons, before the refusal leaves
    // the editor open.
    Toggle(e->CheckBox2, true);
    Toggle(e->CheckBox4, true);
    e->RadioButton2->SetValue(true);
    EXPECT_EQ(Apply(e, 1), std::vector<std::string>{kFuture});
    EXPECT_FALSE(e->CheckBox2->GetValue());
    EXPECT_FALSE(e->CheckBox4->GetValue());
    for (wxRadioButton* r : {e->RadioButton1, e->RadioButton2, e->RadioButton8})
        EXPECT_FALSE(r->GetValue()) << r->GetName();
}

TEST_F(EditorApply, EveryMissingFileHasItsOwnBox)
{
    MakeFrame();
    // Real files stand behind the present cases. "gone.wav" is registered in the sound list but
    // never written, so the list entry at index 1 names a missing file.
    WriteFile(dir.file("ding.wav"), "RIFF");
    WriteFile(dir.file("run.sh"), "#!/bin/sh\n");
    WriteFile(dir.file("notes.txt"), "notes");
    frame->AddAudioAlarmSongToList("Ding", dir.file("ding.wav"));
    frame->AddAudioAlarmSongToList("Gone", dir.file("gone.wav"));
    // The three texts are copied as the boxes show them, because Apply's returned texts are
    // compared exactly.
    const std::string program = "The selected program does not exists";
    const std::string document = "The selected document does not exists";
    const std::string sound = "The selected audio (.wav) file does not exists";

    // `boxes` lists the expected error texts in order. Its size tells Apply how many boxes to
    // expect.
    const struct {
        const char* name;
        std::function<void(actionManagerFrame*)> set;
        std::vector<std::string> boxes;
    } cases[] = {
        {"program and document missing",
         [&](actionManagerFrame* e) {
             // A missing program and a missing document give two boxes, program first, then
             // document.
             Toggle(e->CheckBox5, true);
             e->pathToProgram->SetValue(Widen(dir.file("nothing.sh")));
             Toggle(e->CheckBox7, true);
             e->pathToDocument->SetValue(Widen(dir.file("nothing.txt")));
         },
         {program, document}},
        {"a folder is no program",
         [&](actionManagerFrame* e) {
             // The folder exists on disk but is still refused as a program.
             Toggle(e->CheckBox5, true);
             e->pathToProgram->SetValue(Widen(dir.path()));
         },
         {program}},
        {"sound file missing",
         [&](actionManagerFrame* e) {
             Toggle(e->CheckBox4, true);
             e->RadioButton2->SetValue(true);
             e->pathToSound->SetValue(Widen(dir.file("gone.wav")));
         },
         {sound}},
        {"built-in sound missing, even with media off",
         [&](actionManagerFrame* e) {
             // The built-in sound is chosen while CheckBox4 stays unticked. The missing file
             // behind index 1 is still reported.
             e->RadioButton1->SetValue(true);
             e->Choice1->SetSelection(1);
         },
         {sound}},
        {"built-in sound present, program and document present",
         [&](actionManagerFrame* e) {
             // Index 0 names "Ding", which exists. With the program and document present as well,
             // this is the only case that adds a timer.
             Toggle(e->CheckBox4, true);
             e->RadioButton1->SetValue(true);
             e->Choice1->SetSelection(0);
             Toggle(e->CheckBox5, true);
             e->pathToProgram->SetValue(Widen(dir.file("run.sh")));
             Toggle(e->CheckBox7, true);
             e->pathToDocument->SetValue(Widen(dir.file("notes.txt")));
         },
         {}},
    };
    // tasksNr grows only when no box was expected, and the editor stays open exactly when a box
    // was shown. Any editor left open is destroyed before the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = tasksNr;
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        SetTrigger(e, T0 + 60);
        c.set(e);
        EXPECT_EQ(Apply(e, static_cast<int>(c.boxes.size())), c.boxes);
        EXPECT_EQ(tasksNr, before + (c.boxes.empty() ? 1 : 0));
        EXPECT_EQ(IsOpen(e), !c.boxes.empty());
        if (IsOpen(e))
            e->Destroy();
    }
    // Only the last case appended a task, so ltasks[tasksNr] is that timer. DefaultSounds 0
    // follows Choice1's selection 0. The document path is compared through Widen, as its control
    // was filled.
    const task& t = ltasks[tasksNr];
    EXPECT_TRUE(t.bDefaultSounds);
    EXPECT_EQ(t.DefaultSounds, 0);
    EXPECT_EQ(t.pathToProgramFile, dir.file("run.sh"));
    EXPECT_EQ(t.pathToDocumentFile, Widen(dir.file("notes.txt")));
}

TEST_F(EditorApply, PathsTypedFromTheHomeFolderAreFound)
{
    MakeFrame();
    WriteFile(dir.file("ding.wav"), "RIFF");
    WriteFile(dir.file("run.sh"), "#!/bin/sh\n");
    WriteFile(dir.file("notes.txt"), "notes");
    {
        // HOME points at the temporary folder only inside this block, so "~/" in the three path
        // controls stands for that folder while Apply runs.
        const ScopedEnv home("HOME", dir.path().c_str());
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        SetTrigger(e, T0 + 60);
        Toggle(e->CheckBox4, true);
        e->RadioButton2->SetValue(true);
        e->pathToSound->SetValue("~/ding.wav");
        Toggle(e->CheckBox5, true);
        e->pathToProgram->SetValue("~/run.sh");
        Toggle(e->CheckBox7, true);
        e->pathToDocument->SetValue("~/notes.txt");
        EXPECT_EQ(Apply(e, 0), std::vector<std::string>{});
    }

    // The stored paths are full paths into the folder, checked after HOME is restored. The "~/"
    // expansion must therefore have happened at Apply.
    const task& t = ltasks[tasksNr];
    EXPECT_EQ(t.pathToSoundFile, dir.file("ding.wav"));
    EXPECT_EQ(t.pathToProgramFile, dir.file("run.sh"));
    EXPECT_EQ(t.pathToDocumentFile, Widen(dir.file("notes.txt")));
}

TEST_F(EditorApply, CommandsBoxStillShowingTheHintGivesNoCommandLines)
{
    MakeFrame();
    // The entry of langmatrix at 78 for each language is the text the test treats as the
    // commands-box hint. Both languages are checked.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        SetTrigger(e, T0 + 60);
        // SetValue on a wxCheckBox sends no event, so the commands box is enabled by hand to match
        // a ticked action.
        e->CheckBox3->SetValue(true);
        e->TextCtrl6->Enable();
        e->TextCtrl6->SetValue(langmatrix[78][language]);
        Apply(e, 0);
        // The action stays ticked, but a box holding only the hint stores an empty command.
        const task& t = ltasks[tasksNr];
        EXPECT_TRUE(t.bExecuteCommand);
        EXPECT_EQ(t.sCommandToExecute, "");
    }
}

// ---- loading and merging a timer -------------------------------------------------------

namespace
{
// Every action is ticked and every text is filled, including newlines and non-ASCII, so loading
// this timer reaches each editor control. Reading it back must give the same record line.
task EverythingSet(int id, int status)
{
    // The trigger's local fields should reappear as the calendar date and the spinners 18, 05 and
    // 03 in the loading test.
    task t = MakeTimer(id, status, T0 - 600, LocalMoment(2024, 3, 9, 18, 5, 3));
    t.description = "Tea\nand cake";
    t.bMessage = true;
    t.sMessage = wxString::FromUTF8("Drink it ș");
    t.bMedia = true;
    t.bBeep = false;
    t.hz = 440;
    t.ms = 300;
    // bDefaultSounds with index 1 and bBeep and bPlaySound off should select RadioButton1, with
    // Choice1 at 1.
    t.bDefaultSounds = true;
    t.DefaultSounds = 1;
    t.bPlaySound = false;
    t.pathToSoundFile = "/sounds/ș.wav";
    t.bLoop = true;
    t.repetitionTime = 45;
    t.bProgram = true;
    t.pathToProgramFile = "/usr/bin/env";
    t.parametersForProgram = "-i \"a b\"";
    t.bExecuteCommand = true;
    t.sCommandToExecute = "ls\npwd";
    t.bCommand = true;
    t.optionLock = true;
    t.bLink = true;
    t.linksText = "http://a.example\nhttp://b.example";
    t.bOpenDocument = true;
    t.pathToDocumentFile = wxString::FromUTF8("/home/ana/doc ș.odt");
    return t;
}
}  // namespace

TEST_F(EditorEdit, LoadingARunningTimerFillsEveryControl)
{
    MakeFrame();
    // Two entries are registered so that DefaultSounds 1 is a valid Choice1 index.
    frame->AddAudioAlarmSongToList("Chimes", "/sounds/chimes.wav");
    frame->AddAudioAlarmSongToList("Bell", "/sounds/bell.wav");
    const task loaded = EverythingSet(12, STATUS_RUNNING);
    PutTasks({loaded});
    frame->updateTasksList(false);
    SelectRow(0);
    // Edit acts on the row selected just before, so the single editor that opens holds row 0.
    Click(frame->Button9);  // Edit
    auto open = Editors();
    ASSERT_EQ(open.size(), 1u);
    actionManagerFrame* e = open[0];

    // A running timer opens the editor in edit mode, where Apply merges. The finished-timer test
    // checks the opposite.
    EXPECT_TRUE(e->IsEditingTask());
    EXPECT_TRUE(e->HoldsTask(ltasks[0]));
    EXPECT_EQ(e->CalendarCtrl1->GetDate(), wxDateTime(9, wxDateTime::Mar, 2024));
    // The time always shows two digits.
    EXPECT_EQ(e->SpinCtrl1->GetTextValue(), "18");
    EXPECT_EQ(e->SpinCtrl2->GetTextValue(), "05");
    EXPECT_EQ(e->SpinCtrl3->GetTextValue(), "03");
    EXPECT_EQ(e->TextCtrl4->GetValue(), "Tea\nand cake");
    EXPECT_TRUE(e->CheckBox2->GetValue());
    EXPECT_EQ(e->TextCtrl2->GetValue(), wxString::FromUTF8("Drink it ș"));
    EXPECT_TRUE(e->CheckBox4->GetValue());
    // bBeep false leaves RadioButton8 off. bDefaultSounds selects RadioButton1, and RadioButton2,
    // the file choice, stays off although a path is shown.
    EXPECT_FALSE(e->RadioButton8->GetValue());
    EXPECT_EQ(e->SpinCtrl5->GetValue(), 440);
    EXPECT_EQ(e->SpinCtrl6->GetValue(), 300);
    EXPECT_TRUE(e->RadioButton1->GetValue());
    EXPECT_EQ(e->Choice1->GetSelection(), 1);
    EXPECT_FALSE(e->RadioButton2->GetValue());
    EXPECT_EQ(e->pathToSound->GetValue(), wxString::FromUTF8("/sounds/ș.wav"));
    EXPECT_TRUE(e->CheckBox1->GetValue());
    EXPECT_EQ(e->SpinCtrl4->GetValue(), 45);
    EXPECT_TRUE(e->CheckBox5->GetValue());
    EXPECT_EQ(e->pathToProgram->GetValue(), "/usr/bin/env");
    EXPECT_EQ(e->TextCtrl5->GetValue(), "-i \"a b\"");
    EXPECT_TRUE(e->CheckBox3->GetValue());
    EXPECT_EQ(e->TextCtrl6->GetValue(), "ls\npwd");
    EXPECT_TRUE(e->CheckBox10->GetValue());
    // optionLock selects RadioButton9, and each other command radio button is off.
    EXPECT_TRUE(e->RadioButton9->GetValue());
    for (wxRadioButton* r : {e->RadioButton3, e->RadioButton4, e->RadioButton5, e->RadioButton10})
        EXPECT_FALSE(r->GetValue()) << r->GetName();
    EXPECT_TRUE(e->CheckBox6->GetValue());
    EXPECT_EQ(e->TextCtrl1->GetValue(), "http://a.example\nhttp://b.example");
    EXPECT_TRUE(e->CheckBox7->GetValue());
    EXPECT_EQ(e->pathToDocument->GetValue(), wxString::FromUTF8("/home/ana/doc ș.odt"));

    // Every ticked action's inputs are on, the Browse buttons too.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             e->TextCtrl2, e->RadioButton8, e->SpinCtrl5, e->SpinCtrl6, e->RadioButton1, e->Choice1,
             e->RadioButton2, e->pathToSound, e->FilePickerCtrl1, e->CheckBox1, e->SpinCtrl4,
             e->pathToProgram, e->FilePickerCtrl2, e->StaticText6, e->TextCtrl5, e->TextCtrl6,
             e->RadioButton3, e->RadioButton4, e->RadioButton5, e->RadioButton9, e->RadioButton10,
             e->pathToDocument, e->FilePickerCtrl3, e->TextCtrl1})
        EXPECT_TRUE(w->IsEnabled()) << w->GetName();

    // What the controls hold reads back as the timer.
    task back = e->createTask();
    back.id = loaded.id;
    back.typeTaskCode = loaded.typeTaskCode;
    back.status = loaded.status;
    back.time_at_pause = loaded.time_at_pause;
    back.taskStageTime = loaded.taskStageTime;
    back.initialTaskStageTime = loaded.initialTaskStageTime;
    back.startDateAndTime = loaded.startDateAndTime;
    back.creationDateAndTime = loaded.creationDateAndTime;
    EXPECT_EQ(Record(back), Record(loaded));
}

TEST_F(EditorEdit, LoadingAFinishedTimerKeepsNewTimerModeAndShowsToday)
{
    MakeFrame();
    frame->AddAudioAlarmSongToList("Chimes", "/sounds/chimes.wav");
    // A stopped timer whose final moment lies three days before T0 opens in new-timer mode. The
    // calendar shows the date the test expects as today, not that old moment.
    task finished = MakeTimer(3, STATUS_STOPPED, T0 - 7200, T0 - 3600 * 24 * 3);
    finished.taskStageTime = 0;
    finished.bMedia = true;
    finished.bDefaultSounds = true;
    finished.DefaultSounds = 5;  // past the current sound list
    finished.bBeep = true;       // two sound flags: the later one wins
    PutTasks({finished});
    frame->updateTasksList(false);
    actionManagerFrame* e = EditRow(0);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->IsEditingTask());
    EXPECT_EQ(e->CalendarCtrl1->GetDate(), wxDateTime(5, wxDateTime::Mar, 2024));
    // Index 5 lies past the single registered sound, so Choice1 shows no selection.
    EXPECT_EQ(e->Choice1->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(e->RadioButton1->GetValue());
    EXPECT_FALSE(e->RadioButton8->GetValue());
    // Its commands box is empty, not the hint, and stays off.
    EXPECT_EQ(e->TextCtrl6->GetValue(), "");
    EXPECT_FALSE(e->TextCtrl6->IsEnabled());
    EXPECT_FALSE(e->TextCtrl2->IsEnabled());

    // Apply adds a second timer; the finished one keeps its row.
    const std::string before = Record(ltasks[0]);
    // Apply at the fixture's current moment, with a trigger 300 seconds later, appends a new timer
    // with id 4, one above 3, and initialTaskStageTime 300. The stopped row keeps its record byte
    // for byte.
    SetTrigger(e, T0 + 300);
    Apply(e, 0);
    ASSERT_EQ(tasksNr, 1);
    EXPECT_EQ(Record(ltasks[0]), before);
    EXPECT_EQ(ltasks[1].id, 4);
    EXPECT_EQ(ltasks[1].status, STATUS_RUNNING);
    EXPECT_EQ(ltasks[1].initialTaskStageTime, 300);
    // The new timer takes its sound settings from the controls, so bBeep is off and DefaultSounds
    // is wxNOT_FOUND.
    EXPECT_FALSE(ltasks[1].bBeep);
    EXPECT_EQ(ltasks[1].DefaultSounds, wxNOT_FOUND);
}

TEST_F(EditorEdit, ApplyMergesIntoTheTimerWithItsId)
{
    // The kept trigger lies 3600 after T0 and Apply happens at T0+100. Keeping the trigger leaves
    // 3600 - 100 = 3500 seconds. A new trigger at T0+7200 gives 7100.
    const time_t trigger = T0 + 3600;
    const time_t later = T0 + 100;  // the moment of Apply
    struct Case {
        const char* name;
        int status;
        std::function<void(actionManagerFrame*)> edit;
        std::function<void(const task& before, const task& after)> check;
    };
    const Case cases[] = {
        {"description only: the countdown goes on", STATUS_RUNNING,
         [](actionManagerFrame* e) { e->TextCtrl4->SetValue("Pizza"); },
         [&](const task& before, const task& after) {
             task expected = before;
             expected.description = "Pizza";
             expected.taskStageTime = after.taskStageTime;  // the passes go on
             EXPECT_EQ(Record(after), Record(expected));
         }},
        {"trigger moment: the countdown restarts from now", STATUS_RUNNING,
         [&](actionManagerFrame* e) { SetTrigger(e, T0 + 7200); },
         [&](const task& before, const task& after) {
             EXPECT_EQ(after.status, STATUS_RUNNING);
             EXPECT_EQ(after.startDateAndTime, later);
             EXPECT_EQ(after.endDateAndTime, T0 + 7200);
             EXPECT_EQ(after.finalDateAndTime, T0 + 7200);
             EXPECT_EQ(after.initialTaskStageTime, 7100);
             EXPECT_EQ(after.time_at_pause, 0);
             EXPECT_EQ(after.creationDateAndTime, before.creationDateAndTime);
             EXPECT_EQ(after.description, before.description);
             EXPECT_EQ(after.bBeep, before.bBeep);
         }},
        {"an action only: status and creation kept", STATUS_RUNNING,
         [](actionManagerFrame* e) {
             // Ticking an action counts as a change. The countdown restarts from Apply, with start
             // `later` and 3500 seconds left, while the trigger, status and creation are kept.
             Toggle(e->CheckBox2, true);
             e->TextCtrl2->SetValue("Now!");
         },
         [&](const task& before, const task& after) {
             EXPECT_TRUE(after.bMessage);
             EXPECT_EQ(after.sMessage, "Now!");
             EXPECT_TRUE(after.bBeep);
             EXPECT_EQ(after.status, STATUS_RUNNING);
             EXPECT_EQ(after.creationDateAndTime, before.creationDateAndTime);
             EXPECT_EQ(after.typeTaskCode, TASK_TIMER);
             EXPECT_EQ(after.startDateAndTime, later);
             EXPECT_EQ(after.endDateAndTime, trigger);
             EXPECT_EQ(after.initialTaskStageTime, 3500);
             EXPECT_EQ(after.time_at_pause, 0);
         }},
        {"nothing changed: untouched", STATUS_RUNNING, [](actionManagerFrame*) {},
         [](const task& before, const task& after) {
             // With nothing changed, the merged record equals the old one except for the stage
             // time, which goes on counting.
             task expected = before;
             expected.taskStageTime = after.taskStageTime;  // the passes go on
             EXPECT_EQ(Record(after), Record(expected));
         }},
        {"paused, trigger moment: stays paused holding the time to it", STATUS_PAUSED,
         [&](actionManagerFrame* e) { SetTrigger(e, T0 + 7200); },
         [&](const task&, const task& after) {
             // A paused timer given a new trigger stays paused and holds the full 7100 seconds as
             // time_at_pause.
             EXPECT_EQ(after.status, STATUS_PAUSED);
             EXPECT_EQ(after.time_at_pause, 7100);
             EXPECT_EQ(after.finalDateAndTime, T0 + 7200);
             EXPECT_EQ(after.initialTaskStageTime, 7100);
         }},
        {"paused, an action only: keeps its time left", STATUS_PAUSED,
         [](actionManagerFrame* e) {
             // CheckBox10 with RadioButton3 sets bCommand and optionShutdown. A paused timer keeps
             // the 1234 seconds it had left.
             Toggle(e->CheckBox10, true);
             e->RadioButton3->SetValue(true);
         },
         [&](const task&, const task& after) {
             EXPECT_EQ(after.status, STATUS_PAUSED);
             EXPECT_TRUE(after.bCommand);
             EXPECT_TRUE(after.optionShutdown);
             EXPECT_EQ(after.time_at_pause, 1234);
         }},
    };
    MakeFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.now = T0;
        // Every task is reset from the last index down, leaving tasksNr at -1, an empty list. With
        // tasksNr 2, rows 2, 1 and 0 are reset.
        while (tasksNr >= 0)
            ltasks[tasksNr--].ResetValues();
        // Timer 8 sits between a stopwatch with id 2 and a timer with id 9, so the merge must
        // reach row 1 alone and leave row 2 as it was.
        task x = MakeTimer(8, c.status, T0 - 600, trigger);
        x.description = "Tea";
        x.bMedia = x.bBeep = true;
        // Values the editor's controls can hold (no sound list: no sound).
        x.hz = 440;
        x.ms = 250;
        x.repetitionTime = 30;
        x.DefaultSounds = wxNOT_FOUND;
        // A paused timer holds the same 1234 seconds in time_at_pause and taskStageTime.
        if (c.status == STATUS_PAUSED)
            x.time_at_pause = x.taskStageTime = 1234;
        PutTasks({MakeStopwatch(2, STATUS_RUNNING, T0), x, MakeTimer(9, STATUS_RUNNING, T0, trigger)});
        frame->updateTasksList(false);
        SelectRow(1);
        actionManagerFrame* e = EditRow(1);
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->IsEditingTask());
        // Both snapshots are taken after the editor loaded and before the clock moves, so `before`
        // and `third` are the state the edit started from.
        const task before = ltasks[1];
        const task third = ltasks[2];
        // The clock is moved only after the editor loaded, so the moment of Apply, `later`,
        // differs from the moment the timer was shown.
        fake.now = later;
        c.edit(e);
        Apply(e, 0);
        EXPECT_FALSE(IsOpen(e));
        ASSERT_EQ(tasksNr, 2);
        EXPECT_EQ(ltasks[1].id, 8);
        c.check(before, ltasks[1]);
        task thirdNow = ltasks[2];
        thirdNow.taskStageTime = third.taskStageTime;  // the passes go on
        // The neighbouring timer must match its snapshot except for its running stage time.
        EXPECT_EQ(Record(thirdNow), Record(third));
        // The description cell and box follow the task.
        EXPECT_EQ(Cell(1, 4), Narrow(ltasks[1].description));
        EXPECT_EQ(frame->TextCtrl1->GetValue(), ltasks[1].description);
    }
}

TEST_F(EditorEdit, ApplyLeavesTheBytesOfPathsAndCommandLinesAsTheFileHeldThem)
{
    // Names made in a one-byte encoding, as the tasks file holds them: an
    // editor that loads them and is applied without a change hands them back
    // byte for byte, and the files they name are still found.
    const std::string folder = dir.file("caf\xE9");
    // The folder and file names carry raw bytes outside ASCII, and all three files are created so
    // that Apply's existence checks pass.
    mkdir(folder.c_str(), 0755);
    const std::string sound = folder + "/son\xE9.wav", prog = folder + "/run\xFF.sh",
                      doc = folder + "/doc\xE9.txt";
    for (const std::string& f : {sound, prog, doc})
        WriteFile(f, "RIFF");
    task x = MakeTimer(8, STATUS_RUNNING, T0 - 600, T0 + 3600);
    x.description = "Tea";
    x.bMedia = x.bPlaySound = true;
    x.hz = 440;
    x.ms = 250;
    x.repetitionTime = 30;
    x.DefaultSounds = wxNOT_FOUND;
    x.pathToSoundFile = sound;
    x.bProgram = true;
    x.pathToProgramFile = prog;
    x.parametersForProgram = "-n '\xE9t\xE9'";
    x.bExecuteCommand = true;
    x.sCommandToExecute = "ls " + folder + "\necho \xFF";
    x.bLink = true;
    x.linksText = "file://" + doc;
    x.bOpenDocument = true;
    // A placeholder goes into the document field and is replaced in the serialized line by the raw
    // path. The record thus holds those bytes directly, without passing through the task's wide
    // string.
    x.pathToDocumentFile = "{DOC}";
    std::string record = Record(x);
    // 5 is the length of "{DOC}".
    record.replace(record.find("{DOC}"), 5, doc);
    WriteFile(dir.file("tasks.txt"), record + "\r\n");

    MakeFrame();
    // MakeFrame loads the tasks file that was just written. tasksNr 0 means it holds exactly one
    // task.
    ASSERT_EQ(tasksNr, 0);
    actionManagerFrame* e = EditRow(0);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->IsEditingTask());
    Apply(e, 0);
    EXPECT_FALSE(IsOpen(e));
    task after = ltasks[0];
    after.taskStageTime = x.taskStageTime;  // the passes go on
    // The whole applied record must equal the line written to the file, with the stage time as the
    // only field excluded.
    EXPECT_EQ(Record(after), record);
}

TEST_F(EditorEdit, MergedTimerCountsDownToItsNewMoment)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0 - 60, T0 + 3600)});
    frame->updateTasksList(false);
    actionManagerFrame* e = EditRow(0);
    ASSERT_TRUE(e);
    // Apply at T0+10 with a trigger at T0+70 gives the merged timer a 60-second length.
    fake.now = T0 + 10;
    SetTrigger(e, T0 + 70);
    Apply(e, 0);
    AdvanceTo(T0 + 11);
    // One second after Apply, 70 - 11 = 59 seconds remain.
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:00:59");
    AdvanceTo(T0 + 69);
    AdvanceTo(T0 + 71);  // fires
    EXPECT_EQ(Cell(0, 2), "Finished");
    EXPECT_EQ(Cell(0, 3), "00:00:00 00:01:00");  // the full length from the edit
}

TEST_F(EditorEdit, DescriptionBoxShowsOnlyTheSelectedTask)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600), MakeTimer(2, STATUS_RUNNING, T0, T0 + 900)});
    ltasks[0].description = "first";
    ltasks[1].description = "second";
    frame->updateTasksList(false);
    SelectRow(0);
    // The description box follows the selected row 0, not the row being edited.
    ASSERT_EQ(frame->TextCtrl1->GetValue(), "first");
    actionManagerFrame* e = EditRow(1);
    ASSERT_TRUE(e);
    e->TextCtrl4->SetValue("second, edited");
    Apply(e, 0);
    EXPECT_EQ(ltasks[1].description, "second, edited");
    EXPECT_EQ(Cell(1, 4), "second, edited");
    // Saving the box now stores nothing foreign into the selected task.
    EXPECT_EQ(frame->TextCtrl1->GetValue(), "first");
    Click(frame->BitmapButton7);
    EXPECT_EQ(ltasks[0].description, "first");
}

TEST_F(EditorEdit, TimerDeletedWhileItsEditorIsOpenStaysDeleted)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600), MakeTimer(2, STATUS_RUNNING, T0, T0 + 900)});
    frame->updateTasksList(false);
    actionManagerFrame* e = EditRow(0);
    ASSERT_TRUE(e);
    // The editor stays open on row 0 while that row is selected and deleted. The old row 1 then
    // becomes row 0 and tasksNr drops to 0.
    SelectRow(0);
    Click(frame->Button3);  // Delete
    ASSERT_EQ(tasksNr, 0);
    const std::string left = Record(ltasks[0]);
    e->TextCtrl4->SetValue("lost");
    // Apply finds no timer for its editor. It closes, and the surviving task's record is
    // unchanged.
    Apply(e, 0);
    EXPECT_FALSE(IsOpen(e));
    EXPECT_EQ(tasksNr, 0);
    EXPECT_EQ(Record(ltasks[0]), left);
}

// An editor still open for a timer must never apply into another task that
// now carries that timer's id.
TEST_F(EditorEdit, ApplyReachesOnlyTheTimerTheEditorWasOpenedFor)
{
    // A copy of the task with its description replaced, so each case can tell its tasks apart by
    // text.
    auto named = [](task t, const char* d) {
        t.description = d;
        return t;
    };
    const std::vector<OpenWindowCase> cases = {
        {"loaded from the tasks file",
         {named(MakeTimer(0, STATUS_RUNNING, T0, T0 + 600), "A"),
          named(MakeTimer(1, STATUS_RUNNING, T0, T0 + 900), "T")},
         0, [] {}, 0, true},
        {"deleted, and a new timer took its id",
         {named(MakeTimer(0, STATUS_RUNNING, T0, T0 + 600), "T"),
          named(MakeTimer(1, STATUS_RUNNING, T0, T0 + 900), "A")},
         1,
         [&] { DeleteLastAndAddB(1); },
         -1},
        {"renumbered, and another timer took its id",
         {named(MakeTimer(1, STATUS_RUNNING, T0, T0 + 600), "A"),
          named(MakeTimer(250, STATUS_RUNNING, T0, T0 + 900), "P")},
         0,
         [&] {
             // The new stopwatch renumbers the timers' ids from 1 and 250 to 0 and 1, so P now
             // carries the id that A's open editor was built with.
             Click(frame->BitmapButton9);  // a new stopwatch renumbers A and P
             ASSERT_EQ(tasksNr, 2);
             ASSERT_EQ(ltasks[0].id, 0);
             ASSERT_EQ(ltasks[1].id, 1) << "P has A's id";
         },
         0},
    };
    actionManagerFrame* e = nullptr;
    // The helper receives the cases and three callbacks: open an editor on a row, type and apply
    // in it, and compare a task before and after.
    ExpectEditReachesOnlyItsTask(
        cases,
        [&](int row) {
            e = EditRow(row);
            ASSERT_TRUE(e);
        },
        [&] {
            // Apply runs at T0+10 with a trigger at T0+1800, so the checked task's final moment is
            // T0+1800.
            fake.now = T0 + 10;
            e->TextCtrl4->SetValue("typed in A's editor");
            SetTrigger(e, T0 + 1800);
            Apply(e, 0);
            EXPECT_FALSE(IsOpen(e));
        },
        [](const task& before, const task& now) {
            EXPECT_EQ(now.description, "typed in A's editor");
            EXPECT_EQ(now.finalDateAndTime, T0 + 1800);
            EXPECT_EQ(now.id, before.id) << "it keeps the id it has now";
        });
}

// ---- who opens the editor ------------------------------------------------------------------

TEST_F(EditorOpening, EveryNewTimerPressOpensAFurtherEditor)
{
    // Three presses of the new-timer button and one direct showSetAlarmFrame call open four
    // separate editors, none of them reused.
    MakeFrame();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(NewEditor());
    frame->showSetAlarmFrame();
    const auto open = Editors();
    ASSERT_EQ(open.size(), 4u);
    for (actionManagerFrame* e : open) {
        // Every editor carries the same window id and the main frame as parent, and each is in
        // new-timer mode.
        EXPECT_EQ(e->GetId(), 4);
        EXPECT_EQ(e->GetParent(), frame);
        EXPECT_TRUE(e->IsShown());
        EXPECT_FALSE(e->IsEditingTask());
    }
    // The button's editors are centred vertically on the main window.
    const wxRect main = frame->GetRect();
    // Only the first three listed editors are checked for centring. The tolerance of 2 allows for
    // rounding in the halved heights.
    for (int i = 0; i < 3; ++i) {
        const wxRect r = open[i]->GetRect();
        EXPECT_NEAR(r.y + r.height / 2, main.y + main.height / 2, 2);
    }
}

TEST_F(EditorOpening, EditFocusesTheEditorOfTheSameTimerAndReplacesAnother)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600), MakeTimer(2, STATUS_RUNNING, T0, T0 + 900)});
    frame->updateTasksList(false);

    // With only an empty editor open, Edit closes it and opens one on the timer.
    actionManagerFrame* empty = NewEditor();
    ASSERT_TRUE(empty);
    // Text typed into the empty editor is dropped: Edit closes that editor without asking, leaving
    // one editor.
    empty->TextCtrl4->SetValue("unsaved");
    actionManagerFrame* first = EditRow(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(IsOpen(empty));
    ASSERT_EQ(Editors().size(), 1u);

    // The same timer again: the same editor, with what was typed into it.
    first->TextCtrl4->SetValue("draft");
    // The same row again returns the very same editor, with the unsaved draft still in it.
    EXPECT_EQ(EditRow(0), first);
    EXPECT_EQ(Editors().size(), 1u);
    EXPECT_EQ(first->TextCtrl4->GetValue(), "draft");

    // Another timer: that editor goes, a new one holds the other timer.
    actionManagerFrame* second = EditRow(1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_EQ(Editors().size(), 1u);
    EXPECT_TRUE(second->HoldsTask(ltasks[1]));
}

TEST_F(EditorOpening, EditorsOpenAtOnceKeepTheirOwnModes)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600), MakeTimer(2, STATUS_RUNNING, T0, T0 + 900)});
    frame->updateTasksList(false);

    // An editor on a timer still merges after a new-timer editor was opened.
    actionManagerFrame* edit = EditRow(0);
    // Opening a new-timer editor does not change the mode of the edit editor. EditRow still finds
    // that editor by HoldsTask.
    actionManagerFrame* fresh = NewEditor();
    ASSERT_TRUE(edit && fresh);
    EXPECT_TRUE(edit->IsEditingTask());
    EXPECT_FALSE(fresh->IsEditingTask());
    EXPECT_EQ(EditRow(0), edit);  // found although another editor is open
    ASSERT_TRUE(IsOpen(fresh));
    edit->TextCtrl4->SetValue("edited first");
    Apply(edit, 0);
    EXPECT_EQ(tasksNr, 1);
    EXPECT_EQ(ltasks[0].description, "edited first");
    fresh->Destroy();

    // A new-timer editor still adds a timer after another editor loaded one.
    actionManagerFrame* older = EditRow(0);
    // `fresh` is a new-timer editor, so its Apply appends id 3, one above 2. Row 1 stays empty
    // until `second` applies.
    fresh = NewEditor();
    actionManagerFrame* second = EditRow(1);  // replaces the oldest editor
    ASSERT_TRUE(older && fresh && second);
    EXPECT_FALSE(IsOpen(older));
    ASSERT_TRUE(IsOpen(fresh));
    SetTrigger(fresh, T0 + 60);
    fresh->TextCtrl4->SetValue("new");
    Apply(fresh, 0);
    ASSERT_EQ(tasksNr, 2);
    EXPECT_EQ(ltasks[2].description, "new");
    EXPECT_EQ(ltasks[2].id, 3);
    EXPECT_EQ(ltasks[1].description, "");

    second->TextCtrl4->SetValue("edited second");
    Apply(second, 0);
    EXPECT_EQ(tasksNr, 2);
    EXPECT_EQ(ltasks[1].description, "edited second");
    EXPECT_EQ(ltasks[2].description, "new");
}

TEST_F(EditorOpening, CancelAndTheCloseBoxHandNothingOver)
{
    MakeFrame();
    PutTasks({MakeTimer(1, STATUS_RUNNING, T0, T0 + 600)});
    frame->updateTasksList(false);
    const std::string kept = Record(ltasks[0]);
    // Button2, the Cancel button, and a plain Close are tried in turn. Each runs on a new-timer
    // editor and on an edit editor.
    const std::function<void(actionManagerFrame*)> closers[] = {
        [](actionManagerFrame* e) { Click(e->Button2); },
        [](actionManagerFrame* e) { e->Close(); },
    };
    for (const auto& close : closers) {
        actionManagerFrame* fresh = NewEditor();
        ASSERT_TRUE(fresh);
        SetTrigger(fresh, T0 + 60);
        close(fresh);
        EXPECT_FALSE(IsOpen(fresh));

        actionManagerFrame* edit = EditRow(0);
        ASSERT_TRUE(edit);
        edit->TextCtrl4->SetValue("not applied");
        close(edit);
        EXPECT_FALSE(IsOpen(edit));
    }
    // Neither closer applied anything: no timer was added, and the edited timer's record is
    // unchanged.
    EXPECT_EQ(tasksNr, 0);
    EXPECT_EQ(Record(ltasks[0]), kept);
}

// ---- daylight saving ---------------------------------------------------------------------

TEST_F(EditorDst, TriggerAcrossADaylightSavingChangeIsTheChosenLocalTime)
{
    MakeFrame();
    const struct {
        time_t now;
        int year, month, day;
        const char* shown;
    } cases[] = {
        {LocalMoment(2024, 3, 20, 12, 0, 0), 2024, 4, 10, "10/4/2024 15:00:00"},   // winter to summer
        {LocalMoment(2024, 9, 1, 12, 0, 0), 2024, 11, 5, "5/11/2024 15:00:00"},    // summer to winter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        fake.now = c.now;
        actionManagerFrame* e = NewEditor();
        ASSERT_TRUE(e);
        // LocalMoment gives the expected trigger as the moment at which local time reads 15:00 on
        // the chosen day.
        const time_t chosen = LocalMoment(c.year, c.month, c.day, 15, 0, 0);
        ASSERT_TRUE(e->CalendarCtrl1->SetDate(
            wxDateTime(c.day, static_cast<wxDateTime::Month>(c.month - 1), c.year)));
        e->SpinCtrl1->SetValue(15);
        e->SpinCtrl2->SetValue(0);
        e->SpinCtrl3->SetValue(0);
        Apply(e, 0);
        const task& t = ltasks[tasksNr];
        EXPECT_EQ(t.endDateAndTime, chosen);
        EXPECT_EQ(frame->DateToString(t.finalDateAndTime), c.shown);
        // The stage time is the plain difference of the two moments in seconds, so it takes in the
        // hour the change adds or removes.
        EXPECT_EQ(t.initialTaskStageTime, static_cast<long>(chosen - c.now));

        // Loaded again, it shows the hour the user chose.
        actionManagerFrame* again = EditRow(tasksNr);
        ASSERT_TRUE(again);
        // Reloading the timer turns its stored moment back into local fields, and the hour spinner
        // must read 15 again.
        EXPECT_EQ(again->SpinCtrl1->GetValue(), 15);
        again->Destroy();
    }
}

// Edit on a timer that took the id of a deleted one whose editor is still
// open: that editor holds another task, so it goes and one for this timer
// opens, rather than bringing forward an editor whose Apply would be lost.
TEST_F(EditorEdit, EditOnATimerThatTookAnOpenEditorsIdOpensItsOwnEditor)
{
    // The clock is set to T0 before the frame is built, so the timers are loaded against that
    // moment.
    fake.now = T0;
    MakeFrame();
    task a = MakeTimer(0, STATUS_RUNNING, T0, T0 + 600);
    a.description = "T";
    task b = MakeTimer(1, STATUS_RUNNING, T0, T0 + 900);
    b.description = "A";
    PutTasks({a, b});
    frame->updateTasksList(false);
    actionManagerFrame* old = EditRow(1);
    ASSERT_TRUE(old);
    DeleteLastAndAddB(1);  // A goes, B takes its id
    // An ASSERT inside DeleteLastAndAddB ends only that helper, so the test checks for a fatal
    // failure and stops here itself.
    if (HasFatalFailure())
        return;

    // The old editor was built for A's id, which B now carries. Edit on row 1 must close it and
    // open an editor that shows "B".
    frame->ShowEditTaskTimer(1);
    EXPECT_FALSE(IsOpen(old));
    const auto open = Editors();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->TextCtrl4->GetValue(), "B");
}
