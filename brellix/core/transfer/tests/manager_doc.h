// A project on a fake module behind the manager, for the manager route's
// section tests: recording services, an Orunel link block and one module.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_transfers.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"

namespace blxtest {

using Bytes = std::vector<std::uint8_t>;

// CRC-16/MODBUS, low byte first, as the module checks images.
inline Bytes WithCrc(Bytes b) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : b) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  b.push_back(static_cast<std::uint8_t>(crc));
  b.push_back(static_cast<std::uint8_t>(crc >> 8));
  return b;
}

inline Bytes Text(const std::string& s, std::size_t width) {
  Bytes b(width, 0);
  std::copy(s.begin(), s.end(), b.begin());
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct ManagerDoc {
  explicit ManagerDoc(int family = blx::kOrunel) {
    notifier.uiTexts = {{9, "Transfer"}};
    blx::DocServices s;
    s.notifier = &notifier;
    s.progress = &progress;
    s.clock = &clock;
    s.shell = &shell;
    s.dialogs = &dialogs;
    s.tree = &tree;
    doc = std::make_unique<blx::CBrellixDoc>(s);
    doc->Records().comm[blx::kPLCSeries] = family;
    doc->Records().comm[blx::kAutoRetry] = 3;
    doc->Records().comm[blx::kTimeout] = 400;
    doc->Records().comm[blx::kDriverID] = 3;
  }
  blx::ManagerTransfers Route() { return blx::ManagerTransfers(*doc, link); }
  // The module record at (rack, slot) with its map.
  void AddModuleAt(int rack, int slot) {
    ASSERT_TRUE(doc->Edits().AddModule());
    doc->Records().GetModule(doc->Records().GetModuleCount() - 1)->Rack = rack;
    doc->Records().GetModule(doc->Records().GetModuleCount() - 1)->Slot = slot;
  }
  // Frames sent since the last call.
  std::vector<SentFrame> TakeFrames() {
    std::vector<SentFrame> f(link.sent.begin() + static_cast<long>(taken), link.sent.end());
    taken = link.sent.size();
    return f;
  }

  blx::RecordingNotifier notifier;
  blx::RecordingProgress progress;
  blx::RecordingClock clock;
  blx::RecordingShell shell;
  blx::RecordingDialogs dialogs;
  blx::RecordingTree tree;
  std::unique_ptr<blx::CBrellixDoc> doc;
  FakeManagerLink link;
  std::size_t taken = 0;
};

}  // namespace blxtest
