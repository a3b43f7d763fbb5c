// Scrollbars that stay as they are while the pointer moves.
//
// GTK 3 draws a scrolled window's bars as overlay indicators that appear when
// the pointer moves over the window and fade out a second later: every frame
// of that fade redraws the whole window. A window whose every paint is costly
// (the generic tree control walks all its expanded nodes on each paint) then
// spends some forty paints on one click. Its bars are made the classic ones,
// which take their width and are drawn only when they change.
#pragma once

class wxWindow;

namespace qrv {

// Gives a scrolled window classic scrollbars; nothing where the toolkit has
// no overlay scrollbars.
void UseSteadyScrollbars(wxWindow& window);

}  // namespace qrv
