/*
 * Passes each transfer call on to the half that serves its route, or answers with a failure value
 * when that half is not attached. The manager half is created and owned here by
 * AttachManagerRoute; the controller half is a plain pointer that its owner sets and clears. The
 * pointer is tested on each call, so halves may be attached at any time after construction.
 * Arguments and results pass through as they are, except that two manager commands narrow their
 * value to 16 bits.
 */
#include "brellix/core/transfer/route_transfers.h"

#include "brellix/core/transfer/manager_transfers.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
// What a routine of a half that is not attached answers: the failure each
// caller already handles.
constexpr int kFailed = -1;
// The controller route reports a missing version as 0xFFFF, the manager route as 0, so a caller
// must test for the value that belongs to the route it asked.
constexpr std::uint16_t kNoPlcFirmware = 0xFFFF;
}  // namespace

// Both are defined here because the header only forward-declares ManagerTransfers, and the
// unique_ptr needs the complete type to delete it.
RouteTransfers::RouteTransfers() = default;
RouteTransfers::~RouteTransfers() = default;

// A link passed in stays the caller's and must outlive the manager half, which keeps a reference
// to it. m_ownLink is declared before m_manager, so on destruction the half goes before the link
// it refers to.
void RouteTransfers::AttachManagerRoute(const TransferProject& project, ManagerLink* link) {
  if (!link) {
    m_ownLink = std::make_unique<RavlinkManagerLink>(project.link);
    link = m_ownLink.get();
  }
  m_manager = std::make_unique<ManagerTransfers>(project, *link);
}

// The macro holds the return, so it must be the last statement of a body. Commas inside the call's
// parentheses do not split the macro argument: BLX_PLC(RestoreDefaultsByPlc(l, s, p), kFailed)
// becomes return m_plc ? m_plc->RestoreDefaultsByPlc(l, s, p) : (kFailed).
#define BLX_MANAGER(call, failed) return m_manager ? m_manager->call : (failed)
#define BLX_PLC(call, failed) return m_plc ? m_plc->call : (failed)

int RouteTransfers::DownloadModuleParamsByPlc(int l, int s, int p, int m) {
  BLX_PLC(DownloadModuleParamsByPlc(l, s, p, m), kFailed);
}
// l, s, r and sl go on as link, station, rack and slot. All are int, so the compiler would not
// notice two of them swapped.
int RouteTransfers::DownloadModuleParamsByManager(int l, int s, int r, int sl, int m) {
  BLX_MANAGER(DownloadModuleParamsByManager(l, s, r, sl, m), kFailed);
}
int RouteTransfers::DownloadModAdvByPlc(int l, int s, int p, int port, int set) {
  BLX_PLC(DownloadModAdvByPlc(l, s, p, port, set), kFailed);
}
// kFailed equals the code ManagerTransfers gives for a failed set header, so a caller cannot tell
// a missing half from that failure.
int RouteTransfers::DownloadModAdvByManager(int l, int s, int r, int sl, int port, int set) {
  BLX_MANAGER(DownloadModAdvByManager(l, s, r, sl, port, set), kFailed);
}
int RouteTransfers::DownloadGroupListsByPlc(int l, int s, int p, int g) {
  BLX_PLC(DownloadGroupListsByPlc(l, s, p, g), kFailed);
}
int RouteTransfers::DownloadGroupListsByManager(int l, int s, int r, int sl, int g) {
  BLX_MANAGER(DownloadGroupListsByManager(l, s, r, sl, g), kFailed);
}
int RouteTransfers::DownloadGroupListsAltByManager(int l, int s, int r, int sl, int g) {
  BLX_MANAGER(DownloadGroupListsAltByManager(l, s, r, sl, g), kFailed);
}
int RouteTransfers::DownloadSequencesByPlc(int l, int s, int p, int port, int q) {
  BLX_PLC(DownloadSequencesByPlc(l, s, p, port, q), kFailed);
}
int RouteTransfers::DownloadSequencesByManager(int l, int s, int r, int sl, int port, int q) {
  BLX_MANAGER(DownloadSequencesByManager(l, s, r, sl, port, q), kFailed);
}
int RouteTransfers::DownloadBacnetByPlc(int l, int s, int p, int b) {
  BLX_PLC(DownloadBacnetByPlc(l, s, p, b), kFailed);
}
int RouteTransfers::DownloadBacnetByManager(int l, int s, int r, int sl, int b) {
  BLX_MANAGER(DownloadBacnetByManager(l, s, r, sl, b), kFailed);
}
int RouteTransfers::RestoreDefaultsByPlc(int l, int s, int p) { BLX_PLC(RestoreDefaultsByPlc(l, s, p), kFailed); }
int RouteTransfers::RestoreDefaultsByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(RestoreDefaultsByManager(l, s, r, sl), kFailed);
}

