// The host's device search on the configured link: one search request,
// the replies collected in the reply table, the module of each reply's type
// code opened once, and the extension slots of controllers read over Modbus.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/core/link_settings.h"
#include "host/core/search_transport.h"

namespace qrv::host {

// The frame's side of a search.
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  // OpenModuleByCode: true when that module's document is open afterwards.
  virtual bool OpenModule(const std::string& code) = 0;
  virtual void ShowMessage(const std::string& text) = 0;   // a message box
  virtual void AppendOutput(const std::string& text) = 0;  // a row in the output window
  virtual void BeginProgress(const std::string& /*title*/, const std::string& /*text*/) {}
  // The bar at done of total steps (the search request is one step, each
  // controller whose slots are asked one more).
  virtual void ShowProgress(int /*done*/, int /*total*/) {}
  // Serves the window while the progress is up (a wait may take seconds).
  virtual void PumpProgress() {}
  // How often a wait for replies serves the window (0: it need not, and a
  // wait is one call); true from Cancelled once the user cancelled.
  virtual int PumpIntervalMs() const { return 0; }
  virtual bool Cancelled() { return false; }
  virtual void EndProgress() {}
};

inline constexpr int kReplyRows = 255;
// Controllers whose extension slots are read at the same time, at most.
inline constexpr std::size_t kMaxConcurrentSlotScans = 32;

class DeviceSearch {
 public:
  using ReplyRow = std::array<std::uint8_t, kReplyRowSize>;

  DeviceSearch(SearchTransport& transport, SearchHost& host) : m_transport(transport), m_host(host) {}

  // Searches the link of settings; false (and the "not found" row in the
  // output) when no module opened. TalvexPort takes the manager's answer.
  // A search the user cancelled opens the modules of the replies it had.
  bool SearchDevices(LinkSettings& settings);
  // The user cancelled the last search: the modules' own searches are not
  // asked for either.
  bool Cancelled() const { return m_cancelled; }

  // Rows of the last search's valid replies, first 100 bytes each.
  int ReplyCount() const { return m_rows; }
  const ReplyRow& Reply(int row) const { return m_table[row]; }
  std::size_t ReplyLength(int row) const { return m_lengths[row]; }

 private:
  void SearchSerial(const LinkSettings& s);
  void SearchEthernet(const LinkSettings& s);
  void SearchManager(LinkSettings& s);
  void ProbeSerialController(const LinkSettings& s);
  // Under the progress window, which the caller ends.
  bool CollectReplies(SearchPort& port, bool serial, int replyWaitMs);
  // Waits for a reply until endMs on the transport's clock, serving the
  // window: 1 a reply waits, 0 the time is over, -1 the user cancelled.
  int WaitForReply(SearchPort& port, std::int64_t endMs);
  int TableEnd() const;
  void OpenRowModules();
  // The slot registers of every controller among the first end rows, by
  // row (nullopt where a controller could not be asked or did not answer).
  std::vector<std::optional<Bytes>> ReadAllExtensionSlots(int end);
  void Open(std::uint16_t code);
  void Store(const Bytes& reply);

  SearchTransport& m_transport;
  SearchHost& m_host;
  std::array<ReplyRow, kReplyRows> m_table{};
  std::array<std::size_t, kReplyRows> m_lengths{};
  int m_rows = 0;
  int m_found = 0;
  bool m_cancelled = false;
  std::set<std::uint16_t> m_asked;
};

// "%04X" of a module code.
std::string FormatModuleCode(std::uint16_t code);

}  // namespace qrv::host
