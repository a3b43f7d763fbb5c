/*
 * Turns a text into a key code and modifier flags, sends them through the toolkit's simulator and,
 * if asked, yields until their events have had time to arrive. Parsing comes first, so a refused
 * text sends nothing.
 */
#include "automation/ui/real_keys.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace qrv {

bool ParseKeys(const std::string& text, int& key, int& modifiers) {
  static const std::map<std::string, int> named = {
      {"return", WXK_RETURN}, {"escape", WXK_ESCAPE}, {"tab", WXK_TAB},   {"menu", WXK_MENU},
      {"left", WXK_LEFT},     {"right", WXK_RIGHT},   {"up", WXK_UP},     {"down", WXK_DOWN},
      {"home", WXK_HOME},     {"end", WXK_END},       {"delete", WXK_DELETE}, {"space", WXK_SPACE}};
  key = 0;
  modifiers = wxMOD_NONE;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '+');) {
    std::string lower;
    for (char c : part) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Case is ignored, and if several parts name a key the last one wins. "F10" gives WXK_F1 + 10
    // - 1, which is WXK_F10; a lone "f" is too short for that branch and becomes the letter F.
    if (lower == "ctrl") modifiers |= wxMOD_CONTROL;
    else if (lower == "alt") modifiers |= wxMOD_ALT;
    else if (lower == "shift") modifiers |= wxMOD_SHIFT;
    else if (auto it = named.find(lower); it != named.end()) key = it->second;
    else if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1])))
      key = WXK_F1 + std::atoi(lower.c_str() + 1) - 1;
    else if (lower.size() == 1) key = std::toupper(static_cast<unsigned char>(lower[0]));
    else return false;
  }
  // Modifiers alone, as in "ctrl+shift", leave the key at 0 and are refused.
  return key != 0;
}

void HandleSimulatedInput() {
  // Simulated input comes back from the display server asynchronously, so a single yield could
  // find the queue still empty; twenty turns wait at least 200 ms in all.
  for (int turn = 0; turn < 20; ++turn) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

bool PressKeys(const std::string& text, bool wait) {
  int key = 0, modifiers = 0;
  if (!ParseKeys(text, key, modifiers)) return false;
  wxUIActionSimulator input;
  input.Char(key, modifiers);
  if (wait) HandleSimulatedInput();
  return true;
}

}  // namespace qrv
