// The value grid of a device monitor page: one row per monitored point with
// its station, address and value (a bit, or a word in the row's format),
// "X" for a point the gateway has no valid value for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/grids/device_monitor_block.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

class MonitorValueGrid : public GridModel {
 public:
  enum Column { kStation = 0, kHex = 1, kDecimal = 2, kValue = 3, kFormat = 4 };
  inline static const Rgb kHighlight{255, 128, 64};
  inline static const Rgb kWhite{255, 255, 255};

  explicit MonitorValueGrid(const MonitorKind& kind);

  void SetEnabled(bool enabled);
  bool Enabled() const { return m_enabled; }
  int Highlighted() const { return m_highlighted; }
  // Marks an entry's rows from the next showing on and scrolls the row to the top.
  void Highlight(int entry, int firstRow);
  int TopRow() const { return m_topRow; }
  std::function<void(int row)> scrollTo;

  // The list's points from registers held high byte first; rows after the
  // last point are emptied.
  void ShowValues(const std::array<MonitorEntry, kMonitorEntries>& list,
                  std::span<const std::uint8_t> values, std::span<const std::uint8_t> validity);
  // Columns 0-3 of every row emptied.
  void Clear();

  std::vector<std::string> WidestTexts(int column) const override;

 private:
  std::string ValueText(int row, int point, std::span<const std::uint8_t> values) const;
  void Paint(int row, bool highlighted);

  const MonitorKind& m_kind;
  bool m_enabled = true;
  int m_highlighted = -1;
  int m_topRow = 0;
};

// A word as the "Format" cell asks: "HFFFF", "K-1" or "B1111 1111 1111 1111".
std::string WordText(std::uint16_t value, const std::string& format);
// The longest texts of every format, for a value column's width.
std::vector<std::string> WordTextSamples();

}  // namespace fw
