// The update notice page rebuilt from libxml2's parse of it.
#include "windows/NoticePage.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "platform/SharedLibrary.h"

namespace
{
enum class Kind
{
    Keep,  // given to the view as an element of the same name (or `as`)
    Cell,  // a table cell: its content, then a blank
    Drop,  // left out with everything inside it
};

struct Rule
{
    Kind kind = Kind::Keep;
    const char* as = nullptr;  // the element the view gets; null for the same
    bool block = false;        // a line of its own: left out, its content ends with a blank
};

// Elements not named here keep their content and lose their tags. The
// parser gives element names in lower case.
const Rule* FindRule(const xmlChar* name)
{
    static const std::unordered_map<std::string_view, Rule> rules = [] {
        std::unordered_map<std::string_view, Rule> all;
        for (const char* e : {"h1", "h2", "h3", "h4", "h5", "h6", "p", "br", "hr", "div", "center", "blockquote",
                              "pre", "address", "ul", "ol", "li", "dl", "dt", "dd"})
            all[e] = {Kind::Keep, nullptr, true};
        for (const char* e : {"b", "i", "u", "strong", "em", "cite", "code", "tt", "kbd", "samp", "var", "big",
                              "small", "sub", "sup", "s", "strike", "del", "ins", "font", "a", "body"})
            all[e] = {Kind::Keep, nullptr, false};
        // Tables and sections are lines of text on a notice.
        for (const char* e : {"table", "caption", "tr", "section", "article", "header", "footer", "main", "nav",
                              "aside", "figure", "figcaption", "details", "summary"})
            all[e] = {Kind::Keep, "div", true};
        all["td"] = all["th"] = {Kind::Cell, nullptr, false};
        // Never shown.
        for (const char* e : {"head", "title", "meta", "link", "base", "script", "noscript", "style", "template",
                              "iframe", "frame", "frameset", "noframes", "object", "embed", "applet", "param",
                              "form", "input", "button", "select", "option", "optgroup", "textarea", "datalist",
                              "img", "picture", "map", "area", "svg", "math", "canvas", "audio", "video",
                              "source", "track"})
            all[e] = {Kind::Drop, nullptr, false};
        return all;
    }();
    const auto it = rules.find(reinterpret_cast<const char*>(name));
    return it == rules.end() ? nullptr : &it->second;
}

const char* const kNamedColours[] = {"black", "silver", "gray",   "grey",  "white", "maroon",
                                     "red",   "purple", "fuchsia", "green", "lime",  "olive",
                                     "yellow", "navy",  "blue",   "teal",  "aqua",  "orange"};

std::string Attribute(const xmlNode* node, const char* name)
{
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (strcasecmp(reinterpret_cast<const char*>(a->name), name) != 0)
            continue;
        std::string value;
        for (const xmlNode* c = a->children; c; c = c->next)
            if (c->content)
                value += reinterpret_cast<const char*>(c->content);
        return value;
    }
    return {};
}

std::string Trimmed(std::string s)
{
    const char* blanks = " \t\r\n\f";
    const size_t from = s.find_first_not_of(blanks);
    if (from == std::string::npos)
        return {};
    return s.substr(from, s.find_last_not_of(blanks) - from + 1);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "#rrggbb" for a colour the view can take, written as "#rgb", "#rrggbb" or
// one of the common names; empty for anything else.
std::string Colour(const std::string& given)
{
    const std::string v = Lower(Trimmed(given));
    for (const char* name : kNamedColours)
        if (v == name)
            return v;
    if ((v.size() != 4 && v.size() != 7) || v[0] != '#' ||
        v.find_first_not_of("0123456789abcdef", 1) != std::string::npos)
        return {};
    if (v.size() == 7)
        return v;
    return std::string{'#', v[1], v[1], v[2], v[2], v[3], v[3]};
}

// A FONT size the view knows: 1 to 7, or -2 to +4 from the current one.
std::string FontSize(const std::string& given)
{
    const std::string v = Trimmed(given);
    const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
    const std::string digits = relative ? v.substr(1) : v;
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return {};
    int n = std::stoi(digits);
    if (!relative)
        return std::to_string(std::min(std::max(n, 1), 7));
    if (v[0] == '-')
        return "-" + std::to_string(std::min(n, 2));
    return "+" + std::to_string(std::min(n, 4));
}

std::string Align(const std::string& given)
{
    const std::string v = Lower(Trimmed(given));
    for (const char* a : {"left", "right", "center", "justify"})
        if (v == a)
            return v;
    return {};
}

// Code points of UTF-8 text; a byte that starts no valid sequence gives
// U+FFFD (libxml2 hands over valid UTF-8, so this is only a guard).
template <class Each>
void ForEachCodePoint(const char* s, Each each)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c = *p;
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0) {
            ++p;
            if (!each(U'\uFFFD'))
                return;
            continue;
        }
        c &= more == 0 ? 0x7F : more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07;
        int i = 1;
        for (; i <= more && (p[i] & 0xC0) == 0x80; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        if (i <= more)
            c = U'\uFFFD';
        p += i;
        if (!each(c))
            return;
    }
}

