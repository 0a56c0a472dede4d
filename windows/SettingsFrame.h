#ifndef VELMORA_WINDOWS_SETTINGSFRAME_H
#define VELMORA_WINDOWS_SETTINGSFRAME_H

#include <string>
#include <wx/frame.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

// The settings file this window writes; set by SetFrame.
extern std::string settingsFile_path;

// The settings window: the language and three switches. Save writes the
// settings file, hands the values to the main window (its parent), renews
// the main window's texts and grid and closes; Cancel and the close box only
// close. At most one is open, found by its window id.
class SettingsFrame : public wxFrame
{
public:
    // Position and size are taken for the usual signature only.
    SettingsFrame(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    ~SettingsFrame() override;

    // Fills the window in the current language with these settings.
    void SetFrame(const std::string& settingsFile_path_lc, bool check_updates,
                  bool start_with_windows, bool run_as);
    // Writes the settings file from the window's controls.
    void WriteSettingToFile();

    void OnButtonSaveClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);

    wxButton* ButtonCancel = nullptr;
    wxButton* ButtonSave = nullptr;
    wxCheckBox* cbRunAsAdmin = nullptr;
    wxCheckBox* cbStartup = nullptr;
    wxCheckBox* cbUpdates = nullptr;
    wxChoice* ChoiceLanguage = nullptr;
    wxStaticText* StaticText1 = nullptr;

    static const long ID_STATICTEXT1, ID_CHECKBOX2, ID_CHECKBOX3, ID_CHECKBOX4, ID_BUTTON1,
        ID_BUTTON2, ID_CHOICE1;

private:
    // The language the choice shows (its first item when none is picked).
    int ChosenLanguage() const;
    void OnClose(wxCloseEvent& event);

    // True from the start of Save until the window is gone.
    bool saving_ = false;

    wxDECLARE_EVENT_TABLE();
};

#endif
