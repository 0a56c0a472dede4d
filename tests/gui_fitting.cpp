// Texts made small enough for their places, and given their own size back
// once they fit again.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include "resources/Fonts.h"
#include "support/GuiSupport.h"
#include "windows/Fitting.h"

namespace
{
// Each test gets a fresh 400 x 200 frame with one panel on it; tests put their controls on that
// panel, so the panel and everything on it go away with the frame in TearDown.
class Fitting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the program does before its first window.
        AddControlStyles();
        frame = new wxFrame(nullptr, wxID_ANY, "fitting", wxDefaultPosition, wxSize(400, 200));
        // The controls' parent: a frame's only child would be stretched over
        // the whole frame.
        panel = new wxPanel(frame);
        frame->Show();
        Pump(50);
    }
    void TearDown() override
    {
        // Destroy is the wx way to close a top-level window; its children are destroyed with it,
        // so no test deletes its own controls.
        frame->Destroy();
        Pump(50);
    }

    // Owned by the wx window tree, not by the fixture.
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

// Whether the text of the button's label shows whole once laid out: the
// label got at least the width and height its text asks for.
bool ShowsWhole(wxButton* button)
{
    Pump(50);
    // A text-only GtkButton is a GtkBin whose child is the GtkLabel; any other child means the
    // text cannot be measured here, so it counts as not whole.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(button->GetHandle()));
    if (!GTK_IS_LABEL(label))
        return false;
    GtkRequisition asked;
    // The minimum size is not asked for; only the natural size is compared with what the label was
    // given.
    gtk_widget_get_preferred_size(label, nullptr, &asked);
    return gtk_widget_get_allocated_width(label) >= asked.width &&
           gtk_widget_get_allocated_height(label) >= asked.height;
}

wxFont Larger(wxFont font)
{
    font.SetFractionalPointSize(font.GetFractionalPointSize() + 0.25);
    return font;
}
}  // namespace

TEST_F(Fitting, AButtonTextShrinksToItsPlaceAndGrowsBackWhenItFitsAgain)
{
    // Fixed 90-pixel width; a height of -1 leaves the height to wx.
    auto* button = new wxButton(panel, wxID_ANY, "OK", wxPoint(10, 10), wxSize(90, -1));
    Pump(50);
    // Taken before any fitting, as the reference every later size is checked against.
    const wxFont design = button->GetFont();

    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), design.GetFractionalPointSize())
        << "a text that fits keeps its size";
    EXPECT_EQ(button->GetFont().GetFaceName(), design.GetFaceName());

    button->SetLabel("Rather too wide");
    FitControlsToPlaces({button});
    const double shrunk = button->GetFont().GetFractionalPointSize();
    EXPECT_LT(shrunk, design.GetFractionalPointSize());
    EXPECT_GT(shrunk, 5) << "a text that can fit is not made the smallest";
    // Fitting an already fitted control must not shrink it a second step.
    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), shrunk) << "fitted again, the same size";
    EXPECT_TRUE(ShowsWhole(button)) << "the shrunk text fits its place";

    button->SetLabel("OK");
    FitControlsToPlaces({button});
    EXPECT_EQ(button->GetFont().GetFractionalPointSize(), design.GetFractionalPointSize())
        << "the design size is back once the text fits";
}

TEST_F(Fitting, ALabelThatFitsKeepsTheFontItWasGiven)
{
    const wxFont given = UiFont(11, wxFONTWEIGHT_BOLD);
    // wxST_NO_AUTORESIZE keeps the label at 60 x 30 when its text changes, so a longer text has to
    // be shrunk instead of widening the label.
    auto* label = new wxStaticText(panel, wxID_ANY, "D", wxPoint(10, 60), wxSize(60, 30), wxST_NO_AUTORESIZE);
    label->SetFont(given);
    FitControlsToPlaces({label});
    EXPECT_EQ(label->GetFont().GetFractionalPointSize(), 11);
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(label->GetFont().GetFaceName(), given.GetFaceName());

    label->SetLabel("Far too long");
    FitControlsToPlaces({label});
    EXPECT_LT(label->GetFont().GetFractionalPointSize(), 11);
    // As large as fits: the text fits its 60 x 30 pixels, and would not in
    // the next size up.
    const wxSize fitted = TextSize(label, label->GetLabel(), label->GetFont());
    EXPECT_LE(fitted.x, 60);
    EXPECT_LE(fitted.y, 30);
    // Only the width is checked one step up, since this text runs out of room sideways first.
    EXPECT_GT(TextSize(label, label->GetLabel(), Larger(label->GetFont())).x, 60);
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << "only the size changes";

    // A one-letter label fits at 11 points again, so the given size must come back.
    label->SetLabel("M");
    FitControlsToPlaces({label});
    EXPECT_EQ(label->GetFont().GetFractionalPointSize(), 11);
}

