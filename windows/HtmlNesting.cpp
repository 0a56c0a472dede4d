// How deep the toolkit's HTML view would nest a page, found without it.
//
// The view reads a page in two passes. The first finds the tags, each from
// its '<' to its first '>', skipping comments and the text of SCRIPT and
// STYLE elements, and pairs every closing tag with the latest opening tag of
// its name not yet paired. The second builds the tree: a paired element holds
// everything up to its closing tag; an unpaired one holds nothing, but the
// handlers of most text-level and block elements still parse everything
// after it (up to the end of its parent) as its content. This file follows
// the first pass step by step and counts, for every tag, the elements that
// may hold it; where the second pass could read the text otherwise than the
// first, the page is unclear.
#include "windows/HtmlNesting.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
const size_t kNone = std::numeric_limits<size_t>::max();

struct Tag
{
    size_t at = 0;   // its '<'
    size_t end = 0;  // its first '>'
    bool closing = false;
    std::wstring name;         // as the first pass pairs tags by it
    size_t closedAt = kNone;   // the '<' of the closing tag paired with it
    bool skippedText = false;  // a SCRIPT or STYLE element whose text was passed over
};

bool IsBlank(wchar_t c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// Where the first pass looks for ends that may not be there, and what that
// costs the view. Each search that finds nothing is charged the rest of the
// page, and the next one like it stops where it meets that one's path: the
// page is measured in one pass however many such searches the view makes.
struct EndSearches
{
    explicit EndSearches(const std::wstring& s) : n(s.size()) {}

    // The first pass charged for a search from `from` that found nothing.
    void Endless(size_t from) { steps += n - from; }

    size_t n;
    uint64_t steps = 0;
    // Where a comment without an end started: one that starts after it has
    // none either (its search meets no more dashes before any '>').
    size_t endlessComment = kNone;
    // For each position, the next "</" at or after it (built when needed).
    std::vector<size_t> nextCloseStart;
    // The "</" at which a search for the end of a SCRIPT (1) or STYLE (2)
    // element went on to find nothing: one that reaches it finds nothing.
    std::vector<unsigned char> deadEnds;
};

// At a '<': when a comment starts there, moves `pos` to its end and gives
// true. A comment without an end only moves `pos` past its "<!--".
bool SkipComment(const std::wstring& s, size_t& pos, EndSearches& searches)
{
    const size_t n = s.size();
    size_t p = pos;
    if (++p >= n || s[p] != '!' || ++p >= n || s[p] != '-' || ++p >= n || s[p] != '-')
        return false;
    const size_t start = pos;
    pos = p;
    if (searches.endlessComment != kNone && start > searches.endlessComment) {
        searches.Endless(start);
        return true;
    }
    int dashes = 0;
    while (++p < n) {
        const wchar_t c = s[p];
        if (IsBlank(c) && dashes >= 2)
            continue;
        if (c == '>' && dashes >= 2) {
            pos = p;
            return true;
        }
        dashes = c == '-' ? dashes + 1 : 0;
    }
    searches.endlessComment = start;
    searches.Endless(start);
    return true;
}

// The '<' of the end of a SCRIPT or STYLE element's text that starts at
// `from`: "</" and its name, blanks between the letters allowed; kNone when
// there is none. (`bit` stands for the name in searches.deadEnds.)
size_t EndOfSkippedText(const std::wstring& s, size_t from, const std::wstring& name, unsigned char bit,
                        EndSearches& searches)
{
    const size_t n = s.size();
    if (searches.nextCloseStart.empty()) {
        searches.nextCloseStart.assign(n + 1, kNone);
        std::vector<size_t>& next = searches.nextCloseStart;
        for (size_t i = n; i-- > 0;)
            next[i] = i + 1 < n && s[i] == '<' && s[i + 1] == '/' ? i : next[i + 1];
        searches.deadEnds.assign(n + 1, 0);
    }
    const size_t len = name.size();
    std::vector<size_t> passed;
    size_t pos = from;
    while (pos < n) {
        // The next "</", or the last character when there is none.
        const size_t next = searches.nextCloseStart[pos];
        pos = next != kNone ? next : std::max(pos, n - 1);
        if (searches.deadEnds[pos] & bit)
            break;
        passed.push_back(pos);
        if (s[pos] == '<')
            ++pos;
        size_t matched = 0;
        while (pos < n && matched < len) {
            const wchar_t c = s[pos];
            if (c == '>' || c == '<')
                break;
            if (static_cast<wchar_t>(std::towupper(c)) == name[matched])
                ++matched;
            else if (!IsBlank(c))
                matched = 0;
            ++pos;
        }
        if (matched == len)
            return pos - len - 2;
        ++pos;
    }
    for (const size_t p : passed)
        searches.deadEnds[p] |= bit;
    return kNone;
}

// The first pass. `steps` counts the tags looked at while pairing,
// `scanSteps` the characters read for ends that are not there.
std::vector<Tag> FindTags(const std::wstring& s, uint64_t& steps, uint64_t& scanSteps)
{
    const size_t n = s.size();
    std::vector<Tag> tags;
    EndSearches searches(s);
    // The unpaired opening tags of each name, latest last.
    std::unordered_map<std::wstring, std::vector<size_t>> unpaired;
    for (size_t pos = 0; pos < n; ++pos) {
        if (s[pos] != '<' || SkipComment(s, pos, searches))
            continue;
        Tag tag;
        tag.at = pos++;
        // The name runs to a blank or '>', 255 characters at most ('/' included).
        while (pos < n && tag.name.size() < 255 && s[pos] != '>' && !std::iswspace(s[pos]))
            tag.name += static_cast<wchar_t>(std::towupper(s[pos++]));
        while (pos < n && s[pos] != '>')
            ++pos;
        if (pos == n)
            break;  // no '>' follows: neither this nor anything after is a tag
        tag.end = pos;
        tag.closing = s[tag.at + 1] == '/';
        const size_t index = tags.size();
        if (tag.closing) {
            // Looked for from this tag backwards, one tag a step.
            auto it = unpaired.find(tag.name.substr(1));
            if (it != unpaired.end() && !it->second.empty()) {
                const size_t opener = it->second.back();
                it->second.pop_back();
                tags[opener].closedAt = tag.at;
                steps += index - opener + 1;
            } else {
                steps += index + 1;
            }
        } else {
            unpaired[tag.name].push_back(index);
            if (tag.name == L"SCRIPT" || tag.name == L"STYLE") {
                // Its text is passed over up to its end; without one,
                // nothing is.
                const size_t end = EndOfSkippedText(s, pos, tag.name, tag.name == L"SCRIPT" ? 1 : 2, searches);
                tag.skippedText = end != kNone;
                if (tag.skippedText)
                    pos = end - 1;  // the next step lands on that '<'
                else
                    searches.Endless(tag.at);
            }
        }
        tags.push_back(std::move(tag));
    }
    scanSteps = searches.steps;
    return tags;
}

// The name the second pass gives an opening tag: up to a blank, '>' or '/',
// ASCII letters in upper case.
std::wstring ElementName(const std::wstring& s, const Tag& tag)
{
    std::wstring name;
    for (size_t i = tag.at + 1; i < tag.end; ++i) {
        wchar_t c = s[i];
        if (IsBlank(c) || c == '/')
            break;
        if (c >= 'a' && c <= 'z')
            c = static_cast<wchar_t>(c - 'a' + 'A');
        name += c;
    }
    return name;
}

// True when the second pass ends the tag at its first '>' too: that '>' is
// not inside a quoted attribute value.
bool EndsAtFirstClose(const std::wstring& s, const Tag& tag)
{
    size_t i = tag.at + 1;
    while (i < tag.end && !IsBlank(s[i]) && s[i] != '/')
        ++i;
    if (i == tag.end)
        return true;
    enum { BeforeName, Name, BeforeEq, BeforeValue, Value } state = BeforeName;
    wchar_t quote = 0;
    for (++i; i < tag.end; ++i) {
        const wchar_t c = s[i];
        switch (state) {
        case BeforeName:
            if (!IsBlank(c))
                state = Name;
            break;
        case Name:
            if (IsBlank(c))
                state = BeforeEq;
            else if (c == '=')
                state = BeforeValue;
            break;
        case BeforeEq:
            if (c == '=')
                state = BeforeValue;
            else if (!IsBlank(c))
                state = Name;
            break;
        case BeforeValue:
            if (!IsBlank(c)) {
                quote = c == '"' || c == '\'' ? c : 0;
                state = Value;
            }
            break;
        case Value:
            if ((quote != 0 && c == quote) || (quote == 0 && IsBlank(c)))
                state = BeforeName;
            break;
        }
    }
    return !(state == Value && quote != 0);
}

// Elements whose handlers parse what follows them as their content even
// when they are never closed.
bool NestsUnclosed(const std::wstring& name)
{
    static const wchar_t* const kNames[] = {
        L"A",   L"ADDRESS", L"B",      L"BIG",    L"BLOCKQUOTE", L"CITE", L"CODE", L"DEL", L"DIV",
        L"DL",  L"EM",      L"FONT",   L"H1",     L"H2",         L"H3",   L"H4",   L"H5",  L"H6",
        L"I",   L"KBD",     L"MAP",    L"OL",     L"PRE",        L"SAMP", L"SMALL", L"SPAN",
        L"STRIKE", L"STRONG", L"SUB",  L"SUP",    L"TABLE",      L"TD",   L"TH",   L"TR",  L"TT",
        L"U",   L"UL",
    };
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const wchar_t* n) { return name == n; });
}

