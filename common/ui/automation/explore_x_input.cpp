/*
 * Sends key presses, clicks and text through the X server's test extension, so they reach the
 * program by the same path as a user's input. The work goes over GDK's own display connection,
 * with the functions looked up once in the process. TypeText turns each character into a keysym,
 * then into a key code, and borrows an unused key where the layout has none. ClickAt, PressKey and
 * TypeText do nothing unless RealInputAvailable holds, and each calls SendInputMark after its
 * events.
 */
#include "common/ui/automation/explore_x_input.h"

#include <wx/toplevel.h>

#include <map>

#include "common/ui/automation/explore_input_taken.h"
#include "common/ui/automation/explore_process_symbols.h"

namespace qrv::explore {
namespace {

// Xlib's types as its calls take them.
struct XDisplay;
using KeySym = unsigned long;
using KeyCode = unsigned char;
constexpr KeySym kNoSymbol = 0;
constexpr int kTrue = 1, kFalse = 0;
constexpr unsigned long kCurrentTime = 0;

struct XCalls {
  XDisplay* (*display)() = ProcessFunction<XDisplay* (*)()>("gdk_x11_get_default_xdisplay");
  int (*fakeKey)(XDisplay*, unsigned, int, unsigned long) =
      ProcessFunction<int (*)(XDisplay*, unsigned, int, unsigned long)>("XTestFakeKeyEvent");
  int (*fakeButton)(XDisplay*, unsigned, int, unsigned long) =
      ProcessFunction<int (*)(XDisplay*, unsigned, int, unsigned long)>("XTestFakeButtonEvent");
  int (*fakeMotion)(XDisplay*, int, int, int, unsigned long) =
      ProcessFunction<int (*)(XDisplay*, int, int, int, unsigned long)>("XTestFakeMotionEvent");
  KeyCode (*keycode)(XDisplay*, KeySym) = ProcessFunction<KeyCode (*)(XDisplay*, KeySym)>("XKeysymToKeycode");
  KeySym* (*mapping)(XDisplay*, KeyCode, int, int*) =
      ProcessFunction<KeySym* (*)(XDisplay*, KeyCode, int, int*)>("XGetKeyboardMapping");
  int (*changeMapping)(XDisplay*, int, int, KeySym*, int) =
      ProcessFunction<int (*)(XDisplay*, int, int, KeySym*, int)>("XChangeKeyboardMapping");
  int (*keycodes)(XDisplay*, int*, int*) = ProcessFunction<int (*)(XDisplay*, int*, int*)>("XDisplayKeycodes");
  int (*free)(void*) = ProcessFunction<int (*)(void*)>("XFree");
  int (*sync)(XDisplay*, int) = ProcessFunction<int (*)(XDisplay*, int)>("XSync");

