// KQ-90's search: a module search request whose replies name controllers,
// then each controller's eight slot words over Modbus TCP; a controller with
// a BLX module (slot word 0x4042) becomes one node "BLX Device". On a serial
// line the controller on the port is asked directly and gives one node
// 0.0.0.0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/document/node_table.h"
#include "modules/framework/core/protocol/transaction_ids.h"
#include "modules/kq90/core/search_links.h"

namespace kq90 {

inline constexpr int kSearchPort = 20006;
inline constexpr int kReceiveCapacity = 1024;

class SlotSearch {
 public:
  SlotSearch(fw::NodeTable& nodes, ProbeLink& probe, HostLink& host, fw::ModuleUi& ui,
             fw::ProgressSink& progress);

  int tries = 3;
  int replyWaitMs = 300;
  // A steady clock in milliseconds, where a pass's deadline lies; tests
  // give their own.
  std::function<std::int64_t()> now;

  // Opens the link of the host's link type, runs the passes, closes it.
  // True when a pass heard a reply of this search.
  bool BroadcastSearch();
  // One search request; above 0 when it was sent.
  int SendSlotProbe(int handle);
  // One reply: above 0 for a reply of this search (it may add a node),
  // -1 or 0 otherwise.
  int ReceiveSlotProbe(int handle);

 private:
  int ReceiveEthernet(int handle);
  int ReceiveSerial(int handle);
  // The slot words of the controller at the address (network order) show a
  // BLX module; a Modbus TCP link that does not open says so (904).
  bool ControllerHoldsBlx(std::uint32_t addrNetworkOrder, std::uint16_t type);
  void ShowCannotOpen(const char* text);

  fw::NodeTable& m_nodes;
  ProbeLink& m_probe;
  HostLink& m_host;
  fw::ModuleUi& m_ui;
  fw::ProgressSink& m_progress;
  fw::TransactionIds m_ids;
  std::uint32_t m_requestId = 0;
};

// Whether any of eight big-endian slot words (16 bytes) is the BLX module's.
bool SlotWordsHoldBlx(const std::uint8_t* words, int byteCount);

}  // namespace kq90
