#ifndef VELMORA_TESTS_LAYOUT_H
#define VELMORA_TESTS_LAYOUT_H

#include <string>
#include <vector>

class wxTopLevelWindow;

// What a person would find wrong with the texts of a shown window: every
// visible text (labels, the captions of check boxes, radio buttons, buttons,
// group boxes and notebook tabs) must get at least the room it needs, lie
// within the window and every box around it, and not overlap another text.
// One line per fault, naming the text; empty when the window reads well.
std::vector<std::string> TextFaults(wxTopLevelWindow* window);

// What a person would find wrong with the controls of a shown window: a
// control that reaches out of the window, two whose frames overlap, a text
// that another control covers, a caption beside a one-line box off the line
// of the box's text, neighbouring buttons (with a text or a picture) whose
// drawn frames stand less than kButtonGap pixels apart, group boxes side by
// side whose captions differ in size, a notebook tab scrolled out of view,
// and a grid text wider or taller than its cell or column label. (A control
// given less room than GTK needs makes GTK complain, which fails the test by
// itself.) One line per fault; empty when there is none.
std::vector<std::string> ControlFaults(wxTopLevelWindow* window);

// The least visible gap between the frames of two neighbouring buttons.
const int kButtonGap = 4;

// Writes a PNG of the window as it is on the screen, frame included.
bool SaveShot(wxTopLevelWindow* window, const std::string& path);

#endif
