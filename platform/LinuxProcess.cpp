// Processes, sound and the event loop: the parts of the Linux platform that
// wait while the GUI goes on.
#include "platform/LinuxPlatform.h"

#include <memory>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include "platform/SoundOutput.h"

namespace platform
{

namespace
{
// argv as the NUL-terminated array wxExecute takes.
struct Argv
{
    explicit Argv(const std::vector<std::string>& args)
    {
        for (const std::string& a : args)
            ptrs.push_back(a.c_str());
        ptrs.push_back(nullptr);
    }
    std::vector<const char*> ptrs;
};

// The lines of a stream as raw bytes: a command's output is whatever it
// wrote, and a byte that is not UTF-8 must not cost the lines after it (the
// report decides how to show it). A line ends at LF, CR LF or a lone CR; a
// last line without its end counts when it is not empty.
void ReadLines(wxInputStream* is, std::vector<std::string>& lines)
{
    if (!is)
        return;
    std::string bytes;
    char buf[4096];
    do {
        is->Read(buf, sizeof buf);
        bytes.append(buf, is->LastRead());
    } while (is->LastRead() > 0 && is->IsOk());

    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}
}  // namespace

CommandResult LinuxPlatform::RunAndCapture(const std::vector<std::string>& argv)
{
    CommandResult result;
    if (argv.empty())
        return result;
    // The system would take only the text before a NUL: another command
    // than the one asked for. Such a command cannot be started.
    for (const std::string& a : argv)
        if (a.find('\0') != std::string::npos)
            return result;
    Argv args(argv);
    std::unique_ptr<wxProcess> process(new wxProcess);
    process->Redirect();
    long rc = wxExecute(args.ptrs.data(), wxEXEC_SYNC | wxEXEC_NODISABLE, process.get());
    result.code = static_cast<int>(rc);
    if (rc != -1) {
        ReadLines(process->GetInputStream(), result.out);
        ReadLines(process->GetErrorStream(), result.err);
    }
    return result;
}

bool LinuxPlatform::Spawn(const std::vector<std::string>& argv, const std::string& workdir)
{
    if (argv.empty())
        return false;
    Argv args(argv);
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    // The child changes into the folder by the toolkit's file-name
    // conversion, so the same conversion keeps every byte of its name.
    if (!workdir.empty())
        env.cwd = wxString(workdir.c_str(), *wxConvFileName);
    return wxExecute(args.ptrs.data(), wxEXEC_ASYNC, nullptr, &env) > 0;
}

void WaitDispatching(const std::function<bool()>& done)
{
    if (done())
        return;
    if (!wxTheApp) {
        while (!done())
            wxMilliSleep(5);
        return;
    }
    // An event loop of its own, nested in whatever runs now: unlike a yield,
    // which refuses to run inside another, it dispatches at any depth.
    wxGUIEventLoop loop;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() && loop.IsRunning())
            loop.Exit();
    });
    poll.Start(5);
    loop.Run();
}

void LinuxPlatform::Beep(int hz, int ms)
{
    // Each tone has its own device, so a tone that starts while another
    // sounds (a timer firing during a beep) does not cut the earlier short.
    SoundOutput tone;
    if (!tone.PlayTone(hz, ms))
        return;
    WaitDispatching([&tone] { return !tone.Playing(); });
}

bool LinuxPlatform::PlaySound(const std::string& path, bool loop)
{
    if (!sound_)
        sound_.reset(new SoundOutput);
    return sound_->PlayFile(path, loop);
}

void LinuxPlatform::StopSound()
{
    if (sound_)
        sound_->Stop();
}

}  // namespace platform
