#ifndef VELMORA_WINDOWS_NOTICEPAGE_H
#define VELMORA_WINDOWS_NOTICEPAGE_H

#include <cstddef>
#include <wx/string.h>

// The update notice page comes from the network, and the toolkit's HTML view
// is made for small pages of trusted markup: a page nested some ten thousand
// deep runs its parser out of stack, a few thousand elements side by side
// hold it for seconds, and a character reference past U+10FFFF trips one of
// its assertions. So the view is never given the page as it came: the page is
// parsed with libxml2's HTML parser (linear, and made for broken markup) and
// rebuilt from the tree, keeping only what a notice needs:
//
// - headings, paragraphs, line breaks, rules, DIV, CENTER, BLOCKQUOTE, PRE,
//   ADDRESS; B, I, U, STRONG, EM and the other text styles; FONT with its
//   colour and size; links with their address; lists (UL, OL, DL);
// - tables and the sectioning elements as DIVs, a table's cells as their text;
// - the text, with runs of blanks made one (except inside PRE) and only
//   characters that are characters: no controls, surrogates or
//   non-characters, nothing past U+10FFFF;
// - the body's colours.
//
// Everything else goes: the head and title, scripts, style sheets, comments,
// frames, forms, images, objects, SVG and MathML, and every attribute but the
// few above. An element that the view does not know keeps its content.
//
// What the view can show in a moment is capped. A page beyond a cap is cut,
// not refused: an element past the depth, the count in all, or the count
// side by side under one parent is left out but keeps its text, and text
// past the character cap is left out. No real notice comes near the caps.
// The parser itself reads no deeper than 256 elements: what follows such a
// depth is left out too.
const int kNoticeMaxDepth = 20;          // elements inside one another
const int kNoticeMaxElements = 500;      // elements in all
const int kNoticeMaxSideBySide = 200;    // elements directly under one parent
const size_t kNoticeMaxChars = 8192;     // characters of text and link addresses

// The page to give the view for the page `page` as it came.
wxString RebuildNoticePage(const wxString& page);

#endif
