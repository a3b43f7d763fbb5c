#include "common/ui/automation/explore_x_input.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <wx/toplevel.h>

#include <map>

namespace qrv::explore {
namespace {

// The calls are looked up in the process: the toolkit brings libX11 and
// the test extension's library with it.
template <typename Function>
Function Find(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct XCalls {
  Display* (*display)() = Find<Display* (*)()>("gdk_x11_get_default_xdisplay");
  int (*fakeKey)(Display*, unsigned, int, unsigned long) =
      Find<int (*)(Display*, unsigned, int, unsigned long)>("XTestFakeKeyEvent");
  int (*fakeButton)(Display*, unsigned, int, unsigned long) =
      Find<int (*)(Display*, unsigned, int, unsigned long)>("XTestFakeButtonEvent");
  int (*fakeMotion)(Display*, int, int, int, unsigned long) =
      Find<int (*)(Display*, int, int, int, unsigned long)>("XTestFakeMotionEvent");

  bool Ok() const { return display && fakeKey && fakeButton && fakeMotion && display(); }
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
    for (const auto& [sym, used] : spare) taken = taken || used == code;
    if (!empty || taken) continue;
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, code, 2, both, 1);
    XSync(display, False);
    spare[keysym] = static_cast<KeyCode>(code);
    return static_cast<KeyCode>(code);
  }
  return 0;
}

void SendKey(Display* display, KeyCode code, bool shift) {
  const XCalls& x = Calls();
  const KeyCode shiftCode = XKeysymToKeycode(display, 0xffe1 /* Shift_L */);
  if (shift) x.fakeKey(display, shiftCode, True, CurrentTime);
  x.fakeKey(display, code, True, CurrentTime);
  x.fakeKey(display, code, False, CurrentTime);
  if (shift) x.fakeKey(display, shiftCode, False, CurrentTime);
}

// A keysym's key and whether it needs Shift; 0: no key for it.
KeyCode KeyOf(Display* display, KeySym keysym, bool& shift) {
  shift = false;
  const KeyCode code = XKeysymToKeycode(display, keysym);
  if (code == 0) return 0;
  int perCode = 0;
  KeySym* syms = XGetKeyboardMapping(display, code, 1, &perCode);
  if (syms) {
    shift = perCode > 1 && syms[0] != keysym && syms[1] == keysym;
    XFree(syms);
  }
  return code;
}

// The keysym of a Unicode character (Latin-1 keysyms are the code points).
KeySym KeysymOf(char32_t c) {
  if (c == '\t') return 0xff09;
  if (c == '\n' || c == '\r') return 0xff0d;
  if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) return c;
  return 0x01000000 | c;
}

}  // namespace

bool RealInputAvailable() { return Calls().Ok(); }

void FocusForKeys(wxWindow& window) {
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window))) top->Raise();
  if (!window.IsTopLevel()) window.SetFocus();
}

bool ClickAt(wxWindow& window, const wxPoint& at, int button, int count) {
  if (!RealInputAvailable()) return false;
  const wxPoint screen = window.ClientToScreen(at);
  const wxSize size = wxGetDisplaySize();
  if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return false;
  const XCalls& x = Calls();
  Display* display = x.display();
  x.fakeMotion(display, -1, screen.x, screen.y, CurrentTime);
  for (int i = 0; i < count; ++i) {
    x.fakeButton(display, static_cast<unsigned>(button), True, CurrentTime);
    x.fakeButton(display, static_cast<unsigned>(button), False, CurrentTime);
  }
  XSync(display, False);
  return true;
}

void PressKey(unsigned long keysym, bool shift) {
  if (!RealInputAvailable()) return;
  Display* display = Calls().display();
  bool needsShift = false;
  if (const KeyCode code = KeyOf(display, keysym, needsShift)) SendKey(display, code, shift || needsShift);
  XSync(display, False);
}

void TypeText(const std::string& utf8) {
  if (!RealInputAvailable()) return;
  Display* display = Calls().display();
  const wxString text = wxString::FromUTF8(utf8);
  for (wxUniChar c : text) {
    const KeySym keysym = KeysymOf(static_cast<char32_t>(c.GetValue()));
    bool shift = false;
    KeyCode code = KeyOf(display, keysym, shift);
    if (code == 0) code = SpareKeyFor(display, keysym);
    if (code != 0) SendKey(display, code, shift);
  }
  XSync(display, False);
}

}  // namespace qrv::explore
