// Menu item ids for the documented command ids.
#pragma once

namespace blxui {

// The menus and windows of wx take ids up to 0x7FFF; the framework's
// documented ids lie above (57600 New ... 59393 Status Bar, 0xE800 the
// toolbar). A menu item or window carries such an id as its 16-bit negative
// twin, and the application turns menu events back into the command before
// any window sees them, so handlers, toolbar buttons and accelerators all
// use the documented id.
constexpr int MenuItemId(int command) {
  return command >= 0xE000 && command <= 0xEFFF ? command - 0x10000 : command;
}
constexpr int CommandOfMenuItem(int id) {
  return id >= 0xE000 - 0x10000 && id <= 0xEFFF - 0x10000 ? id + 0x10000 : id;
}

}  // namespace blxui
