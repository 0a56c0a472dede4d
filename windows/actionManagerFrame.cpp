/*
 * Builds the editor for one timer and its actions: a message, a sound or beep, a program, command
 * lines, a power action, a document and links. SetContent writes the translated texts. EditTask
 * loads a task into the controls and decides whether Save creates a new timer or replaces the
 * edited one. On Save, OnButton1Click expands "~/" paths, unticks actions left empty, checks the
 * named files and the moment, then reads the controls back through createTask and hands the task
 * to the main window. The Enable functions and the tick handlers keep each action's inputs usable
 * only while its box is ticked. A press on the background lets the window be dragged.
 */
#include "windows/actionManagerFrame.h"

#include "storage/Files.h"


#include <cstdlib>
#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/generic/filepickerg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "platform/Platform.h"
#include "storage/TasksCodec.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"

// Drawn in this order once, at program start.
const long actionManagerFrame::ID_STATICBOX3 = wxNewId();
const long actionManagerFrame::ID_STATICBOX5 = wxNewId();
const long actionManagerFrame::ID_STATICBOX4 = wxNewId();
const long actionManagerFrame::ID_CALENDARCTRL1 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT3 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT1 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT4 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL1 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL2 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL3 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL6 = wxNewId();
const long actionManagerFrame::ID_PANEL3 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX2 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL2 = wxNewId();
const long actionManagerFrame::ID_PANEL2 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON1 = wxNewId();
const long actionManagerFrame::ID_CHOICE1 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON2 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL1 = wxNewId();
const long actionManagerFrame::ID_FILEPICKERCTRL1 = wxNewId();
const long actionManagerFrame::ID_STATICBOX1 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX4 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON8 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT5 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL4 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL5 = wxNewId();
const long actionManagerFrame::ID_SPINCTRL6 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT7 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT8 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX1 = wxNewId();
const long actionManagerFrame::ID_PANEL7 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL3 = wxNewId();
const long actionManagerFrame::ID_FILEPICKERCTRL2 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX5 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT6 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL9 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON3 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON4 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON5 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX10 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX3 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL7 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON9 = wxNewId();
const long actionManagerFrame::ID_RADIOBUTTON10 = wxNewId();
const long actionManagerFrame::ID_PANEL8 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL5 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX6 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT9 = wxNewId();
const long actionManagerFrame::ID_STATICTEXT10 = wxNewId();
const long actionManagerFrame::ID_CHECKBOX7 = wxNewId();
const long actionManagerFrame::ID_TEXTCTRL4 = wxNewId();
const long actionManagerFrame::ID_FILEPICKERCTRL3 = wxNewId();
const long actionManagerFrame::ID_PANEL9 = wxNewId();
const long actionManagerFrame::ID_NOTEBOOK1 = wxNewId();
const long actionManagerFrame::ID_BUTTON1 = wxNewId();
const long actionManagerFrame::ID_BUTTON2 = wxNewId();

// Only the three file pickers' changes are routed through this table.
wxBEGIN_EVENT_TABLE(actionManagerFrame, wxFrame)
    EVT_FILEPICKER_CHANGED(ID_FILEPICKERCTRL1, actionManagerFrame::OnPathChangedSound)
    EVT_FILEPICKER_CHANGED(ID_FILEPICKERCTRL2, actionManagerFrame::OnPathChangedProgram)
    EVT_FILEPICKER_CHANGED(ID_FILEPICKERCTRL3, actionManagerFrame::OnPathChangedDocument)
wxEND_EVENT_TABLE()

namespace
{
// The commands hint of a new editor. It is recognised in either language:
// an editor opened in English stays English after a language switch.
const int kCommandsHintRow = 78;

bool IsCommandsHint(const wxString& text)
{
    // Columns 0 and 1 of the row hold the two languages' texts; any other text in the box counts
    // as the user's own lines.
    return text == langmatrix[kCommandsHintRow][0] || text == langmatrix[kCommandsHintRow][1];
}

// A path typed as the shell would take it: a leading "~/" stands for the
// user's home folder.
wxString ExpandHome(const wxString& path)
{
    // Only a leading "~/" is expanded. "~" alone and "~name/..." stay as typed.
    if (!path.StartsWith("~/"))
        return path;
    const char* home = std::getenv("HOME");
    // Mid(1) keeps the slash. With HOME set to /home/u, "~/a.wav" becomes "/home/u" + "/a.wav". An
    // unset or empty HOME falls back to the toolkit's home folder.
    return (home && *home ? WidenPath(home) : wxGetHomeDir()) + path.Mid(1);
}

// A path that the file dialog gave, which the toolkit decoded by its own
// file-name conversion: the file's name as the program carries paths.
wxString PickedPath(const wxString& picked)
{
    const wxScopedCharBuffer bytes = picked.fn_str();
    // A name the conversion gives no bytes for is kept as the toolkit decoded it.
    if (picked.empty() || bytes.length() == 0)
        return picked;
    return WidenPath(std::string(bytes.data(), bytes.length()));
}

void Warn(const wxString& text, long icon)
{
    // Every warning of this editor has the same title, row 204, and no parent window.
    wxMessageBox(text, T(204), wxOK | icon, nullptr);
}
}  // namespace

