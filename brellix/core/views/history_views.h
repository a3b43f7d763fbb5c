// The COM port history views and the decoder of a history area's records,
// and the communication-state overview of a Modbus-advanced item set.
#pragma once

#include <cstdint>
#include <vector>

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
  explicit CViewHistCOM(int port) : m_port(port) {}
  ViewTraits Traits() const override { return {m_port == 1 ? 19 : 20, m_port == 1 ? 1303 : 1304, 0, 0, 0, false, false}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  int RowImage(ProjectParts& project, int i) override;
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;

 private:
  int m_port;
  std::vector<HistoryFrame> m_frames;  // the rows' frames, read at the refill
};

class CViewHistCOM1 : public CViewHistCOM {
 public:
  CViewHistCOM1() : CViewHistCOM(1) {}
};
class CViewHistCOM2 : public CViewHistCOM {
 public:
  CViewHistCOM2() : CViewHistCOM(2) {}
};

class CViewModAdvCnt : public FixedListPresenter {
 public:
  ViewTraits Traits() const override { return {15, 1954, 233, 0, 0, false, false}; }
  std::vector<ColumnSpec> Columns(ProjectParts& project) override;
  int RecordCount(ProjectParts& project) override;
  bool Row(ProjectParts& project, int i, std::vector<ListCell>& cells) override;
  void Edit(ProjectParts& project, int row, ViewDialogs& dialogs) override;
};

}  // namespace blx::views
