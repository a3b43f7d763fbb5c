// The right-click menus of the tree and the list views, as data: one wx
// builder turns them into popup menus.
#pragma once

#include <string>
#include <vector>

namespace blx::shell {

// A menu entry: a UI text with its built-in default and the command it
// sends; command 0 is a separator.
struct MenuEntry {
  int uiTextId = 0;
  std::string fallback;
  int command = 0;
  bool IsSeparator() const { return command == 0; }
  bool operator==(const MenuEntry&) const = default;
};
using MenuEntries = std::vector<MenuEntry>;

constexpr int kCmdCut = 57635, kCmdCopy = 57634, kCmdPaste = 57637, kCmdDelete = 10054;

// The clipboard format whose presence adds Paste to a tree menu; empty for none.
std::string TreeMenuClipboardFormat(int command);
// Empty: no menu is shown.
MenuEntries TreeContextMenu(int command, int series, bool clipboardHasFormat);
MenuEntries ListContextMenu(int command, int series);

}  // namespace blx::shell
