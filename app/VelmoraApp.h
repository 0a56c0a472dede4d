#ifndef VELMORA_APP_VELMORAAPP_H
#define VELMORA_APP_VELMORAAPP_H

#include <string>
#include <wx/app.h>

#include "platform/Platform.h"

class VelmoraFrame;

extern VelmoraFrame* Frame;
extern std::string settingsFile_apps;
extern const std::string conf_runasadmin_app;

class VelmoraApp : public wxApp
{
public:
    ~VelmoraApp() override;
    bool OnInit() override;
    // Left to right: the program speaks English and Romanian only, and its
    // windows are laid out for that. (The toolkit would find the same answer
    // by building its whole table of languages before the first window.)
    wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }

    // The tray menu's commands; they act on the main window `Frame`.
    static void RestoreMainWindow();
    static void OnSetNewTimer();
    static void OnSetNewStopwatch();
};

// How a starting process goes on.
enum class StartDecision
{
    SecondInstance,    // another instance runs: it was asked to show itself
    RunningUnreached,  // another instance runs that could not be asked: tell the user, end
    NoLock,            // the data folder cannot be locked: tell the user, end
    Relaunched,        // an elevated copy was asked for: end with code 0
    Run,               // this is the instance: build the main window
};

// The start-up decision, taken through `p`: the single-instance lock, the
// request to the running instance, and the elevated relaunch.
StartDecision DecideStart(platform::Platform& p, const std::string& settingsPath);

// Whether the settings file asks for administrator rights (only "1" does).
bool runAsAdminStatus(const std::string& path);
// The language the settings file at `settingsPath` asks for (0 when there
// is none to read).
int SettingsLanguage(const std::string& settingsPath);
// Takes the desktop's locale for what the program shows of it: narrow texts
// are UTF-8 whatever the desktop's character set, dates follow its date
// locale (LC_TIME); numbers stay in the C locale's form.
void SetUpLocale();

#endif
