// How deep the HTML view would nest a page, and whether it can be given it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mainwindow/TextTable.h"
#include "model/global.h"
#include "windows/HtmlNesting.h"

namespace
{
// Returns piece repeated n times; an n of zero or less gives an empty string.
std::string Times(const std::string& piece, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i)
        all += piece;
    return all;
}

// Wraps inner in html and body elements. These add two levels to every depth expected below, so
// Body("<b>x") measures 3.
std::string Body(const std::string& inner)
{
    return "<html><body>" + inner + "</body></html>";
}
}  // namespace

// Each case gives a page and the depth, list depth and unclear flag that MeasureHtmlPage must
// report for it.
TEST(HtmlPageLoad, ElementsThatHoldOthers)
{
    const struct {
        const char* what;
        std::string page;
        // Counts open elements nested inside one another, the html and body elements included. For
        // example, 50 unclosed "<b>x" make 50 + 2 = 52.
        int depth;
        // Counts nested lists only. Four "<ul><li>" give 4 here, while depth is 2 + 4 × 2 = 10.
        int listDepth;
        // Expected true in the cases whose names say a tag, comment or script end can be read two
        // ways.
        bool unclear;
    } cases[] = {
        {"closed elements", Body("<p>a <b>b <i>c</i></b></p>"), 5, 0, false},
        {"text only", "plain", 0, 0, false},
        {"unclosed text element holds the rest", Body(Times("<b>x", 50)), 52, 0, false},
        {"unclosed paragraph, item, break, picture, rule hold nothing",
         Body(Times("<p>a<li>b<br>c<br/><img src=x><hr>", 50)), 3, 0, false},
        {"self-closing syntax still holds the rest", Body(Times("<b/>x", 50)), 52, 0, false},
        {"a break paired with a closing tag holds up to it", Body(Times("<br>", 50) + Times("</br>", 50)), 52, 0,
         false},
        // An element ends no later than the one holding it.
        {"closing tags pair by name, across other elements", Body("<b><i></b><u>x</u></i>"), 4, 0, false},
        {"unclosed cells end with their table",
         Body(Times("<table><tr><td>a<td>b<tr><td>c</table>", 40)), 8, 0, false},
        {"names in any case", Body("<B><i>x</I></b>"), 4, 0, false},
        {"tags in a comment are not tags", Body("<!-- " + Times("<b>", 50) + " -->x"), 2, 0, false},
        {"a comment may end with blanks before its '>'", Body("<!-- <b> -- \n>" + Times("<b>", 3)), 5, 0,
         false},
        {"a comment without an end hides nothing", Body("<!-- " + Times("<b>", 50)), 52, 0, false},
        {"lists inside lists", Body(Times("<ul><li>", 4) + "x" + Times("</li></ul>", 4)), 10, 4, false},
        {"ordered lists too, and unclosed", Body(Times("<ol><li>", 3)), 6, 3, false},
        {"a tag without its '>' is no tag", Body("<b>x") + "<i", 3, 0, false},
        {"quoted attribute values", Body("<a href=\"x\" title='y z'>q</a>"), 3, 0, false},
        {"a '>' in a quoted value reads two ways", Body("<b title=\"x>y<!--\">" + Times("<b>z", 5) + " -->"), 3, 0,
         true},
        {"style sheet and script texts are passed over",
         "<html><head><style>p < b { }</style><script>if (a<b) x();</script></head><body>x</body></html>", 3, 0,
         false},
        {"a script whose end is read otherwise than its text",
         Body("<script>" + Times("<b>z", 5) + "</ script>"), 3, 0, true},
        {"a closing tag inside a script closes nothing", Body(Times("<b><script></b></script>", 20)), 23, 0, false},
        {"preformatted text", Body("<pre>a\n<b>b</b>\nc</pre>"), 4, 0, false},
        {"preformatted text with a comment", Body("<pre>a\n<!-- c -->\n</pre>"), 3, 0, true},
        {"preformatted text with a closing break", Body("<pre>" + Times("\n", 5) + Times("</br>", 5) + "</pre>"), 3,
         0, true},
        {"preformatted text with a script", Body("<pre><script>x</script></pre>"), 4, 0, true},
        {"a comment after the preformatted text", Body("<pre>a\nb</pre><!-- c -->"), 3, 0, false},
    };
    for (const auto& c : cases) {
        // Names the failing case in gtest output, since all cases share one loop.
        SCOPED_TRACE(c.what);
        // Decodes the page as UTF-8, so bytes beyond ASCII become single characters before
        // measuring.
        const HtmlPageLoad load = MeasureHtmlPage(wxString::FromUTF8(c.page));
        EXPECT_EQ(load.depth, c.depth);
        EXPECT_EQ(load.listDepth, c.listDepth);
        EXPECT_EQ(load.unclear, c.unclear);
    }
}

