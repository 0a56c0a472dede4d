#include "app/VelmoraApp.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <langinfo.h>
#include <malloc.h>
#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "app/MyTaskBarIcon.h"
#include "mainwindow/TextTable.h"
#include "mainwindow/VelmoraMain.h"
#include "resources/Resources.h"
#include "storage/ConfigValues.h"
#include "storage/Files.h"
#include "storage/SettingsCodec.h"

VelmoraFrame* Frame = nullptr;
std::string settingsFile_apps = "config.ini";
const std::string conf_runasadmin_app = "RunAsAdmin";

namespace
{
const char* const kInstanceName = "velmora_is_running";
}  // namespace

bool runAsAdminStatus(const std::string& path)
{
    std::string text;
    if (ReadRegularFile(path, text) != FileRead::Read)
        return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(conf_runasadmin_app);
        if (at != std::string::npos)
            return ProcessConfigurationGeneralSettings(line.substr(at + conf_runasadmin_app.size())) == 1;
    }
    return false;
}

StartDecision DecideStart(platform::Platform& p, const std::string& settingsPath)
{
    // One instance per data folder: the one that holds the settings file,
    // and the tasks file beside it.
    const std::string folder = FolderOf(settingsPath) + "/";
    switch (p.AcquireInstanceLock(kInstanceName, folder)) {
    case platform::InstanceLock::Held:
        return p.SignalRunningInstance(kInstanceName, folder) ? StartDecision::SecondInstance
                                                              : StartDecision::RunningUnreached;
    case platform::InstanceLock::Unavailable:
        return StartDecision::NoLock;
    case platform::InstanceLock::Taken:
        break;
    }
    if (p.VersionAboveVista() && !p.IsElevated() && runAsAdminStatus(settingsPath)) {
        p.RelaunchElevated(p.ExecutablePath());
        return StartDecision::Relaunched;
    }
    return StartDecision::Run;
}

int SettingsLanguage(const std::string& settingsPath)
{
    std::string text;
    if (settingsfile::ReadSettingsFile(settingsPath, text) != FileRead::Read)
        return 0;
    settingsfile::Section section;
    settingsfile::Values values;
    std::vector<settingsfile::Sound> sounds;
    settingsfile::LoadSettingsText(text, wxString(), section, values, sounds);
    return values.languageId;
}

namespace
{
// Tells the user, in the language of the settings file, why this start
// ends without a window.
void TellNotStarted(FileText why, const std::string& folder)
{
    lid = SettingsLanguage(settingsFile_apps);
    FillTextTable();
    const bool running = why == FileText::AlreadyRunning;
    wxMessageBox(wxString::Format(FileMessage(why), Widen(folder)), T(running ? 202 : 204),
                 wxOK | (running ? wxICON_WARNING : wxICON_ERROR), nullptr);
}
}  // namespace

void SetUpLocale()
{
    setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || strcmp(codeset, "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
    // Dates are shown as the desktop shows them: the calendar's month and
    // day names and the day its weeks start on. Numbers keep the C locale's
    // form, as the data files hold them; their dates are numbers too.
    setlocale(LC_TIME, "");
}

VelmoraApp::~VelmoraApp() = default;

bool VelmoraApp::OnInit()
{
    SetUpLocale();
    // No window of ours has update-UI handlers: spare every idle tick the walk
    // over all the windows that would look for them.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    const std::string dataFolder = DataFolder();
    settingsFile_apps = dataFolder + settingsFile_apps;
    // The program's pictures are all PNG: the other formats' libraries stay
    // out of the start-up.
    wxImage::AddHandler(new wxPNGHandler);

    switch (DecideStart(platform::P(), settingsFile_apps)) {
    case StartDecision::SecondInstance:
        return false;
    case StartDecision::RunningUnreached:
        TellNotStarted(FileText::AlreadyRunning, dataFolder);
        return false;
    case StartDecision::NoLock:
        TellNotStarted(FileText::CannotLock, dataFolder);
        return false;
    case StartDecision::Relaunched:
        exit(0);
    case StartDecision::Run:
        break;
    }
    // Listening from now on: a second start while the window is being built
    // is answered once it is there.
    platform::P().ListenForRaiseRequests(kInstanceName, dataFolder, [] { RestoreMainWindow(); });

    Frame = new VelmoraFrame(nullptr, -1);
    Frame->Show(true);
    SetTopWindow(Frame);

    m_taskBarIcon = new MyTaskBarIcon();
    m_taskBarIcon->SetIcon(wxBitmapBundle(LoadResourceBitmap("logo")), T(263));
    // What the start-up needed only for a moment (files read, the grid's
    // first fill, decoded pictures) goes back to the system.
    malloc_trim(0);
    return true;
}

void VelmoraApp::RestoreMainWindow()
{
    if (!Frame)
        return;
    Frame->Iconize(false);
    Frame->SetFocus();
    Frame->Raise();
    Frame->Show(true);
}

void VelmoraApp::OnSetNewTimer()
{
    if (Frame)
        Frame->showSetAlarmFrame();
}

void VelmoraApp::OnSetNewStopwatch()
{
    if (Frame)
        Frame->AddTaskAndStartTimeCounter();
}
