/*
 * Reads one BLX module's firmware version and status over a link and turns them into text.
 * OnInitDialog has the user pick a module, clears the shared status area, lets the transfer
 * routines refill it, and then decodes it. For Kesto and Orunel, DecodeRows takes the area as flag
 * words for the eight error rows; for Ilkara, FillErrorLog takes the same bytes as a list of log
 * codes. Both go through StatusWord, so the area must be filled before either runs. OnClearLog
 * reuses the rack and slot kept by OnInitDialog.
 */
#include "brellix/core/editors/blx_info_dlg.h"

#include <cstdio>
#include <cstring>

#include "brellix/core/services.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

namespace {

constexpr int kInfoMsgNoFirmware = 4;
constexpr std::uint16_t kInfoFailedPlcRead = 0xFFFF;

// Tables scanned with the bits helper hold a bit number in the first field; kInfoModAdv and
// kInfoLogCodes hold a whole value to compare for equality. The two kinds cannot be swapped.
struct InfoReason {
  int bit;  // bit number, or the code for the Modbus-advance words
  int uiText;
  const char* text;
};

// Table order is the order of the reasons shown, so bit 4 comes before bits 2 and 3.
constexpr InfoReason kInfoHardware[] = {
    {0, 128, "FLASH Fail"}, {1, 129, "GPIO4 Fail"}, {4, 207, "FW version and HW do not match"},
    {2, 130, "SRAM Fail"},  {3, 131, "LV Fail"}};
constexpr InfoReason kInfoUdLink[] = {
    {0, 132, "Group No. not found"},
    {1, 133, "Command not found"},
    {2, 134, "Packet error"},
    {3, 135, "Compare error"},
    {4, 136, "Checksum error"},
    {5, 137, ""},
    {6, 138, "Receive data is not enough"},
    {7, 139, "Receive data is too much"},
    {8, 140, "UD Link Data Checksum Error"},
    {9, 141, "Unknown error process"},
    {10, 142, "Unknown TX segment type"},
    {11, 143, "Unknow RX segment type"},
    {12, 144, "The length of read is over range"},
    {13, 145, "The length of write is over range"}};
constexpr InfoReason kInfoModAdv[] = {{1, 146, "Illegal function"},
                                      {2, 147, "Illegal data address"},
                                      {3, 148, "Illegal data value"},
                                      {4, 149, "Slave device failure"},
                                      {5, 150, "Transform failure"}};
// Bit 7 has no entry, so a word with that bit alone yields no reason.
constexpr InfoReason kInfoComm[] = {{0, 151, "Frame error"},          {1, 152, "Parity error"},
                                    {2, 153, "Overrun error"},        {3, 154, "Timeout error"},
                                    {4, 155, "Checksum error"},       {5, 156, "Internal timeout error"},
                                    {6, 157, "Internal error"},       {8, 158, "TX buffer over flow"},
                                    {9, 159, "RX buffer over flow"}};
constexpr InfoReason kInfoLogCodes[] = {
    {0x101, 225, "SRAM ERROR"},       {0x102, 226, "FLASH ERROR"},
    {0x103, 227, "LV"},               {0x105, 228, "NOT SUPPORT CARD1"},
    {0x106, 229, "NOT SUPPORT CARD2"}, {0x107, 230, "CARD1_NOT_MATCH"},
    {0x108, 231, "CARD2_NOT_MATCH"},  {0x109, 232, "OVER_MAX_MODULES"},
    {0x201, 233, "MDL_SET_INVAILD"},  {0x202, 234, "Data Exchange data error"},
    {0x203, 235, "UDLINK_data error"}, {0x300, 236, "Local bus TIMEOUT"},
    {0x301, 237, "COM1_TIMEOUT"},     {0x302, 238, "COM2_TIMEOUT"},
    {0x400, 239, "COM1 Group ID Invalid"}, {0x401, 240, "COM2 Group ID Invalid"},
    {0x402, 241, "COM1 Command Invalid"},  {0x403, 242, "COM2 Command Invalid"},
    {0x404, 243, "UD Link TX paser error"}};

// The notifier's text wins; the built-in English one stands in when the notifier returns an empty
// string.
std::string InfoText(Notifier& texts, int uiText, const char* builtIn) {
  std::string text = texts.UiText(uiText);
  return text.empty() ? std::string(builtIn) : text;
}

// Formats that use fewer than four numbers leave the rest unread. The firmware formats below give
// at most eight characters, well inside the buffer.
std::string InfoFormat(const char* format, unsigned a, unsigned b, unsigned c = 0, unsigned d = 0) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

// The reads hand the version over in the frame's byte order (high byte first in memory).
std::uint16_t InfoWireWord(std::uint16_t v) {
  // Going through memory bytes makes the result independent of the host's byte order: bytes 01 05
  // give 0x0105 on any machine.
  std::uint8_t b[2];
  std::memcpy(b, &v, 2);
  return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

std::uint32_t InfoWireLong(std::uint32_t v) {
  std::uint8_t b[4];
  std::memcpy(b, &v, 4);
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

}  // namespace

// 0x0105 gives "1.05"; the low byte keeps its leading zero.
std::string KestoFirmwareText(std::uint16_t v) { return InfoFormat("%x.%02x", v >> 8, v & 0xFFu); }

// One hex digit per nibble, so 0x1234 gives "1.23.4".
std::string OrunelFirmwareText(std::uint16_t v) {
  return InfoFormat("%x.%x%x.%x", v >> 12 & 0xFu, v >> 8 & 0xFu, v >> 4 & 0xFu, v & 0xFu);
}

// The top byte is dropped: 0x00010203 gives "01.02.03".
std::string IlkaraFirmwareText(std::uint32_t v) {
  return InfoFormat("%02x.%02x.%02x", v >> 16 & 0xFFu, v >> 8 & 0xFFu, v & 0xFFu);
}

// Words 1, 2, 3 and those from 6 on are bit sets and can give several reasons; words 4 and 5 hold
// a single code and give one at most.
std::vector<std::string> DecodeStatusWord(Notifier& texts, int series, int word, std::uint16_t value) {
  std::vector<std::string> reasons;
  const auto bits = [&](const InfoReason* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if ((value >> table[i].bit & 1u) == 0) continue;
      // Hardware bits 2 and 3 count for series 1 alone. Value 0x15 (bits 0, 2 and 4) gives three
      // reasons there, but for series 0 just "FLASH Fail" and the version mismatch.
      if (word == 1 && series != 1 && (table[i].bit == 2 || table[i].bit == 3)) continue;
      std::string text = InfoText(texts, table[i].uiText, table[i].text);
      // Word 3 has its own spelling of the built-in text for bit 8, used when the notifier has no
      // text 140.
      if (word == 3 && table[i].bit == 8 && texts.UiText(140).empty()) text = "UD Link data checksum Error";
      reasons.push_back(text);
    }
  };
  switch (word) {
    case 1:
      bits(kInfoHardware, std::size(kInfoHardware));
      break;
    case 2:
    case 3:
      bits(kInfoUdLink, std::size(kInfoUdLink));
      break;
    case 4:
    case 5:
      for (const InfoReason& r : kInfoModAdv) {
        // The whole value is compared: 3 means "Illegal data value", not bits 0 and 1 together.
        if (value == r.bit) reasons.push_back(InfoText(texts, r.uiText, r.text));
      }
      break;
    default:
      bits(kInfoComm, std::size(kInfoComm));
      break;
  }
  return reasons;
}

std::string ErrorLogDetail(Notifier& texts, std::uint16_t code) {
  for (const InfoReason& r : kInfoLogCodes) {
    if (code == r.bit) return InfoText(texts, r.uiText, r.text);
  }
  return {};
}

// The rows stand in display order, which is not word order: word 8 comes fourth. DecodeRows
// therefore goes by the word field and not by the row's position.
CBLXInfoDlg::CBLXInfoDlg(const Parts& project)
    : m_project(project),
      m_series(project.records.Family()),
      m_rows{{{"Hardware", 1, 2252, 2261},
              {"COM1 UD Link", 2, 2253, 2262},
              {"COM2 UD Link", 3, 2254, 2263},
              {"Internal Communication", 8, 2259, 2268},
              {"COM1 Modbus Advance", 4, 2255, 2264},
              {"COM2 Modbus Advance", 5, 2256, 2265},
              {"COM1 Communication", 6, 2257, 2266},
              {"COM2 Communication", 7, 2258, 2267}}} {}

// The log controls and the rows' drop-down lists exclude each other by series; other ids are shown
// for every series.
bool CBLXInfoDlg::IsShown(int id) const {
  const bool log = m_series == kIlkara;
  if (id == kErrorLog || id == kClearLog) return log;
  for (const BlxInfoRow& row : m_rows) {
    if (id == row.list) return !log;
  }
  return true;
}

// Joins two bytes, high byte first: word 1 comes from bytes 2 and 3. FillErrorLog goes up to word
// 19, so the area has to hold at least 40 bytes.
std::uint16_t CBLXInfoDlg::StatusWord(int i) const {
  const ModuleStatusArea& area = m_project.areas.ModuleStatus();
  return static_cast<std::uint16_t>(area[static_cast<std::size_t>(2 * i)] << 8 |
                                    area[static_cast<std::size_t>(2 * i + 1)]);
}

// The notifier is dereferenced at once and must not be null, while null dialogs or routes simply
// count as no choice and end in false.
bool CBLXInfoDlg::OnInitDialog() {
  Notifier& texts = *m_project.notifier;
  if (m_series == kIlkara) {
    m_log.SetSingleSelection(true);
    m_log.InsertColumn(0, InfoText(texts, 17, "No."), views::Align::Left, 40);
    m_log.InsertColumn(1, InfoText(texts, 223, "Error Code"), views::Align::Left, 80);
    m_log.InsertColumn(2, InfoText(texts, 224, "Detail"), views::Align::Left, 285);
  }
  ModuleDialogs* dialogs = m_project.dialogs;
  TransferRoutes* routes = m_project.routes;
  int position = 0, rack = 0, slot = 0;
  bool chosen = false;
  if (dialogs != nullptr && routes != nullptr) {
    if (m_series == kKesto) {
      position = dialogs->SelectKestoModule();
      // A position outside 1 to 8 is treated like a cancelled selection.
      chosen = position >= 1 && position <= 8;
    } else if (m_series == kOrunel || m_series == kIlkara) {
      chosen = dialogs->SelectRackSlot(m_series, rack, slot);
    }
  }
  // No earlier module's status may show as this one's.
  m_project.areas.ModuleStatus().fill(0);
  if (!chosen) return false;
  // Kept for OnClearLog, which addresses the same module later. Kesto leaves both at 0.
  m_rack = rack;
  m_slot = slot;
  const int handle = m_project.side.OpenLink();
  // Without a link the dialog still opens, with an empty firmware text and, since the area was
  // cleared, unlit rows or an empty log.
  if (handle != -1) {
    const int station = m_project.records.comm[kSlaveID];
    if (m_series == kKesto) {
      PlcRoutines& t = routes->Plc();
      // Positions 1 to 8 become 100 to 107.
      const int p = position + 99;
      t.WriteControlRegisterByPlc(handle, station, p);
      // The failure value 0xFFFF has two equal bytes, so swapping them leaves it recognisable for
      // the test below.
      const std::uint16_t v = InfoWireWord(t.ReadFirmwareVersionByPlc(handle, station, p));
      // 0xFFFF: the read failed, told the user and closed the link.
      if (v != kInfoFailedPlcRead) {
        // After a failed status read the area is zeroed again, so that no partly read status gets
        // decoded, and CloseLink is not called on that path.
        if (!t.ReadModuleStatusByPlc(handle, station, p)) m_project.areas.ModuleStatus().fill(0);
        else m_project.side.CloseLink(handle);
        // A version of 0 is no failed read: the status is still read and shown, but the user gets
        // a message and the firmware text stays empty.
        if (v != 0) m_firmware = KestoFirmwareText(v);
        else texts.Message(kInfoMsgNoFirmware);
      }
    } else if (m_series == kOrunel) {
      ManagerRoutines& t = routes->Manager();
      const std::uint16_t v = InfoWireWord(t.ReadFirmwareVersionByManager(handle, 0, rack, slot));
      t.ReadModuleStatusByManager(handle, 0, rack, slot);
      m_project.side.CloseLink(handle);
      if (v != 0) m_firmware = OrunelFirmwareText(v);
      else texts.Message(kInfoMsgNoFirmware);
    } else {
      ManagerRoutines& t = routes->Manager();
      const std::uint32_t v = InfoWireLong(t.ReadFirmwareVersionLongByManager(handle, 0, rack, slot));
      // The result decides whether the log is filled; after a failed read the list keeps its
      // columns and has no rows.
      const bool read = t.ReadModuleStatusLongByManager(handle, 0, rack, slot);
      m_project.side.CloseLink(handle);
      if (v != 0) m_firmware = IlkaraFirmwareText(v);
      else texts.Message(kInfoMsgNoFirmware);
      if (read) FillErrorLog();
    }
  }
  // Ilkara's area holds log codes, which would make no sense as flag words.
  if (m_series != kIlkara) DecodeRows();
  return true;
}

void CBLXInfoDlg::DecodeRows() {
  Notifier& texts = *m_project.notifier;
  for (BlxInfoRow& row : m_rows) {
    const std::uint16_t w = StatusWord(row.word);
    // The lamp follows the raw word, not the decoded reasons. A communication word of 0x0080
    // lights the row although it has no entries, and the selection is then -1.
    row.lit = w != 0;
    row.entries = w != 0 ? DecodeStatusWord(texts, m_series, row.word, w) : std::vector<std::string>{};
    row.selection = row.entries.empty() ? -1 : 0;
  }
}

void CBLXInfoDlg::FillErrorLog() {
  Notifier& texts = *m_project.notifier;
  // Redrawing stays off while the rows are rebuilt, so every way out of the loop has to reach the
  // SetRedraw(true) below.
  m_log.SetRedraw(false);
  m_log.DeleteAllItems();
  for (int i = 0; i < 20; ++i) {
    const std::uint16_t c = StatusWord(i);
    // The first zero word ends the log. Words 0x0301, 0x0102, 0 give two rows, "16#301" and
    // "16#102". Leaving by break keeps the redraw call in the path.
    if (c == 0) break;
    char code[16];
    std::snprintf(code, sizeof code, "16#%X", static_cast<unsigned>(c));
    const int row = m_log.InsertItem(i, std::to_string(i + 1));
    m_log.SetItemText(row, 1, code);
    m_log.SetItemText(row, 2, ErrorLogDetail(texts, c));
  }
  m_log.SetRedraw(true);
}

void CBLXInfoDlg::OnClearLog() {
  if (m_series != kIlkara || m_project.routes == nullptr) return;
  ManagerRoutines& t = m_project.routes->Manager();
  const int handle = m_project.side.OpenLink();
  if (handle == -1) return;
  t.ClearModuleLogByManager(handle, 0, m_rack, m_slot, 1);
  // The log is read back after clearing, so that the list is rebuilt from the status area and not
  // merely emptied.
  t.ReadModuleStatusLongByManager(handle, 0, m_rack, m_slot);
  m_project.side.CloseLink(handle);
  FillErrorLog();
}

}  // namespace blx