actionManagerFrame::~actionManagerFrame() = default;

void actionManagerFrame::SetContent()
{
    SetTitle(T(44));
    Button1->SetLabel(T(21));
    Button2->SetLabel(T(42));

    // Page names also go through the toolkit's translation catalogue after the program's own
    // table.
    Notebook1->SetPageText(0, wxGetTranslation(T(44)));
    StaticBox3->SetLabel(T(46));
    StaticBox5->SetLabel(T(50));
    StaticBox4->SetLabel(T(45));
    StaticText3->SetLabel(T(47));
    StaticText1->SetLabel(T(48));
    StaticText4->SetLabel(T(49));

    Notebook1->SetPageText(1, wxGetTranslation(T(53)));
    CheckBox2->SetLabel(T(54));
    // The message box gets the default message text. EditTask writes the task's own message over
    // it afterwards.
    TextCtrl2->SetValue(T(55));

    Notebook1->SetPageText(2, wxGetTranslation(T(58)));
    RadioButton1->SetLabel(T(63));
    RadioButton2->SetLabel(T(64));
    FilePickerCtrl1->SetLabel(T(65));
    FilePickerCtrl2->SetLabel(T(65));
    FilePickerCtrl3->SetLabel(T(65));
    StaticBox1->SetLabel(T(66));
    CheckBox4->SetLabel(T(59));
    RadioButton8->SetLabel(T(60));
    StaticText5->SetLabel(T(68));
    StaticText7->SetLabel(T(61));
    StaticText8->SetLabel(T(62));
    CheckBox1->SetLabel(T(67));

    Notebook1->SetPageText(3, wxGetTranslation(T(73)));
    CheckBox5->SetLabel(T(74));
    StaticText6->SetLabel(T(76));
    RadioButton3->SetLabel(T(82));
    RadioButton4->SetLabel(T(83));
    RadioButton5->SetLabel(T(80));
    CheckBox10->SetLabel(T(79));
    CheckBox3->SetLabel(T(77));
    RadioButton9->SetLabel(T(81));
    RadioButton10->SetLabel(T(84));

    Notebook1->SetPageText(4, wxGetTranslation(T(91)));
    CheckBox6->SetLabel(T(92));
    StaticText9->SetLabel(T(94));
    StaticText10->SetLabel(T(93));
    CheckBox7->SetLabel(T(90));

    // A new editor shows the hint. When editing, EditTask fills the box with the timer's own
    // command lines.
    if (!editingTask)
        TextCtrl6->SetValue(T(kCommandsHintRow));

    // The fitting runs after every text is set, because the controls' texts decide the sizes.
    FitControlsToPlaces(this);
    CentreOnLineOf(StaticText6, TextCtrl5);
}

void actionManagerFrame::showSongsListInTheCombobox()
{
    // The list is rebuilt in lsongs order, so an entry's index is its index in lsongs. TaskIsValid
    // and the stored DefaultSounds both rely on this.
    Choice1->Clear();
    for (const AudioAlarm* song : lsongs)
        Choice1->Append(song->soundname);
    // With no sounds, no entry is selected and GetSelection gives -1.
    if (Choice1->GetCount() > 0)
        Choice1->SetSelection(0);
}

// ---- time helpers ------------------------------------------------------------

time_t actionManagerFrame::setDateAndTime(int year, int month, int day, int hour, int minute,
                                          int second)
{
    // Built from the fields alone: the daylight-saving flag is the one of the
    // chosen date, so a moment across a change keeps the time the user set.
    return tasksfile::MomentFromFields(year, month + 1, day, hour, minute, second);
}

