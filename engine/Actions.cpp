// What a fired timer does, in its fixed order, and the command runner.
#include "engine/Actions.h"

#include <climits>
#include <memory>
#include <unistd.h>
#include <wx/weakref.h>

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

namespace
{
// The steps of a fired timer, in their fixed order.
enum class Step {
    Beep, ListSound, OwnSound, Message, Links, Document, Program, Commands,
    Restart, Logoff, Lock, Hibernate, Shutdown, Done
};

Step After(Step s)
{
    return static_cast<Step>(static_cast<int>(s) + 1);
}
}  // namespace

// A fired timer going through its steps. The steps that take time (the beep,
// each command line, locking and hibernating) are started and end in a
// callback from the main loop, which goes on with the next step: nothing
// waits, and the pass that fired the timer goes on at once. It works on its
// own copy of the timer, as it was when it fired: the table can change
// meanwhile. Once the main window is gone (or going), nothing more starts.
class VelmoraFrame::Firing : public std::enable_shared_from_this<Firing>
{
public:
    Firing(VelmoraFrame& frame, const task& t) : frame_(&frame), t_(t)
    {
        ++frame.firingsUnderway_;
        if (t_.bExecuteCommand)
            ForEachLine(t_.sCommandToExecute, [this](const std::string& line) {
                // Empty lines and a single blank are skipped; others run as written.
                if (!line.empty() && line != " ")
                    lines_.push_back(line);
            });
    }
    ~Firing()
    {
        if (frame_)
            --frame_->firingsUnderway_;
    }
    Firing(const Firing&) = delete;
    Firing& operator=(const Firing&) = delete;

    // Runs the steps from the next one on, until one has to wait or all are
    // done.
    void Go()
    {
        while (next_ != Step::Done && FrameOpen()) {
            const Step step = next_;
            if (!RunStep(step))
                return;  // its end goes on from here
        }
    }

private:
    bool FrameOpen() const { return frame_ && !frame_->IsBeingDeleted(); }

    // Runs `step` (moving next_ on); false when it goes on by itself and
    // calls Go again when it has ended.
    bool RunStep(Step step)
    {
        VelmoraFrame& frame = *frame_;
        const int playTime = t_.bLoop ? t_.repetitionTime : 0;
        next_ = After(step);
        auto self = shared_from_this();
        auto resume = [self] { self->Go(); };
        switch (step) {
        case Step::Beep:
            if (!t_.bBeep)
                return true;
            platform::P().Beep(t_.hz, t_.ms, resume);
            return false;
        case Step::ListSound: {
            const int k = t_.DefaultSounds;
            if (t_.bDefaultSounds && k >= 0 && k < static_cast<int>(lsongs.size()) && lsongs[k] &&
                frame.CheckIfFileExists(NarrowPath(lsongs[k]->soundpath))) {
                frame.SetSoundVariables(lsongs[k]->soundname, lsongs[k]->soundpath, playTime);
                frame.PlayWavSound();
            }
            return true;
        }
        case Step::OwnSound:
            if (t_.bPlaySound && frame.CheckIfFileExists(t_.pathToSoundFile)) {
                frame.SetSoundVariables(wxEmptyString, WidenPath(t_.pathToSoundFile), playTime);
                frame.PlayWavSound();
            }
            return true;
        case Step::Message:
            if (t_.bMessage)
                frame.ShowMessage(t_);
            return true;
        case Step::Links:
            if (t_.bLink)
                frame.OpenInternetLink(t_.linksText);
            return true;
        case Step::Document:
            if (t_.bOpenDocument)
                frame.OpenFile(t_.pathToDocumentFile);
            return true;
        case Step::Program:
            if (t_.bProgram)
                frame.ExecuteFile(t_);
            return true;
        case Step::Commands:
            if (!t_.bExecuteCommand)
                return true;
            if (nextLine_ == lines_.size()) {
                // Even with nothing run, the report window opens (empty).
                frame.ShowCommandReport(report_);
                return true;
            }
            // The next line once this one has ended; the report after the last.
            next_ = Step::Commands;
            platform::P().RunCommand({"/bin/sh", "-c", lines_[nextLine_]},
                                     [self](const platform::CommandResult& r) { self->LineEnded(r); });
            return false;
        case Step::Restart:
            return Power(t_.optionRestart, platform::PowerAction::Restart);
        case Step::Logoff:
            return Power(t_.optionLogoff, platform::PowerAction::Logoff);
        case Step::Lock:
            return Power(t_.optionLock, platform::PowerAction::Lock);
        case Step::Hibernate:
            return Power(t_.optionHibernate, platform::PowerAction::Hibernate);
        case Step::Shutdown:
            return Power(t_.optionShutdown, platform::PowerAction::Shutdown);
        case Step::Done:
            break;
        }
        return true;
    }

    bool Power(bool wanted, platform::PowerAction action)
    {
        if (!wanted)
            return true;
        auto self = shared_from_this();
        platform::P().RequestPower(action, [self] { self->Go(); });
        return false;
    }

    void LineEnded(const platform::CommandResult& r)
    {
        const std::string& line = lines_[nextLine_++];
        if (FrameOpen()) {
            const cmdExecutionResult e = frame_->ExecutionResult(r);
            report_ += T(210) + " " + Widen(line) + " (" + T(207) + Widen(frame_->intToStringFunc(e.code)) + ")\n\n";
            if (!e.output.empty())
                report_ += T(208) + "\n\n" + e.output;
            if (!e.error.empty())
                report_ += T(209) + "\n\n" + e.error;
            report_ += wxString('-', 64) + "\n";
        }
        Go();
    }

    wxWeakRef<VelmoraFrame> frame_;
    const task t_;
    Step next_ = Step::Beep;
    std::vector<std::string> lines_;
    size_t nextLine_ = 0;
    wxString report_;
};

void VelmoraFrame::ActivateAlarm(int i)
{
    if (i < 0 || i > tasksNr)
        return;
    std::make_shared<Firing>(*this, ltasks[i])->Go();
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

void VelmoraFrame::ShowCommandReport(const wxString& report)
{
    auto* window = new ShowInfo(this, -1, wxDefaultPosition, wxDefaultSize);
    window->SetContent(report);
    window->Show();
}

cmdExecutionResult VelmoraFrame::ExecutionResult(const platform::CommandResult& r)
{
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
