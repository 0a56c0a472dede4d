#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"

class MainWindowLayout : public FrameTest
{
};

TEST_F(MainWindowLayout, ClientAreaAndControlPlaces)
{
    MakeFrame();
    EXPECT_EQ(frame->GetClientSize(), wxSize(1020, 350));
    EXPECT_EQ(frame->GetTitle(), "Velmora");
    EXPECT_EQ(frame->Grid1->GetPosition(), wxPoint(400, 24));
    EXPECT_EQ(frame->Grid1->GetSize(), wxSize(616, 272));
}