bool IsBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A character the view may be given as text: no control character besides
// the blanks, no surrogate, no non-character, nothing past U+10FFFF.
bool IsShownCharacter(char32_t c)
{
    if (c < 0x20)
        return IsBlank(c);
    if (c >= 0x7F && c < 0xA0)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    return c <= 0x10FFFF;
}

class Rebuilder
{
public:
    wxString Page(const xmlNode* first)
    {
        struct Frame
        {
            const xmlNode* next;  // the next child to take
            bool closes;          // the element was given to the view
            bool blankAfter;
        };
        std::vector<Frame> frames{{first, false, false}};
        while (!frames.empty() && chars_ < kNoticeMaxChars) {
            const xmlNode* node = frames.back().next;
            if (!node) {
                const Frame done = frames.back();
                frames.pop_back();
                if (done.closes)
                    End();
                if (done.blankAfter)
                    Blank();
                continue;
            }
            frames.back().next = node->next;
            if (node->type == XML_TEXT_NODE) {
                if (node->content)
                    Text(reinterpret_cast<const char*>(node->content));
                continue;
            }
            if (node->type != XML_ELEMENT_NODE || !node->name)
                continue;
            const Rule* rule = FindRule(node->name);
            if (rule && rule->kind == Kind::Drop)
                continue;
            bool opened = false;
            bool shown = rule && rule->kind == Kind::Keep && Start(*rule, node, opened);
            if (!shown && rule && rule->block)
                Blank();
            frames.push_back({node->children, opened, rule && (rule->kind == Kind::Cell || (!shown && rule->block))});
        }
        // Text cut at the cap: close what is still open.
        while (!open_.empty())
            End();
        return wxString(out_);
    }

private:
    struct Open
    {
        const char* tag;
        int children = 0;
    };

    // Gives the view the element when it is within the caps; `opened` when
    // it has an end tag to come.
    bool Start(const Rule& rule, const xmlNode* node, bool& opened)
    {
        const char* tag = rule.as ? rule.as : reinterpret_cast<const char*>(node->name);
        int& siblings = open_.empty() ? topChildren_ : open_.back().children;
        if (elements_ >= kNoticeMaxElements || static_cast<int>(open_.size()) >= kNoticeMaxDepth ||
            siblings >= kNoticeMaxSideBySide)
            return false;
        const char* parent = open_.empty() ? "" : open_.back().tag;
        const std::string_view name(tag);
        // List items only straight inside their lists; the page's body only
        // at the top.
        if (name == "li" && strcmp(parent, "ul") != 0 && strcmp(parent, "ol") != 0)
            return false;
        if ((name == "dt" || name == "dd") && strcmp(parent, "dl") != 0)
            return false;
        std::wstring attributes;
        if (name == "body") {
            if (!open_.empty() || elements_ > 0)
                return false;
            AddAttribute(attributes, "bgcolor", Colour(Attribute(node, "bgcolor")));
            AddAttribute(attributes, "text", Colour(Attribute(node, "text")));
            AddAttribute(attributes, "link", Colour(Attribute(node, "link")));
            // A body without colours is no element.
            if (attributes.empty())
                return false;
        } else if (name == "font") {
            AddAttribute(attributes, "color", Colour(Attribute(node, "color")));
            AddAttribute(attributes, "size", FontSize(Attribute(node, "size")));
        } else if (name == "a") {
            const std::wstring href = Shown(Trimmed(Attribute(node, "href")), false);
            // A link's address counts with the text; without one it is no link.
            if (href.empty() || chars_ + href.size() > kNoticeMaxChars)
                return false;
            chars_ += href.size();
            attributes = L" href=\"" + href + L"\"";
        } else if (name == "p" || name == "div" || (name.size() == 2 && name[0] == 'h' && name[1] != 'r')) {
            AddAttribute(attributes, "align", Align(Attribute(node, "align")));
        }
        ++elements_;
        ++siblings;
        out_ += L'<';
        out_.append(name.begin(), name.end());
        out_ += attributes;
        out_ += L'>';
        if (name == "br" || name == "hr") {
            atBlank_ = true;
            return true;
        }
        open_.push_back({tag});
        if (name == "pre")
            ++inPre_;
        opened = true;
        return true;
    }

