#ifndef VELMORA_WINDOWS_STOPWATCHFRAME_H
#define VELMORA_WINDOWS_STOPWATCHFRAME_H

#include <wx/frame.h>

#include "model/task.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

// The small window in which a stopwatch's description is edited. Save hands a
// copy of the stopwatch with the new text to the main window, which applies it
// to that stopwatch (found by its serial) if it is still in the table; Cancel
// and the close box drop the edit.
class StopwatchFrame : public wxFrame
{
public:
    // Position and size are taken for the usual signature only.
    StopwatchFrame(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~StopwatchFrame() override;

    // Remembers the stopwatch being edited.
    void SetStopwatch(task t);
    // Remembers it and puts its description into the box.
    void EditTask(task t);
    // True when this window was opened for `t` itself, not for an earlier
    // stopwatch that had its id.
    bool HoldsTask(const task& t) const { return SameTask(current_stopwatch, t); }

    void OnButton1Click(wxCommandEvent& event);  // Save
    void OnButton2Click(wxCommandEvent& event);  // Cancel

    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;

    static const long ID_BUTTON1, ID_BUTTON2, ID_STATICTEXT1, ID_TEXTCTRL1;

private:
    // Held per window: the stopwatch is found again by its serial on Save, so a
    // window never touches a slot that changed hands meanwhile.
    task current_stopwatch;

    wxDECLARE_EVENT_TABLE();
};

#endif
