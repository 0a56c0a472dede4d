// The yardstick of scripts/bench: the least a wx program showing 100 running
// tasks has to do, written plainly.
//
//   reference full   a 1020 x 350 window with six labels and a 100 x 5 grid;
//                    a 50 ms timer checks the wall clock, and when the second
//                    changed it writes the time into the six labels and into
//                    one cell of every row
//   reference idle   the same window and timer; nothing is ever written
//
// The window title is "reference full" or "reference idle".
#include <wx/wx.h>
#include <wx/grid.h>

#include <ctime>

namespace
{
constexpr int kRows = 100;
constexpr int kColumns = 5;
constexpr int kLabels = 6;

class ReferenceFrame : public wxFrame
{
public:
    ReferenceFrame(bool writes, const wxString& title)
        : wxFrame(nullptr, wxID_ANY, title), writes_(writes), timer_(this)
    {
        auto* panel = new wxPanel(this);
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* labels = new wxBoxSizer(wxHORIZONTAL);
        for (wxStaticText*& label : labels_) {
            label = new wxStaticText(panel, wxID_ANY, "00:00:00");
            labels->Add(label, 1, wxALL, 4);
        }
        column->Add(labels, 0, wxEXPAND);

        grid_ = new wxGrid(panel, wxID_ANY);
        grid_->CreateGrid(kRows, kColumns);
        for (int row = 0; row < kRows; ++row) {
            grid_->SetCellValue(row, 0, wxString::Format("Task %d", row + 1));
            grid_->SetCellValue(row, 1, "00:00:00");
        }
        column->Add(grid_, 1, wxEXPAND | wxALL, 2);
        panel->SetSizer(column);
        SetClientSize(1020, 350);

        Bind(wxEVT_TIMER, &ReferenceFrame::OnTick, this);
        timer_.Start(50);
    }

private:
    void OnTick(wxTimerEvent&)
    {
        if (!writes_)
            return;
        const time_t now = time(nullptr);
        if (now == shown_)
            return;
        shown_ = now;
        struct tm local;
        localtime_r(&now, &local);
        char text[16];
        strftime(text, sizeof text, "%H:%M:%S", &local);
        const wxString value(text);
        for (wxStaticText* label : labels_)
            label->SetLabel(value);
        for (int row = 0; row < kRows; ++row)
            grid_->SetCellValue(row, 1, value);
    }

    const bool writes_;
    wxTimer timer_;
    wxStaticText* labels_[kLabels] = {};
    wxGrid* grid_ = nullptr;
    time_t shown_ = 0;
};
}  // namespace

class ReferenceApp : public wxApp
{
public:
    bool OnInit() override
    {
        const bool idle = argc > 1 && wxString(argv[1]) == "idle";
        auto* frame = new ReferenceFrame(!idle, idle ? "reference idle" : "reference full");
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(ReferenceApp);