    void End()
    {
        const std::string_view tag = open_.back().tag;
        if (tag == "pre")
            --inPre_;
        out_ += L"</";
        out_.append(tag.begin(), tag.end());
        out_ += L'>';
        open_.pop_back();
    }

    // Valid, already checked text.
    static void AddAttribute(std::wstring& to, const char* name, const std::string& value)
    {
        if (value.empty())
            return;
        to += L' ';
        to.append(name, name + strlen(name));
        to += L"=\"";
        to.append(value.begin(), value.end());
        to += L'"';
    }

    // `text` as markup, its characters checked, blanks kept or made one.
    static std::wstring Shown(const std::string& text, bool keepBlanks)
    {
        std::wstring out;
        ForEachCodePoint(text.c_str(), [&](char32_t c) {
            if (!IsShownCharacter(c))
                return true;
            if (IsBlank(c) && !keepBlanks)
                c = ' ';
            Escape(out, c);
            return true;
        });
        return out;
    }

    static void Escape(std::wstring& out, char32_t c)
    {
        switch (c) {
        case '&': out += L"&amp;"; break;
        case '<': out += L"&lt;"; break;
        case '>': out += L"&gt;"; break;
        case '"': out += L"&quot;"; break;
        default: out += static_cast<wchar_t>(c);
        }
    }

    void Text(const char* text)
    {
        ForEachCodePoint(text, [this](char32_t c) {
            if (chars_ >= kNoticeMaxChars)
                return false;
            if (!IsShownCharacter(c))
                return true;
            if (inPre_ == 0 && IsBlank(c)) {
                if (atBlank_)
                    return true;
                c = ' ';
            }
            if (inPre_ == 0 || c != '\r') {
                Escape(out_, c);
                ++chars_;
            }
            atBlank_ = IsBlank(c);
            return true;
        });
    }

    // Keeps the words of elements left out apart.
    void Blank()
    {
        if (!atBlank_ && chars_ < kNoticeMaxChars) {
            out_ += L' ';
            ++chars_;
            atBlank_ = true;
        }
    }

    std::wstring out_;
    std::vector<Open> open_;
    int topChildren_ = 0;
    int elements_ = 0;
    size_t chars_ = 0;
    int inPre_ = 0;
    bool atBlank_ = true;
};

// libxml2 is loaded with the first notice page, not at start-up: with it
// come the Unicode libraries it is built with, which a start that shows no
// notice (nearly every start) has no use for.
struct LibXml2
{
    LibXml2()
    {
        const platform::SharedLibrary lib("libxml2.so.2");
        usable = lib.Get(initParser, "xmlInitParser") && lib.Get(readMemory, "htmlReadMemory") &&
                 lib.Get(freeDoc, "xmlFreeDoc") && lib.Get(rootElement, "xmlDocGetRootElement");
        if (usable)
            initParser();
    }
    bool usable = false;
    decltype(&xmlInitParser) initParser = nullptr;
    decltype(&htmlReadMemory) readMemory = nullptr;
    decltype(&xmlFreeDoc) freeDoc = nullptr;
    decltype(&xmlDocGetRootElement) rootElement = nullptr;
};

const LibXml2& Xml()
{
    static const LibXml2 xml;  // made once, whatever thread asks first
    return xml;
}

struct DocFree
{
    void operator()(xmlDoc* doc) const { Xml().freeDoc(doc); }
};
}  // namespace

wxString RebuildNoticePage(const wxString& page)
{
    const LibXml2& xml = Xml();
    if (!xml.usable)
        return wxString();
    const wxScopedCharBuffer utf8 = page.utf8_str();
    // Read as UTF-8 whatever the page says of itself; nothing is fetched, and
    // broken markup is mended as browsers do, without a word on stderr.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                        HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
    const std::unique_ptr<xmlDoc, DocFree> doc(
        xml.readMemory(utf8.data(), static_cast<int>(utf8.length()), nullptr, "UTF-8", options));
    if (!doc)
        return wxString();
    return Rebuilder().Page(xml.rootElement(doc.get()));
}