// An element that holds the current place, up to `end`.
struct Holder
{
    size_t end;
    bool list;
};
}  // namespace

HtmlPageLoad MeasureHtmlPage(const wxString& page)
{
    HtmlPageLoad load;
    const std::wstring s = page.ToStdWstring();
    const std::vector<Tag> tags = FindTags(s, load.closingSteps, load.scanSteps);

    // Where a PRE element's text would be read otherwise the second time.
    std::vector<size_t> preHazards;
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '<' && s[i + 1] == '!')
            preHazards.push_back(i);
    for (const Tag& t : tags)
        if ((!t.closing && (t.name == L"SCRIPT" || t.name == L"STYLE")) || (t.closing && t.name == L"/BR"))
            preHazards.push_back(t.at);
    std::sort(preHazards.begin(), preHazards.end());

    // The elements holding the current place, outermost first. An element
    // ends where its closing tag is, or where the element holding it ends if
    // that is sooner, so each ends no later than the one below it.
    std::vector<Holder> holders;
    int lists = 0;
    for (const Tag& t : tags) {
        if (t.closing)
            continue;
        if (!EndsAtFirstClose(s, t) || (t.skippedText && t.closedAt == kNone))
            load.unclear = true;
        const std::wstring name = ElementName(s, t);
        const bool list = name == L"UL" || name == L"OL";
        while (!holders.empty() && holders.back().end <= t.at) {
            lists -= holders.back().list ? 1 : 0;
            holders.pop_back();
        }
        load.depth = std::max(load.depth, static_cast<int>(holders.size()) + 1);
        load.listDepth = std::max(load.listDepth, lists + (list ? 1 : 0));

        // An element holds what lies up to its closing tag; an unclosed one
        // whose handler parses on, everything after it in the element
        // holding it.
        const size_t outerEnd = holders.empty() ? kNone : holders.back().end;
        size_t end = outerEnd;
        if (t.closedAt != kNone)
            end = std::min(t.closedAt, outerEnd);
        else if (!NestsUnclosed(name))
            continue;
        holders.push_back({end, list});
        lists += list ? 1 : 0;
        if (name == L"PRE") {
            const size_t textEnd = std::min(end, s.size());
            const auto hazard = std::upper_bound(preHazards.begin(), preHazards.end(), t.end);
            if (hazard != preHazards.end() && *hazard < textEnd)
                load.unclear = true;
        }
    }
    return load;
}

bool HtmlPageFitsTheView(const wxString& page)
{
    const HtmlPageLoad load = MeasureHtmlPage(page);
    return !load.unclear && load.depth <= kMaxHtmlDepth && load.listDepth <= kMaxHtmlListDepth &&
           load.closingSteps <= kMaxHtmlClosingSteps && load.scanSteps <= kMaxHtmlScanSteps;
}