int RouteTransfers::UploadModuleParamsByPlc(int l, int s, int p) { BLX_PLC(UploadModuleParamsByPlc(l, s, p), kFailed); }
// The manager uploads answer bool, so the fallback has to be false: kFailed is -1 and would
// convert to true.
bool RouteTransfers::UploadModuleParamsByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(UploadModuleParamsByManager(l, s, r, sl), false);
}
int RouteTransfers::UploadModAdvByPlc(int l, int s, int p, int port) {
  BLX_PLC(UploadModAdvByPlc(l, s, p, port), kFailed);
}
bool RouteTransfers::UploadModAdvByManager(int l, int s, int r, int sl, int port) {
  BLX_MANAGER(UploadModAdvByManager(l, s, r, sl, port), false);
}
int RouteTransfers::UploadGroupListsByPlc(int l, int s, int p) { BLX_PLC(UploadGroupListsByPlc(l, s, p), kFailed); }
bool RouteTransfers::UploadGroupListsByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(UploadGroupListsByManager(l, s, r, sl), false);
}
int RouteTransfers::UploadSequencesByPlc(int l, int s, int p, int port) {
  BLX_PLC(UploadSequencesByPlc(l, s, p, port), kFailed);
}
bool RouteTransfers::UploadSequencesByManager(int l, int s, int r, int sl, int port) {
  BLX_MANAGER(UploadSequencesByManager(l, s, r, sl, port), false);
}
int RouteTransfers::UploadBacnetByPlc(int l, int s, int p) { BLX_PLC(UploadBacnetByPlc(l, s, p), kFailed); }
bool RouteTransfers::UploadBacnetByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(UploadBacnetByManager(l, s, r, sl), false);
}
bool RouteTransfers::UploadHistoryByPlc(int l, int s, int p) { BLX_PLC(UploadHistoryByPlc(l, s, p), false); }
bool RouteTransfers::UploadHistoryByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(UploadHistoryByManager(l, s, r, sl), false);
}

bool RouteTransfers::SendShortCommandByPlc(int l, int s, int p, int v) {
  BLX_PLC(SendShortCommandByPlc(l, s, p, v), false);
}
bool RouteTransfers::SendShortCommandByManager(int l, int s, int r, int sl, int v) {
  // Only the low 16 bits go on, so 0x10001 arrives as 1; the switch values 0 and 1 are unaffected.
  BLX_MANAGER(SendShortCommandByManager(l, s, r, sl, static_cast<std::uint16_t>(v)), false);
}
bool RouteTransfers::WriteControlRegisterByPlc(int l, int s, int p) { BLX_PLC(WriteControlRegisterByPlc(l, s, p), false); }
std::uint16_t RouteTransfers::ReadFirmwareVersionByPlc(int l, int s, int p) {
  BLX_PLC(ReadFirmwareVersionByPlc(l, s, p), kNoPlcFirmware);
}
std::uint16_t RouteTransfers::ReadFirmwareVersionByManager(int l, int s, int r, int sl) {
  // 0 is also what ManagerTransfers returns for a failed read, so callers need one test for both
  // cases.
  BLX_MANAGER(ReadFirmwareVersionByManager(l, s, r, sl), std::uint16_t{0});
}
std::uint32_t RouteTransfers::ReadFirmwareVersionLongByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(ReadFirmwareVersionLongByManager(l, s, r, sl), std::uint32_t{0});
}
bool RouteTransfers::ClearModuleLogByManager(int l, int s, int r, int sl, int v) {
  BLX_MANAGER(ClearModuleLogByManager(l, s, r, sl, static_cast<std::uint16_t>(v)), false);
}
bool RouteTransfers::ReadModuleStatusByPlc(int l, int s, int p) { BLX_PLC(ReadModuleStatusByPlc(l, s, p), false); }
bool RouteTransfers::ReadModuleStatusByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(ReadModuleStatusByManager(l, s, r, sl), false);
}
bool RouteTransfers::ReadModuleStatusLongByManager(int l, int s, int r, int sl) {
  BLX_MANAGER(ReadModuleStatusLongByManager(l, s, r, sl), false);
}
// Without the controller half the result is a plain 0, with no separate sign of failure.
std::uint32_t RouteTransfers::QueryPresentModules() { BLX_PLC(QueryPresentModules(), std::uint32_t{0}); }

// Without its half no wizard runs, and the caller gets a default-constructed WindowChange.
WindowChange RouteTransfers::DownloadModAdvWizard() { BLX_PLC(DownloadModAdvWizard(), WindowChange{}); }
WindowChange RouteTransfers::DownloadModAdvWizardByManager() {
  BLX_MANAGER(DownloadModAdvWizardByManager(), WindowChange{});
}

#undef BLX_MANAGER
#undef BLX_PLC

}  // namespace blx
