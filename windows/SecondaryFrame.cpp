/*
 * Sets up the look shared by the program's small fixed-size windows and makes two GTK adjustments
 * to them. One grows a frame so its lowest control keeps a margin below it; the other turns off
 * GTK 3's overlay scroll bars. CreateSecondaryFrame has to run first, because it creates the
 * native frame that the others resize.
 */
#include "windows/SecondaryFrame.h"

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#include "resources/Fonts.h"
#include "resources/Resources.h"
#include "windows/Colours.h"

void CreateSecondaryFrame(wxFrame* frame, wxWindow* parent, wxWindowID id, const wxSize& client,
                          const wxString& name)
{
    frame->Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX, name);
    frame->SetClientSize(client);
    UseThemeBackground(frame);
    frame->SetIcon(LoadResourceIcon("logo"));
    // Controls take the classic dialog font's metrics the layouts were made for.
    frame->SetFont(UiFont(9));
}

void KeepMarginBelow(wxFrame* frame, wxWindow* lowest)
{
    const int margin = 8;
    // GetBottom is the last row inside the rectangle, so adding one gives the first row below it.
    // For example, a control at y 152 with height 25 gives 177, and a client height of 185 with
    // the margin. The height only grows and the width stays as it is.
    const int bottom = lowest->GetRect().GetBottom() + 1;
    if (bottom + margin > frame->GetClientSize().y)
        frame->SetClientSize(frame->GetClientSize().x, bottom + margin);
}

void KeepScrollBarsShown(wxWindow* scrolled)
{
#ifdef __WXGTK3__
    // The window's widget is the GTK scrolled window around its content.
    GObject* widget = G_OBJECT(scrolled->GetHandle());
    // The property is looked up first because g_object_set warns about a property the class lacks.
    if (widget && g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "overlay-scrolling"))
        g_object_set(widget, "overlay-scrolling", FALSE, nullptr);
#else
    (void)scrolled;
#endif
}