DateAndTimeVar actionManagerFrame::DecomposeDateAndTimeVar(long m)
{
    // If the conversion fails, every field stays zero.
    DateAndTimeVar d = {0, 0, 0, 0, 0, 0};
    const time_t t = m;
    struct tm lt;
    if (!localtime_r(&t, &lt))
        return d;
    // tm_year counts from 1900 and tm_mon from 0, so the fields come out as a calendar shows them
    // (month 1 to 12).
    d.year = lt.tm_year + 1900;
    d.month = lt.tm_mon + 1;
    d.day = lt.tm_mday;
    d.hour = lt.tm_hour;
    d.minute = lt.tm_min;
    d.sec = lt.tm_sec;
    return d;
}

bool actionManagerFrame::CheckIfFileExists(const wxString& path)
{
    // The path is checked as the bytes NarrowPath gives, the form in which paths are stored.
    return ReadableFile(NarrowPath(path));
}

// ---- building, validating and handing over the timer ---------------------------

task actionManagerFrame::createTask()
{
    task t;
    const wxDateTime date = CalendarCtrl1->GetDate();
    // The toolkit's months count from 0; setDateAndTime adds one, so March arrives as 2 and is
    // built as 3.
    t.endDateAndTime = setDateAndTime(date.GetYear(), date.GetMonth(), date.GetDay(),
                                      SpinCtrl1->GetValue(), SpinCtrl2->GetValue(),
                                      SpinCtrl3->GetValue());
    // The final moment starts equal to the end moment.
    t.finalDateAndTime = t.endDateAndTime;
    // When editing, type and status stay as a default task has them. Save copies the type back
    // from the edited timer.
    if (!editingTask) {
        t.typeTaskCode = TASK_TIMER;
        t.status = STATUS_RUNNING;
    }

    t.description = TextCtrl4->GetValue();
    t.bMessage = CheckBox2->GetValue();
    t.sMessage = TextCtrl2->GetValue();
    t.bMedia = CheckBox4->GetValue();
    t.bBeep = RadioButton8->GetValue();
    t.hz = SpinCtrl5->GetValue();
    t.ms = SpinCtrl6->GetValue();
    t.bDefaultSounds = RadioButton1->GetValue();
    // An index into lsongs, or -1 when nothing is selected.
    t.DefaultSounds = Choice1->GetSelection();
    t.bPlaySound = RadioButton2->GetValue();
    // Paths, parameters, command lines and links go to the system as bytes:
    // what the boxes were loaded with comes back byte for byte.
    t.pathToSoundFile = NarrowPath(pathToSound->GetValue());
    t.bLoop = CheckBox1->GetValue();
    t.repetitionTime = SpinCtrl4->GetValue();
    t.bProgram = CheckBox5->GetValue();
    t.pathToProgramFile = NarrowPath(pathToProgram->GetValue());
    t.parametersForProgram = NarrowPath(TextCtrl5->GetValue());
    t.bExecuteCommand = CheckBox3->GetValue();
    const wxString commands = TextCtrl6->GetValue();
    // A box still showing the hint gives no command lines.
    t.sCommandToExecute = IsCommandsHint(commands) ? std::string() : NarrowPath(commands);
    t.bCommand = CheckBox10->GetValue();
    t.optionLogoff = RadioButton5->GetValue();
    t.optionLock = RadioButton9->GetValue();
    t.optionShutdown = RadioButton3->GetValue();
    t.optionRestart = RadioButton4->GetValue();
    t.optionHibernate = RadioButton10->GetValue();
    t.bLink = CheckBox6->GetValue();
    t.linksText = NarrowPath(TextCtrl1->GetValue());
    t.bOpenDocument = CheckBox7->GetValue();
    t.pathToDocumentFile = pathToDocument->GetValue();

    // Only a new timer takes the current moment as its start.
    if (!editingTask)
        t.startDateAndTime = platform::P().Now();
    return t;
}

// Runs before TaskIsValid, so an action ticked with nothing filled in is turned off instead of
// warning about a missing file. For example, the program box ticked with an empty path is
// unticked, and the program check is then skipped.
void actionManagerFrame::UntickEmptyActions()
{
    if (CheckBox2->GetValue() && TextCtrl2->GetValue().empty())
        CheckBox2->SetValue(false);
    // An empty sound path moves the sound group to its "no sound" choice and unticks the whole
    // sound action, beep included.
    if (RadioButton2->GetValue() && pathToSound->GetValue().empty()) {
        SetRadio(RadioButton2, false);
        CheckBox4->SetValue(false);
    }
    if (CheckBox5->GetValue() && pathToProgram->GetValue().empty())
        CheckBox5->SetValue(false);
    // A box still showing the commands hint is not empty: the action stays
    // on with no command lines.
    if (CheckBox3->GetValue() && TextCtrl6->GetValue().empty())
        CheckBox3->SetValue(false);
    if (CheckBox7->GetValue() && pathToDocument->GetValue().empty())
        CheckBox7->SetValue(false);
    if (CheckBox6->GetValue() && TextCtrl1->GetValue().empty())
        CheckBox6->SetValue(false);
}

