/*
 * Draws each grid cell as one clipped line. Draw paints the background, reduces the cell's value
 * to its first line with CellLine, and calls FitLine only when the cached LineWidth says the line
 * overflows. TakeFont must run before LineWidth, because it resets the width cache and the
 * equal-digit flag whenever the font changes. Free helpers trim stored descriptions, set a cell's
 * text with a one-cell repaint, and pick readable selection colours.
 */
#include "mainwindow/TaskCellRenderer.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "windows/Colours.h"

namespace
{
// Pixels kept clear on each side of the text, so the room and the best size each count it twice.
const int kTextMargin = 2;
}  // namespace

wxString FitLine(wxDC& dc, const wxString& line, int room)
{
    if (line.empty() || dc.GetTextExtent(line).x <= room)
        return line;
    const wxString ellipsis(wxUniChar(0x2026));
    const wxString body = line.EndsWith(ellipsis) ? line.Left(line.length() - 1) : line;
    const int ellipsisWidth = dc.GetTextExtent(ellipsis).x;
    // The widths of all the line's starts in one call give where to cut; a
    // measure of the whole result then allows for what the font does
    // between letters.
    wxArrayInt widths;
    size_t n = 0;
    // widths[i] is the width of the first i+1 characters. With room 50, ellipsis 8 and widths
    // {10,20,30,45}, n stops at 3, because 45+8 exceeds 50.
    if (dc.GetPartialTextExtents(body, widths))
        while (n < widths.size() && widths[n] + ellipsisWidth <= room)
            ++n;
    auto fits = [&](size_t count) { return dc.GetTextExtent(body.Left(count) + ellipsis).x <= room; };
    // The estimate is corrected both ways against whole measures. If the partial extents fail, n
    // starts at 0 and only the upward loop finds the cut.
    while (n > 0 && !fits(n))
        --n;
    while (n < body.length() && fits(n + 1))
        ++n;
    // When not even one character fits, n is 0 and only the ellipsis is returned.
    return body.Left(n) + ellipsis;
}

wxString CellLine(const wxString& value)
{
    // Only the start of the text is looked at: a huge description costs no
    // more than a short one.
    size_t end = 0;
    const size_t limit = std::min(value.length(), kMaxCellChars);
    wxString::const_iterator it = value.begin();
    for (; end < limit; ++end, ++it) {
        const wxUniChar c = *it;
        // A "\r\n" pair is cut at its '\r'.
        if (c == '\n' || c == '\r')
            return value.substr(0, end) + wxString(wxUniChar(0x2026));
    }
    // When there is no break in the scanned part, a short value comes back whole. A longer one is
    // cut to kMaxCellChars characters without an ellipsis, and FitLine adds one only if the cut
    // line overflows.
    return end == value.length() ? value : value.substr(0, end);
}

wxString DescriptionCellText(const wxString& description)
{
    return description.length() <= kMaxCellChars + 1 ? description
                                                      : description.substr(0, kMaxCellChars + 1);
}

void SetCellText(wxGrid* grid, int row, int col, const wxString& text)
{
    grid->GetTable()->SetValue(row, col, text);
    // Inside a batch no repaint is queued here; the grid redraws when the batch ends.
    if (grid->GetBatchCount() == 0)
        grid->RefreshBlock(row, col, row, col);
}

void SelectedCellColours(const wxGrid& grid, wxColour& back, wxColour& fore)
{
    back = grid.GetSelectionBackground();
    fore = grid.GetSelectionForeground();
    // Below 4.5:1, the text turns to whichever of black or white contrasts more with the
    // background, with ties going to black.
    if (ContrastRatio(back, fore) < 4.5)
        fore = ContrastRatio(back, *wxBLACK) >= ContrastRatio(back, *wxWHITE) ? *wxBLACK : *wxWHITE;
}

void TaskCellRenderer::TakeFont(wxDC& dc, const wxFont& font)
{
    // height_ of 0 means no font has been taken yet, so the first call always measures.
    if (height_ != 0 && font == font_)
        return;
    font_ = font;
    height_ = dc.GetCharHeight();
    widths_.clear();
    // Ten copies of each digit are compared with ten zeros; any mismatch leaves the flag false,
    // and LineWidth then caches by the exact text.
    const int zeros = dc.GetTextExtent(wxString('0', 10)).x;
    digitsOfOneWidth_ = true;
    for (char d = '1'; d <= '9' && digitsOfOneWidth_; ++d)
        digitsOfOneWidth_ = dc.GetTextExtent(wxString(d, 10)).x == zeros;
}

int TaskCellRenderer::LineWidth(wxDC& dc, const wxString& line)
{
    wxString shape = line;
    // With equal digits, "12:34" and "98:76" share the key "00:00", while the measure itself is
    // taken on the real line.
    if (digitsOfOneWidth_)
        for (wxString::iterator it = shape.begin(); it != shape.end(); ++it)
            if (*it >= '1' && *it <= '9')
                *it = '0';
    const auto known = widths_.find(shape);
    if (known != widths_.end())
        return known->second;
    // Enough for every cell of a long list; past it the widths are measured
    // afresh.
    if (widths_.size() >= 1000)
        widths_.clear();
    const int width = dc.GetTextExtent(line).x;
    widths_.emplace(shape, width);
    return width;
}

void TaskCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                            int row, int col, bool isSelected)
{
    wxColour back, fore;
    // A disabled grid never shows the selection colours, only gray text.
    if (isSelected && grid.IsEnabled())
        SelectedCellColours(grid, back, fore);
    else {
        back = attr.GetBackgroundColour();
        fore = grid.IsEnabled() ? attr.GetTextColour()
                                : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(rect);

    const wxString line = CellLine(grid.GetTable()->GetValue(row, col));
    if (line.empty())
        return;
    const wxFont font = attr.GetFont();
    dc.SetFont(font);
    TakeFont(dc, font);
    const int room = rect.width - 2 * kTextMargin;
    const wxString text = LineWidth(dc, line) <= room ? line : FitLine(dc, line, room);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(fore);
    wxDCClipper clip(dc, rect);
    // Vertically centred: a 25-pixel cell with a 15-pixel line draws at rect.y+5.
    dc.DrawText(text, rect.x + kTextMargin, rect.y + (rect.height - height_) / 2);
}

wxSize TaskCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    dc.SetFont(attr.GetFont());
    wxSize size = dc.GetTextExtent(CellLine(grid.GetTable()->GetValue(row, col)));
    size.x += 2 * kTextMargin;
    return size;
}
