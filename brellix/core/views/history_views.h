// The COM port history views and the decoder of a history area's records,
// and the communication-state overview of a Modbus-advanced item set.
#pragma once

#include <cstdint>
#include <vector>

#include "brellix/core/device_areas.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

struct HistoryFrame {
  bool tx = false;
  std::vector<std::uint8_t> bytes;
};

constexpr int kMaxHistoryFrames = 682;

// The frames of a history area in recording order. Decoding ends at a
// direction of 00 or 11, after the frame count, or where a record would run
// past the 2048-byte area (that record gives no frame); frames of length 0
// are left out. tooMany: the count is above 682 (then no frames).
std::vector<HistoryFrame> DecodeHistory(const HistoryArea& area, bool* tooMany = nullptr);

class CViewHistCOM : public FixedListPresenter {
 public:
  CViewHistCOM(DeviceAreas& areas, Notifier& notifier, int port) : m_areas(areas), m_notifier(notifier), m_port(port) {}
  ViewTraits Traits() const override { return {m_port == 1 ? 19 : 20, m_port == 1 ? 1303 : 1304, 0, 0, 0, false, false}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  int RowImage(int i) override;
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  DeviceAreas& m_areas;
  Notifier& m_notifier;
  int m_port;
  std::vector<HistoryFrame> m_frames;  // the rows' frames, read at the refill
};

class CViewHistCOM1 : public CViewHistCOM {
 public:
  CViewHistCOM1(DeviceAreas& areas, Notifier& notifier) : CViewHistCOM(areas, notifier, 1) {}
};
class CViewHistCOM2 : public CViewHistCOM {
 public:
  CViewHistCOM2(DeviceAreas& areas, Notifier& notifier) : CViewHistCOM(areas, notifier, 2) {}
};

class CViewModAdvCnt : public FixedListPresenter {
 public:
  struct Parts {
    ProjectRecords& records;
    const Selection& selection;
    ProjectSide& side;
    Notifier& notifier;
  };
  explicit CViewModAdvCnt(const Parts& parts) : m_parts(parts) {}
  ViewTraits Traits() const override { return {15, 1954, 233, 0, 0, false, false}; }
  std::vector<ColumnSpec> Columns() override;
  int RecordCount() override;
  bool Row(int i, std::vector<ListCell>& cells) override;
  WindowChange Edit(int row, ViewDialogs& dialogs) override;

 private:
  Parts m_parts;
};

}  // namespace blx::views
