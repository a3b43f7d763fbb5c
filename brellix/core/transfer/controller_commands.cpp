// The short operations of the controller route: register 118, the firmware
// and status reads, the return to defaults and the history switch.
#include <algorithm>

#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/walks/walk_ports.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
constexpr int kReadFunction = 35;
constexpr int kWriteFunction = 36;
using walk::kFailedReadMessage;
constexpr std::uint16_t kHistoryCommandPort1 = 9;
constexpr std::uint16_t kHistoryCommandPort2 = 19;
constexpr std::size_t kStatusBytes = 18;  // control registers 11 to 19
}  // namespace

bool ControllerRoute::WriteControlRegisterByPlc(int handle, int station, int position) {
  return WriteStateRegister(handle, station, position, CR_CONTROL, 0);
}

// Shared end of the two reads below. The link is closed before the message is shown, so it is not
// held open while the user reads, and the caller must not use the handle afterwards.
void ControllerRoute::CloseAfterFailedRead(int handle) {
  m_project.side.CloseLink(handle);
  m_project.notifier.Message(kFailedReadMessage);
}

// Needs status 1 and at least two bytes, low byte first: 0x03, 0x02 gives 0x0203. A result of
// 0xFFFF means the link is already closed.
std::uint16_t ControllerRoute::ReadFirmwareVersionByPlc(int handle, int station, int position) {
  const int type = Param(kCommType);
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  int status = 0;
  m_link.RequestKestoCR(type, handle, station, 1, kReadFunction, position, CR_FIRMWARE_VERSION, 1, nullptr);
  if (ReceiveKestoCR(handle, -1, &status, answer.data()) >= 2 && status == 1)
    return static_cast<std::uint16_t>(answer[0] | answer[1] << 8);
  CloseAfterFailedRead(handle);
  return 0xFFFF;
}

bool ControllerRoute::ReadModuleStatusByPlc(int handle, int station, int position) {
  auto& area = m_project.device.ModuleStatus();
  // Cleared before the request, so a failed read leaves zeros and not the status of an earlier
  // module.
  std::fill_n(area.begin(), kStatusBytes, std::uint8_t{0});
  const int type = Param(kCommType);
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  int status = 0;
  // Nine registers of two bytes each make the 18 bytes that the check below asks for; a shorter
  // answer counts as failed.
  m_link.RequestKestoCR(type, handle, station, 1, kReadFunction, position, CR_MODULE_STATUS, 9, nullptr);
  if (ReceiveKestoCR(handle, -1, &status, answer.data()) >= static_cast<int>(kStatusBytes) &&
      status == 1) {
    std::copy_n(answer.begin(), kStatusBytes, area.begin());
    return true;
  }
  CloseAfterFailedRead(handle);
  return false;
}

int ControllerRoute::RestoreDefaultsByPlc(int handle, int station, int position) {
  ProgressScope progress(m_project, 93, 1);
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  const Step s = Exchange(handle, station, position, BuildRestoreDefaultsFrame(), true, answer);
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(1);
  return 1;
}

// Writes the same word to both command registers, 9 first and then 19. The first failure ends the
// loop, so false can also mean that register 9 was written and 19 was not.
bool ControllerRoute::SendShortCommandByPlc(int handle, int station, int position, int value) {
  const auto word = static_cast<std::uint16_t>(value);  // the command register holds one word
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  for (std::uint16_t address : {kHistoryCommandPort1, kHistoryCommandPort2}) {
    if (Exchange(handle, station, position, BuildCommandFrame(address, word), true, answer) != Step::kDone)
      return false;
  }
  return true;
}

}  // namespace blx
