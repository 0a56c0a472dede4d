/*
 * Trims a description to what its cell can show, then lets the grid lay out and draw that trimmed
 * text. Every line is kept, each cut after the first width+1 characters.
 */
#include "mainwindow/DescriptionCell.h"

#include <algorithm>

wxString VisibleCellText(const wxString& text, int width)
{
    // A negative width counts as zero, so each line keeps at least one character; a width of 10
    // keeps 11.
    const size_t maxChars = static_cast<size_t>(std::max(width, 0)) + 1;
    if (text.size() <= maxChars)
        return text;
    wxString shown;
    size_t at = 0;
    while (true) {
        const size_t eol = text.find('\n', at);
        const size_t end = eol == wxString::npos ? text.size() : eol;
        // The newlines stay, so the vertical layout matches the whole text.
        shown += text.substr(at, std::min(end - at, maxChars));
        if (eol == wxString::npos)
            return shown;
        shown += '\n';
        at = eol + 1;
    }
}

void DescriptionCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                   int col, bool isSelected)
{
    // The background, then the text as the string renderer places it.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int hAlign, vAlign;
    attr.GetAlignment(&hAlign, &vAlign);
    wxRect inner = rect;
    // The cut uses this one-pixel-inset width, the area the text is drawn in.
    inner.Inflate(-1);
    grid.DrawTextRectangle(dc, VisibleCellText(grid.GetCellValue(row, col), inner.width), inner,
                           hAlign, vAlign);
}
