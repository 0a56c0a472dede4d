// The About window and the About button.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>

#include "mainwindow/VelmoraMain.h"
#include "support/GuiSupport.h"
#include "windows/AboutAppFrame.h"

// Fixture for the About window: it presses the main window's About button by sending the button's
// command event, and finds About windows by their type among the open windows.
class AboutWindow : public FrameTest
{
protected:
    void TearDown() override
    {
        // Any About window a test left open is destroyed before the base teardown, so none is left
        // over for the next test.
        for (wxWindow* w : OpenWindows<AboutAppFrame>())
            w->Destroy();
        FrameTest::TearDown();
    }
    void PressAbout()
    {
        wxCommandEvent ev(wxEVT_BUTTON, VelmoraFrame::ID_BITMAPBUTTON1);
        // The event goes straight to the frame's own handler, as a click on the button would send
        // it, with no mouse involved.
        frame->GetEventHandler()->ProcessEvent(ev);
    }
    AboutAppFrame* Open()
    {
        auto open = OpenWindows<AboutAppFrame>();
        // Exactly one About window must be open; with none it returns null, which callers assert
        // on before use.
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.back();
    }
    // The plain text of `html` as an HTML view lays it out.
    wxString TextOf(const wxString& html)
    {
        // A throwaway view on the main window lays out the same HTML, so the page is compared as
        // shown text rather than as markup.
        wxHtmlWindow view(frame);
        view.SetPage(html);
        return view.ToText();
    }
};

TEST_F(AboutWindow, ShowsTheAboutPageInTheCurrentLanguage)
{
    const struct {
        int language;
        const char* title;
        const char* pageTitle;
    } cases[] = {{0, "About Velmora", "About"}, {1, "Despre Velmora", "Despre"}};
    MakeFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language set before each press decides what the newly built window shows.
        lid = c.language;
        PressAbout();
        AboutAppFrame* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
        EXPECT_EQ(w->GetTitle(), c.title);
        EXPECT_EQ(w->HtmlWindow1->GetOpenedPageTitle(), c.pageTitle);
        // The expected page is the four langmatrix rows 181 to 184 joined, in the case's language.
        const wxString page = langmatrix[181][c.language] + langmatrix[182][c.language] +
                              langmatrix[183][c.language] + langmatrix[184][c.language];
        EXPECT_EQ(w->HtmlWindow1->ToText(), TextOf(page));
        EXPECT_TRUE(w->HtmlWindow1->ToText().Contains(langmatrix[0][0]));
        // The window is destroyed and its going waited for, so that Open in the next case finds
        // only the new one.
        w->Destroy();
        WaitUntil([] { return OpenWindows<AboutAppFrame>().empty(); }, 2000);
    }
}

TEST_F(AboutWindow, FrameAndLayout)
{
    MakeFrame();
    PressAbout();
    AboutAppFrame* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(WaitUntil([w] { return w->IsShownOnScreen(); }, 3000));
    Pump(100);
    EXPECT_EQ(w->GetId(), ABOUT_WINDOW_ID);
    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_EQ(aboutFrame, w);
    EXPECT_EQ(w->GetClientSize(), wxSize(400, 272));
    ExpectSecondaryFrame(w);
    // The page fills the whole window.
    EXPECT_EQ(w->HtmlWindow1->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(w->HtmlWindow1->GetSize(), wxSize(400, 272));
    // The page is longer than the view: it scrolls.
    int x = 0, y = 0;
    w->HtmlWindow1->GetVirtualSize(&x, &y);
    EXPECT_GT(y, w->HtmlWindow1->GetClientSize().y);
    // Centred vertically on the main window.
    const wxRect main = frame->GetScreenRect();
    const wxRect about = w->GetScreenRect();
    // Vertical centres must lie within 30 pixels of each other.
    EXPECT_NEAR(about.y + about.height / 2, main.y + main.height / 2, 30);
}

TEST_F(AboutWindow, SecondPressFocusesTheOpenWindowWhichKeepsItsLanguage)
{
    MakeFrame();
    PressAbout();
    AboutAppFrame* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(WaitUntil([first] { return first->IsShownOnScreen(); }, 3000));
    // The main window is made active first, so the second press can be seen to bring the About
    // window back to the front.
    frame->SetFocus();
    EXPECT_TRUE(WaitUntil([&] { return frame->IsActive(); }, 2000));

    // The language changes while the first window stays open; its unchanged English title shows it
    // is reused, not rebuilt.
    lid = 1;
    PressAbout();
    EXPECT_EQ(Open(), first);
    EXPECT_EQ(aboutFrame, first);
    EXPECT_EQ(first->GetTitle(), "About Velmora");
    EXPECT_TRUE(WaitUntil([first] { return first->IsActive(); }, 2000));

    // Closed, the next press builds a new one in the language now current.
    first->Close();
    // Without this wait, the next press could still find the closed window listed.
    ASSERT_TRUE(WaitUntil([] { return OpenWindows<AboutAppFrame>().empty(); }, 2000));
    PressAbout();
    AboutAppFrame* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(aboutFrame, second);
    EXPECT_EQ(second->GetTitle(), "Despre Velmora");
}
