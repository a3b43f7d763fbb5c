/*
 * Builds the right-click menus as plain lists of entries, chosen by a command number that stands
 * for the clicked place. In most tree menus that number is also what the create or add entry
 * sends. The tree menus get Paste at the end when the clipboard fits, while the list menus offer
 * cutting, copying and deleting and take no notice of the clipboard.
 */
#include "brellix/core/shell/menus.h"

namespace blx::shell {
namespace {

// All defaults: its command 0 is what marks a separator.
const MenuEntry kSeparator{};

}  // namespace

// An empty result also keeps Paste out of the menu, whatever the caller says about the clipboard.
// So 10107 and 10108 have a tree menu but never a Paste entry.
std::string TreeMenuClipboardFormat(int command) {
  switch (command) {
    case 10102: return "TYPE_GROUP_LIST";
    case 10103: return "TYPE_GROUP";
    case 10104: return "TYPE_COMMAND";
    case 10105: return "TYPE_TX_PACKET";
    case 10106: return "TYPE_RX_PACKET";
    case 10109: return "TYPE_MODADV";
    case 10110: return "TYPE_MODADV_RB";
    case 10111: return "TYPE_MODADV_RW";
    case 10112: return "TYPE_MODADV_WB";
    case 10113: return "TYPE_MODADV_WW";
    case 10115: return "TYPE_BACNET_RW";
    default: return {};
  }
}

MenuEntries TreeContextMenu(int command, int series, bool clipboardHasFormat) {
  MenuEntries menu;
  switch (command) {
    // Here the menu's number and the command sent differ: 10100 selects the menu, 10069 is sent.
    case 10100: menu = {{62, "&Project Information", 10069}}; break;
    case 10101: menu = {{63, "&Add BLX COM", 10101}}; break;
    case 10102: menu = {{137, "&Create Group List", 10102}}; break;
    case 10103: menu = {{64, "&Create Group", 10103}}; break;
    case 10104: menu = {{66, "&Create Command", 10104}}; break;
    case 10105: menu = {{67, "&Create TX Packet", 10105}}; break;
    case 10106: menu = {{68, "&Create RX Packet", 10106}}; break;
    case 10107: menu = {{69, "&Create Sequence", 10107}}; break;
    case 10108: menu = {{70, "&Add Group", 10108}}; break;
    case 10109: menu = {{71, "&Add Modbus Advance", 10109}}; break;
    case 10110:
    case 10111:
    case 10112:
    case 10113:
    // The entry sends the number it was asked for, so one case serves all five item kinds.
    case 10115: menu = {{72, "&Add Item", command}}; break;
    case 10116:
      // Other series get the upload entry alone, without a separator above it.
      if (series == 0 || series == 1) {
        menu = {{123, "&Start COM History", 10072}, {124, "S&top COM History", 10073}, kSeparator};
      }
      menu.push_back({74, "&Upload COM History Data", 10074});
      break;
    // Returns at once, so an unknown number can't end up with a menu holding only Paste.
    default: return {};
  }
  if (clipboardHasFormat && !TreeMenuClipboardFormat(command).empty()) {
    menu.push_back(kSeparator);
    menu.push_back({65, "&Paste", kCmdPaste});
  }
  return menu;
}

MenuEntries ListContextMenu(int command, int series) {
  const MenuEntries editing = {{59, "Cu&t", kCmdCut}, {60, "&Copy", kCmdCopy}, {61, "&Delete", kCmdDelete}};
  switch (command) {
    case 10102:
    case 10103:
    case 10104:
    case 10105:
    case 10106:
    case 10109:
    case 10115: return editing;
    case 10110:
    case 10111:
    case 10112:
    case 10113: {
      MenuEntries menu = editing;
      // Add Item sends the same command as in the tree menu of these four kinds. 10115 has it only
      // in the tree.
      menu.push_back(kSeparator);
      menu.push_back({72, "&Add Item", command});
      return menu;
    }
    case 10101:
    case 10107:
    case 10108:
      // An empty list means that no menu opens, so series 1 offers no Delete for these three.
      if (series == 1) return {};
      return {{61, "&Delete", kCmdDelete}};
    default: return {};
  }
}

}  // namespace blx::shell
