// The "User Define" page: the transparent-data settings of COM1 (RS-232)
// and COM2 (RS-485) in block 13 - the listen port as serial master, the
// destination as serial slave, and the frame rule (a fixed length, or start
// and stop characters). The serial word decides which port is edited.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/gateway/core/gateway_block_page.h"

namespace gw {

// The port and length ranges and their messages, which differ by module.
struct UserDefineLimits {
  std::uint32_t portMin = 900, portMax = 65535, lengthMin = 1, lengthMax = 255;
  std::string listenRangeText = "Listen Port range in [900-65535]";
  std::string destRangeText = "Destination Port range in [900-65535]";
  std::string lengthRangeText = "Fix length range in [1-255]";
  // The three frame rules of a port combine instead of excluding each other.
  bool independentFrameRules = false;
  // From 1.55 on the ports follow the full serial role; false keeps the
  // earlier firmware's rule on every firmware.
  bool modeWordRule = true;
};

class CUserDefDlg : public GatewayBlockPage {
 public:
  static constexpr int kDialogId = 610;
  static constexpr std::uint16_t kBlock = 13;
  static constexpr std::size_t kBlockSize = 84, kPortSize = 40;
  static constexpr std::size_t kPortOffset[2] = {4, 44};
  // Offsets inside a port's 40 bytes.
  static constexpr std::size_t kDestIp = 0, kDestPort = 4, kListenPort = 6, kFixLength = 8,
                               kStartCount = 12, kStartChars = 13, kStopCount = 20,
                               kStopChars = 21, kFlags = 36;
  enum FrameFlag : std::uint8_t { kFlagFix = 0x01, kFlagStart = 0x04, kFlagStop = 0x08 };
  static constexpr std::uint32_t kChanged = 0x80000000;
  static constexpr int kModeWordFirmware = 155;

  struct PortControls {
    int destIp, destPort, listenPort, fixCheck, fixLength, startCheck, startCount;
    std::array<int, 3> startChars;
    int stopCheck, stopCount;
    std::array<int, 3> stopChars;
  };
  static constexpr PortControls kControls[2] = {
      {1600, 1601, 1602, 1603, 1604, 1605, 1606, {1607, 1608, 1609}, 1610, 1611, {1612, 1613, 1614}},
      {1615, 1616, 1617, 1618, 1619, 1620, 1621, {1622, 1623, 1624}, 1625, 1626, {1627, 1628, 1629}},
  };

  // The exchanged values of one port. Counts are combo indexes (count - 1).
  struct PortValues {
    bool fix = false, start = false, stop = false;
    std::uint32_t destIp = 0;  // first octet in the top byte
    std::string destPort, listenPort, fixLength;
    int startCount = 0, stopCount = 0;
    std::array<std::string, 3> startChars, stopChars;
  };

  explicit CUserDefDlg(UserDefineLimits limits = {});

  bool StoreToRecord() override;

  // Handlers: an edit, IP field or count changed; a frame check box clicked.
  void OnValueChanged();
  void OnFixLength(int port);
  void OnStartItem(int port);
  void OnStopItem(int port);

  // The edit to select and focus after a refused Apply (0: none).
  int FocusControl() const { return m_focus; }

  // The text of a start or stop character: hex digits up to the first other
  // character, an optional "0X" before them; empty gives 0.
  static std::uint8_t HexCharValue(const std::string& text);

  std::array<PortValues, 2> m_port;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool RefusesInvalidValues() const override { return true; }

 private:
  void UpdateEnables(std::uint16_t serialWord);
  void EnableFrame(int port, bool on);
  void EnableAddresses(int port, bool listen, bool destination);
  void EnableAll(int port, bool on);
  // The rule controls by their check boxes, leaving boxes and mask alone.
  void ShowFrameRules(int port);
  // A start or stop delimiter switched: its count and characters follow it,
  // and one switched on ends a fixed length unless the rules are independent.
  void OnDelimiter(int port, bool on, int countId, const std::array<int, 3>& charIds);
  // A failed check: message, the value back from the record, focus.
  bool Refuse(int stringId, const std::string& text, int port, int control, bool withIp);
  std::string GatewayText(int stringId) const;

  UserDefineLimits m_limits;
  int m_focus = 0;
};

}  // namespace gw
