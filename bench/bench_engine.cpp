// Costs of the work the program repeats: one per-second pass over 100 running
// tasks and one full grid rebuild of 100 tasks, with the real main window;
// what a save spends taking the field delimiter out of a megabyte of text
// made of it, beside a plain copy of that text; and the reading of a tasks
// file of 100 tasks with descriptions of 100,000 characters each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "mainwindow/VelmoraMain.h"
#include "platform/LinuxPlatform.h"
#include "storage/TasksCodec.h"

namespace
{
class BenchPlatform : public platform::LinuxPlatform
{
public:
    time_t now = 1718010000;
    time_t Now() override { return now; }
    // A folder in memory: the rebuild writes the tasks file each time, and a
    // disk's flush is not what is measured here.
    std::string folder;
    std::string ExecutablePath() override { return folder + "/velmora"; }
    void Beep(int, int, std::function<void()> ended) override { platform::CallSoon(std::move(ended)); }
    bool PlaySound(const std::string&, bool) override { return false; }
};

BenchPlatform bench;
VelmoraFrame* frame = nullptr;

void FillHundredRunningTasks()
{
    ResetProgramState();
    for (int i = 0; i < 100; ++i) {
        task& t = ltasks[i];
        t.id = i;
        t.typeTaskCode = (i % 2) ? TASK_TIMER : TASK_STOPWATCH;
        t.status = STATUS_RUNNING;
        t.startDateAndTime = t.creationDateAndTime = bench.now - 1000 - i;
        t.endDateAndTime = t.finalDateAndTime = (i % 2) ? bench.now + 86400 + i : t.startDateAndTime;
        t.description = wxString::Format("task number %d", i);
    }
    tasksNr = 99;
}

void BM_PerSecondPass(benchmark::State& state)
{
    frame->updateTasksList(false);
    for (auto _ : state) {
        ++bench.now;  // every pass sees a new second: every stage cell changes
        frame->TasksStages();
    }
}
BENCHMARK(BM_PerSecondPass)->Unit(benchmark::kMicrosecond);

void BM_GridRebuild(benchmark::State& state)
{
    for (auto _ : state)
        frame->updateTasksList(false);
}
BENCHMARK(BM_GridRebuild)->Unit(benchmark::kMicrosecond);

std::string MegabyteOfDelimiters()
{
    std::string text;
    for (int i = 0; i < 350000; ++i)
        text += "$$#";
    return text;
}

void BM_RemoveDelimiterFromAMegabyte(benchmark::State& state)
{
    const std::string text = MegabyteOfDelimiters();
    for (auto _ : state)
        benchmark::DoNotOptimize(tasksfile::RemoveDelimiter(text));
}
BENCHMARK(BM_RemoveDelimiterFromAMegabyte)->Unit(benchmark::kMicrosecond);

// The floor the one above is measured against: one pass that only copies.
void BM_CopyAMegabyte(benchmark::State& state)
{
    const std::string text = MegabyteOfDelimiters();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::string(text));
}
BENCHMARK(BM_CopyAMegabyte)->Unit(benchmark::kMicrosecond);

// The tasks file of scripts/bench's long-descriptions case: 100 running
// tasks, each described by 2,000 lines of 49 characters with diacritics.
std::string LongTasksFile()
{
    std::string text;
    for (int i = 0; i < 100; ++i) {
        task t;
        t.id = i;
        t.typeTaskCode = (i % 2) ? TASK_TIMER : TASK_STOPWATCH;
        t.startDateAndTime = t.creationDateAndTime = 1718010000 - 1000 - i;
        t.endDateAndTime = t.finalDateAndTime = (i % 2) ? 1718010000 + 86400 + i : t.startDateAndTime;
        for (int l = 0; l < 2000; ++l)
            t.description +=
                wxString::Format(wxString::FromUTF8("Sarcina %02d, rândul %04d: ceasul bate, ziua trece.\n"), i, l);
        text += tasksfile::TaskRecordLine(t) + "\r\n";
    }
    return text;
}

// Reading it into a table of new records, as at start-up.
void BM_LoadLongTasksFile(benchmark::State& state)
{
    const std::string text = LongTasksFile();
    struct Reader
    {
        std::vector<task> table = std::vector<task>(MAXTASKS);
        task scratch;
        int last = -1, selection = -1;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto reader = std::make_unique<Reader>();
        state.ResumeTiming();
        tasksfile::LoadTasksText(text, reader->table.data(), MAXTASKS, reader->last, reader->scratch,
                                 reader->selection);
        state.PauseTiming();
        reader.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadLongTasksFile)->Unit(benchmark::kMillisecond);
}  // namespace

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    char folder[] = "/dev/shm/velmora-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        perror("mkdtemp");
        return 1;
    }
    bench.folder = folder;
    // No update check: the figures are the program's own work.
    if (FILE* config = fopen((bench.folder + "/config.ini").c_str(), "w")) {
        fputs("::GENERAL::\nLanguageID 0\nCheckForUpdates 0\nStartWithWindows 0\nRunAsAdmin 0\n"
              "\n::SOUNDS::\n",
              config);
        fclose(config);
    }
    platform::SetPlatform(&bench);
    FillHundredRunningTasks();
    frame = new VelmoraFrame(nullptr, -1);
    frame->Show();
    frame->appTimer.Stop();  // only the measured calls run
    benchmark::RunSpecifiedBenchmarks();
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    for (const char* name : {"/tasks.txt", "/config.ini"})
        remove((bench.folder + name).c_str());
    rmdir(folder);
    return 0;
}
