// What a fired timer does, in its fixed order, and the command runner.
#include "engine/Actions.h"

#include <climits>
#include <unistd.h>

#include "mainwindow/TextTable.h"
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"
#include "storage/Files.h"
#include "windows/ShowInfo.h"
#include "windows/ShowMessageFrame.h"

void ForEachLine(const std::string& text, const std::function<void(const std::string&)>& each)
{
    size_t from = 0;
    for (size_t eol; (eol = text.find('\n', from)) != std::string::npos; from = eol + 1)
        each(text.substr(from, eol - from));
    each(text.substr(from));
}

std::vector<std::string> SplitProgramParameters(const std::string& text)
{
    std::vector<std::string> args;
    std::string word;
    bool inWord = false;  // an empty quoted argument ("") is still an argument
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) {
                args.push_back(word);
                word.clear();
                inWord = false;
            }
            ++i;
        } else if (c == '\'') {
            inWord = true;
            const size_t close = text.find('\'', i + 1);
            const size_t end = close == std::string::npos ? n : close;
            word.append(text, i + 1, end - i - 1);
            i = close == std::string::npos ? n : close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            while (i < n && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < n &&
                    (text[i + 1] == '"' || text[i + 1] == '\\' || text[i + 1] == '$' || text[i + 1] == '`')) {
                    word += text[i + 1];
                    i += 2;
                } else {
                    word += text[i++];
                }
            }
            if (i < n)
                ++i;  // the closing quote
        } else if (c == '\\') {
            inWord = true;
            // A backslash at the very end stands for itself.
            word += i + 1 < n ? text[i + 1] : '\\';
            i += 2;
        } else {
            inWord = true;
            word += c;
            ++i;
        }
    }
    if (inWord)
        args.push_back(word);
    return args;
}

// Counts an action that may wait inside one of the main window's methods.
// While it is counted, a close only hides the window (OnClose), and the
// outermost action asks for the close again once everything on the stack
// above it has returned. The tick goes on while an action waits: it was armed
// again before the pass that fired the timer began.
class VelmoraFrame::ActionScope
{
public:
    explicit ActionScope(VelmoraFrame& frame) : frame_(frame) { ++frame_.actionDepth_; }
    ~ActionScope()
    {
        if (--frame_.actionDepth_ == 0 && frame_.closePending_) {
            VelmoraFrame* frame = &frame_;
            // Queued on the window itself: nothing runs it if the window is
            // gone by then.
            frame->CallAfter([frame] { frame->Close(true); });
        }
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    VelmoraFrame& frame_;
};

void VelmoraFrame::ActivateAlarm(int i)
{
    if (i < 0 || i > tasksNr)
        return;
    if (closePending_) {
        // The window was closed while an earlier timer's action waited, and
        // the pass that held it is only now reaching this timer: for the user
        // the program had ended, so its moment went by unseen and it stays
        // running, as after any close.
        ltasks[i].status = STATUS_RUNNING;
        return;
    }
    ActionScope scope(*this);
    // The beep, the command lines, lock and hibernate wait while events go
    // on, and the table can change meanwhile: every step uses the timer as it
    // was when it fired.
    const task t = ltasks[i];
    const int playTime = t.bLoop ? t.repetitionTime : 0;

    // Once the main window has been closed, nothing more is started.
    auto run = [this](bool flag) { return flag && !closePending_; };

    if (run(t.bBeep))
        platform::P().Beep(t.hz, t.ms);
    if (run(t.bDefaultSounds)) {
        const int k = t.DefaultSounds;
        if (k >= 0 && k < static_cast<int>(lsongs.size()) && lsongs[k] &&
            CheckIfFileExists(NarrowPath(lsongs[k]->soundpath))) {
            SetSoundVariables(lsongs[k]->soundname, lsongs[k]->soundpath, playTime);
            PlayWavSound();
        }
    }
    if (run(t.bPlaySound) && CheckIfFileExists(t.pathToSoundFile)) {
        SetSoundVariables(wxEmptyString, WidenPath(t.pathToSoundFile), playTime);
        PlayWavSound();
    }
    if (run(t.bMessage))
        ShowMessage(t);
    if (run(t.bLink))
        OpenInternetLink(t.linksText);
    if (run(t.bOpenDocument))
        OpenFile(t.pathToDocumentFile);
    if (run(t.bProgram))
        ExecuteFile(t);
    if (run(t.bExecuteCommand))
        ExecuteCommand(t);
    if (run(t.optionRestart))
        platform::P().RequestPower(platform::PowerAction::Restart);
    if (run(t.optionLogoff))
        platform::P().RequestPower(platform::PowerAction::Logoff);
    if (run(t.optionLock))
        platform::P().RequestPower(platform::PowerAction::Lock);
    if (run(t.optionHibernate))
        platform::P().RequestPower(platform::PowerAction::Hibernate);
    if (run(t.optionShutdown))
        platform::P().RequestPower(platform::PowerAction::Shutdown);
}

void VelmoraFrame::ShowMessage(const task& t)
{
    auto* window = new ShowMessageFrame(this, -1, wxDefaultPosition, wxDefaultSize);
    window->MessageToShow(t.description, t.sMessage, DateToString(t.startDateAndTime),
                          DateToString(t.endDateAndTime));
    window->Show();
}

bool VelmoraFrame::OpenInternetLink(const std::string& urls)
{
    ForEachLine(urls, [](const std::string& line) {
        // Used as written: only fully empty lines are skipped.
        if (!line.empty())
            platform::P().OpenUrl(line);
    });
    return true;
}

bool VelmoraFrame::OpenFile(const wxString& file)
{
    const std::string path = NarrowPath(file);
    if (CheckIfFileExists(path))
        platform::P().OpenDocument(path);
    return true;
}

bool VelmoraFrame::ExecuteFile(const task& t)
{
    if (!CheckIfFileExists(t.pathToProgramFile))
        return false;
    // The program runs in its own folder. A relative path (a bare name
    // included) names a file in the current folder: made absolute, it still
    // names that file once the program's folder is the working folder, and a
    // bare name is not looked up in the search path instead.
    std::string path = t.pathToProgramFile;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            path = std::string(cwd) + "/" + path;
    }
    ExecuteFunction("open", WidenPath(path), WidenPath(t.parametersForProgram),
                    WidenPath(FolderOf(path)));
    return true;
}

