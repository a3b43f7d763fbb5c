// Texts of packet items and whole packets as the packet views and editors
// show them, and of Modbus-advanced conversion flags. Nothing here changes
// the project; no text reads beyond an item's DataLength.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brellix/core/records.h"

namespace blx {

class Notifier;
class ModuleCatalogue;
class ProjectRecords;
struct HardwareState;

class ItemTexts {
 public:
  ItemTexts(ProjectRecords& records, const HardwareState& hw, const ModuleCatalogue& catalogue)
      : m_records(records), m_hw(hw), m_catalogue(catalogue) {}
  void Attach(Notifier* notifier) { m_notifier = notifier; }
  // The port settings the register texts decode on: the shell's active
  // project's (none: they decode to 0). Unset, this project's own.
  void SetActivePorts(std::function<const HardwareState*()> active) { m_activePorts = std::move(active); }

  std::string FormatPacketView(int gl, int g, int kind, int p);
  std::string FormatPacketItem(int kind, int cls, int format, const std::vector<std::uint8_t>& data,
                               std::size_t dataLength);
  std::string FormatPacketItem(int kind, const PacketMsg& item) {
    return FormatPacketItem(kind, item.ItemClass, item.ItemFormat, item.Data, item.DataLength);
  }
  std::string FormatMappingText(int descriptor, int kind, int format, const std::vector<std::uint8_t>& data,
                                std::size_t dataLength) const;
  std::string GetItemClassName(int cls, int format);

 private:
  std::string UiTextOr(int id, const char* fallback) const;

  ProjectRecords& m_records;
  const HardwareState& m_hw;
  const ModuleCatalogue& m_catalogue;
  Notifier* m_notifier = nullptr;
  std::function<const HardwareState*()> m_activePorts;
};

// Short text of Modbus-advanced conversion flags ("U16-", "S32B-" ...).
std::string FormatConversionFlags(int flags);

}  // namespace blx
