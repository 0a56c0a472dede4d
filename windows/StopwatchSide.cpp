// The main window's side of the stopwatch description window.
#include "mainwindow/VelmoraMain.h"
#include "windows/StopwatchFrame.h"

void VelmoraFrame::ShowEditStopwatchTask(int row)
{
    if (row < 0 || row > tasksNr)
        return;
    wxWindow* open = FindOpenWindow(STOPWATCH_WINDOW_ID);
    if (open) {
        auto* editing = dynamic_cast<StopwatchFrame*>(open);
        if (editing && editing->HoldsTask(ltasks[row])) {
            // The same stopwatch: keep the window and whatever is typed in it.
            if (!open->HasFocus())
                open->SetFocus();
            return;
        }
        // Another stopwatch replaces it without asking; its unsaved text goes.
        open->Destroy();
    }
    stopwatchFrame = new StopwatchFrame(this, STOPWATCH_WINDOW_ID);
    stopwatchFrame->EditTask(ltasks[row]);
    stopwatchFrame->Show();
}
