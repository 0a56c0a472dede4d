// Texts made small enough for their places, and given their own size back
// once they fit again.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "windows/Fitting.h"
#include "resources/Fonts.h"
#include "support/GuiSupport.h"

namespace
{
class Fitting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "fitting", wxDefaultPosition, wxSize(400, 200));
        frame->Show();
        Pump(50);
    }
    void TearDown() override
    {
        frame->Destroy();
        Pump(50);
    }

    wxFrame* frame = nullptr;
};
}  // namespace

TEST_F(Fitting, AButtonTextShrinksToItsPlaceAndGrowsBackWhenItFitsAgain)
{
    auto* button = new wxButton(frame, wxID_ANY, "OK", wxPoint(10, 10), wxSize(90, -1));
    Pump(50);
    const wxFont design = button->GetFont();

    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), design.GetFractionalPointSize())
        << "a text that fits keeps its size";
    EXPECT_EQ(button->GetFont().GetFaceName(), design.GetFaceName());

    button->SetLabel("A caption far too long for ninety pixels");
    FitControlsToPlaces({button});
    const double shrunk = button->GetFont().GetFractionalPointSize();
    EXPECT_LT(shrunk, design.GetFractionalPointSize());
    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), shrunk) << "fitted again, the same size";

    button->SetLabel("OK");
    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), design.GetFractionalPointSize())
        << "the design size is back once the text fits";
}

TEST_F(Fitting, ALabelThatFitsKeepsTheFontItWasGiven)
{
    const wxFont given = UiFont(11, wxFONTWEIGHT_BOLD);
    auto* label = new wxStaticText(frame, wxID_ANY, "D", wxPoint(10, 60), wxSize(60, 30), wxST_NO_AUTORESIZE);
    label->SetFont(given);
    FitControlsToPlaces({label});
    EXPECT_EQ(label->GetFont().GetFractionalPointSize(), 11);
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(label->GetFont().GetFaceName(), given.GetFaceName());

    label->SetLabel("Far too long for sixty pixels");
    FitControlsToPlaces({label});
    EXPECT_LT(label->GetFont().GetFractionalPointSize(), 11);
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << "only the size changes";

    label->SetLabel("M");
    FitControlsToPlaces({label});
    EXPECT_EQ(label->GetFont().GetFractionalPointSize(), 11);
}

TEST_F(Fitting, GroupCaptionsSideBySideShrinkTogetherAndGrowBackTogether)
{
    auto* panel = new wxPanel(frame);
    auto* left = new wxStaticBox(panel, wxID_ANY, "Short", wxPoint(10, 10), wxSize(120, 80));
    auto* right = new wxStaticBox(panel, wxID_ANY, "Short", wxPoint(140, 10), wxSize(120, 80));
    Pump(50);
    const double design = right->GetFont().GetFractionalPointSize();

    left->SetLabel("A caption far too long for a box of 120 pixels");
    FitControlsToPlaces(frame);
    EXPECT_LT(left->GetFont().GetFractionalPointSize(), design);
    EXPECT_EQ(right->GetFont().GetFractionalPointSize(), left->GetFont().GetFractionalPointSize())
        << "captions on one line in one size";

    left->SetLabel("Short");
    FitControlsToPlaces(frame);
    EXPECT_EQ(left->GetFont().GetFractionalPointSize(), design);
    EXPECT_EQ(right->GetFont().GetFractionalPointSize(), design) << "the neighbour's caption fits again";
}
