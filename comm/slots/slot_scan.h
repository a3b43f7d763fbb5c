// The slot scan: the slot words of a list of controllers, each asked once
// over its Modbus TCP port (connect, one read of the eight slot registers
// at the register its type gives, close). Both the host's search and the
// module that finds the serial communication modules run it; each hands
// it the links it reaches the controllers through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace comm::slots {

struct SlotTarget {
  std::uint32_t address = 0;  // host order
  std::uint16_t type = 0;     // the controller's type code, which places its slot registers
};

struct SlotAnswer {
  bool opened = false;  // the controller's Modbus port took the connection
  // The data bytes of its reply to the slot read; nullopt without a valid reply.
  std::optional<std::vector<std::uint8_t>> data;
};

// The way to the controllers' Modbus ports.
class SlotLinks {
 public:
  virtual ~SlotLinks() = default;
  // Exchanges that may be under way at the same time (at least 1).
  virtual std::size_t Capacity() const = 0;
  // Begins the exchange of target number index: connect, then the read
  // (function 3 with these data bytes).
  virtual void Begin(std::size_t index, const SlotTarget& target,
                     const std::array<std::uint8_t, 4>& readData) = 0;
  // Waits at most milliseconds for begun exchanges to end; the ended ones.
  virtual std::vector<std::pair<std::size_t, SlotAnswer>> Wait(int milliseconds) = 0;
};

// How long one wait of the scan lasts at most: between two waits the
// caller's window is served, so it stays painted and movable.
inline constexpr int kSlotScanTurnMs = 40;

// How far a scan is: the exchanges that ended (answered, refused or timed
// out) of all it has to run.
struct SlotScanProgress {
  std::size_t ended = 0;
  std::size_t total = 0;
};

// Every target's answer, by target. At most Capacity() exchanges run at a
// time; a new one begins as soon as one ends. between() runs after every
// wait of at most kSlotScanTurnMs, told how far the scan is. Once stop()
// says so after it (the user's Cancel), the scan ends there: the answers
// taken stay, the targets not yet ended have none.
std::vector<SlotAnswer> ScanSlots(const std::vector<SlotTarget>& targets, SlotLinks& links,
                                  const std::function<void(const SlotScanProgress&)>& between = {},
                                  const std::function<bool()>& stop = {});

}  // namespace comm::slots
