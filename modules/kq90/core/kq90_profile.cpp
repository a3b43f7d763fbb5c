/*
 * Supplies the settings the framework's document core runs on, built once on first use, and the
 * test for controller reply types.
 */
#include "modules/kq90/core/kq90_profile.h"

#include "modules/framework/core/document/string_table.h"

namespace kq90 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p;
  p.name = kModuleName;
  p.typeCode = kSearchType;
  p.timing.tries = 3;
  p.timing.replyTimeoutMs = 300;
  p.blocks = {{0x00, 64, 62}};
  // One read list, number 0, with no blocks in it.
  p.readLists = {{0, {}}};
  p.searchMinReply = 98;
  p.searchBlock0Bytes = 64;
  p.searchMaxRepliesPerPass = 255;
  static const qrv::StringTable kOwnTexts = {{907, "Processing...", fw::IDS_PROCESSING}};
  p.messages = fw::MessagesOf(kOwnTexts);
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

// The type sent in the search request, 0x0405, is itself accepted as a reply type.
bool IsControllerType(std::uint16_t type) {
  return type == 0x0405 || type == 0x0015 || type == 0x0022 || type == 0x0023;
}

}  // namespace kq90