TEST_F(Fitting, GroupCaptionsSideBySideShrinkTogetherAndGrowBackTogether)
{
    auto* left = new wxStaticBox(panel, wxID_ANY, "Short", wxPoint(10, 10), wxSize(120, 80));
    auto* right = new wxStaticBox(panel, wxID_ANY, "Short", wxPoint(140, 10), wxSize(120, 80));
    Pump(50);
    // Read from the right box, whose label never changes, so the reference is not taken from the
    // box that will shrink.
    const double design = right->GetFont().GetFractionalPointSize();

    left->SetLabel("A caption too long here");
    // Given the frame, the whole window tree is fitted, so the untouched right box is considered
    // too.
    FitControlsToPlaces(frame);
    EXPECT_LT(left->GetFont().GetFractionalPointSize(), design);
    EXPECT_EQ(right->GetFont().GetFractionalPointSize(), left->GetFont().GetFractionalPointSize())
        << "captions on one line in one size";
    // Checked against the whole box width, which is a looser bound than the space the caption
    // actually has.
    EXPECT_LE(TextSize(left, left->GetLabel(), left->GetFont()).x, left->GetSize().x)
        << "the long caption fits its box";

    left->SetLabel("Short");
    FitControlsToPlaces(frame);
    EXPECT_EQ(left->GetFont().GetFractionalPointSize(), design);
    EXPECT_EQ(right->GetFont().GetFractionalPointSize(), design) << "the neighbour's caption fits again";
}

// top and below share x = 10, so they form a column; beside shares y = 10 with top, so it is in
// the same row; caption sits at x = 10 under the column; apart, at (150, 130), shares neither
// line, so it keeps the design size.
TEST_F(Fitting, NeighboursInAColumnOrARowShareTheSizeOfTheOneThatHadToShrink)
{
    // A caption made smaller stood beside its neighbour's in the design size:
    // "Hibernate" beside "Restart", "Repeat media" above "Render time (s)".
    auto* top = new wxCheckBox(panel, wxID_ANY, "Open", wxPoint(10, 10), wxSize(120, 20));
    auto* below = new wxCheckBox(panel, wxID_ANY, "Open", wxPoint(10, 40), wxSize(200, 20));
    auto* beside = new wxRadioButton(panel, wxID_ANY, "Restart", wxPoint(250, 10), wxSize(120, 20),
                                     wxRB_GROUP);
    auto* apart = new wxCheckBox(panel, wxID_ANY, "Apart", wxPoint(150, 130), wxSize(120, 20));
    // A label that sizes itself to its text, under the column.
    auto* caption = new wxStaticText(panel, wxID_ANY, "Render time (s)", wxPoint(10, 70));
    Pump(50);
    const double design = top->GetFont().GetFractionalPointSize();

    top->SetLabel("Open with its program");
    FitControlsToPlaces(frame);
    const double shrunk = top->GetFont().GetFractionalPointSize();
    EXPECT_LT(shrunk, design);
    EXPECT_EQ(below->GetFont().GetFractionalPointSize(), shrunk) << "the same column";
    EXPECT_EQ(beside->GetFont().GetFractionalPointSize(), shrunk) << "the same row";
    EXPECT_EQ(caption->GetFont().GetFractionalPointSize(), shrunk) << "a label of the column";
    EXPECT_EQ(apart->GetFont().GetFractionalPointSize(), design) << "no neighbour";

    top->SetLabel("Open");
    FitControlsToPlaces(frame);
    // Streaming the label names the control whose size did not come back.
    for (wxWindow* w : std::initializer_list<wxWindow*>{top, below, beside, caption})
        EXPECT_EQ(w->GetFont().GetFractionalPointSize(), design) << w->GetLabel();
}