void VelmoraFrame::ExecuteFunction(const wxString& operation, const wxString& file, const wxString& param,
                                   const wxString& dir)
{
    // "open" is the one request the program makes: a program is started with
    // its parameters, any other file goes to the desktop's opener.
    if (operation != "open")
        return;
    const std::string path = NarrowPath(file);
    if (access(path.c_str(), X_OK) != 0) {
        platform::P().OpenDocument(path);
        return;
    }
    std::vector<std::string> argv{path};
    for (std::string& a : SplitProgramParameters(NarrowPath(param)))
        argv.push_back(std::move(a));
    // Started and not followed.
    platform::P().Spawn(argv, NarrowPath(dir));
}

bool VelmoraFrame::ExecuteCommand(const task& t)
{
    ActionScope scope(*this);
    wxString report;
    ForEachLine(t.sCommandToExecute, [&](const std::string& line) {
        // Nothing more runs once the main window was closed while an earlier
        // line ran.
        if (line.empty() || line == " " || closePending_)
            return;
        const cmdExecutionResult r = ExecCmdAndGetOutput({"/bin/sh", "-c", line});
        report += T(210) + " " + Widen(line) + " (" + T(207) + Widen(intToStringFunc(r.code)) + ")\n\n";
        if (!r.output.empty())
            report += T(208) + "\n\n" + r.output;
        if (!r.error.empty())
            report += T(209) + "\n\n" + r.error;
        report += wxString('-', 64) + "\n";
    });
    // A window about to close gets no new child: the report would go with it.
    if (closePending_)
        return false;
    auto* window = new ShowInfo(this, -1, wxDefaultPosition, wxDefaultSize);
    window->SetContent(report);
    window->Show();
    return false;
}

cmdExecutionResult VelmoraFrame::ExecCmdAndGetOutput(const std::vector<std::string>& argv)
{
    const platform::CommandResult r = platform::P().RunAndCapture(argv);
    cmdExecutionResult result;
    result.code = r.code;
    // What was left out of a stream is told on a line of its own, last.
    const auto leftOut = [](uint64_t bytes) { return bytes ? LeftOutLine(bytes) + "\n" : wxString(); };
    result.error = Widen(OutputToString(r.err)) + leftOut(r.errLeftOut);
    result.output = Widen(OutputToString(r.out)) + leftOut(r.outLeftOut);
    return result;
}

std::string VelmoraFrame::OutputToString(const std::vector<std::string>& output)
{
    std::string text;
    for (const std::string& line : output)
        text += line + "\n";
    return text;
}
