// The text of a message box broken into lines that fit the screen: the
// box lays its text out one line per line break, however wide, so a long
// message would run past the screen's edge and be cut there.
#pragma once

#include <wx/font.h>
#include <wx/string.h>
#include <wx/window.h>

namespace qrv {

// The widest line a box may show on the display of window (the main
// display without one): five eighths of the display's work area, as wide
// as a box over the window can stand and still leave the window visible.
int BoxTextWidth(const wxWindow* window);

// text with its lines broken at blanks so that none is wider than width
// pixels in font (a box's: the default GUI font); a word wider than that
// alone is broken inside. Line breaks of text stay; nothing else changes.
wxString WrapBoxText(const wxFont& font, const wxString& text, int width);

}  // namespace qrv
