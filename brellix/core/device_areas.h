// What the transfers read from a module and keep for the views: the port
// history rings, the status words, and the controller's model and extension
// types as the module query found them. None of it is saved with the project.
#pragma once

#include <array>
#include <cstdint>

namespace blx {

// Uploaded port history: 6-byte head (start, end, frame count) and the data.
struct HistoryArea {
  std::array<std::uint8_t, 6> head{};
  std::array<std::uint8_t, 2048> data{};
};

// Module status words as read (big-endian): 9 words of the short form,
// all 20 (the error log) of the long form.
using ModuleStatusArea = std::array<std::uint8_t, 40>;

class DeviceAreas {
 public:
  // Port 2's ring, or port 1's for any other port.
  HistoryArea& History(int port) { return m_history[port == 2 ? 1 : 0]; }
  void ClearHistory() { m_history = {}; }
  ModuleStatusArea& ModuleStatus() { return m_moduleStatus; }
  std::int32_t& KestoModelCode() { return m_kestoModelCode; }
  // Type words of the Kesto extension positions 1-8 (0x4041, 0x4042 or 0).
  std::array<std::uint16_t, 8>& KestoModuleTypes() { return m_kestoTypes; }

 private:
  std::array<HistoryArea, 2> m_history{};
  ModuleStatusArea m_moduleStatus{};
  std::int32_t m_kestoModelCode = 0;
  std::array<std::uint16_t, 8> m_kestoTypes{};
};

}  // namespace blx