bool actionManagerFrame::TaskIsValid()
{
    // Every check runs even after one fails, so each missing file gets its own warning.
    bool valid = true;
    if (RadioButton1->GetValue()) {
        const int sel = Choice1->GetSelection();
        // Without a valid selection, the default sound is not checked at all.
        if (sel >= 0 && sel < static_cast<int>(lsongs.size()) &&
            !CheckIfFileExists(lsongs[sel]->soundpath)) {
            Warn(T(222), wxICON_EXCLAMATION);
            valid = false;
        }
    }
    if (RadioButton2->GetValue() && !CheckIfFileExists(pathToSound->GetValue())) {
        Warn(T(222), wxICON_EXCLAMATION);
        valid = false;
    }
    if (CheckBox5->GetValue() && !CheckIfFileExists(pathToProgram->GetValue())) {
        Warn(T(223), wxICON_EXCLAMATION);
        valid = false;
    }
    if (CheckBox7->GetValue() && !CheckIfFileExists(pathToDocument->GetValue())) {
        Warn(T(224), wxICON_EXCLAMATION);
        valid = false;
    }
    return valid;
}

void actionManagerFrame::OnButton1Click(wxCommandEvent&)
{
    // Expanded before the checks, so "~/x" is checked and stored as the full path. ChangeValue
    // leaves the text event unsent.
    for (wxTextCtrl* path : {pathToSound, pathToProgram, pathToDocument})
        path->ChangeValue(ExpandHome(path->GetValue()));
    UntickEmptyActions();
    if (!TaskIsValid())
        return;

    VelmoraFrame* main = dynamic_cast<VelmoraFrame*>(GetParent());
    if (!editingTask) {
        const task t = createTask();
        // A new timer whose end does not come after its start is refused, and the window stays
        // open with what was typed.
        if (VelmoraFrame::diffTimeAlarm(t.endDateAndTime, t.startDateAndTime) <= 0) {
            Warn(T(220), wxICON_EXCLAMATION);
            return;
        }
        // The main window can refuse a new timer; the editor then stays open.
        if (main && main->RefuseNewTask("."))
            return;
        if (main)
            main->AddTaskToTaskListAndStartCountDown(t);
    } else {
        task t = createTask();
        // The id, serial and type are kept from the loaded timer, so the main window replaces that
        // timer and does not add another.
        t.id = currently_edited_task.id;
        t.serial = currently_edited_task.serial;
        t.typeTaskCode = currently_edited_task.typeTaskCode;
        const time_t now = platform::P().Now();
        // An edited timer is measured against the current moment, since its start lies in the
        // past.
        if (VelmoraFrame::diffTimeAlarm(t.finalDateAndTime, now) <= 0) {
            Warn(T(220), wxICON_EXCLAMATION);
            return;
        }
        if (main)
            main->SaveEditedTask(t);
    }
    // Reached only when every check passed; any failed check returns above with the window still
    // open.
    Destroy();
}

void actionManagerFrame::OnButton2Click(wxCommandEvent&)
{
    Destroy();
}

