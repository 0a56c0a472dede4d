#ifndef VELMORA_MAINWINDOW_TASKCELLRENDERER_H
#define VELMORA_MAINWINDOW_TASKCELLRENDERER_H

#include <cstddef>
#include <unordered_map>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/string.h>

// Draws the task grid's cells: one line of text, left aligned and centred
// vertically. A text of several lines shows its first line followed by an
// ellipsis (the description box keeps the whole text); a line wider than the
// cell ends with an ellipsis after the last whole character that fits. Only
// the start of a long text is looked at, so a cell costs a few measures of at
// most a few hundred characters however long its text is. The selected row
// reads as well without the focus as with it.
class TaskCellRenderer : public wxGridCellRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new TaskCellRenderer; }

private:
    // What is kept of the cells' font, taken again when the font changes.
    void TakeFont(wxDC& dc, const wxFont& font);
    // The width of `line` in the font taken. A time or a date costs one
    // measure for all the texts of its shape: digits of one width (as most
    // fonts draw them) make texts that differ only in their digits equally
    // wide, so a counter changing every second is not measured again.
    int LineWidth(wxDC& dc, const wxString& line);
    wxFont font_;
    int height_ = 0;
    bool digitsOfOneWidth_ = false;
    std::unordered_map<wxString, int> widths_;  // by the line's shape
};

// Puts `text` into a cell and repaints that cell alone. (The grid's own
// SetCellValue repaints the whole row, for texts that overflow into the next
// cells; ours never do.)
void SetCellText(wxGrid* grid, int row, int col, const wxString& text);

// The most characters of a cell's text that a cell looks at: more than any
// column can show.
const size_t kMaxCellChars = 300;

// The one line a cell shows for `value`: its first line, followed by "…" when
// more lines follow; at most kMaxCellChars characters.
wxString CellLine(const wxString& value);

// `line` as it fits in `room` pixels measured with `dc` (its font set): the
// line itself when it fits, else as many of its first characters as fit
// together with a final "…" (a line that already ends with one keeps one).
wxString FitLine(wxDC& dc, const wxString& line, int room);

// What the grid keeps of a task's description: the part a cell looks at and
// one character more (so that it can tell the text goes on). The task table
// holds the whole text; the grid does not hold it a second time.
wxString DescriptionCellText(const wxString& description);

// Background and text colour of a selected cell: the grid's selection colours,
// with black or white text instead where the selection text colour would not
// stand out at 4.5:1.
void SelectedCellColours(const wxGrid& grid, wxColour& back, wxColour& fore);

#endif
