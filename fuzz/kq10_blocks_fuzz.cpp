// KQ-10's rule and monitor blocks as a node's reply carries them: the first
// byte names the block, the rest are its bytes. Each block has its own check
// below: any bytes decode without reading past them, the decoded block shows
// in its grids, and what the page would write back decodes to the same.
#include <algorithm>
#include <span>
#include <vector>

#include "fuzz/support/check.h"
#include "modules/kq10/core/device_mapping_page.h"
#include "modules/kq10/core/io_monitor_grid.h"
#include "modules/kq10/core/monitor_list.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Block 0x08: the bit and word mapping tables.
void MappingBlock(std::span<const std::uint8_t> block) {
  for (const fw::MonitorKind* kind : {&kq10::kBitMapping, &kq10::kWordMapping}) {
    const auto list = fw::ReadMonitorList(block, *kind);
    std::vector<fw::MonitorEntry> kept;
    for (int i = 0; i < fw::kMonitorEntries; ++i) {
      if (i >= kind->entries) FUZZ_CHECK(list[i] == fw::MonitorEntry{});
      if (!list[i].Empty()) kept.push_back(list[i]);
    }
    // The grids take any table, also one whose counts pass 100.
    fw::MonitorAddressGrid addresses(*kind);
    addresses.LoadRows(list);
    FUZZ_CHECK(addresses.Rows() == kind->entries);
    fw::MonitorValueGrid values(*kind);
    const Bytes registers(200, 0xFF);
    values.ShowValues(list, registers, std::span(registers).first(14));
    FUZZ_CHECK(values.Rows() == 100);

    Bytes written(kind->blockSize, 0);
    fw::WriteMonitorList(written, *kind, kept);
    const auto again = fw::ReadMonitorList(written, *kind);
    for (std::size_t i = 0; i < kept.size(); ++i) FUZZ_CHECK(again[i] == kept[i]);
    for (int i = static_cast<int>(kept.size()); i < fw::kMonitorEntries; ++i)
      FUZZ_CHECK(again[i].station == 0 && again[i].amount == 0);
  }
}

// Block 0x27: the I/O monitor's list.
void MonitorListBlock(std::span<const std::uint8_t> block) {
  const kq10::MonitorList list = kq10::DecodeMonitorList(block);
  std::vector<kq10::MonitorEntry> named;
  for (const auto& entry : list) {
    if (!entry.Empty()) named.push_back(entry);
    // A kind outside the table names no address.
    if (!kq10::OperandKindFromCode(entry.kind) || entry.kind == 0)
      FUZZ_CHECK(!kq10::MonitorReadsFor(entry));
  }
  Bytes written(kq10::kMonitorListBytes, 0);
  kq10::EncodeMonitorList(written, list);
  const kq10::MonitorList again = kq10::DecodeMonitorList(written);
  for (std::size_t i = 0; i < again.size(); ++i)
    FUZZ_CHECK(again[i] == (i < named.size() ? named[i] : kq10::MonitorEntry{}));

  kq10::MyCug9 grid;
  grid.LoadFromRecord(list);
  std::array<kq10::MonitorResult, kq10::kMonitorRows> results{};
  for (std::size_t i = 0; i < results.size(); ++i)
    results[i] = {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(0xFFFF - i),
                  static_cast<std::uint16_t>(i % 2)};
  grid.RefreshValues(list, results);
  // The rows stored again keep every device's kind and number in order.
  std::vector<kq10::MonitorEntry> devices;
  for (const auto& entry : list)
    if (entry.kind != 0) devices.push_back(entry);
  const auto stored = grid.StoreEntries();
  FUZZ_CHECK(stored.size() == devices.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    FUZZ_CHECK(stored[i].kind == devices[i].kind);
    FUZZ_CHECK(stored[i].number == devices[i].number);
  }
}

struct BlockCheck {
  std::uint8_t id;
  void (*check)(std::span<const std::uint8_t>);
};

// One function per block; the input's first byte picks it.
constexpr BlockCheck kBlockChecks[] = {
    {0x08, MappingBlock},
    {0x27, MonitorListBlock},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Bytes block(data + 1, data + size);  // exactly the block's bytes
  for (const BlockCheck& c : kBlockChecks) {
    if (c.id == data[0]) c.check(block);
  }
  return 0;
}