void actionManagerFrame::EditTask(task t)
{
    // A stopped timer is loaded into the fields, but Save then makes a new timer from them.
    editingTask = t.status != STATUS_STOPPED;
    // SetContent runs first: it writes default texts into the message and command boxes, which the
    // task's values replace below.
    SetContent();

    // A finished timer's day may lie before the days the calendar offers;
    // it then shows the day the editor was built.
    const wxDateTime day = wxDateTime(static_cast<time_t>(t.finalDateAndTime)).GetDateOnly();
    if (!day.IsValid() || !CalendarCtrl1->SetDate(day))
        CalendarCtrl1->SetDate(wxDateTime(builtAt_).GetDateOnly());
    const DateAndTimeVar at = DecomposeDateAndTimeVar(static_cast<long>(t.finalDateAndTime));
    // The clock part comes from the same final moment as the calendar day.
    ShowTime(at.hour, at.minute, at.sec);

    TextCtrl4->SetValue(t.description);
    CheckBox2->SetValue(t.bMessage);
    TextCtrl2->SetValue(t.sMessage);
    CheckBox4->SetValue(t.bMedia);
    SetRadio(RadioButton8, t.bBeep);
    SpinCtrl5->SetValue(t.hz);
    SpinCtrl6->SetValue(t.ms);
    SetRadio(RadioButton1, t.bDefaultSounds);
    // A remembered sound that the current list no longer has selects none.
    if (t.DefaultSounds >= 0 && t.DefaultSounds < static_cast<int>(Choice1->GetCount()))
        Choice1->SetSelection(t.DefaultSounds);
    else
        Choice1->SetSelection(wxNOT_FOUND);
    SetRadio(RadioButton2, t.bPlaySound);
    pathToSound->SetValue(WidenPath(t.pathToSoundFile));
    CheckBox1->SetValue(t.bLoop);
    SpinCtrl4->SetValue(t.repetitionTime);
    CheckBox5->SetValue(t.bProgram);
    pathToProgram->SetValue(WidenPath(t.pathToProgramFile));
    TextCtrl5->SetValue(WidenPath(t.parametersForProgram));
    CheckBox3->SetValue(t.bExecuteCommand);
    TextCtrl6->SetValue(WidenPath(t.sCommandToExecute));
    CheckBox10->SetValue(t.bCommand);
    SetRadio(RadioButton5, t.optionLogoff);
    SetRadio(RadioButton9, t.optionLock);
    SetRadio(RadioButton3, t.optionShutdown);
    SetRadio(RadioButton4, t.optionRestart);
    SetRadio(RadioButton10, t.optionHibernate);
    CheckBox7->SetValue(t.bOpenDocument);
    pathToDocument->SetValue(t.pathToDocumentFile);
    CheckBox6->SetValue(t.bLink);
    TextCtrl1->SetValue(WidenPath(t.linksText));

    // A ticked action's inputs are on, as ticking its box turns them on;
    // unticked ones stay as a new editor has them.
    if (CheckBox2->GetValue())
        EnableMessageInputs(true);
    // The repeat interval is enabled only when both the sound action and the loop box are ticked,
    // matching OnCheckBox1Click1.
    if (CheckBox4->GetValue()) {
        EnableMediaInputs(true);
        if (CheckBox1->GetValue())
            SpinCtrl4->Enable();
    }
    if (CheckBox5->GetValue())
        EnableProgramInputs(true);
    if (CheckBox3->GetValue())
        TextCtrl6->Enable();
    if (CheckBox10->GetValue())
        EnablePowerInputs(true);
    if (CheckBox7->GetValue())
        EnableDocumentInputs(true);
    if (CheckBox6->GetValue())
        TextCtrl1->Enable();

    // Stored last, after the controls are filled. Save takes the id, serial and type from this
    // copy.
    currently_edited_task = t;
}

// ---- enabling rules ---------------------------------------------------------------

void actionManagerFrame::SetRadio(wxRadioButton* button, bool selected)
{
    // A radio button cannot be cleared by itself. Clearing the selected one selects its group's
    // "none" button instead: noSound_ for buttons on Panel7, noPowerAction_ for every other
    // button. A button that is not selected is left alone, so the group keeps its current choice.
    if (selected) {
        button->SetValue(true);
    } else if (button->GetValue()) {
        wxRadioButton* none = (button->GetParent() == Panel7) ? noSound_ : noPowerAction_;
        none->SetValue(true);
    }
}

void actionManagerFrame::EnableMessageInputs(bool on)
{
    TextCtrl2->Enable(on);
}

void actionManagerFrame::EnableMediaInputs(bool on)
{
    // SpinCtrl4 is not in the list; it follows CheckBox1 alone.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             RadioButton1, Choice1, RadioButton2, pathToSound, FilePickerCtrl1, StaticBox1,
             RadioButton8, CheckBox1, SpinCtrl5, SpinCtrl6})
        w->Enable(on);
}

void actionManagerFrame::EnableProgramInputs(bool on)
{
    // The parameters caption is dimmed together with the program inputs.
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{pathToProgram, FilePickerCtrl2, StaticText6, TextCtrl5})
        w->Enable(on);
}

void actionManagerFrame::EnablePowerInputs(bool on)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{RadioButton3, RadioButton4, RadioButton5,
                                                         RadioButton9, RadioButton10})
        w->Enable(on);
}

