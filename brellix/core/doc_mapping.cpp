// The mapping-register codes of the selected module's port settings and the
// slot keys of the hardware file.
#include <cstdlib>

#include "brellix/core/brellix_doc.h"

namespace blx {

// --- Mapping registers

namespace {

// Each entry is a window of 100 codes from base on, used only while the port's protocol setting is
// 2. startSetting is the index of the setting that holds the window's first register.
struct MappingBlock {
  const char* access;
  int protocolSetting;
  int base;
  int startSetting;
};

constexpr MappingBlock kBlocks[] = {
    {"Write W()", kProtocol1, 0, kExt1InputAddr},
    {"Read R()", kProtocol1, 256, kExt1OutputAddr},
    {"Write W()", kProtocol2, 512, kExt2InputAddr},
    {"Read R()", kProtocol2, 768, kExt2OutputAddr},
};

}  // namespace

int CBrellixDoc::EncodeMappingRegister(const std::string& access, int d) const {
  int code = -1;
  for (const MappingBlock& b : kBlocks) {
    if (access != b.access || m_hw.portSettings[static_cast<std::size_t>(b.protocolSetting)] != 2) continue;
    const int start = m_hw.portSettings[static_cast<std::size_t>(b.startSetting)];
    if (d >= start && d <= start + 99) code = b.base + d % 100;  // port 2 wins
  }
  return code;
}

// Index 0 gives the start of the first active block with this access. Otherwise the offset into
// the block is added to the start: 818 in the block at 768, with a start of 200, gives 250. No
// match gives 0.
int CBrellixDoc::DecodeMappingRegister(const std::string& access, int index) const {
  for (const MappingBlock& b : kBlocks) {
    if (access != b.access || m_hw.portSettings[static_cast<std::size_t>(b.protocolSetting)] != 2) continue;
    const int start = m_hw.portSettings[static_cast<std::size_t>(b.startSetting)];
    if (index == 0) return start;
    if (index >= b.base && index <= b.base + 99) return start + (index - b.base);
  }
  return 0;
}

// Keys of 6 or 7 characters lose their first four. Then one digit is the rack and the rest the
// slot: "112" is rack 1, slot 12. Other lengths leave rack and slot untouched, so the caller must
// set them beforehand.
void CBrellixDoc::ParseSlotKey(const std::string& key, int& rack, int& slot) {
  std::string rest = key;
  if (key.size() == 6 || key.size() == 7) rest = key.substr(4);
  if (rest.size() != 2 && rest.size() != 3) return;
  rack = std::atoi(rest.substr(0, 1).c_str());
  slot = std::atoi(rest.substr(1).c_str());
}

}  // namespace blx
