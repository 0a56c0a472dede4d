#ifndef VELMORA_WINDOWS_HTMLNESTING_H
#define VELMORA_WINDOWS_HTMLNESTING_H

#include <cstdint>
#include <wx/string.h>

// What showing a page would ask of the toolkit's HTML view, worked out from
// the text alone. The view parses and lays out an element inside another
// with one call inside the other, so a page nested some ten thousand deep
// runs it out of stack; each list inside a list item doubles its layout
// time; each closing tag has it look back over the tags before it for the
// one it closes; and each comment, script or style sheet without its end
// has it read the rest of the page for one. The figures are never below what
// the view meets.
struct HtmlPageLoad
{
    int depth = 0;              // elements inside one another, at the deepest
    int listDepth = 0;          // lists (OL, UL) inside one another, at the deepest
    uint64_t closingSteps = 0;  // tags looked at to pair closing tags with opening ones
    // Characters read looking for the end of a comment, a SCRIPT or a STYLE
    // element that has none: the rest of the page from its '<', each time.
    uint64_t scanSteps = 0;
    // The view would read some tag in two ways, so the figures above cannot
    // be known: a '>' inside a quoted attribute value, a SCRIPT or STYLE
    // element whose end it passes over yet leaves open, or a PRE element
    // holding a comment, a SCRIPT or STYLE element or a "</br>" (the view
    // reads a PRE element's text a second time, its line breaks made tags).
    bool unclear = false;
};

HtmlPageLoad MeasureHtmlPage(const wxString& page);

// Far beyond any page meant to be read, far below what harms the view.
const int kMaxHtmlDepth = 100;
const int kMaxHtmlListDepth = 12;
const uint64_t kMaxHtmlClosingSteps = 50000000;
const uint64_t kMaxHtmlScanSteps = 50000000;

// True when the view can be given `page`: within the limits above, and clear.
bool HtmlPageFitsTheView(const wxString& page);

#endif