void actionManagerFrame::EnableDocumentInputs(bool on)
{
    pathToDocument->Enable(on);
    FilePickerCtrl3->Enable(on);
}

void actionManagerFrame::OnCheckBox2Click(wxCommandEvent&)
{
    EnableMessageInputs(CheckBox2->GetValue());
}

void actionManagerFrame::OnChoice1Select(wxCommandEvent&)
{
    // Choosing a sound from the list also selects the default-sounds option.
    RadioButton1->SetValue(true);
}

void actionManagerFrame::OnCheckBox4Click(wxCommandEvent&)
{
    EnableMediaInputs(CheckBox4->GetValue());
}

void actionManagerFrame::OnCheckBox1Click1(wxCommandEvent&)
{
    SpinCtrl4->Enable(CheckBox1->GetValue());
}

void actionManagerFrame::OnCheckBox5Click(wxCommandEvent&)
{
    EnableProgramInputs(CheckBox5->GetValue());
}

void actionManagerFrame::OnCheckBox10Click(wxCommandEvent&)
{
    const bool on = CheckBox10->GetValue();
    EnablePowerInputs(on);
    // Turning the power action off also returns its choice to none, so no option stays selected
    // behind the unticked box.
    if (!on)
        noPowerAction_->SetValue(true);
}

void actionManagerFrame::OnCheckBox3Click(wxCommandEvent&)
{
    // Unticking only disables the box; its lines stay for a later tick.
    if (!CheckBox3->GetValue()) {
        TextCtrl6->Disable();
        return;
    }
    TextCtrl6->Enable();
    // Only the hint gives way to the user's command lines; lines already in
    // the box (typed, or of a loaded timer) are kept.
    if (IsCommandsHint(TextCtrl6->GetValue()))
        TextCtrl6->SetValue(wxEmptyString);
}

void actionManagerFrame::OnCheckBox6Click(wxCommandEvent&)
{
    TextCtrl1->Enable(CheckBox6->GetValue());
}

void actionManagerFrame::OnCheckBox7Click1(wxCommandEvent&)
{
    EnableDocumentInputs(CheckBox7->GetValue());
}

// ---- two-digit time display -------------------------------------------------------

void actionManagerFrame::OnSpinCtrl1Change(wxSpinEvent&)
{
    ShowTwoDigits(SpinCtrl1);
}

void actionManagerFrame::OnSpinCtrl2Change(wxSpinEvent&)
{
    ShowTwoDigits(SpinCtrl2);
}

void actionManagerFrame::OnSpinCtrl3Change(wxSpinEvent&)
{
    ShowTwoDigits(SpinCtrl3);
}

// ---- file pickers ------------------------------------------------------------------

void actionManagerFrame::OnPathChangedSound(wxFileDirPickerEvent& event)
{
    // The picked file replaces whatever was typed in the box.
    pathToSound->SetValue(PickedPath(event.GetPath()));
}

void actionManagerFrame::OnPathChangedProgram(wxFileDirPickerEvent& event)
{
    pathToProgram->SetValue(PickedPath(event.GetPath()));
}

void actionManagerFrame::OnPathChangedDocument(wxFileDirPickerEvent& event)
{
    pathToDocument->SetValue(PickedPath(event.GetPath()));
}

// ---- dragging the window by its background ----------------------------------------

void actionManagerFrame::OnLeftDown(wxMouseEvent& event)
{
    // The mouse is captured, so the release still arrives when the pointer leaves the window
    // during a fast drag.
    if (!HasCapture())
        CaptureMouse();
    dragging_ = true;
    // The pointer's offset from the window's corner, in screen units. Pressed at (500,300) on a
    // window at (450,280), the offset is (50,20). Move then keeps it: with the pointer at
    // (520,310), the window goes to (470,290).
    m_delta = ClientToScreen(event.GetPosition()) - GetPosition();
}

void actionManagerFrame::OnMouseMove(wxMouseEvent& event)
{
    // Moves only after a press on the background started the drag and while the left button is
    // held.
    if (dragging_ && event.Dragging() && event.LeftIsDown())
        Move(ClientToScreen(event.GetPosition()) - m_delta);
}

void actionManagerFrame::OnLeftUp(wxMouseEvent&)
{
    dragging_ = false;
    if (HasCapture())
        ReleaseMouse();
}

// The capture is already gone here, so only the flag is reset and ReleaseMouse is not called.
void actionManagerFrame::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window or the system took the mouse: the drag is over.
    dragging_ = false;
}
