// Short module commands and the firmware reads over the manager route.
#include <algorithm>
#include <cstring>

#include "brellix/core/transfer/manager_progress.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
constexpr std::uint32_t kIlkaraRestore = 0x8014;
constexpr std::uint32_t kCom1HistorySwitch = 9;
constexpr std::uint32_t kCom2HistorySwitch = 19;
constexpr std::uint32_t kClearLog = 0x400;
constexpr std::uint32_t kFirmware = 0x101;
constexpr std::uint32_t kFirmwareLong = 0x601;
// A module's status: where it starts and how many words it has.
struct StatusArea {
  std::uint32_t address;
  std::size_t words;
};
constexpr StatusArea kStatus{0x106, 9};
constexpr StatusArea kStatusLong{0x506, 20};

ManagerTarget Target(int link, int station, int rack, int slot) { return {link, station, rack, slot}; }

// The bytes of a one-word value, big-endian: the word is the value's low 16 bits.
std::uint8_t HighByte(int value) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8); }
// Together with HighByte this splits 0x1234 into 0x12 and 0x34; -1 gives 0xFF twice.
std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value)); }
}  // namespace

int ManagerRoute::RestoreDefaultsByManager(int link, int station, int rack, int slot) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 1, 93);
  ManagerExchange ex = MakeExchange();
  // The kIlkara family takes the value 2 in a register of the common area, while other families
  // take 1 at address 0 of the restore area. Value, area and address have to change together.
  const bool ilkara = m_project.records.Family() == kIlkara;
  const std::uint8_t value[2] = {0, static_cast<std::uint8_t>(ilkara ? 2 : 1)};
  const bool ok = ilkara ? ex.Write(Target(link, station, rack, slot), kAreaRegisters, kIlkaraRestore, value, 2)
                         : ex.Write(Target(link, station, rack, slot), kAreaRestore, 0, value, 2);
  // A failed write returns before Finish is reached.
  if (!ok) return -1;
  progress.Finish(1);
  return 1;
}

// Writes the same word to both switch registers. The second write is made only after the first
// succeeds, so a false result can mean that the first register has already changed.
bool ManagerRoute::SendShortCommandByManager(int link, int station, int rack, int slot, int value) {
  ManagerExchange ex = MakeExchange();
  const std::uint8_t word[2] = {HighByte(value), LowByte(value)};
  const ManagerTarget to = Target(link, station, rack, slot);
  return ex.Write(to, kAreaRegisters, kCom1HistorySwitch, word, 2) &&
         ex.Write(to, kAreaRegisters, kCom2HistorySwitch, word, 2);
}

// kSingle allows one receive call whatever autoRetry says, so a reply that comes later than that
// one wait counts as a failure.
bool ManagerRoute::ClearModuleLogByManager(int link, int station, int rack, int slot, int value) {
  ManagerExchange ex = MakeExchange();
  const std::uint8_t word[2] = {HighByte(value), LowByte(value)};
  return ex.Write(Target(link, station, rack, slot), kAreaRegisters, kClearLog, word, 2,
                  ManagerExchange::Reply::kSingle);
}

// A failed read gives 0 here, whereas the controller route's firmware read gives 0xFFFF.
std::uint16_t ManagerRoute::ReadFirmwareVersionByManager(int link, int station, int rack, int slot) {
  ManagerExchange ex = MakeExchange();
  std::uint8_t word[2];
  if (!ex.Read(Target(link, station, rack, slot), kAreaRegisters, kFirmware, 1, word)) return 0;
  // Kept in the frame's byte order, as the callers compare it.
  std::uint16_t v;
  // Copied without swapping: the bytes 1, 2 give 0x0201 on a little-endian machine. Swapping them
  // here would break the callers' comparisons.
  std::memcpy(&v, word, 2);
  return v;
}

// Works as the short read does, over two words: the bytes 1, 2, 3, 4 give 0x04030201 on a
// little-endian machine, and 0 stands for a failed read.
std::uint32_t ManagerRoute::ReadFirmwareVersionLongByManager(int link, int station, int rack, int slot) {
  ManagerExchange ex = MakeExchange();
  std::uint8_t words[4];
  if (!ex.Read(Target(link, station, rack, slot), kAreaRegisters, kFirmwareLong, 2, words)) return 0;
  std::uint32_t v;
  std::memcpy(&v, words, 4);
  return v;
}

// The result goes into the device's shared status area, which must hold at least 2 * words bytes.
// That part is zeroed first, and Read copies nothing unless it succeeds, so after a failure it
// holds zeros and not an earlier module's status.
bool ManagerRoute::ReadStatus(const ManagerTarget& to, std::uint32_t address, std::size_t words) {
  ModuleStatusArea& area = m_project.device.ModuleStatus();
  std::fill(area.begin(), area.begin() + 2 * words, std::uint8_t{0});
  ManagerExchange ex = MakeExchange();
  return ex.Read(to, kAreaRegisters, address, words, area.data());
}

// Covers 9 words, thus the first 18 bytes of the area; the bytes after them keep what an earlier
// long read left there.
bool ManagerRoute::ReadModuleStatusByManager(int link, int station, int rack, int slot) {
  return ReadStatus(Target(link, station, rack, slot), kStatus.address, kStatus.words);
}

// Covers 20 words, 40 bytes, in the same area, and so replaces the result of a short read.
bool ManagerRoute::ReadModuleStatusLongByManager(int link, int station, int rack, int slot) {
  return ReadStatus(Target(link, station, rack, slot), kStatusLong.address, kStatusLong.words);
}

}  // namespace blx
