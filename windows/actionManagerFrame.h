#ifndef VELMORA_WINDOWS_ACTIONMANAGERFRAME_H
#define VELMORA_WINDOWS_ACTIONMANAGERFRAME_H

#include <ctime>
#include <string>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/frame.h>

#include "engine/TimeTexts.h"
#include "model/task.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFileDirPickerEvent;
class wxGenericFileButton;
class wxMouseCaptureLostEvent;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// The task editor: the window in which the user sets up a new timer or
// changes one. Apply hands the timer to the main window (its parent) by
// value; Cancel and the close box hand over nothing.
//
// Every editor keeps its own mode and loaded timer, so several editors can be
// open at once without one applying into another's timer.
class actionManagerFrame : public wxFrame
{
public:
    // Position and size are taken for the usual signature only: the window
    // gets the default position and its fixed client size. The opener places
    // and shows it.
    actionManagerFrame(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);
    ~actionManagerFrame() override;

    // Every text of the window in the current language.
    void SetContent();
    // Fills the sound choice from the sound list, first entry selected.
    void showSongsListInTheCombobox();

    // The timer the controls describe.
    task createTask();
    // True when every chosen file exists; one message box per missing file.
    bool TaskIsValid();
    // Loads a timer into the controls. A running or paused one puts the
    // editor in edit mode; a stopped one leaves it adding a new timer.
    void EditTask(task t);
    // True when this editor was opened for `t` itself, not for an earlier task
    // that had its id.
    bool HoldsTask(const task& t) const { return SameTask(currently_edited_task, t); }
    // True while Apply merges into the loaded timer rather than adding one.
    bool IsEditingTask() const { return editingTask; }

    // The local moment of a calendar date (month counted from 0) and time.
    time_t setDateAndTime(int year, int month, int day, int hour, int minute, int second);
    bool CheckIfFileExists(const wxString& path);
    DateAndTimeVar DecomposeDateAndTimeVar(long m);

