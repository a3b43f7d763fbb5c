// The paste types of the clipboard formats: what a paste appends to, which
// the clipboard's streams and a paste's undo note both name.
#pragma once

namespace blx {

enum PasteType : int {
  kPasteGroupList = 1,
  kPasteGroup = 2,
  kPasteCommand = 3,
  kPasteTxPacket = 4,
  kPasteRxPacket = 5,
  kPasteModAdv = 9,
  kPasteModAdvRb = 10,
  kPasteModAdvRw = 11,
  kPasteModAdvWb = 12,
  kPasteModAdvWw = 13,
  kPasteBACnet = 14,
  kPasteBACnetRow = 15,
};

}  // namespace blx
