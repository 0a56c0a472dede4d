#include "windows/SettingsFrame.h"

#include <algorithm>


#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "mainwindow/VelmoraMain.h"
#include "model/global.h"
#include "mainwindow/SaveFailure.h"
#include "storage/SettingsCodec.h"
#include "windows/Fitting.h"
#include "windows/SecondaryFrame.h"

const long SettingsFrame::ID_STATICTEXT1 = wxNewId();
const long SettingsFrame::ID_CHECKBOX2 = wxNewId();
const long SettingsFrame::ID_CHECKBOX3 = wxNewId();
const long SettingsFrame::ID_CHECKBOX4 = wxNewId();
const long SettingsFrame::ID_BUTTON1 = wxNewId();
const long SettingsFrame::ID_BUTTON2 = wxNewId();
const long SettingsFrame::ID_CHOICE1 = wxNewId();

std::string settingsFile_path;

wxBEGIN_EVENT_TABLE(SettingsFrame, wxFrame)
wxEND_EVENT_TABLE()

namespace
{
// The language items: the rows from "English" on, up to the first empty one.
const int kFirstLanguageRow = 136;
const int kLastLanguageRow = 155;
}  // namespace

SettingsFrame::SettingsFrame(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&)
{
    CreateSecondaryFrame(this, parent, id, wxSize(400, 198), "SettingsFrame");

    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, "Language", wxPoint(16, 23), wxDefaultSize, 0,
                                   "ID_STATICTEXT1");
    cbUpdates = new wxCheckBox(this, ID_CHECKBOX2, "Updates", wxPoint(16, 55), wxSize(370, -1), 0,
                               wxDefaultValidator, "ID_CHECKBOX2");
    cbUpdates->SetValue(false);
    cbStartup = new wxCheckBox(this, ID_CHECKBOX3, "Startup", wxPoint(16, 80), wxSize(370, -1), 0,
                               wxDefaultValidator, "ID_CHECKBOX3");
    cbStartup->SetValue(false);
    cbRunAsAdmin = new wxCheckBox(this, ID_CHECKBOX4, "Run as administrator", wxPoint(16, 105),
                                  wxSize(370, -1), 0, wxDefaultValidator, "ID_CHECKBOX4");
    cbRunAsAdmin->SetValue(false);
    ButtonSave = new wxButton(this, ID_BUTTON1, "Save", wxPoint(80, 152), wxSize(120, -1), 0,
                              wxDefaultValidator, "ID_BUTTON1");
    ButtonCancel = new wxButton(this, ID_BUTTON2, "Cancel", wxPoint(200, 152), wxSize(120, -1), 0,
                                wxDefaultValidator, "ID_BUTTON2");
    ChoiceLanguage = new wxChoice(this, ID_CHOICE1, wxPoint(70, 20), wxSize(125, 30), 0, nullptr, 0,
                                  wxDefaultValidator, "ID_CHOICE1");

    Bind(wxEVT_BUTTON, &SettingsFrame::OnButtonSaveClick, this, ID_BUTTON1);
    Bind(wxEVT_BUTTON, &SettingsFrame::OnButton1Click, this, ID_BUTTON2);
    Bind(wxEVT_CLOSE_WINDOW, &SettingsFrame::OnClose, this);
}

SettingsFrame::~SettingsFrame() = default;

void SettingsFrame::SetFrame(const std::string& settingsFile_path_lc, bool check_updates,
                             bool start_with_windows, bool run_as)
{
    SetTitle(T(121));
    settingsFile_path = settingsFile_path_lc;
    StaticText1->SetLabel(T(122));

    // The language choice is never made lower than this toolkit draws a
    // choice, or its text is cut off.
    const int height = std::max(23, ChoiceLanguage->GetBestSize().y);
    const int language = CurrentLanguage();

    ChoiceLanguage->Clear();
    for (int row = kFirstLanguageRow; row <= kLastLanguageRow && !T(row).empty(); ++row)
        ChoiceLanguage->Append(T(row));
    ChoiceLanguage->SetSelection(language);

    cbUpdates->SetLabel(T(123));
    cbUpdates->SetValue(check_updates);
    cbStartup->SetLabel(T(124));
    cbStartup->SetValue(start_with_windows);
    cbRunAsAdmin->SetLabel(T(125));
    cbRunAsAdmin->SetValue(run_as);
    ButtonSave->SetLabel(T(168));
    ButtonCancel->SetLabel(T(169));

    // The caption, in the size of the window's other texts, is sized to its
    // text; the choice stands a little after it, whose length depends on the
    // language and the desktop's text size, and the caption stands on the
    // line of the choice's text.
    const int gap = 4;
    const wxSize caption = TextSize(this, StaticText1->GetLabel(), StaticText1->GetFont());
    StaticText1->SetSize(caption);
    ChoiceLanguage->SetSize(StaticText1->GetPosition().x + caption.x + gap, 20, 120, height);
    CentreOnLineOf(StaticText1, ChoiceLanguage);
    FitControlsToPlaces(this);
}

int SettingsFrame::ChosenLanguage() const
{
    const int sel = ChoiceLanguage->GetSelection();
    return sel == wxNOT_FOUND ? 0 : sel;
}

void SettingsFrame::WriteSettingToFile()
{
    settingsfile::Values v;
    v.languageId = ChosenLanguage();
    v.checkForUpdates = cbUpdates->GetValue();
    v.startWithWindows = cbStartup->GetValue();
    v.runAsAdmin = cbRunAsAdmin->GetValue();
    // A failed write is told once; the values are still handed to the main
    // window.
    SaveTellingFailure(settingsFile_path, settingsfile::SettingsFileText(v, lsongs));
}

void SettingsFrame::OnButtonSaveClick(wxCommandEvent&)
{
    // While it saves, the window takes no input and cannot be closed: a
    // second Save, a Cancel or the close box then does nothing.
    if (saving_)
        return;
    saving_ = true;
    Disable();
    WriteSettingToFile();
    if (auto* main = dynamic_cast<VelmoraFrame*>(GetParent())) {
        main->SetSettingsFromFrame(ChosenLanguage(), cbUpdates->GetValue(), cbStartup->GetValue(),
                                   cbRunAsAdmin->GetValue());
        main->applyLanguage();
        main->updateTasksList(false);
    }
    Destroy();
}

void SettingsFrame::OnButton1Click(wxCommandEvent&)
{
    if (!saving_)
        Destroy();
}

void SettingsFrame::OnClose(wxCloseEvent& event)
{
    if (saving_ && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