TEST(HtmlPageLoad, StepsOfPairingClosingTags)
{
    // Each closing tag looks back from itself to the tag it closes, or over
    // every tag before it when it closes nothing.
    EXPECT_EQ(MeasureHtmlPage("<b></b>").closingSteps, 2u);
    // Each closing tag counts itself and every tag back to its match: </i> and </u> take 2 each,
    // and </b> takes 6 (</b>, </u>, <u>, </i>, <i>, <b>).
    EXPECT_EQ(MeasureHtmlPage("<b><i></i><u></u></b>").closingSteps, 2u + 2u + 6u);
    // The first </i> matches nothing, so it counts itself and both <br> tags, giving 3. The second
    // also passes the first </i>, giving 4.
    EXPECT_EQ(MeasureHtmlPage("<br><br></i></i>").closingSteps, 3u + 4u);
    const std::string flood = Times("<br>", 10000) + Times("</i>", 10000);
    // The k-th unmatched closer counts 10000 + k tags, so the total is about 10000 × 15000, or 150
    // million.
    EXPECT_GT(MeasureHtmlPage(flood).closingSteps, 100000000u);
}

// scanSteps adds, for each opener without an end, the characters from its '<' to the end of the
// page. For example, "<!--a<!--b" gives 10 + 5.
TEST(HtmlPageLoad, CharactersReadForEndsThatAreNotThere)
{
    // A comment, a script or a style sheet without its end has the view read
    // the rest of the page from its '<' looking for one, every time.
    const struct {
        std::string page;
        uint64_t steps;
    } cases[] = {
        {"<b>x</b><!-- y -->", 0},
        {"<b>x</b><!--abc", 7},
        {"<!-- x --><!-- y", 6},
        {"<!--a<!--b", 10 + 5},
        {"<script>abc", 11},
        {"<style>a</style><script>x", 9},
        {"<script>a</style><style>", 24 + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(MeasureHtmlPage(wxString::FromUTF8(c.page)).scanSteps, c.steps);
    }
    // 2^18 four-character openers make the sum about 4 × (2^18)² / 2 = 2^37, roughly 137 billion.
    EXPECT_GT(MeasureHtmlPage(Times("<!--", 1 << 18)).scanSteps, 100000000000u);
    // 2^17 eight-character openers give about 2^36, roughly 69 billion.
    EXPECT_GT(MeasureHtmlPage(Times("<script>", 1 << 17)).scanSteps, 50000000000u);
}

TEST(HtmlPageLoad, WhatTheViewIsGiven)
{
    // Must run before the cases array is built, because the last three cases read langmatrix when
    // the array is initialised.
    FillTextTable();
    // The depth and list cases come in pairs: the first reaches exactly kMaxHtmlDepth or
    // kMaxHtmlListDepth, counting html and body, and the second goes one past it. A single
    // unclosed comment is expected to fit, but floods of unclosed openers, unmatched closers, or
    // an ambiguous reading are expected to fail.
    const struct {
        const char* what;
        std::string page;
        bool fits;
    } cases[] = {
        {"a page of the usual kind",
         "<!DOCTYPE html><html><head><title>News</title><style>body { color: red }</style></head><body>"
         "<h1>Version 2</h1><p>What is new:<ul><li>one<li>two<ul><li>two and a half</ul></ul>"
         "<table><tr><td>a<td>b<tr><td>c</table><pre>line\nline</pre><!-- end --></body></html>",
         true},
        {"as deep as may be", Body(Times("<b>x", kMaxHtmlDepth - 2)), true},
        {"one deeper", Body(Times("<b>x", kMaxHtmlDepth - 1)), false},
        {"lists as deep as may be", Body(Times("<ul><li>", kMaxHtmlListDepth)), true},
        {"lists one deeper", Body(Times("<ul><li>", kMaxHtmlListDepth + 1)), false},
        {"thousands of closing tags closing nothing", Body(Times("<br>", 10000) + Times("</i>", 10000)), false},
        {"a page read two ways", Body("<i title='>'>x</i>"), false},
        {"a comment without an end", Body("x<!-- y"), true},
        {"a page of comments without an end", Times("<!--", 1 << 18), false},
        {"a page of scripts without an end", Times("<script>", 1 << 17), false},
        {"a page of style sheets without an end", Times("<style>", 1 << 17), false},
        {"the short notice", Narrow(langmatrix[191][0]), true},
        {"the About page in English",
         Narrow(langmatrix[181][0] + langmatrix[182][0] + langmatrix[183][0] + langmatrix[184][0]), true},
        {"the About page in Romanian",
         Narrow(langmatrix[181][1] + langmatrix[182][1] + langmatrix[183][1] + langmatrix[184][1]), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the yes-or-no answer is checked here; the measured values behind it are checked by
        // the tests above.
        EXPECT_EQ(HtmlPageFitsTheView(wxString::FromUTF8(c.page)), c.fits);
    }
}
