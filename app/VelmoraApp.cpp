#include "app/VelmoraApp.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <langinfo.h>
#include <malloc.h>
#include <wx/bmpbndl.h>
#include <wx/image.h>

#include "app/MyTaskBarIcon.h"
#include "mainwindow/VelmoraMain.h"
#include "resources/Resources.h"
#include "storage/ConfigValues.h"
#include "storage/Files.h"

VelmoraFrame* Frame = nullptr;
std::string settingsFile_apps = "config.ini";
const std::string conf_runasadmin_app = "RunAsAdmin";

namespace
{
const char* const kInstanceName = "velmora_is_running";
}  // namespace

std::string getAppPath()
{
    return platform::P().ExecutablePath();
}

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
    if (!p.AcquireInstanceLock(kInstanceName, folder)) {
        p.SignalRunningInstance(kInstanceName, folder);
        return StartDecision::SecondInstance;
    }
    if (p.VersionAboveVista() && !p.IsElevated() && runAsAdminStatus(settingsPath)) {
        p.RelaunchElevated(p.ExecutablePath());
        return StartDecision::Relaunched;
    }
    return StartDecision::Run;
}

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
    const std::string dataFolder = FolderOf(getAppPath()) + "/";
    settingsFile_apps = dataFolder + settingsFile_apps;
    // The program's pictures are all PNG: the other formats' libraries stay
    // out of the start-up.
    wxImage::AddHandler(new wxPNGHandler);

    switch (DecideStart(platform::P(), settingsFile_apps)) {
    case StartDecision::SecondInstance:
        return false;
    case StartDecision::Relaunched:
        exit(0);
    case StartDecision::Run:
        break;
    }

    Frame = new VelmoraFrame(nullptr, -1);
    Frame->Show(true);
    SetTopWindow(Frame);
    platform::P().ListenForRaiseRequests(kInstanceName, dataFolder, [] { RestoreMainWindow(); });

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
