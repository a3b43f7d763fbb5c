/*
 * Turns clicks, keys and characters into XTest requests on the program's own display. A keysym is
 * first looked up on the keyboard with KeyOf, which also tells whether it needs Shift, and SendKey
 * then presses and releases the key. A character takes one step more: KeysymOf finds its keysym,
 * and where no key has that, SpareKeyFor assigns it to an empty key and remembers the key for the
 * next time. Without an X display the senders do nothing.
 */
#include "common/ui/toolkit/automation/test_input.h"

#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>

#include <map>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {

static_assert(keysym::kTab == XK_Tab && keysym::kReturn == XK_Return && keysym::kEscape == XK_Escape &&
              keysym::kHome == XK_Home && keysym::kLeft == XK_Left && keysym::kUp == XK_Up &&
              keysym::kRight == XK_Right && keysym::kDown == XK_Down && keysym::kPageUp == XK_Page_Up &&
              keysym::kPageDown == XK_Page_Down && keysym::kEnd == XK_End && keysym::kDelete == XK_Delete &&
              keysym::kBackSpace == XK_BackSpace && keysym::kF2 == XK_F2);

namespace {

// Characters put on spare keys, kept there: a key's new meaning reaches the
// toolkit before the key itself (the server sends the mapping change first).
std::map<KeySym, KeyCode>& SpareKeys() {
  static std::map<KeySym, KeyCode> keys;
  return keys;
}

// Searches from the highest key code down for a key without any symbol and gives it the keysym; 0
// when every key is in use.
KeyCode SpareKeyFor(Display* display, KeySym keysym) {
  auto& spare = SpareKeys();
  if (auto it = spare.find(keysym); it != spare.end()) return it->second;
  int low = 0, high = 0;
  XDisplayKeycodes(display, &low, &high);
  for (int code = high; code >= low; --code) {
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(code), 1, &perCode);
    bool empty = true;
    for (int i = 0; syms && i < perCode; ++i) empty = empty && syms[i] == NoSymbol;
    if (syms) XFree(syms);
    bool taken = false;
    // Codes given out before are passed over whatever the server lists for them, so two characters
    // never share a key.
    for (const auto& [sym, used] : spare) taken = taken || used == code;
    if (!empty || taken) continue;
    // The same keysym without and with Shift, so the key types the character in either state.
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, code, 2, both, 1);
    // Waits until the server has made the change; the key is pressed only after that.
    XSync(display, False);
    spare[keysym] = static_cast<KeyCode>(code);
    return static_cast<KeyCode>(code);
  }
  return 0;
}

// Shift goes down before the key and up after it, so the key's press and release both fall within
// it. The last argument is a delay to XTest, and CurrentTime (0) means none.
void SendKey(Display* display, KeyCode code, bool shift) {
  const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
}

// A keysym's key and whether it needs Shift; 0: no key for it.
KeyCode KeyOf(Display* display, KeySym keysym, bool& shift) {
  shift = false;
  const KeyCode code = XKeysymToKeycode(display, keysym);
  if (code == 0) return 0;
  int perCode = 0;
  KeySym* syms = XGetKeyboardMapping(display, code, 1, &perCode);
  if (syms) {
    // On a key that lists a and A, the keysym a is syms[0] and needs no Shift, while A is found
    // only in syms[1] and does.
    shift = perCode > 1 && syms[0] != keysym && syms[1] == keysym;
    XFree(syms);
  }
  return code;
}

// The keysym of a Unicode character (Latin-1 keysyms are the code points,
// the others Unicode's plus 0x01000000).
KeySym KeysymOf(char32_t c) {
  if (c == '\t') return XK_Tab;
  if (c == '\n' || c == '\r') return XK_Return;
  if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) return c;
  // For example, é (U+00E9) is returned above as 0xe9, while the euro sign (U+20AC) becomes
  // 0x010020ac here.
  return 0x01000000 | c;
}

}  // namespace

bool TestInputAvailable() { return ProgramXDisplay() != nullptr; }

void FakeClick(int x, int y, unsigned button, int count) {
  Display* display = ProgramXDisplay();
  if (!display) return;
  // Screen -1 is the one the pointer is on. The move comes first so that the presses land at the
  // point; a count of 0 only moves the pointer.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  for (int i = 0; i < count; ++i) {
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
  }
}

void FakeKey(unsigned long keysym, bool shift) {
  Display* display = ProgramXDisplay();
  if (!display) return;
  bool needsShift = false;
  if (const KeyCode code = KeyOf(display, keysym, needsShift)) SendKey(display, code, shift || needsShift);
}

void FakeCharacter(char32_t character) {
  Display* display = ProgramXDisplay();
  if (!display) return;
  const KeySym keysym = KeysymOf(character);
  bool shift = false;
  KeyCode code = KeyOf(display, keysym, shift);
  // KeyOf left shift false when it found no key, which suits a spare key.
  if (code == 0) code = SpareKeyFor(display, keysym);
  if (code != 0) SendKey(display, code, shift);
}

bool ToolkitEventsPending() { return gdk_events_pending(); }

}  // namespace qrv::toolkit
