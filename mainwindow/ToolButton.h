#ifndef VELMORA_MAINWINDOW_TOOLBUTTON_H
#define VELMORA_MAINWINDOW_TOOLBUTTON_H

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/gdicmn.h>

// A tool button of the main window: `size` (40 x 40) showing `picture`
// (32 x 32) whole. The toolkit's buttons keep room around their content for a
// text; these keep a small padding instead, and where a theme still leaves
// less room than the picture needs, the button shows the picture scaled down
// to the room it has rather than cut at its sides. On a dark theme's buttons
// the picture's dark colours are lightened, so that its shapes stand out.
// Its padding comes by class from the controls' style (AddControlStyles).
wxBitmapButton* MakeToolButton(wxWindow* parent, long id, const wxBitmap& picture, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name);

#endif
