// The notice page as the HTML view gets it: what of a page is kept, what is
// left out, and where the caps cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "windows/NoticePage.h"

namespace
{
std::string Rebuilt(const std::string& page)
{
    return RebuildNoticePage(wxString::FromUTF8(page)).utf8_string();
}

std::string Times(const std::string& piece, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i)
        all += piece;
    return all;
}
}  // namespace

TEST(NoticePage, KeepsWhatANoticeShowsAndNothingElse)
{
    const struct {
        const char* page;
        const char* rebuilt;
    } cases[] = {
        {"<html><head><title>T</title><meta charset=utf-8><style>p{}</style><script>x()</script></head>"
         "<body><p>Hi</p></body></html>",
         "<p>Hi</p>"},
        {"<html><body><h1 align=CENTER onclick=x>A</h1><p align=middle>b</p></body></html>",
         "<h1 align=\"center\">A</h1><p>b</p>"},
        {"<html><body>a<!-- note --><b>b</b><i>i</i><u>u</u><strong>s</strong><em>e</em>"
         "<br><hr></body></html>",
         "a<b>b</b><i>i</i><u>u</u><strong>s</strong><em>e</em><br><hr>"},
        {"<html><body><font color=RED size=+9 face=Arial>f</font><font color=#AbC size=0>g</font>"
         "<font color=\"javascript:x\" size=\"1e9\">h</font></body></html>",
         "<font color=\"red\" size=\"+4\">f</font><font color=\"#aabbcc\" size=\"1\">g</font><font>h</font>"},
        {"<html><body><a href=\" https://x.example/?a=1&amp;b=&quot;2&quot; \" target=_blank>l</a>"
         "<a name=top>t</a></body></html>",
         "<a href=\"https://x.example/?a=1&amp;b=&quot;2&quot;\">l</a>t"},
        {"<html><body bgcolor=#fff text=navy background=x.png><ul><li>a<li>b</ul>"
         "<ol><li>c</ol><dl><dt>d<dd>e</dl></body></html>",
         "<body bgcolor=\"#ffffff\" text=\"navy\"><ul><li>a</li><li>b</li></ul><ol><li>c</li></ol>"
         "<dl><dt>d</dt><dd>e</dd></dl></body>"},
        // List items outside their lists are their text.
        {"<html><body><div><li>a</li><li>b</li></div><dt>c</body></html>", "<div>a b </div>c "},
        // Tables and sections are lines; cells their text.
        {"<html><body><table border=1><tr><td>a</td><th>b</th></tr><tr><td>c</td></tr></table>"
         "<section>s</section></body></html>",
         "<div><div>a b </div><div>c </div></div><div>s</div>"},
        // Forms, frames, pictures and the like go with all they hold.
        {"<html><body>a<form>f<input value=v><select><option>o</select><textarea>t</textarea></form>"
         "<iframe src=x>i</iframe><img src=x alt=pic><svg><text>s</text></svg><object>o</object>"
         "<noscript>n</noscript>b</body></html>",
         "ab"},
        // Unknown elements keep their text.
        {"<html><body><span class=x>a</span><blink>b</blink><marquee>c</marquee></body></html>", "abc"},
        // Blanks made one, except in PRE; text made markup again.
        {"<html><body><p>  a \n\t b  </p><pre> x\n  y </pre>&lt;b&gt; &amp; &quot;</body></html>",
         "<p>a b </p><pre> x\n  y </pre>&lt;b&gt; &amp; &quot;"},
        // Characters that are none never reach the view.
        {"<html><body>FOO&#x110000;ZOO&#xD800;&#1;&#x85;&#xFFFE;&#xFDD0;\x01\x7f.</body></html>", "FOOZOO."},
        {"<html><body>caf\xc3\xa9 &#x2713;&#x10FFFD;&nbsp;</body></html>",
         "caf\xc3\xa9 \xe2\x9c\x93\xf4\x8f\xbf\xbd\xc2\xa0"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Rebuilt(c.page), c.rebuilt);
    }
}

TEST(NoticePage, CapsCutThePageAndKeepTheText)
{
    const std::string body = "<html><body>";
    // Depth: elements past the cap are left out, their text kept.
    const std::string deep = Rebuilt(body + Times("<b>x", kNoticeMaxDepth + 5));
    EXPECT_EQ(deep, Times("<b>x", kNoticeMaxDepth) + "xxxxx" + Times("</b>", kNoticeMaxDepth));
    // Side by side: the first ones under a parent are kept.
    const std::string wide = Rebuilt(body + "<div>" + Times("<i>y</i>", kNoticeMaxSideBySide + 3) + "</div>");
    EXPECT_EQ(wide, "<div>" + Times("<i>y</i>", kNoticeMaxSideBySide) + "yyy</div>");
    // Elements in all: those past the cap are their text.
    const int perDiv = kNoticeMaxSideBySide - 1;
    const int divs = kNoticeMaxElements / kNoticeMaxSideBySide + 2;
    const std::string many = Rebuilt(body + Times("<div>" + Times("<u>z</u>", perDiv) + "</div>", divs));
    EXPECT_EQ(std::count(many.begin(), many.end(), '<') / 2, kNoticeMaxElements);
    EXPECT_EQ(std::count(many.begin(), many.end(), 'z'), divs * perDiv);
    // Characters: text and link addresses count; what is past the cap goes.
    const std::string text = Rebuilt(body + std::string(kNoticeMaxChars + 10, 'w') + "<b>after</b>");
    EXPECT_EQ(text, std::string(kNoticeMaxChars, 'w'));
    const std::string href = "http://x/" + std::string(kNoticeMaxChars - 12, 'h');
    EXPECT_EQ(Rebuilt(body + "<a href=\"" + href + "\">link</a>"), "<a href=\"" + href + "\">lin</a>");
    EXPECT_EQ(Rebuilt(body + "abcd<a href=\"" + href + "\">link</a>"), "abcdlink");
}

