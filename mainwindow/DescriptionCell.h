#ifndef VELMORA_MAINWINDOW_DESCRIPTIONCELL_H
#define VELMORA_MAINWINDOW_DESCRIPTIONCELL_H

#include <wx/grid.h>
#include <wx/string.h>

// What of `text` can show in a cell `width` pixels wide: no character is
// narrower than a pixel, so every line is cut after `width` characters (and
// one more). Drawn and clipped, it looks the same as the whole text, and a
// line of a megabyte costs no more to lay out than a short one.
wxString VisibleCellText(const wxString& text, int width);

// The grid's description cells: the text as the standard renderer draws it,
// measured and drawn only as far as the cell can show it.
class DescriptionCellRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new DescriptionCellRenderer; }
};

#endif