    // ---- event handlers
    void OnSpinCtrl1Change(wxSpinEvent& event);
    void OnSpinCtrl2Change(wxSpinEvent& event);
    void OnSpinCtrl3Change(wxSpinEvent& event);
    void OnCheckBox2Click(wxCommandEvent& event);
    void OnChoice1Select(wxCommandEvent& event);
    void OnCheckBox4Click(wxCommandEvent& event);
    void OnCheckBox1Click1(wxCommandEvent& event);
    void OnCheckBox5Click(wxCommandEvent& event);
    void OnCheckBox10Click(wxCommandEvent& event);
    void OnCheckBox3Click(wxCommandEvent& event);
    void OnCheckBox6Click(wxCommandEvent& event);
    void OnCheckBox7Click1(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    void OnButton2Click(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPathChangedSound(wxFileDirPickerEvent& event);
    void OnPathChangedProgram(wxFileDirPickerEvent& event);
    void OnPathChangedDocument(wxFileDirPickerEvent& event);

    // ---- controls (owned by the window tree)
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxGenericCalendarCtrl* CalendarCtrl1 = nullptr;
    wxCheckBox* CheckBox10 = nullptr;
    wxCheckBox* CheckBox1 = nullptr;
    wxCheckBox* CheckBox2 = nullptr;
    wxCheckBox* CheckBox3 = nullptr;
    wxCheckBox* CheckBox4 = nullptr;
    wxCheckBox* CheckBox5 = nullptr;
    wxCheckBox* CheckBox6 = nullptr;
    wxCheckBox* CheckBox7 = nullptr;
    wxChoice* Choice1 = nullptr;
    // "Browse" buttons that open the file-open dialog (see CreateSoundPage).
    wxGenericFileButton* FilePickerCtrl1 = nullptr;
    wxGenericFileButton* FilePickerCtrl2 = nullptr;
    wxGenericFileButton* FilePickerCtrl3 = nullptr;
    wxNotebook* Notebook1 = nullptr;
    wxPanel* Panel2 = nullptr;
    wxPanel* Panel3 = nullptr;
    wxPanel* Panel7 = nullptr;
    wxPanel* Panel8 = nullptr;
    wxPanel* Panel9 = nullptr;
    wxRadioButton* RadioButton10 = nullptr;
    wxRadioButton* RadioButton1 = nullptr;
    wxRadioButton* RadioButton2 = nullptr;
    wxRadioButton* RadioButton3 = nullptr;
    wxRadioButton* RadioButton4 = nullptr;
    wxRadioButton* RadioButton5 = nullptr;
    wxRadioButton* RadioButton8 = nullptr;
    wxRadioButton* RadioButton9 = nullptr;
    wxSpinCtrl* SpinCtrl1 = nullptr;
    wxSpinCtrl* SpinCtrl2 = nullptr;
    wxSpinCtrl* SpinCtrl3 = nullptr;
    wxSpinCtrl* SpinCtrl4 = nullptr;
    wxSpinCtrl* SpinCtrl5 = nullptr;
    wxSpinCtrl* SpinCtrl6 = nullptr;
    wxStaticBox* StaticBox1 = nullptr;
    wxStaticBox* StaticBox3 = nullptr;
    wxStaticBox* StaticBox4 = nullptr;
    wxStaticBox* StaticBox5 = nullptr;
    wxStaticText* StaticText10 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxStaticText* StaticText3 = nullptr;
    wxStaticText* StaticText4 = nullptr;
    wxStaticText* StaticText5 = nullptr;
    wxStaticText* StaticText6 = nullptr;
    wxStaticText* StaticText7 = nullptr;
    wxStaticText* StaticText8 = nullptr;
    wxStaticText* StaticText9 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;
    wxTextCtrl* TextCtrl2 = nullptr;
    wxTextCtrl* TextCtrl4 = nullptr;
    wxTextCtrl* TextCtrl5 = nullptr;
    wxTextCtrl* TextCtrl6 = nullptr;
    wxTextCtrl* pathToDocument = nullptr;
    wxTextCtrl* pathToProgram = nullptr;
    wxTextCtrl* pathToSound = nullptr;

    static const long ID_STATICBOX3, ID_STATICBOX5, ID_STATICBOX4, ID_CALENDARCTRL1, ID_STATICTEXT3,
        ID_STATICTEXT1, ID_STATICTEXT4, ID_SPINCTRL1, ID_SPINCTRL2, ID_SPINCTRL3, ID_TEXTCTRL6,
        ID_PANEL3, ID_CHECKBOX2, ID_TEXTCTRL2, ID_PANEL2, ID_RADIOBUTTON1, ID_CHOICE1,
        ID_RADIOBUTTON2, ID_TEXTCTRL1, ID_FILEPICKERCTRL1, ID_STATICBOX1, ID_CHECKBOX4,
        ID_RADIOBUTTON8, ID_STATICTEXT5, ID_SPINCTRL4, ID_SPINCTRL5, ID_SPINCTRL6, ID_STATICTEXT7,
        ID_STATICTEXT8, ID_CHECKBOX1, ID_PANEL7, ID_TEXTCTRL3, ID_FILEPICKERCTRL2, ID_CHECKBOX5,
        ID_STATICTEXT6, ID_TEXTCTRL9, ID_RADIOBUTTON3, ID_RADIOBUTTON4, ID_RADIOBUTTON5,
        ID_CHECKBOX10, ID_CHECKBOX3, ID_TEXTCTRL7, ID_RADIOBUTTON9, ID_RADIOBUTTON10, ID_PANEL8,
        ID_TEXTCTRL5, ID_CHECKBOX6, ID_STATICTEXT9, ID_STATICTEXT10, ID_CHECKBOX7, ID_TEXTCTRL4,
        ID_FILEPICKERCTRL3, ID_PANEL9, ID_NOTEBOOK1, ID_BUTTON1, ID_BUTTON2;

private:
    // The window's parts, built in this order (windows/actionManagerFrameLayout.cpp):
    // the order of creation gives the controls their Tab order.
    void CreateWhenPage();
    void CreateMessagePage();
    void CreateSoundPage();
    void CreateProgramPage();
    void CreateDocumentPage();
    void CreateButtons();
    void ConnectEvents();
    // The controls of a new timer, due now.
    void ShowNewTask();
    // Shows a time of day in the time spinners, each with two digits.
    void ShowTime(int hour, int minute, int second);

    // The inputs each action's check box switches on and off.
    void EnableMessageInputs(bool on);
    void EnableMediaInputs(bool on);
    void EnableProgramInputs(bool on);
    void EnablePowerInputs(bool on);
    void EnableDocumentInputs(bool on);
    // Two-digit text of a time spinner after a change ("7" shows "07").
    void ShowTwoDigits(wxSpinCtrl* spin);
    // Selects or deselects a radio button; a group can end with none
    // selected.
    void SetRadio(wxRadioButton* button, bool selected);
    // Unticks the actions whose input box is empty (Apply's first step).
    void UntickEmptyActions();

    // Mode of this editor: false adds a new timer, true merges into
    // currently_edited_task (found by its serial) on Apply.
    bool editingTask = false;
    task currently_edited_task;

    // GTK radio groups always hold a selected button, so each group starts
    // with a hidden one that stands for "none selected".
    wxRadioButton* noSound_ = nullptr;
    wxRadioButton* noPowerAction_ = nullptr;

    // The first day the calendar offers: the day the editor was built.
    time_t builtAt_ = 0;

    // Dragging the window by its background.
    bool dragging_ = false;
    wxPoint m_delta;

    wxDECLARE_EVENT_TABLE();
};

#endif
