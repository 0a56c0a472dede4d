// The main window's side of the task editor: opening it, appending a new
// timer and merging an edited one.
#include <vector>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "mainwindow/TaskCellRenderer.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"
#include "windows/actionManagerFrame.h"

namespace
{
// The open task editors (window id 4) among our windows, oldest first. An
// editor that has been closed but not yet deleted does not count.
std::vector<actionManagerFrame*> OpenEditors(wxWindow* main)
{
    std::vector<actionManagerFrame*> found;
    for (wxWindow* w : main->GetChildren())
        if (w->GetId() == EDITOR_WINDOW_ID && !w->IsBeingDeleted() &&
            !wxTheApp->IsScheduledForDestruction(w))
            if (auto* editor = dynamic_cast<actionManagerFrame*>(w))
                found.push_back(editor);
    return found;
}

bool ActionsDiffer(const task& a, const task& b)
{
    return a.bMessage != b.bMessage || a.sMessage != b.sMessage || a.bBeep != b.bBeep ||
           a.bMedia != b.bMedia || a.bDefaultSounds != b.bDefaultSounds ||
           a.bPlaySound != b.bPlaySound || a.DefaultSounds != b.DefaultSounds ||
           a.bLoop != b.bLoop || a.repetitionTime != b.repetitionTime ||
           a.pathToSoundFile != b.pathToSoundFile || a.hz != b.hz || a.ms != b.ms ||
           a.bProgram != b.bProgram || a.pathToProgramFile != b.pathToProgramFile ||
           a.parametersForProgram != b.parametersForProgram || a.bCommand != b.bCommand ||
           a.optionLock != b.optionLock || a.optionShutdown != b.optionShutdown ||
           a.optionRestart != b.optionRestart || a.optionLogoff != b.optionLogoff ||
           a.optionHibernate != b.optionHibernate || a.bExecuteCommand != b.bExecuteCommand ||
           a.sCommandToExecute != b.sCommandToExecute || a.bLink != b.bLink ||
           a.linksText != b.linksText || a.bOpenDocument != b.bOpenDocument ||
           a.pathToDocumentFile != b.pathToDocumentFile;
}
}  // namespace

void VelmoraFrame::OnBitmapButton8Click(wxCommandEvent&)
{
    auto* editor = new actionManagerFrame(this, EDITOR_WINDOW_ID);
    editor->CenterOnParent(wxVERTICAL);
    editor->Show();
}

void VelmoraFrame::showSetAlarmFrame()
{
    auto* editor = new actionManagerFrame(this, EDITOR_WINDOW_ID);
    editor->Show();
}

void VelmoraFrame::ShowEditTaskTimer(int row)
{
    if (row < 0 || row > tasksNr)
        return;
    const std::vector<actionManagerFrame*> open = OpenEditors(this);
    // An editor that already holds this timer is brought forward, with what
    // the user has typed into it.
    for (actionManagerFrame* editor : open) {
        if (editor->HoldsTask(ltasks[row])) {
            if (!editor->HasFocus())
                editor->SetFocus();
            return;
        }
    }
    if (!open.empty())
        open.front()->Destroy();

    auto* editor = new actionManagerFrame(this, EDITOR_WINDOW_ID);
    editor->EditTask(ltasks[row]);
    editor->CenterOnParent(wxVERTICAL);
    editor->Show();
}

void VelmoraFrame::AddTaskToTaskListAndStartCountDown(task t)
{
    // The editor refuses a timer beyond the limit; a slot past the table's
    // end must never be written.
    if (TaskTableFull())
        return;
    const time_t now = platform::P().Now();
    ++tasksNr;
    task& slot = ltasks[tasksNr];
    slot = t;
    slot.serial = NewTaskSerial();
    slot.id = GenerateIDForTask();
    slot.creationDateAndTime = slot.startDateAndTime;
    slot.finalDateAndTime = slot.endDateAndTime;
    slot.initialTaskStageTime = static_cast<long>(diffTimeAlarm(slot.endDateAndTime, now));
    updateTasksList(true);
}

void VelmoraFrame::SaveEditedTask(task t)
{
    const time_t now = platform::P().Now();
    for (int i = 0; i <= tasksNr; ++i) {
        task& slot = ltasks[i];
        // The timer the editor was opened for, wherever it is now and whatever
        // id it carries; an id alone may have passed to another task.
        if (t.serial == 0 || slot.serial != t.serial)
            continue;
        const bool descriptionDiffers = slot.description != t.description;
        const bool triggerDiffers = slot.finalDateAndTime != t.finalDateAndTime;
        const bool actionsDiffer = ActionsDiffer(slot, t);

        if (descriptionDiffers) {
            slot.description = t.description;
            if (i < Grid1->GetNumberRows())
                SetCellText(Grid1, i, 4, DescriptionCellText(t.description));
            // The box always shows the selected task's description: were it
            // to show this one for another task, saving the box would store
            // it there.
            if (SelectedTask() == i)
                TextCtrl1->SetValue(t.description);
        }

        if (triggerDiffers) {
            slot.startDateAndTime = now;
            slot.endDateAndTime = t.endDateAndTime;
            slot.finalDateAndTime = t.finalDateAndTime;
            slot.initialTaskStageTime = static_cast<long>(diffTimeAlarm(slot.endDateAndTime, now));
            // A paused timer stays paused holding the whole time to its new
            // moment, so that it counts that down once resumed.
            if (slot.status == STATUS_PAUSED) {
                slot.time_at_pause = slot.initialTaskStageTime;
                if (i < Grid1->GetNumberRows())
                    SetCellText(Grid1, i, 3, Widen(RemainingTimeToString(slot.time_at_pause)));
            } else {
                slot.time_at_pause = 0;
            }
        }

        if (actionsDiffer) {
            t.status = slot.status;
            t.startDateAndTime = now;
            t.creationDateAndTime = slot.creationDateAndTime;
            // A paused timer keeps the time it has left.
            t.time_at_pause = slot.status == STATUS_PAUSED ? slot.time_at_pause : 0;
            t.taskStageTime = slot.taskStageTime;
            t.initialTaskStageTime = static_cast<long>(diffTimeAlarm(t.endDateAndTime, now));
            t.id = slot.id;  // a renumbering may have changed it meanwhile
            slot = t;
        }
    }
}
