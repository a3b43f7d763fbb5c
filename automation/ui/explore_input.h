// How the explorer's steps reach a control: either the events its handlers
// take, sent to the control (a command event as a click sends it, a text set
// and committed, a key in a dialog), or a user's keys and clicks through the
// display (explore_x_input), which go the toolkit's whole way: key handlers,
// char hooks, the grid's own cursor and editors.
#pragma once

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace qrv::explore {

// A command event of the control's own (a button's click, a choice's pick).
void SendCommand(wxWindow& control, wxEventType type, int selection = 0);

// Called just before a typed text is committed, with the cell it goes into
// (0, 0 for an edit) and what the edit shows once typed; ownEditor: the
// control opened the editor itself (always for an edit; for a cell, the
// click did), not the step on a cell the grid does not edit on a click.
using BeforeCommit = std::function<void(int row, int column, const std::string& entered, bool ownEditor)>;

// The text typed into the edit, which then now and then is left (the focus
// moved to the next control) or takes Return (variant decides).
void TypeIntoEdit(wxTextCtrl& edit, const std::string& text, int variant, const BeforeCommit& beforeCommit = {});

// A click on the cell, the text typed into its editor (or an item of its
// drop-down picked) and the cell left, or now and then its editor left open.
void TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text, int variant,
                  const BeforeCommit& beforeCommit = {});

// Escape or Return pressed in the window in front (on its focused control
// where it has one); Return that nothing takes presses the default button,
// as GTK does.
void PressKeyIn(wxWindow& front, bool escape);

// How a typed text is ended by a user.
enum class Commit { Return, Tab, Escape, Arrow, ClickElsewhere, None };
Commit CommitOf(int variant);
const char* CommitName(Commit commit);

// By the display's keys: the edit given the focus, its text selected and
// the text typed over it, then ended.
void TypeIntoEditByKeys(wxTextCtrl& edit, const std::string& text, Commit commit);

// By the display's clicks and keys: a click on the cell (scrolled into view
// first), the text typed (which opens its editor as typing on a cell does,
// or goes into the editor the click opened), then ended.
void TypeIntoCellByKeys(wxGrid& grid, int row, int column, const std::string& text, Commit commit);

// The halves of those: the characters typed, and, once they have landed
// (keys arrive after the step that sends them), the typing ended. A click
// elsewhere ends a cell's typing on the next row's cell of its column, an
// edit's on its window's corner. TypeCharactersIntoCell: false when the
// cell is off the screen (nothing typed).
void TypeCharactersIntoEdit(wxTextCtrl& edit, const std::string& text);
bool TypeCharactersIntoCell(wxGrid& grid, int row, int column, const std::string& text);
// As a keyboard user gets there: the grid given the focus, its cursor moved
// to the cell with the arrow keys (Tab for a move right when tab is set) and
// the text typed, which begins the cell's edit with its first key. A cursor
// far from the cell is first put on a neighbour of it (as earlier moves
// left it). False when an editor is open or the cell is off the grid.
bool TypeCharactersIntoCellByArrows(wxGrid& grid, int row, int column, const std::string& text, bool tab);
// Into the edit as a user types over what it shows: a click into it, its
// text selected with Home and Shift+End, then the characters.
void TypeCharactersOverClicked(wxTextCtrl& edit, const std::string& text);
// Into the edit as a user changes the end of what it shows: a click into
// it, End, Backspace over what text does not keep of shown, then the
// characters it adds. False (nothing typed) where shown is no ASCII text.
bool TypeCharactersAtTheEnd(wxTextCtrl& edit, const std::string& shown, const std::string& text);
void EndTypingByKeys(wxWindow& control, int row, int column, Commit commit);
// Into the cell editor open now, wherever it is (one the grid opened again
// after refusing a text): its text replaced by typing, no click first, as a
// user corrects a refused value. False when no editor is open.
bool TypeCharactersIntoOpenEditor(wxGrid& grid, const std::string& text);

// What typing has left in the control before it is committed: an edit's
// text, or the text of a grid's open cell editor and the cell it is on
// (false when no editor is open).
bool TextInWork(wxWindow& control, int& row, int& column, std::string& text);

// A click of the button (1 left, 3 right) on the cell, scrolled into view
// first; false when it is off the screen.
bool ClickCell(wxGrid& grid, int row, int column, int button);

// A left click in the middle of the control; false when it is off the screen.
bool ClickMiddle(wxWindow& control);

// Escape or Return pressed on the keyboard in the window in front.
void PressKeyByKeyboard(wxWindow& front, bool escape);

// Keys pressed on the control given the focus, count times each.
void PressKeysOn(wxWindow& control, unsigned long keysym, int count);

}  // namespace qrv::explore