  // The pointers are tested first, then display() is called: without an X11 display it gives null,
  // and real input counts as unavailable.
  bool Ok() const {
    return display && fakeKey && fakeButton && fakeMotion && keycode && mapping && changeMapping && keycodes &&
           free && sync && display();
  }
};

const XCalls& Calls() {
  static const XCalls calls;
  return calls;
}

// Characters put on spare keys, kept there: a key's new meaning reaches the
// toolkit before the key itself (the server sends the mapping change first).
std::map<KeySym, KeyCode>& SpareKeys() {
  static std::map<KeySym, KeyCode> keys;
  return keys;
}

// Gives a character without a key one of the codes that carry no keysym, searching from the
// highest code down. The choice is remembered, so a character typed again reuses its key; 0 means
// no code was free.
KeyCode SpareKeyFor(XDisplay* display, KeySym keysym) {
  auto& spare = SpareKeys();
  if (auto it = spare.find(keysym); it != spare.end()) return it->second;
  int low = 0, high = 0;
  Calls().keycodes(display, &low, &high);
  for (int code = high; code >= low; --code) {
    int perCode = 0;
    KeySym* syms = Calls().mapping(display, static_cast<KeyCode>(code), 1, &perCode);
    bool empty = true;
    for (int i = 0; syms && i < perCode; ++i) empty = empty && syms[i] == kNoSymbol;
    if (syms) Calls().free(syms);
    bool taken = false;
    // Codes already handed out are passed over, whatever the mapping says of them.
    for (const auto& [sym, used] : spare) taken = taken || used == code;
    if (!empty || taken) continue;
    // The same keysym with and without Shift, so the key gives the character in either state.
    KeySym both[2] = {keysym, keysym};
    Calls().changeMapping(display, code, 2, both, 1);
    // The server must have taken the new mapping before the key is pressed, or the press would
    // carry no character.
    Calls().sync(display, kFalse);
    spare[keysym] = static_cast<KeyCode>(code);
    return static_cast<KeyCode>(code);
  }
  return 0;
}

// Shift is held around the key's press and release and let go afterwards, or it would alter
// whatever is typed next.
void SendKey(XDisplay* display, KeyCode code, bool shift) {
  const XCalls& x = Calls();
  const KeyCode shiftCode = Calls().keycode(display, 0xffe1 /* Shift_L */);
  if (shift) x.fakeKey(display, shiftCode, kTrue, kCurrentTime);
  x.fakeKey(display, code, kTrue, kCurrentTime);
  x.fakeKey(display, code, kFalse, kCurrentTime);
  if (shift) x.fakeKey(display, shiftCode, kFalse, kCurrentTime);
}

// A keysym's key and whether it needs Shift; 0: no key for it.
KeyCode KeyOf(XDisplay* display, KeySym keysym, bool& shift) {
  shift = false;
  const KeyCode code = Calls().keycode(display, keysym);
  if (code == 0) return 0;
  int perCode = 0;
  KeySym* syms = Calls().mapping(display, code, 1, &perCode);
  if (syms) {
    // The first two entries are the key without and with Shift. On a US layout "A" lies on the key
    // listing "a", "A", so it needs Shift and "a" doesn't.
    shift = perCode > 1 && syms[0] != keysym && syms[1] == keysym;
    Calls().free(syms);
  }
  return code;
}

// The keysym of a Unicode character (Latin-1 keysyms are the code points).
KeySym KeysymOf(char32_t c) {
  if (c == '\t') return 0xff09;
  if (c == '\n' || c == '\r') return 0xff0d;
  if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) return c;
  // Other characters use X's Unicode range: the euro sign, U+20AC, becomes 0x010020AC.
  return 0x01000000 | c;
}

}  // namespace

bool RealInputAvailable() { return Calls().Ok(); }

bool InputPending() {
  static const auto pending = ProcessFunction<int (*)()>("gdk_events_pending");
  return RealInputAvailable() && pending && pending();
}

void FocusForKeys(wxWindow& window) {
  // Key events go to whichever window has the focus, so the top-level is raised before the control
  // inside it is focused.
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window))) top->Raise();
  if (!window.IsTopLevel()) window.SetFocus();
}

bool ClickAt(wxWindow& window, const wxPoint& at, int button, int count) {
  if (!RealInputAvailable()) return false;
  const wxPoint screen = window.ClientToScreen(at);
  const wxSize size = wxGetDisplaySize();
  // A point off the display is refused before anything is sent, since the pointer could not go
  // there and the click would land elsewhere.
  if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return false;
  const XCalls& x = Calls();
  XDisplay* display = x.display();
  // Screen -1 is the one the pointer is on; the pointer must move first because a button event
  // carries no position.
  x.fakeMotion(display, -1, screen.x, screen.y, kCurrentTime);
  // A count of 2 sends press, release, press, release with no wait between, which the toolkit can
  // take as a double click.
  for (int i = 0; i < count; ++i) {
    x.fakeButton(display, static_cast<unsigned>(button), kTrue, kCurrentTime);
    x.fakeButton(display, static_cast<unsigned>(button), kFalse, kCurrentTime);
  }
  SendInputMark();
  return true;
}

void PressKey(unsigned long keysym, bool shift) {
  if (!RealInputAvailable()) return;
  XDisplay* display = Calls().display();
  bool needsShift = false;
  // Shift is held if the caller asks for it or the layout needs it to reach the keysym.
  if (const KeyCode code = KeyOf(display, keysym, needsShift)) SendKey(display, code, shift || needsShift);
  SendInputMark();
}

void TypeText(const std::string& utf8) {
  if (!RealInputAvailable()) return;
  XDisplay* display = Calls().display();
  const wxString text = wxString::FromUTF8(utf8);
  for (wxUniChar c : text) {
    const KeySym keysym = KeysymOf(static_cast<char32_t>(c.GetValue()));
    bool shift = false;
    KeyCode code = KeyOf(display, keysym, shift);
    // Reached only for characters the current layout can't type; if no spare key is left either,
    // the character is skipped and the rest still typed.
    if (code == 0) code = SpareKeyFor(display, keysym);
    if (code != 0) SendKey(display, code, shift);
  }
  SendInputMark();
}

}  // namespace qrv::explore
