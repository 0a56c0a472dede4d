// The main window's side of the About window.
#include "mainwindow/VelmoraMain.h"
#include "windows/AboutAppFrame.h"

void VelmoraFrame::OnBitmapButton1Click1(wxCommandEvent&)
{
    OpenOrFocus(ABOUT_WINDOW_ID, [this]() -> wxWindow* {
        aboutFrame = new AboutAppFrame(this, ABOUT_WINDOW_ID);
        return aboutFrame;
    });
}
